// Entity lines. Each command writes one entity from its arguments alone, or nothing
// when the geometry is degenerate: Jw_cad would otherwise create an entity that
// cannot be seen or picked.
#include "exchange/jgdata.hpp"

#include <algorithm>
#include <string>

#include "exchange/command_line.hpp"
#include "exchange/degenerate_geometry.hpp"
#include "exchange/entity_kinds.hpp"

namespace vesk {

namespace {

using detail::Blank;
using detail::Coincide;
using detail::NearZero;
using detail::NotPositive;
using detail::RingDegenerate;
using detail::RoundedLength;
using detail::SolidCodeC;
using detail::SolidCodeD;
using detail::ZeroDirection;

// A text-kind code outside 0 to 9 writes a plain "ch" text.
std::u16string_view TextKeyword(int32_t no) {
  return (no >= 1 && no <= 9) ? kTextKeywords[no] : kTextKeywords[0];
}

// A text or value line: keyword, reference point, direction, a double quote and the
// text, which runs to the end of the line and is neither closed nor escaped.
void SendTextLine(TJGdata& g, std::u16string_view keyword, double x1, double y1, double x2,
                  double y2, std::u16string_view m) {
  const std::string ascii(keyword.begin(), keyword.end());  // keywords are ASCII, and short
  detail::CommandLine(g, ascii, 4, m.size()).Reals({x1, y1, x2, y2}).Ascii(" \"").Send(m);
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) {
    return;
  }
  // A line of four numbers without a keyword is Jw_cad's line entity.
  detail::CommandLine(*this, "", 4).Reals({x1, y1, x2, y2}).Send();
}

void TJGdata::S_PLineStart() { SendMem("pl"); }

void TJGdata::S_PLineEnd() { SendMem("#"); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  t_PLineN = std::max(t_PLineN, 0) + 1;
  t_PLine.resize(static_cast<size_t>(t_PLineN));
  t_PLine.back() = TJwwPLine{px1, py1, px2, py2};
}

void TJGdata::S_PLine() {
  const size_t n = std::min(static_cast<size_t>(std::max(t_PLineN, 0)), t_PLine.size());
  if (n == 0) {
    return;
  }
  // One segment needs no polyline frame.
  if (n == 1) {
    S_Line(t_PLine[0].x1, t_PLine[0].y1, t_PLine[0].x2, t_PLine[0].y2);
    return;
  }
  S_PLineStart();
  for (size_t i = 0; i < n; ++i) {
    S_Line(t_PLine[i].x1, t_PLine[i].y1, t_PLine[i].x2, t_PLine[i].y2);
  }
  S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::S_Ten(double x, double y) {
  detail::CommandLine(*this, "pt", 2).Reals({x, y}).Send();
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (cod < -7 || cod > 11) {
    cod = -3;  // codes outside -7 to 11 fall back to marker -3
  }
  if (NearZero(bai)) {
    bai = 1;  // a marker of scale 0 would not show
  }
  detail::CommandLine(*this, "pt", 5).Reals({x, y, bai, ang}).Ascii(" ").Int(cod).Send();
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (NotPositive(r)) {
    return;
  }
  detail::CommandLine(*this, "ci", 3).Reals({x, y, r}).Send();
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (NotPositive(r) || NearZero(h)) {
    return;
  }
  // Seven numbers against the circle's three tell Jw_cad it is an arc.
  detail::CommandLine(*this, "ci", 7).Reals({x, y, r, sa, ea, h, ka}).Send();
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  if (ZeroDirection(x2, y2) || Blank(m)) {
    return;
  }
  SendTextLine(*this, TextKeyword(no), x1, y1, x2, y2, m);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (Coincide(lx1, ly1, lx2, ly2) || ZeroDirection(tx2, ty2)) {
    return;
  }
  SendMem("msg");
  S_Line(lx1, ly1, lx2, ly2);
  if (!Blank(m)) {
    SendTextLine(*this, u"cs", tx1, ty1, tx2, ty2, m);
    return;
  }
  // The measured length as the text, written in place like the numbers before it.
  detail::CommandLine(*this, "cs", 5)
      .Reals({tx1, ty1, tx2, ty2})
      .Ascii(" \"")
      .Real(RoundedLength(lx1, ly1, lx2, ly2))
      .Send();
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) {
    return;
  }
  detail::CommandLine(*this, "sl", 4).Reals({x1, y1, x2, y2}).Send();
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (Coincide(x1, y1, x2, y2) || Coincide(x2, y2, x3, y3) || Coincide(x3, y3, x1, y1)) {
    return;
  }
  detail::CommandLine(*this, "sl", 6).Reals({x1, y1, x2, y2, x3, y3}).Send();
}

// A four-corner solid with two corners together is a triangle, or nothing when the
// coinciding corners are diagonal. The order of the tests decides which corners the
// triangle keeps.
void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  if (Coincide(x2, y2, x1, y1)) {
    return S_Solid3(x1, y1, x3, y3, x4, y4);
  }
  if (Coincide(x3, y3, x1, y1)) {
    return;
  }
  if (Coincide(x4, y4, x1, y1)) {
    return S_Solid3(x1, y1, x2, y2, x3, y3);
  }
  if (Coincide(x3, y3, x2, y2)) {
    return S_Solid3(x1, y1, x2, y2, x4, y4);
  }
  if (Coincide(x4, y4, x2, y2)) {
    return;
  }
  if (Coincide(x4, y4, x3, y3)) {
    return S_Solid3(x1, y1, x2, y2, x3, y3);
  }
  detail::CommandLine(*this, "sl", 8).Reals({x1, y1, x2, y2, x3, y3, x4, y4}).Send();
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (NotPositive(r) || NearZero(h) || !SolidCodeC(cod)) {
    return;
  }
  detail::CommandLine(*this, "sc", 8).Reals({x, y, r, h, ka, sa, da}).Ascii(" ").Int(cod).Send();
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (NotPositive(r) || NearZero(h) || !SolidCodeD(cod)) {
    return;
  }
  detail::CommandLine(*this, "se", 8).Reals({x, y, r, h, ka, sa, da}).Ascii(" ").Int(cod).Send();
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (RingDegenerate(r, h, ri)) {
    return;
  }
  detail::CommandLine(*this, "so", 8).Reals({x, y, r, h, ka, sa, da, ri}).Send();
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (RingDegenerate(r, h, ri)) {
    return;
  }
  detail::CommandLine(*this, "sg", 8).Reals({x, y, r, h, ka, sa, da, ri}).Send();
}

}  // namespace vesk
