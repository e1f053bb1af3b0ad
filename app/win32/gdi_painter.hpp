// The screen back end of the drawing core: paints shapes onto a Windows DC through a
// viewport (drawing units to pixels). Sizes given in pixels of the picture (strokes,
// dashes, dots, labels) are multiplied by the screen's scale, DPI / 96.
#pragma once

#include <vector>

#include "draw/frame.hpp"
#include "draw/painter.hpp"
#include "ui/win32/win32.hpp"

namespace vesk::app {

class GdiPainter final : public draw::Painter {
 public:
  // view places the drawing on the DC's pixels; pixel_scale is DPI / 96.
  GdiPainter(HDC dc, const draw::Viewport& view, double pixel_scale);

  void Paint(const draw::Line& shape) override;
  void Paint(const draw::Circle& shape) override;
  void Paint(const draw::Arc& shape) override;
  void Paint(const draw::FilledPolygon& shape) override;
  void Paint(const draw::FilledSector& shape) override;
  void Paint(const draw::FilledSegment& shape) override;
  void Paint(const draw::FilledRing& shape) override;
  void Paint(const draw::Dot& shape) override;
  void Paint(const draw::Marker& shape) override;
  void Paint(const draw::Text& shape) override;
  void Paint(const draw::Outline& shape) override;
  void Paint(const draw::Label& shape) override;
  void Paint(const draw::Cross& shape) override;
  void BeginFaint(double opacity) override { opacity_ = opacity; }
  void EndFaint() override { opacity_ = 1.0; }

  // The packed colour (r + g * 256 + b * 65536) as the DC takes it, lightened towards
  // white while painting faintly.
  COLORREF Colour(int32_t packed) const;

 private:
  using Path = std::vector<draw::DPoint>;  // in pixels

  Path ToPixels(const std::vector<draw::DPoint>& points) const;
  Path ArcPixels(const draw::Ellipse& e, double sa, double span) const;
  int StrokeWidth(double pixels) const;
  void Stroke(const Path& path, const draw::Ink& ink, double width_pixels = draw::kLinePixels);
  void Fill(const std::vector<Path>& outlines, int32_t color);
  void Outline(const Path& closed, int32_t color, double width_pixels);
  void Glyphs(const draw::TextLayout& layout, int32_t color);

  HDC dc_;
  draw::Viewport view_;
  double pixel_scale_;
  double opacity_ = 1.0;
};

}  // namespace vesk::app
