// What a picture is made of: the shapes a scene turns entities into, in drawing units
// (y up). Sizes that belong to the picture rather than to the drawing (stroke widths,
// dashes, dots, labels, crosses) are given in pixels, so that each back end keeps lines
// thin and notes readable whatever the drawing's size.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "draw/ellipse.hpp"
#include "draw/ink.hpp"
#include "draw/markers.hpp"
#include "draw/point.hpp"
#include "draw/text_layout.hpp"

namespace vesk::draw {

struct Line {
  DPoint a;
  DPoint b;
  Ink ink;
  friend bool operator==(const Line&, const Line&) = default;
};

// The whole outline of a circle entity (its radius taken as it is, ratio and turn unused).
struct Circle {
  Ellipse e;
  Ink ink;
  friend bool operator==(const Circle&, const Circle&) = default;
};

// From parameter angle sa counter-clockwise to ea; the whole ellipse when they meet.
struct Arc {
  Ellipse e;
  double sa = 0.0;
  double ea = 0.0;
  Ink ink;
  friend bool operator==(const Arc&, const Arc&) = default;
};

struct FilledPolygon {
  std::vector<DPoint> points;
  int32_t color = 0;
  friend bool operator==(const FilledPolygon&, const FilledPolygon&) = default;
};

// Filled pieces of an ellipse over the parameter span sa .. sa + da (a full turn or 0 for
// the whole): a sector to the centre, a segment closed by its chord, or a ring sector
// down to inner radius ri.
struct FilledSector {
  Ellipse e;
  double sa = 0.0;
  double da = 0.0;
  int32_t color = 0;
  friend bool operator==(const FilledSector&, const FilledSector&) = default;
};

struct FilledSegment {
  Ellipse e;
  double sa = 0.0;
  double da = 0.0;
  int32_t color = 0;
  friend bool operator==(const FilledSegment&, const FilledSegment&) = default;
};

struct FilledRing {
  Ellipse e;
  double ri = 0.0;
  double sa = 0.0;
  double da = 0.0;
  int32_t color = 0;
  friend bool operator==(const FilledRing&, const FilledRing&) = default;
};

// A point entity: a disc of a few pixels.
struct Dot {
  DPoint p;
  double radius_pixels = 0.0;
  int32_t color = 0;
  friend bool operator==(const Dot&, const Dot&) = default;
};

struct Marker {
  std::vector<MarkerPart> parts;
  int32_t color = 0;
  friend bool operator==(const Marker&, const Marker&) = default;
};

struct Text {
  TextLayout layout;
  int32_t color = 0;
  friend bool operator==(const Text&, const Text&) = default;
};

// A closed outline of a pixel width (the box of a text, on request).
struct Outline {
  std::vector<DPoint> points;
  int32_t color = 0;
  double width_pixels = 0.0;
  friend bool operator==(const Outline&, const Outline&) = default;
};

// A note beside a point, sized in pixels: only the point counts for the bounds, so a
// label never changes the frame of a small drawing.
struct Label {
  DPoint at;
  std::u16string text;
  int32_t color = 0;
  double size_pixels = 0.0;
  friend bool operator==(const Label&, const Label&) = default;
};

// A small upright cross of half-size half_pixels, likewise bounded by its centre.
struct Cross {
  DPoint at;
  int32_t color = 0;
  double half_pixels = 0.0;
  friend bool operator==(const Cross&, const Cross&) = default;
};

using Shape = std::variant<Line, Circle, Arc, FilledPolygon, FilledSector, FilledSegment,
                           FilledRing, Dot, Marker, Text, Outline, Label, Cross>;

// Where a label's characters go when one pixel is units_per_pixel drawing units: a
// little above and to the right of its point, one full-width character per size.
TextLayout LabelLayout(const Label& label, double units_per_pixel);

}  // namespace vesk::draw
