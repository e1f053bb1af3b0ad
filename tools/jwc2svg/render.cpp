/*
 * Draws an exchange file as an SVG document: the shapes are gathered into a scene, a frame is
 * fitted around their bounds, and an SvgPainter turns them into elements. The scene must be
 * complete before the painter exists, because the size of a pixel in drawing units follows from
 * the frame.
 */
#include "tools/jwc2svg/render.hpp"

#include <algorithm>

#include "draw/frame.hpp"
#include "tools/jwc2svg/svg_painter.hpp"
#include "tools/jwc2svg/svg_writer.hpp"

namespace vesk::svg {

namespace {

constexpr int32_t kIndicatedColor = 0x0000D0;  // red, packed r + g * 256 + b * 65536
constexpr draw::PointStyle kIndicatedPoints{kIndicatedColor, 6.0, 12.0, 99};

std::string Description(const draw::DrawingSettings& settings) {
  std::string out = "<desc>axis angle " + SvgNumber(settings.axis) + "; layer-group scales";
  for (double s : settings.scales) {
    out += ' ';  // not " " + ...: g++ 12 at -O3 warns of an overlap there (-Wrestrict)
    out += SvgNumber(s);
  }
  return out + "</desc>\n";
}

}  // namespace

draw::Scene PictureScene(const TJGdata& in, const TJGdata* base, const RenderOptions& options) {
  // One set of settings sizes both files' entities, so the two layers stay comparable.
  const draw::DrawingSettings settings = draw::SettingsOf(base != nullptr ? *base : in);
  draw::Scene scene;
  if (base != nullptr) {
    scene.under = draw::EntityShapes(*base, settings, options);
  }
  scene.entities = draw::EntityShapes(in, settings, options);
  scene.points = draw::IndicatedPointShapes(base != nullptr ? *base : in, kIndicatedPoints);
  return scene;
}

std::string RenderSvg(const TJGdata& in, const TJGdata* base, const RenderOptions& options) {
  const draw::Scene scene = PictureScene(in, base, options);
  const draw::Frame frame = draw::FrameAround(draw::BoundsOf(scene));
  // Drawing units per pixel, from the longer side: a frame of 600 x 300 gives 600 / 1200 = 0.5,
  // and the document then gets 1 / 0.5 = 2 pixels per unit.
  const double unit = std::max(frame.width, frame.height) / kPicturePixels;
  SvgPainter painter(unit);
  draw::PaintScene(scene, painter);
  const draw::DrawingSettings settings = draw::SettingsOf(base != nullptr ? *base : in);
  return SvgDocument(frame, 1.0 / unit, Description(settings) + painter.svg());
}

}  // namespace vesk::svg
