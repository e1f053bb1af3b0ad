/*
 * Turns the entities of an exchange file into shapes, then measures or paints them. EntityShapes
 * visits the entries in file order, and the AddShapes overload for each record appends to that
 * entity's own list through a Context. IndicatedPointShapes makes the numbered crosses separately.
 * BoundsOf and PaintScene both walk a finished Scene in one order: the drawing underneath, the
 * entities, the points.
 */
#include "draw/scene.hpp"

#include <algorithm>
#include <cmath>

#include "common/numbers.hpp"
#include "exchange/entity_kinds.hpp"

namespace vesk::draw {

namespace {

// Sizes in pixels, unlike those of the point markers, which are paper millimetres scaled by the
// layer group.
constexpr double kPointPixels = 2.0;
constexpr double kBlockCrossPixels = 6.0;
constexpr double kBlockLabelPixels = 10.0;
constexpr double kBoxPixels = 0.5;
constexpr int32_t kBoxColor = 0x008CFF;  // orange, packed r + g * 256 + b * 65536
// The marker command turns a zero scale into 1; the file may still hold one.
constexpr double kZeroScale = 1e-10;
constexpr int32_t kSolidRgbColor = 10;  // colour number whose value travels with "lc10"
constexpr int32_t kSegmentCode = 5;     // "sc"/"se" code of a piece closed by its chord

// Holds references only, so it must not outlive what it is built from; EntityShapes makes one for
// each entry, with out bound to that entity's list.
struct Context {
  const DrawingSettings& settings;
  const SceneOptions& options;
  std::vector<Shape>& out;

  // The group number comes from the data, so it is clamped to stay inside the table: 16 reads
  // entry 15, -1 reads entry 0.
  double Scale(const TJwwEntAttr& att) const {
    return settings.scales[static_cast<size_t>(std::clamp(att.LGrp, 0, 15))];
  }
};

Ink InkOf(const TJwwEntAttr& att) { return {TJGdata::GetColorDisp(att.Col), att.Ltp}; }

// Colour number 10 carries its own RGB value; the other numbers show their own colour.
int32_t SolidColor(const TJwwEntAttr& att, int32_t color) {
  return att.Col == kSolidRgbColor ? color : TJGdata::GetColorDisp(att.Col);
}

void AddShapes(const Context& c, const TJwwEntLine& l) {
  c.out.emplace_back(Line{{l.x1, l.y1}, {l.x2, l.y2}, InkOf(l.att)});
}

void AddShapes(const Context& c, const TJwwEntText& t) {
  const TextSize size = TextSizeOf(t, c.settings.types);
  TextLayout layout = LayoutText(t.st, {t.x1, t.y1}, {t.x2, t.y2}, size, c.Scale(t.att));
  // The corners must be taken here, because the next statement moves layout away.
  std::vector<Pt> box = c.options.boxes ? TextBoxCorners(layout) : std::vector<Pt>{};
  c.out.emplace_back(Text{std::move(layout), TJGdata::GetColorDisp(size.col)});
  if (c.options.boxes) {
    c.out.emplace_back(Outline{std::move(box), kBoxColor, kBoxPixels});
  }
}

void AddShapes(const Context& c, const TJwwEntMark& m) {
  // A scale of 2 in a group where Scale gives 50 makes one paper millimetre 100 drawing units; a
  // scale of 0 would shrink the marker to a point, so it counts as 1. A negative scale keeps its
  // sign.
  const double bai = std::abs(m.bai) <= kZeroScale ? 1.0 : m.bai;
  c.out.emplace_back(Marker{MarkerShape(m.cod, {m.px, m.py}, m.ang, bai * c.Scale(m.att)),
                            TJGdata::GetColorDisp(m.att.Col)});
}

void AddShapes(const Context& c, const TJwwEntBlk& b) {
  const int32_t color = TJGdata::GetColorDisp(b.att.Col);
  c.out.emplace_back(Cross{{b.px, b.py}, color, kBlockCrossPixels});
  c.out.emplace_back(Label{{b.px, b.py}, b.nam, color, kBlockLabelPixels});
}

// "sc" and "se".
void AddShapes(const Context& c, const TJwwEntSldC& s) {
  const Ellipse e{{s.cx, s.cy}, s.cr, s.he, s.ka};
  const int32_t color = SolidColor(s.att, s.Color);
  // Only this code closes the piece by its chord; every other value gives a sector running to the
  // centre.
  if (s.fl == kSegmentCode) {
    c.out.emplace_back(FilledSegment{e, s.sa, s.da, color});
  } else {
    c.out.emplace_back(FilledSector{e, s.sa, s.da, color});
  }
}

// "so" and "sg".
void AddShapes(const Context& c, const TJwwEntSldD& s) {
  c.out.emplace_back(
      FilledRing{{{s.cx, s.cy}, s.cr, s.he, s.ka}, s.ri, s.sa, s.da, SolidColor(s.att, s.Color)});
}

void AddShapes(const Context& c, const TJwwEntSld2& s) {
  // Line type 1 is fixed here, so the stroke stays solid whatever line type the entity's
  // attributes name.
  c.out.emplace_back(Line{{s.x1, s.y1}, {s.x2, s.y2}, {SolidColor(s.att, s.Color), 1}});
}

void AddShapes(const Context& c, const TJwwEntSld3& s) {
  c.out.emplace_back(
      FilledPolygon{{{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}}, SolidColor(s.att, s.Color)});
}

void AddShapes(const Context& c, const TJwwEntSld4& s) {
  c.out.emplace_back(FilledPolygon{{{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}, {s.x4, s.y4}},
                                   SolidColor(s.att, s.Color)});
}

void AddShapes(const Context& c, const TJwwEntCircle& r) {
  c.out.emplace_back(Circle{{{r.cx, r.cy}, r.cr, 1.0, 0.0}, InkOf(r.att)});
}

void AddShapes(const Context& c, const TJwwEntArc& r) {
  c.out.emplace_back(Arc{{{r.cx, r.cy}, r.cr, r.he, r.ka}, r.sa, r.ea, InkOf(r.att)});
}

void AddShapes(const Context& c, const TJwwEntPnt& r) {
  c.out.emplace_back(Dot{{r.px, r.py}, kPointPixels, TJGdata::GetColorDisp(r.att.Col)});
}

void AddShapes(const Context& c, const TJwwEntDim& r) {
  // Line and text go through their own overloads, so each uses its own attributes, and both land
  // in the one entity's list, the text after the line.
  AddShapes(c, r.lin);
  AddShapes(c, r.txt);
}

// False when the entry names nothing that can be drawn: no kind, or an index past its
// kind's count.
bool AddOne(const Context& c, const TJGdata& d, const TJwwEntNo& e) {
  // The generic lambda lets the record's type choose the overload, so a new kind of entity needs
  // an AddShapes of its own.
  return VisitEntity(d, e, [&c](const auto& /*kind*/, const auto& r) { AddShapes(c, r); });
}

}  // namespace

DrawingSettings SettingsOf(const TJGdata& data) {
  DrawingSettings settings;
  settings.scales = data.LGrpScale;
  settings.types = data.Mojisyu;
  settings.axis = data.Jikukaku;
  return settings;
}

// Settings are passed apart from data, so entities can be laid out with the scales and text types
// of another drawing.
std::vector<DrawnEntity> EntityShapes(const TJGdata& data, const DrawingSettings& settings,
                                      const SceneOptions& options) {
  std::vector<DrawnEntity> entities;
  // The stated count and the table may disagree, so the smaller one rules: a count of 5 over 3
  // entries reads 3. A negative count reads none, and must be raised to 0 before the cast below,
  // which would otherwise turn it into a huge reservation.
  const int32_t n = std::min<int32_t>(data.EntN, static_cast<int32_t>(data.EntNo.size()));
  entities.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int32_t i = 0; i < n; ++i) {
    const TJwwEntNo& e = data.EntNo[static_cast<size_t>(i)];
    DrawnEntity drawn{e.yn, {}};
    // An entry that cannot be drawn is dropped, so a position in the result need not match the
    // position in EntNo.
    if (AddOne(Context{settings, options, drawn.shapes}, data, e)) {
      entities.push_back(std::move(drawn));
    }
  }
  return entities;
}

std::vector<Shape> IndicatedPointShapes(const TJGdata& data, const PointStyle& style) {
  std::vector<Shape> shapes;
  // Slot 0 is skipped and last_no is included. Labels show the slot number, so unset points leave
  // gaps: with only 1 and 3 set, the labels read 1 and 3.
  for (size_t n = 1; n < data.IPoints.size() && n <= style.last_no; ++n) {
    const TJwwIndPoint& p = data.IPoints[n];
    if (p.flg) {
      shapes.emplace_back(Cross{{p.x, p.y}, style.color, style.cross_half_pixels});
      shapes.emplace_back(
          Label{{p.x, p.y}, IntToText(static_cast<int32_t>(n)), style.color, style.label_pixels});
    }
  }
  return shapes;
}

Bounds BoundsOf(const Scene& scene) {
  Bounds bounds;
  const auto add_entities = [&bounds](const std::vector<DrawnEntity>& entities) {
    for (const DrawnEntity& e : entities) {
      for (const Shape& s : e.shapes) {
        AddBounds(s, bounds);
      }
    }
  };
  // The drawing underneath widens the box too, so a frame made from it holds both drawings. A
  // scene without finite points leaves the box empty.
  if (scene.under) {
    add_entities(*scene.under);
  }
  add_entities(scene.entities);
  for (const Shape& s : scene.points) {
    AddBounds(s, bounds);
  }
  return bounds;
}

void PaintScene(const Scene& scene, Painter& painter) {
  const auto paint_entities = [&painter](const std::vector<DrawnEntity>& entities) {
    for (const DrawnEntity& e : entities) {
      for (const Shape& s : e.shapes) {
        PaintShape(s, painter);
      }
    }
  };
  if (scene.under) {
    painter.BeginFaint(kFaintOpacity);
    paint_entities(*scene.under);
    // Must come before the scene's own entities, or they would be painted faint as well. The
    // points come last, to lie on top.
    painter.EndFaint();
  }
  paint_entities(scene.entities);
  for (const Shape& s : scene.points) {
    PaintShape(s, painter);
  }
}

}  // namespace vesk::draw
