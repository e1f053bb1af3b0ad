// A whole picture: the entities of an exchange file, optionally over those of the file
// Jw_cad wrote before the tool ran, framed on everything drawn.
#pragma once

#include <array>
#include <string>

#include "exchange/jgdata.hpp"
#include "tools/jwc2svg/painter.hpp"

namespace vesk::svg {

// The long side of the picture in pixels; stroke widths and dashes are sized for it.
constexpr double kPicturePixels = 1200.0;

struct RenderOptions {
  bool boxes = false;  // outline every text box (does the box match the cut?)
};

// What sizes the entities: the tool's output names layer groups and text types only by
// number, so the scales and the text-type table come from the file Jw_cad wrote.
struct DrawingSettings {
  std::array<double, 16> scales{};
  std::array<TJwwMojisyu, 11> types{};
  double axis = 0.0;  // degrees
};
DrawingSettings SettingsOf(const TJGdata& data);

// Draws every entity of data in the order read, in its colours.
void PaintEntities(const TJGdata& data, const DrawingSettings& settings,
                   const RenderOptions& options, Painter& painter);

// Draws the indicated points 1 to 99 that the file gives as labelled crosses.
void PaintIndicatedPoints(const TJGdata& data, Painter& painter);

// The frame around bounds with a margin of 5 % of its long side on every side; a
// drawing without extent gets a frame of 10 units about its point.
Frame FrameAround(const Bounds& bounds);

// The SVG document: base (may be null) faint with its indicated points, then in on top.
// The scales and text types come from base when it is given, else from in.
std::string RenderSvg(const TJGdata& in, const TJGdata* base, const RenderOptions& options);

}  // namespace vesk::svg
