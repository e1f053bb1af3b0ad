// Round trip: an exchange file read, echoed with every override -1, saved and read
// again gives back the same entities (blocks excepted, which Jw_cad cannot take
// back), with the attributes that the echo writes for each kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "common/keyboard.hpp"
#include "common/numbers.hpp"
#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "exchange/jgdata.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- what must come back

// The shortest text that reads back as exactly this double.
std::string Num(double v) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough and the result
  // needs no error check.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Builds a record as text, field by field, so that two records are compared by comparing strings.
// This makes the comparison exact: there is no tolerance, 0 differs from -0, and a NaN equals a
// NaN. The names are labels for the failure message, and both sides must add the same fields in
// the same order.
class Record {
 public:
  Record& Field(const char* name, double v) {
    text_ += std::string(" ") + name + "=" + Num(v);
    return *this;
  }
  Record& Field(const char* name, int32_t v) {
    text_ += std::string(" ") + name + "=" + std::to_string(v);
    return *this;
  }
  // The quotes make spaces at the ends of a text visible when a comparison fails.
  Record& Field(const char* name, const std::u16string& v) {
    text_ += std::string(" ") + name + "=\"" + Utf16ToUtf8(v) + "\"";
    return *this;
  }
  // Jw_cad's z5 excludes z4: an entity read with both flags comes back with z5 alone.
  Record& Flags(int32_t attr) { return Field("z", (attr & 16) != 0 ? attr & ~8 : attr); }
  // Layer group and layer travel with every kind.
  Record& Common(const TJwwEntAttr& a) { return Field("lg", a.LGrp).Field("ly", a.Lay); }
  // A solid's colour value means something only for colour 10.
  Record& SolidColor(const TJwwEntAttr& a, int32_t color) {
    // The colour number is recorded for every solid, and rgb is added for 10 alone. Two solids of
    // colour 5 therefore match even if their unused colour values differ.
    Field("col", a.Col).Flags(a.Attr);
    return a.Col == 10 ? Field("rgb", color) : *this;
  }
  std::string str() const { return text_; }

 private:
  std::string text_;
};

// The line attributes of lines, circles and arcs.
Record LineLike(const TJwwEntAttr& a) {
  Record r;
  r.Common(a).Field("col", a.Col).Field("lt", a.Ltp).Field("lw", a.Wid).Flags(a.Attr);
  return r;
}

// Appends to the record it is given, because a dimension puts its line first and its text after
// it. Such a record holds x1 to y2 twice, the line's before the text's, and their order tells them
// apart.
Record& TextFields(Record& r, const TJwwEntText& t) {
  return r.Field("col", t.att.Col)
      .Field("no", t.no)
      .Field("cc", t.cc)
      .Field("cn", t.cn)
      .Field("mw", t.mw)
      .Field("mh", t.mh)
      .Field("md", t.md)
      .Field("x1", t.x1)
      .Field("y1", t.y1)
      .Field("x2", t.x2)
      .Field("y2", t.y2)
      .Field("fo", t.fo)
      .Field("st", t.st);
}

// What of each record must come back, as one text per record, by kind. Lines are
// left to the callers, whose expectations about groups differ.
std::map<int32_t, std::vector<std::string>> Travelling(const TJGdata& g) {
  // Keyed by kind, with the records in the order in which the entities stand in the drawing. A
  // kind without entities has no key, which the comparison must allow for.
  std::map<int32_t, std::vector<std::string>> out;
  for (int32_t k = 0; k < g.EntN; ++k) {
    // The order list names an entity by its kind, yn, and its index, no, in the list of that kind,
    // so the index means nothing without the kind.
    const TJwwEntNo e = g.EntNo[static_cast<size_t>(k)];
    const auto i = static_cast<size_t>(e.no);
    Record r;
    switch (e.yn) {
      case kEntCircle: {
        const TJwwEntCircle& c = g.EntCirc[i];
        r = LineLike(c.att);
        r.Field("cx", c.cx).Field("cy", c.cy).Field("cr", c.cr);
        break;
      }
      case kEntArc: {
        const TJwwEntArc& c = g.EntArc[i];
        r = LineLike(c.att);
        r.Field("cx", c.cx).Field("cy", c.cy).Field("cr", c.cr).Field("sa", c.sa);
        r.Field("ea", c.ea).Field("he", c.he).Field("ka", c.ka);
        break;
      }
      case kEntText: {
        const TJwwEntText& t = g.EntText[i];
        r.Common(t.att).Flags(t.att.Attr);
        TextFields(r, t);
        break;
      }
      case kEntPoint: {
        const TJwwEntPnt& p = g.EntPnt[i];
        // A point's colour is recorded as pn, since its number is set by its own pn line and not
        // by lc. Markers do the same.
        r.Common(p.att).Field("pn", p.att.Col).Field("lw", p.att.Wid).Flags(p.att.Attr);
        r.Field("px", p.px).Field("py", p.py);
        break;
      }
      case kEntMark: {
        const TJwwEntMark& m = g.EntMark[i];
        r.Common(m.att).Field("pn", m.att.Col).Field("lw", m.att.Wid).Flags(m.att.Attr);
        r.Field("px", m.px).Field("py", m.py).Field("bai", m.bai).Field("ang", m.ang);
        r.Field("cod", m.cod);
        break;
      }
      case kEntDim: {
        // Flags may sit on the dimension or on its line, depending on where they
        // stood when read; what counts is that the dimension keeps them.
        const TJwwEntDim& d = g.EntDim[i];
        // Group and layer come from the dimension, colour, line type and width from its line. The
        // flags of all three parts are joined before the z4 rule is applied: 8 on the line and 16
        // on the text make 24, which is recorded as 16.
        r.Common(d.att).Field("col", d.lin.att.Col).Field("lt", d.lin.att.Ltp);
        r.Field("lw", d.lin.att.Wid).Flags(d.att.Attr | d.lin.att.Attr | d.txt.att.Attr);
        r.Field("x1", d.lin.x1).Field("y1", d.lin.y1).Field("x2", d.lin.x2);
        r.Field("y2", d.lin.y2);
        TextFields(r, d.txt);
        break;
      }
      case kEntSolid2: {
        const TJwwEntSld2& s = g.EntSld2[i];
        // The width is recorded here but not for solids with three or four corners, where a
        // difference in width passes unnoticed.
        r.Common(s.att).Field("lw", s.att.Wid).SolidColor(s.att, s.Color);
        r.Field("x1", s.x1).Field("y1", s.y1).Field("x2", s.x2).Field("y2", s.y2);
        break;
      }
      case kEntSolid3: {
        const TJwwEntSld3& s = g.EntSld3[i];
        r.Common(s.att).SolidColor(s.att, s.Color);
        r.Field("x1", s.x1).Field("y1", s.y1).Field("x2", s.x2).Field("y2", s.y2);
        r.Field("x3", s.x3).Field("y3", s.y3);
        break;
      }
      case kEntSolid4: {
        const TJwwEntSld4& s = g.EntSld4[i];
        r.Common(s.att).SolidColor(s.att, s.Color);
        r.Field("x1", s.x1).Field("y1", s.y1).Field("x2", s.x2).Field("y2", s.y2);
        r.Field("x3", s.x3).Field("y3", s.y3).Field("x4", s.x4).Field("y4", s.y4);
        break;
      }
      case kEntSolidC:
      case kEntSolidE: {
        // The two kinds share a record type but have separate lists, so the index must be used
        // with the list of its own kind. The width counts for kEntSolidE alone.
        const TJwwEntSldC& s = e.yn == kEntSolidC ? g.EntSldC[i] : g.EntSldE[i];
        r.Common(s.att).SolidColor(s.att, s.Color);
        if (e.yn == kEntSolidE) {
          r.Field("lw", s.att.Wid);
        }
        r.Field("cx", s.cx).Field("cy", s.cy).Field("cr", s.cr).Field("he", s.he);
        r.Field("ka", s.ka).Field("sa", s.sa).Field("da", s.da).Field("fl", s.fl);
        break;
      }
      case kEntSolidO:
      case kEntSolidG: {
        const TJwwEntSldD& s = e.yn == kEntSolidO ? g.EntSldO[i] : g.EntSldG[i];
        r.Common(s.att).SolidColor(s.att, s.Color);
        r.Field("cx", s.cx).Field("cy", s.cy).Field("cr", s.cr).Field("he", s.he);
        r.Field("ka", s.ka).Field("sa", s.sa).Field("da", s.da).Field("ri", s.ri);
        break;
      }
      default:
        // This goes on to the next entity and so skips the push_back below; a break would add an
        // empty record.
        continue;  // lines are compared by the callers; blocks do not travel
    }
    out[e.yn].push_back(r.str());
  }
  return out;
}

// The group is passed in rather than read from the line, because the number expected after the
// round trip is often not the one the line had before.
std::string LineText(const TJwwEntLine& l, int32_t group) {
  Record r = LineLike(l.att);
  r.Field("x1", l.x1).Field("y1", l.y1).Field("x2", l.x2).Field("y2", l.y2).Field("grp", group);
  return r.str();
}

// Both lists, or their first difference.
void ExpectSameList(const std::vector<std::string>& want, const std::vector<std::string>& got,
                    const std::string& what) {
  SCOPED_TRACE(what);
  // Equal sizes must be established first, since the mismatch search below walks the second list
  // as far as the first one is long. A failure leaves this function but not its caller, so the
  // other kinds are still compared.
  ASSERT_EQ(want.size(), got.size());
  const auto diff = std::mismatch(want.begin(), want.end(), got.begin());
  if (diff.first != want.end()) {
    ADD_FAILURE() << "record " << (diff.first - want.begin()) << "\n want:" << *diff.first
                  << "\n  got:" << *diff.second;
  }
}

void ExpectSameKinds(const TJGdata& want, const TJGdata& got) {
  const auto w = Travelling(want);
  const auto g = Travelling(got);
  // Walks the numbers from kEntCircle to kEntSolidG, so a kind numbered outside that range would
  // go uncompared. A kind missing on one side is compared as an empty list, which reports lost and
  // surplus entities alike.
  for (int32_t kind = kEntCircle; kind <= kEntSolidG; ++kind) {
    const auto wi = w.find(kind);
    const auto gi = g.find(kind);
    ExpectSameList(wi == w.end() ? std::vector<std::string>{} : wi->second,
                   gi == g.end() ? std::vector<std::string>{} : gi->second,
                   "kind " + std::to_string(kind));
  }
  EXPECT_EQ(want.Zusun, got.Zusun);
  EXPECT_EQ(got.EntBlkN, 0);
}

// The filter receives the position in the order list and not the kind, so that a caller can look
// up the entity itself, as is needed to tell grouped lines from others.
std::vector<int32_t> Kinds(const TJGdata& g, const std::function<bool(int32_t k)>& keep) {
  std::vector<int32_t> out;
  for (int32_t k = 0; k < g.EntN; ++k) {
    if (keep(k)) {
      out.push_back(g.EntNo[static_cast<size_t>(k)].yn);
    }
  }
  return out;
}

// Null when the entity at this position is not a line. The pointer leads into the list held by g,
// so g must outlive it and its line list must not grow meanwhile.
const TJwwEntLine* LineAt(const TJGdata& g, int32_t k) {
  const TJwwEntNo e = g.EntNo[static_cast<size_t>(k)];
  return e.yn == kEntLine ? &g.EntLine[static_cast<size_t>(e.no)] : nullptr;
}

// S_EntAll writes every entity in its place, grouped lines as plain lines.
void ExpectEntAllRoundTrip(const TJGdata& a, const TJGdata& b) {
  // The records are compared kind by kind, which says nothing about how the kinds were
  // interleaved. The comparison of the two sequences of kinds covers that.
  ExpectSameKinds(a, b);
  EXPECT_EQ(Kinds(a, [&](int32_t k) { return a.EntNo[static_cast<size_t>(k)].yn != kEntBlock; }),
            Kinds(b, [](int32_t) { return true; }));
  std::vector<std::string> want, got;
  for (int32_t i = 0; i < a.EntLineN; ++i) {
    // Group 0 is expected whatever group the line had, while the lines read back are listed with
    // their actual number, so one that returns as a group member fails.
    want.push_back(LineText(a.EntLine[static_cast<size_t>(i)], 0));
  }
  for (int32_t i = 0; i < b.EntLineN; ++i) {
    const TJwwEntLine& l = b.EntLine[static_cast<size_t>(i)];
    got.push_back(LineText(l, l.CrvNo));
  }
  ExpectSameList(want, got, "lines");
}

// S_EntAllp writes the ungrouped lines in their places and the groups after all
// else, in ascending number; read back, the groups are numbered 1, 2, ... in that
// order, each with the same members.
void ExpectEntAllpRoundTrip(const TJGdata& a, const TJGdata& b) {
  ExpectSameKinds(a, b);
  std::vector<std::string> want;
  // The map hands out the groups in ascending number, and each vector keeps its members in drawing
  // order, which together give the order in which they should come back.
  std::map<int32_t, std::vector<const TJwwEntLine*>> groups;
  for (int32_t k = 0; k < a.EntN; ++k) {
    const TJwwEntLine* l = LineAt(a, k);
    if (l != nullptr && l->CrvNo > 0) {
      groups[l->CrvNo].push_back(l);
    } else if (l != nullptr) {
      want.push_back(LineText(*l, 0));
    }
  }
  int32_t rank = 0;
  for (const auto& [number, members] : groups) {
    // Groups are renumbered without gaps: if a holds groups 3 and 7, their lines are expected back
    // in groups 1 and 2. A group with one member takes a number too.
    ++rank;
    for (const TJwwEntLine* l : members) {
      want.push_back(LineText(*l, rank));
    }
  }
  std::vector<std::string> got;
  for (int32_t i = 0; i < b.EntLineN; ++i) {
    const TJwwEntLine& l = b.EntLine[static_cast<size_t>(i)];
    got.push_back(LineText(l, l.CrvNo));
  }
  ExpectSameList(want, got, "lines");
  const auto grouped = [&a](int32_t k) {
    const TJwwEntLine* l = LineAt(a, k);
    return l != nullptr && l->CrvNo > 0;
  };
  // The expected sequence of kinds starts with a's entities, without blocks and without grouped
  // lines.
  std::vector<int32_t> kinds = Kinds(
      a, [&](int32_t k) { return a.EntNo[static_cast<size_t>(k)].yn != kEntBlock && !grouped(k); });
  const auto ungrouped = static_cast<size_t>(std::count(kinds.begin(), kinds.end(), kEntLine));
  // The grouped lines follow at the end. Their number is what remains of the expected lines: with
  // 10 lines of which 4 are ungrouped, 6 are appended.
  kinds.insert(kinds.end(), want.size() - ungrouped, kEntLine);
  EXPECT_EQ(kinds, Kinds(b, [](int32_t) { return true; }));
}

// ---------------------------------------------------------------- generated selections

// A Jw_cad selection of about `entities` entities of every kind, with attribute
// changes, flags, text types, fonts, solid colours and polyline groups between them.
// Coordinates have at most three decimals, so their text reads back exactly.
class SelectionGenerator {
 public:
  SelectionGenerator(uint32_t seed, bool widths) : rng_(seed), widths_(widths) {}

  // Moves the collected lines out, so a generator serves for one call. The header lines must come
  // first; after them one pass may add several lines, so the result is longer than the number of
  // entities.
  std::vector<std::u16string> Lines(int32_t entities) {
    if (Pick(0, 1) == 1) {
      out_.emplace_back(u"bz");
    }
    out_.emplace_back(u"hcw 1 2 3 4.5 5 6 7 8 9 10");
    out_.emplace_back(u"hch 1 2 3 5.5 5 6 7 8 9 10");
    out_.emplace_back(u"hcc 1 2 3 4 5 6 7 8 9 1");
    for (int32_t n = 0; n < entities; ++n) {
      Entity();
    }
    return std::move(out_);
  }

 private:
  // Both bounds are included. A seed repeats its selection within one build, but the language
  // leaves open how the distribution draws and in which order the operands of + are evaluated, so
  // another compiler may produce other lines from the same seed.
  int32_t Pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution(lo, hi)(rng_); }
  bool OneIn(int32_t n) { return Pick(1, n) == 1; }
  // The bounds are thousandths: Num(1, 9999) gives 0.001 to 9.999, and a lower bound of 1 keeps a
  // value from being zero.
  std::u16string Num(int32_t lo, int32_t hi) { return FloatToText(Pick(lo, hi) / 1000.0); }
  std::u16string Coord() { return Num(-99'999'999, 99'999'999); }
  std::u16string Coords(int n) {
    std::u16string s = Coord();
    for (int k = 1; k < n; ++k) {
      s += u" " + Coord();
    }
    return s;
  }
  // The value must be from 0 to 15, as it indexes the digits directly.
  std::u16string Hex(int32_t v) { return std::u16string(1, u"0123456789ABCDEF"[v]); }
  void Add(std::u16string line) { out_.push_back(std::move(line)); }

  // Attribute lines end a polyline group when read, so they stand only before one.
  void Attributes() {
    if (OneIn(4)) Add(u"lg" + Hex(Pick(0, 15)));
    if (OneIn(4)) Add(u"ly" + Hex(Pick(0, 15)));
    // Colour 10 is left out here because its line carries a second value; SolidColour writes that
    // form.
    if (OneIn(3)) Add(u"lc" + IntToText(OneIn(3) ? Pick(101, 116) : Pick(1, 9)));
    if (OneIn(4)) Add(u"lt" + IntToText(OneIn(3) ? Pick(11, 19) : Pick(1, 9)));
    if (widths_ && OneIn(4)) Add(u"lw" + IntToText(Pick(0, 30000)));
    if (OneIn(8)) Add(u"hhp" + IntToText(Pick(1, 9)));
    Flags();
  }
  void Flags() {
    // The flags are drawn independently, so z4 and z5 can both be in force for one entity, the
    // combination that Record::Flags reduces to z5.
    for (const char16_t* flag : {u"z1", u"z2", u"z3", u"z4", u"z5"}) {
      if (OneIn(10)) Add(flag);
    }
  }
  void TextState() {
    if (OneIn(2)) {
      Add(OneIn(3) ? u"cn0 " + Num(1, 9999) + u" " + Num(1, 9999) + u" " + Num(0, 999) + u" " +
                         IntToText(Pick(1, 9))
                   : u"cn" + IntToText(Pick(1, 10)));
    }
    if (OneIn(4)) Add(u"cc" + IntToText(Pick(0, 8)));
    if (OneIn(6)) {
      const char16_t* const fonts[] = {u"cn\"$<ＭＳ 明朝>", u"cn\"$<ＭＳ ゴシック>", u"cn\"$Arial"};
      Add(fonts[Pick(0, 2)]);
    }
  }
  std::u16string Text() {
    // None of these is blank, since S_Text drops blank text. Full-width characters, doubled inner
    // spaces and spaces at both ends are there because they must survive both encodings.
    const char16_t* const texts[] = {u"寸法",   u"A-A 断面",  u"1820", u" W=910  H=2000 ",
                                     u"ＲＣ造", u"洋室　６帖"};
    return texts[Pick(0, 5)];
  }
  std::u16string Direction() {
    switch (Pick(0, 2)) {
      case 0:
        return u"1 0";
      case 1:
        return u"0 1";
      default:
        // The first component is at least 0.001, so the direction cannot be zero, which would make
        // the text one that S_Text drops.
        return Num(1, 9999) + u" " + Num(-9999, 9999);
    }
  }
  void SolidColour() {
    // The other half of the solids keep whatever colour was set before them.
    if (OneIn(2)) {
      Add(OneIn(2) ? u"lc10 " + IntToText(Pick(0, 16777215)) : u"lc" + IntToText(Pick(1, 9)));
    }
  }

  void Entity() {
    Attributes();
    // One pass in thirteen falls to each case number. Plain lines have two numbers and groups one,
    // with three members on average, so 2500 passes give about 385 + 577 = 962 lines.
    switch (Pick(0, 12)) {
      case 0:
      case 1:
        return Add(Coords(4));
      case 2: {  // a polyline group; flags may stand between members
        Add(u"pl");
        for (int32_t m = Pick(1, 5); m > 0; --m) {
          Flags();
          Add(u" " + Coords(4));
        }
        return Add(u"#");
      }
      case 3:
        return Add(u"ci " + Coords(2) + u" " + Num(1, 99'999'999));
      case 4:
        // The value after the two angles is 1 or between -2 and -0.001. It cannot be zero, for
        // which S_Arc writes nothing.
        return Add(u"ci " + Coords(2) + u" " + Num(1, 99'999'999) + u" " + Num(0, 360'000) + u" " +
                   Num(0, 360'000) + u" " + (OneIn(2) ? u"1" : Num(-2000, -1)) + u" " +
                   Num(0, 360'000));
      case 5: {
        TextState();
        const char16_t* const keys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                        u"cp", u"ct", u"ck", u"cz", u"c2"};
        // Without a quote only the first word is the text.
        const std::u16string text = OneIn(5) ? u"word" : u"\"" + Text();
        return Add(std::u16string(keys[Pick(0, 9)]) + u" " + Coords(2) + u" " + Direction() + u" " +
                   text);
      }
      case 6:
        if (OneIn(2)) Add(u"pn" + IntToText(Pick(1, 9)));
        return Add(u"pt " + Coords(2));
      case 7:
        if (OneIn(2)) Add(u"pn" + IntToText(Pick(1, 9)));
        // Scales start at 0.001 and codes stay within -7 to 11, so S_Mark has no reason to replace
        // either of them.
        return Add(u"pt " + Coords(2) + u" " + Num(1, 5000) + u" " + Num(-360'000, 360'000) + u" " +
                   IntToText(Pick(-7, 11)));
      case 8: {
        // Text state has to stand before msg, as the dimension line and its text follow msg as one
        // unit.
        TextState();
        Add(u"msg");
        Add(Coords(4));
        if (OneIn(6)) Add(u"z2");  // the dimension's own flag
        return Add(u"cs " + Coords(2) + u" " + Direction() + u" \"" + Text());
      }
      case 9:
        return Add(u"BL " + Coords(2) + u" door");
      case 10: {
        SolidColour();
        // Gives 4, 6 or 8 coordinates, for a solid with two, three or four corners.
        const int n = Pick(0, 2) * 2 + 4;
        return Add(u"sl " + Coords(n));
      }
      default: {
        SolidColour();
        const char16_t* const keys[] = {u"sc", u"se", u"so", u"sg"};
        const int32_t key = Pick(0, 3);
        // Kept in whole thousandths so that the inner radius can be drawn from 1 to r - 1 and lies
        // strictly between zero and the radius. The lower bound of 2 keeps that range from being
        // empty: r = 2 gives a radius of 0.002 and an inner one of 0.001.
        const int32_t r = Pick(2, 99'999);
        std::u16string line = std::u16string(keys[key]) + u" " + Coords(2) + u" " +
                              FloatToText(r / 1000.0) + u" " + Num(1, 3000) + u" " +
                              Num(0, 360'000) + u" " + Num(0, 360'000) + u" " + Num(0, 360'000);
        // The codes for which S_SolidC and S_SolidD write a line; a solid with another code would
        // be missing after the echo.
        const int32_t codes_c[] = {-1, 0, 5, 100};
        const int32_t codes_d[] = {0, 100};
        if (key == 0) {
          line += u" " + IntToText(codes_c[Pick(0, 3)]);
        } else if (key == 1) {
          line += u" " + IntToText(codes_d[Pick(0, 1)]);
        } else {
          line += u" " + FloatToText(Pick(1, r - 1) / 1000.0);
        }
        return Add(line);
      }
    }
  }

  std::mt19937 rng_;
  bool widths_;
  std::vector<std::u16string> out_;
};

// ---------------------------------------------------------------- the round trip

class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter separates directories within one process. It starts again in the next process,
    // so the test name is part of the path as well, and anything left under that path is removed
    // before use.
    static std::atomic<int> serial{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("vesk_round_trip_" + std::string(info->name()) + "_" + std::to_string(++serial));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SetEscPressedForTesting([] { return false; });  // whatever the keyboard here says
  }
  void TearDown() override {
    // Takes the stub out again, so that it does not outlast the test.
    SetEscPressedForTesting({});
    fs::remove_all(dir_);
  }

  std::u16string Path(const std::string& name) const { return PathText(dir_ / name); }

  // Reads back what the echo of a wrote, in the same drawing (the same text types).
  void Echo(TJGdata& a, bool grouped, TJGdata& b) {
    // The eight arguments of -1 below override nothing, so the echo carries the attributes of the
    // entities themselves. A failed assertion ends this function alone; the caller still goes on
    // to compare with b as it then stands.
    a.S_Init();
    if (grouped) {
      a.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      a.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    const std::u16string out = Path("echo.txt");
    ASSERT_TRUE(a.SaveTempFile(out));
    b.Mojisyu = a.Mojisyu;
    ASSERT_TRUE(b.OpenTempFile(out));
    EXPECT_EQ(b.MojiCode, a.MojiCode);
  }

  void ExpectRoundTrip(const std::u16string& file) {
    for (const bool grouped : {false, true}) {
      SCOPED_TRACE(grouped ? "S_EntAllp" : "S_EntAll");
      // The file is read afresh for each mode, so the second echo does not depend on what the
      // first left in the object.
      TJGdata a;
      ASSERT_TRUE(a.OpenTempFile(file));
      TJGdata b;
      Echo(a, grouped, b);
      if (grouped) {
        ExpectEntAllpRoundTrip(a, b);
      } else {
        ExpectEntAllRoundTrip(a, b);
      }
    }
  }

  fs::path dir_;
};

TEST_F(RoundTrip, Fixtures) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VESK_FIXTURES_DIR) / "reader")) {
    if (entry.path().extension() != ".txt") {
      continue;
    }
    SCOPED_TRACE(entry.path().filename().string());
    ExpectRoundTrip(PathText(entry.path()));
    ++files;
  }
  // Guards against a test that passes because the directory holds no fixtures to try.
  EXPECT_GE(files, 2);
}

TEST_F(RoundTrip, GeneratedSelections) {
  struct Case {
    uint32_t seed;
    int32_t entities;
    bool widths;
    TextEncoding encoding;
  };
  // 2500 entities (with the members of polyline groups, about 2900) take the order
  // list into its third block of 1000; each kind's list holds a share of them, the
  // lines nearly 1000, the others about 200. BlockGrowth takes every list past 2000.
  const Case cases[] = {
      {1, 2500, true, TextEncoding::kUtf8},
      {2, 2500, false, TextEncoding::kAnsi},
      {3, 40, true, TextEncoding::kAnsi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const std::vector<std::u16string> lines =
        SelectionGenerator(c.seed, c.widths).Lines(c.entities);
    const std::u16string file = Path("selection.txt");
    ASSERT_TRUE(SaveTextLines(file, lines, lines.size(), c.encoding));
    // Read once just for the counts; ExpectRoundTrip reads the file again for its own objects.
    TJGdata probe;
    ASSERT_TRUE(probe.OpenTempFile(file));
    // Every kind is there in the large selections.
    for (const int32_t count :
         {probe.EntCircN, probe.EntArcN, probe.EntTextN, probe.EntPntN, probe.EntMarkN,
          probe.EntDimN, probe.EntBlkN, probe.EntSld2N, probe.EntSld3N, probe.EntSld4N,
          probe.EntSldCN, probe.EntSldEN, probe.EntSldON, probe.EntSldGN}) {
      // A small selection passes with any counts, because 40 entities may well miss a kind.
      EXPECT_TRUE(c.entities < 1000 || count > 0);
    }
    ExpectRoundTrip(file);
  }
}

// Entities built in memory come back as they were built.
TEST_F(RoundTrip, AppendedEntities) {
  // Seeded once outside the loop, so the second mode continues the sequence and gets other
  // entities than the first.
  std::mt19937 rng(11);
  const auto pick = [&rng](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution(lo, hi)(rng);
  };
  for (const bool grouped : {false, true}) {
    TJGdata a;
    a.WidF = true;
    a.Mojisyu[4] = TJwwMojisyu{4.5, 5.5, 0.5, 6};
    for (int32_t n = 0; n < 1200; ++n) {
      a.A_LGrp(pick(0, 15));
      a.A_Lay(pick(0, 15));
      // One entity in four gets colour 10, for which the comparison of solids includes the value
      // set by A_SCol.
      a.A_Col(pick(0, 3) == 0 ? 10 : pick(1, 9), 0);
      a.A_Ltp(pick(1, 9), 0);
      a.A_Wid(pick(0, 30000));
      // Covers every combination of the five flag bits, including 8 together with 16.
      a.A_Attr(pick(0, 31));
      a.A_PCol(pick(1, 9), 0);
      a.A_SCol(pick(0, 16777215));
      a.A_Mjs(pick(0, 10), pick(1, 99) / 8.0, pick(1, 99) / 8.0, pick(0, 9) / 8.0, pick(1, 9), 0);
      a.A_Mbs(pick(0, 8));
      // Eighths are exact in binary and need at most three decimals, as in 12499.875, so writing
      // them as text and reading them back loses nothing.
      const double x = pick(-99999, 99999) / 8.0;
      switch (pick(0, 9)) {
        case 0:
          // The ends cannot coincide, as x would have to be 2 and 1 at once.
          a.A_Line(x, 1, 2, x);
          break;
        case 1:
          a.A_Circle(x, 1, 2);
          break;
        case 2:
          a.A_Arc(x, 1, 2, 0, 90, 0, 0);
          break;
        case 3:
          // The running number makes each text distinct, so two texts that changed places are
          // noticed, and the spaces at the front must come back too.
          a.A_Text(pick(0, 9), x, 1, 0, 1, u" 寸法 " + IntToText(n));
          break;
        case 4:
          a.A_Ten(x, 1);
          break;
        case 5:
          a.A_Mark(x, 1, 0, 45, pick(-7, 11));
          break;
        case 6:
          a.A_Dim(0, 0, x, 1, 1, 1, 1, 0, u"");
          break;
        case 7:
          a.A_Solid4(0, 0, x, 0, x, 1, 0, 1);
          break;
        case 8:
          a.A_SolidD(x, 0, 2, 1, 0, 0, 360, 100);
          break;
        default:
          a.A_SolidG(x, 0, 2, 1, 0, 0, 360, 1);
          break;
      }
    }
    TJGdata b;
    Echo(a, grouped, b);
    if (grouped) {
      ExpectEntAllpRoundTrip(a, b);
    } else {
      ExpectEntAllRoundTrip(a, b);
    }
  }
}

}  // namespace
}  // namespace vesk
