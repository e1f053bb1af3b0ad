// A picture of an exchange file as shapes: each entity in the order read, in its
// colours and sizes, then the indicated points as numbered crosses. jwc2svg writes a
// scene as SVG; the dialog's preview paints one on the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "draw/bounds.hpp"
#include "draw/painter.hpp"
#include "draw/shapes.hpp"
#include "exchange/jgdata.hpp"

namespace vesk::draw {

// What sizes the entities: the tool's output names layer groups and text types only by
// number, so the scales and the text-type table come from the file Jw_cad wrote.
struct DrawingSettings {
  std::array<double, 16> scales{};
  std::array<TJwwMojisyu, 11> types{};
  double axis = 0.0;  // degrees
};
DrawingSettings SettingsOf(const TJGdata& data);

struct SceneOptions {
  bool boxes = false;  // outline every text box (does the box match the cut?)
};

// The shapes of one entity; yn is its kind (kEntLine, kEntText, ...).
struct DrawnEntity {
  int32_t yn = 0;
  std::vector<Shape> shapes;
  friend bool operator==(const DrawnEntity&, const DrawnEntity&) = default;
};

// The shapes of every entity of data in the order read; an entry of the order list
// that points past its list draws nothing and is left out.
std::vector<DrawnEntity> EntityShapes(const TJGdata& data, const DrawingSettings& settings,
                                      const SceneOptions& options);

// How indicated points are marked: a cross of half_pixels and the point's number in
// label_pixels, in color, for the points 1 to last_no that the file gives.
struct PointStyle {
  int32_t color = 0;
  double cross_half_pixels = 0.0;
  double label_pixels = 0.0;
  size_t last_no = 99;
};
std::vector<Shape> IndicatedPointShapes(const TJGdata& data, const PointStyle& style);

struct Scene {
  std::optional<std::vector<DrawnEntity>> under;  // drawn faintly beneath everything
  std::vector<DrawnEntity> entities;
  std::vector<Shape> points;  // the indicated points, on top
};

// How much of what lies under shows.
constexpr double kFaintOpacity = 0.35;

// The extent of everything in the scene (labels and crosses by their points only).
Bounds BoundsOf(const Scene& scene);

// Paints under (between BeginFaint and EndFaint when the scene has it), then the
// entities, then the points.
void PaintScene(const Scene& scene, Painter& painter);

}  // namespace vesk::draw
