// The SVG back end of the drawing core: appends the SVG element of each shape. Pixel
// sizes (stroke widths, dashes, dots, labels) become drawing units by the frame's
// pixel size, so that lines stay thin and dashes visible whatever the drawing's size.
#pragma once

#include <string>

#include "draw/painter.hpp"
#include "tools/jwc2svg/svg_writer.hpp"

namespace vesk::svg {

class SvgPainter final : public draw::Painter {
 public:
  explicit SvgPainter(double unit_per_pixel) : px_(unit_per_pixel) {}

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
  void BeginFaint(double opacity) override;
  void EndFaint() override;

  const std::string& svg() const { return out_; }

 private:
  double Pixels(double n) const { return n * px_; }
  Stroke StrokeOf(const draw::Ink& ink) const;
  void Emit(const std::string& element) { out_ += element + "\n"; }

  double px_;
  std::string out_;
};

}  // namespace vesk::svg
