/*
 * Draws the entities of one or two exchange files through a painter and wraps the result in an SVG
 * document. The order list decides what is drawn when: each of its entries names a kind and an
 * index, which together select a record from that kind's own list. Both files are drawn with one
 * set of settings, taken from the base file when there is one. The whole drawing runs twice with
 * the same calls, first to collect the bounds and then with the pixel size derived from them.
 */
#include "tools/jwc2svg/scene.hpp"

#include <algorithm>
#include <cmath>

#include "common/numbers.hpp"
#include "tools/jwc2svg/markers.hpp"
#include "tools/jwc2svg/text_layout.hpp"

namespace vesk::svg {

namespace {

constexpr double kMarginShare = 0.05;
constexpr double kEmptyExtent = 10.0;
constexpr double kFaintOpacity = 0.35;
constexpr double kPointPixels = 2.0;
constexpr double kIndicatedCrossPixels = 6.0;
constexpr double kIndicatedLabelPixels = 12.0;
constexpr double kBlockLabelPixels = 10.0;
constexpr double kBoxPixels = 0.5;
constexpr int32_t kIndicatedColor = 0x0000D0;  // red, packed r + g * 256 + b * 65536
constexpr int32_t kBoxColor = 0x008CFF;        // orange
// The marker command turns a zero scale into 1; the file may still hold one.
constexpr double kZeroScale = 1e-10;
constexpr int32_t kSolidRgbColor = 10;  // colour number whose value travels with "lc10"
constexpr int32_t kSegmentCode = 5;     // "sc"/"se" code of a piece closed by its chord

// Holds references only, so it must not outlive the call that built it; PaintEntities makes one
// for each file it draws.
struct Context {
  const TJGdata& data;
  const DrawingSettings& settings;
  const RenderOptions& options;
  Painter& painter;

  double Scale(const TJwwEntAttr& att) const {
    // A layer group outside 0 to 15 takes the scale of the nearest valid group (20 reads entry 15,
    // -1 reads entry 0) instead of indexing past the array.
    return settings.scales[static_cast<size_t>(std::clamp(att.LGrp, 0, 15))];
  }
};

Ink InkOf(const TJwwEntAttr& att) { return {TJGdata::GetColorDisp(att.Col), att.Ltp}; }

// Colour number 10 carries its own RGB value; the other numbers show their own colour.
int32_t SolidColor(const TJwwEntAttr& att, int32_t color) {
  return att.Col == kSolidRgbColor ? color : TJGdata::GetColorDisp(att.Col);
}

void PaintLine(const Context& c, const TJwwEntLine& l) {
  c.painter.Line({l.x1, l.y1}, {l.x2, l.y2}, InkOf(l.att));
}

void PaintText(const Context& c, const TJwwEntText& t) {
  // The colour of a text comes from the size found for it here, not from the colour number in its
  // attributes as with lines and arcs.
  const TextSize size = TextSizeOf(t, c.settings.types);
  const TextLayout layout = LayoutText(t.st, {t.x1, t.y1}, {t.x2, t.y2}, size, c.Scale(t.att));
  c.painter.Text(layout, TJGdata::GetColorDisp(size.col));
  if (c.options.boxes) {
    c.painter.Outline(TextBoxCorners(layout), kBoxColor, kBoxPixels);
  }
}

void PaintMark(const Context& c, const TJwwEntMark& m) {
  // Only the magnitude is compared, so a negative scale is passed on with its sign.
  const double bai = std::abs(m.bai) <= kZeroScale ? 1.0 : m.bai;
  c.painter.Marker(MarkerShape(m.cod, {m.px, m.py}, m.ang, bai * c.Scale(m.att)),
                   TJGdata::GetColorDisp(m.att.Col));
}

void PaintBlock(const Context& c, const TJwwEntBlk& b) {
  const int32_t color = TJGdata::GetColorDisp(b.att.Col);
  c.painter.Cross({b.px, b.py}, color, kIndicatedCrossPixels);
  c.painter.Label({b.px, b.py}, b.nam, color, kBlockLabelPixels);
}

void PaintArcSolid(const Context& c, const TJwwEntSldC& s) {
  const Ellipse e{{s.cx, s.cy}, s.cr, s.he, s.ka};
  const int32_t color = SolidColor(s.att, s.Color);
  // Any other code, known or not, is drawn as a sector.
  if (s.fl == kSegmentCode) {
    c.painter.FillSegment(e, s.sa, s.da, color);
  } else {
    c.painter.FillSector(e, s.sa, s.da, color);
  }
}

void PaintRingSolid(const Context& c, const TJwwEntSldD& s) {
  c.painter.FillRing({{s.cx, s.cy}, s.cr, s.he, s.ka}, s.ri, s.sa, s.da,
                     SolidColor(s.att, s.Color));
}

void PaintSolid2(const Context& c, const TJwwEntSld2& s) {
  // A two-point solid has no area to fill, so it is drawn as a solid line (type 1) in the fill
  // colour, whatever line type its attributes give.
  c.painter.Line({s.x1, s.y1}, {s.x2, s.y2}, {SolidColor(s.att, s.Color), 1});
}

void PaintSolid3(const Context& c, const TJwwEntSld3& s) {
  c.painter.FillPolygon({{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}}, SolidColor(s.att, s.Color));
}

void PaintSolid4(const Context& c, const TJwwEntSld4& s) {
  c.painter.FillPolygon({{s.x1, s.y1}, {s.x2, s.y2}, {s.x3, s.y3}, {s.x4, s.y4}},
                        SolidColor(s.att, s.Color));
}

// The entry of an entity list, or nothing when the order list points past its count.
template <typename Record>
const Record* EntryAt(const std::vector<Record>& list, int32_t count, int32_t no) {
  // The count read from the file and the length of the vector are checked separately, because
  // either may be the smaller one. The sign test comes first, since a negative number cast to
  // size_t would become huge.
  if (no < 0 || no >= count || static_cast<size_t>(no) >= list.size()) {
    return nullptr;
  }
  return &list[static_cast<size_t>(no)];
}

// Looks the record up and hands it to paint; an index without a record draws nothing, and the rest
// of the drawing goes on.
template <typename Record, typename Paint>
void PaintEntry(const Context& c, const std::vector<Record>& list, int32_t count, int32_t no,
                Paint paint) {
  if (const Record* r = EntryAt(list, count, no)) {
    paint(c, *r);
  }
}

// Picks the list and the paint function by the entry's kind. Each case must pass a list together
// with its own count, as the bounds check in EntryAt relies on that pair. An unknown kind is
// skipped.
void PaintOne(const Context& c, const TJwwEntNo& e) {
  const TJGdata& d = c.data;
  switch (e.yn) {
    case kEntLine:
      return PaintEntry(c, d.EntLine, d.EntLineN, e.no, PaintLine);
    case kEntCircle:
      return PaintEntry(c, d.EntCirc, d.EntCircN, e.no, [](const Context& c, const auto& r) {
        // Ratio 1 and turn 0 make the ellipse a plain circle.
        c.painter.Circle({{r.cx, r.cy}, r.cr, 1.0, 0.0}, InkOf(r.att));
      });
    case kEntArc:
      return PaintEntry(c, d.EntArc, d.EntArcN, e.no, [](const Context& c, const auto& r) {
        c.painter.Arc({{r.cx, r.cy}, r.cr, r.he, r.ka}, r.sa, r.ea, InkOf(r.att));
      });
    case kEntText:
      return PaintEntry(c, d.EntText, d.EntTextN, e.no, PaintText);
    case kEntPoint:
      return PaintEntry(c, d.EntPnt, d.EntPntN, e.no, [](const Context& c, const auto& r) {
        c.painter.Dot({r.px, r.py}, kPointPixels, TJGdata::GetColorDisp(r.att.Col));
      });
    case kEntMark:
      return PaintEntry(c, d.EntMark, d.EntMarkN, e.no, PaintMark);
    case kEntDim:
      return PaintEntry(c, d.EntDim, d.EntDimN, e.no, [](const Context& c, const auto& r) {
        // The line and the text of a dimension carry their own attributes, so each is coloured and
        // scaled by itself, and the text gets its box outline like any other.
        PaintLine(c, r.lin);
        PaintText(c, r.txt);
      });
    case kEntBlock:
      return PaintEntry(c, d.EntBlk, d.EntBlkN, e.no, PaintBlock);
    case kEntSolid2:
      return PaintEntry(c, d.EntSld2, d.EntSld2N, e.no, PaintSolid2);
    case kEntSolid3:
      return PaintEntry(c, d.EntSld3, d.EntSld3N, e.no, PaintSolid3);
    case kEntSolid4:
      return PaintEntry(c, d.EntSld4, d.EntSld4N, e.no, PaintSolid4);
    case kEntSolidC:
      return PaintEntry(c, d.EntSldC, d.EntSldCN, e.no, PaintArcSolid);
    // Kinds C and E share one paint function, which tells a sector from a segment by the record's
    // flag; O and G share the ring function in the same way.
    case kEntSolidE:
      return PaintEntry(c, d.EntSldE, d.EntSldEN, e.no, PaintArcSolid);
    case kEntSolidO:
      return PaintEntry(c, d.EntSldO, d.EntSldON, e.no, PaintRingSolid);
    case kEntSolidG:
      return PaintEntry(c, d.EntSldG, d.EntSldGN, e.no, PaintRingSolid);
    default:
      return;
  }
}

std::string Description(const DrawingSettings& settings) {
  std::string out = "<desc>axis angle " + SvgNumber(settings.axis) + "; layer-group scales";
  for (double s : settings.scales) {
    out += " " + SvgNumber(s);
  }
  return out + "</desc>\n";
}

// Later elements cover earlier ones in SVG, so the base goes first, then the entities of in, then
// the indicated points. These are drawn after the faint group is closed and so keep their full
// colour.
void PaintAll(const TJGdata& in, const TJGdata* base, const DrawingSettings& settings,
              const RenderOptions& options, Painter& painter) {
  if (base != nullptr) {
    // The group must be closed before in is drawn, or its entities would be faint too. Raw only
    // appends text and leaves the bounds alone, so the tags do not disturb the measuring pass.
    painter.Raw("<g opacity=\"" + SvgNumber(kFaintOpacity) + "\">");
    PaintEntities(*base, settings, options, painter);
    painter.Raw("</g>");
  }
  PaintEntities(in, settings, options, painter);
  PaintIndicatedPoints(base != nullptr ? *base : in, painter);
}

}  // namespace

DrawingSettings SettingsOf(const TJGdata& data) {
  DrawingSettings settings;
  settings.scales = data.LGrpScale;
  settings.types = data.Mojisyu;
  settings.axis = data.Jikukaku;
  return settings;
}

void PaintEntities(const TJGdata& data, const DrawingSettings& settings,
                   const RenderOptions& options, Painter& painter) {
  const Context context{data, settings, options, painter};
  // The smaller of the stated count and the real length, so that a count larger than the list does
  // not read past its end.
  const int32_t n = std::min<int32_t>(data.EntN, static_cast<int32_t>(data.EntNo.size()));
  for (int32_t i = 0; i < n; ++i) {
    PaintOne(context, data.EntNo[static_cast<size_t>(i)]);
  }
}

void PaintIndicatedPoints(const TJGdata& data, Painter& painter) {
  // Entry 0 is passed over and the index itself is the label: the point in entry 7 is marked "7".
  for (size_t n = 1; n < data.IPoints.size() && n < 100; ++n) {
    const TJwwIndPoint& p = data.IPoints[n];
    if (p.flg) {
      painter.Cross({p.x, p.y}, kIndicatedColor, kIndicatedCrossPixels);
      painter.Label({p.x, p.y}, IntToText(static_cast<int32_t>(n)), kIndicatedColor,
                    kIndicatedLabelPixels);
    }
  }
}

Frame FrameAround(const Bounds& bounds) {
  const Bounds b = bounds.empty ? Bounds{false, 0, 0, 0, 0} : bounds;
  const double extent = std::max(b.x2 - b.x1, b.y2 - b.y1);
  // Written as a negation so that a NaN extent, for which every comparison is false, also ends up
  // here. A frame of zero size would make the pixel size zero and its inverse infinite.
  if (!(extent > 0.0) || !std::isfinite(extent)) {
    return {b.x1 - kEmptyExtent / 2, b.y1 - kEmptyExtent / 2, kEmptyExtent, kEmptyExtent};
  }
  const double margin = extent * kMarginShare;
  return {b.x1 - margin, b.y1 - margin, b.x2 - b.x1 + 2 * margin, b.y2 - b.y1 + 2 * margin};
}

std::string RenderSvg(const TJGdata& in, const TJGdata* base, const RenderOptions& options) {
  const DrawingSettings settings = SettingsOf(base != nullptr ? *base : in);
  // The first pass only measures: pixel sizes need the frame, the frame needs the shapes.
  Painter probe(1.0);
  PaintAll(in, base, settings, options, probe);
  const Frame frame = FrameAround(probe.bounds());
  const double unit = std::max(frame.width, frame.height) / kPicturePixels;
  // A fresh painter, because the output of the first one was sized with a pixel of 1 unit and is
  // thrown away.
  Painter painter(unit);
  PaintAll(in, base, settings, options, painter);
  return SvgDocument(frame, 1.0 / unit, Description(settings) + painter.svg());
}

}  // namespace vesk::svg
