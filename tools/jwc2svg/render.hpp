// The whole picture jwc2svg writes: the entities of an exchange file, optionally over
// those of the file Jw_cad wrote before the tool ran, framed on everything drawn.
#pragma once

#include <string>

#include "draw/scene.hpp"
#include "exchange/jgdata.hpp"

namespace vesk::svg {

// The long side of the picture in pixels; stroke widths and dashes are sized for it.
constexpr double kPicturePixels = 1200.0;

using RenderOptions = draw::SceneOptions;

// The scene of the picture: base (may be null) under everything, in's entities, and the
// indicated points of base (else of in) as red numbered crosses. The scales and text
// types come from base when it is given, else from in.
draw::Scene PictureScene(const TJGdata& in, const TJGdata* base, const RenderOptions& options);

// The SVG document of PictureScene.
std::string RenderSvg(const TJGdata& in, const TJGdata* base, const RenderOptions& options);

}  // namespace vesk::svg
