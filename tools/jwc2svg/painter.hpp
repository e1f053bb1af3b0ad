// The drawing surface of the scene: takes shapes in drawing units, appends their SVG
// elements and keeps the bounding box of everything drawn. Sizes that belong to the
// picture rather than to the drawing (stroke widths, dashes, dots, labels) are given in
// pixels and turned into drawing units by the frame's pixel size, so that lines stay
// thin and dashes visible whatever the drawing's size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/jwc2svg/markers.hpp"
#include "tools/jwc2svg/svg_writer.hpp"
#include "tools/jwc2svg/text_layout.hpp"

namespace vesk::svg {

// Colour (packed) and Jw_cad line-type number of a stroke.
struct Ink {
  int32_t color = 0;
  int32_t ltp = 1;
};

// The dash pattern of a line type in pixels: empty (solid) for type 1, a pattern of its
// own for 2 to 9, a plain dash for every other type.
std::vector<double> DashPixels(int32_t ltp);

// An ellipse (a circle when he is 1): centre, radius along its own x axis, the ratio of
// the other radius to it, and the turn of its x axis in degrees counter-clockwise.
struct Ellipse {
  Pt centre;
  double r = 0.0;
  double he = 1.0;
  double ka = 0.0;
  // The point at parameter angle t degrees, measured in the ellipse's own axes.
  Pt At(double t) const;
};

struct Bounds {
  bool empty = true;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  void Add(Pt p);  // points that are not finite are left out
};

class Painter {
 public:
  explicit Painter(double unit_per_pixel) : px_(unit_per_pixel) {}

  double Pixels(double n) const { return n * px_; }
  void Line(Pt a, Pt b, const Ink& ink);
  void Circle(const Ellipse& e, const Ink& ink);
  // From parameter angle sa counter-clockwise to ea; the whole ellipse when they meet.
  void Arc(const Ellipse& e, double sa, double ea, const Ink& ink);
  void FillPolygon(const std::vector<Pt>& points, int32_t color);
  // A filled piece of an ellipse over the parameter span sa .. sa + da (a full turn or 0
  // for the whole): a sector to the centre, a segment closed by its chord, or a ring
  // sector down to inner radius ri.
  void FillSector(const Ellipse& e, double sa, double da, int32_t color);
  void FillSegment(const Ellipse& e, double sa, double da, int32_t color);
  void FillRing(const Ellipse& e, double ri, double sa, double da, int32_t color);
  void Dot(Pt p, double radius_pixels, int32_t color);
  void Marker(const std::vector<MarkerPart>& parts, int32_t color);
  void Text(const TextLayout& layout, int32_t color);
  void Outline(const std::vector<Pt>& points, int32_t color, double width_pixels);
  // A note beside a point, in pixels: the point alone counts for the bounds, so a label
  // never changes the frame of a small drawing.
  void Label(Pt at, const std::u16string& text, int32_t color, double size_pixels);
  // A small upright cross of half-size half_pixels, likewise bounded by its centre.
  void Cross(Pt at, int32_t color, double half_pixels);
  void Raw(const std::string& element) { out_ += element + "\n"; }

  const Bounds& bounds() const { return bounds_; }
  const std::string& svg() const { return out_; }

 private:
  Stroke StrokeOf(const Ink& ink) const;
  void AddArcBounds(const Ellipse& e, double sa, double span);
  void Emit(const std::string& element) { out_ += element + "\n"; }

  double px_;
  Bounds bounds_;
  std::string out_;
};

}  // namespace vesk::svg
