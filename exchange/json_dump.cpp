/*
 * Turns one TJGdata into JSON text by appending to a single string in one pass, with no document
 * tree in between. DumpJson opens the outer object and runs the section functions in a fixed
 * order, and that order is the key order of the output. The sections share nothing but the JsonOut
 * they are handed, whose two flags decide where commas go. Entity records pass through Record,
 * which writes the attributes and then picks the Fields overload for the record's type. Calls must
 * nest properly: a key is followed by exactly one value, and an Open by its matching Close.
 */
#include "exchange/json_dump.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/entity_kinds.hpp"

namespace vesk {
namespace {

// A small writer that keeps commas and nesting right; the dump is flat enough that
// a general JSON library would be more code than this.
class JsonOut {
 public:
  std::string text;

  void Open(char bracket) {
    Separate();
    text += bracket;
    // The new container has no items yet, so its first one gets no comma. The enclosing level's
    // state need not be saved, because Close can restore it.
    first_ = true;
  }
  void Close(char bracket) {
    text += bracket;
    // Whatever container is current again now holds at least the one just closed, so the next item
    // there needs a comma.
    first_ = false;
  }
  // The key is written as it stands, without escaping, so it must not contain quotes, backslashes
  // or control characters.
  void Key(std::string_view key) {
    Separate();
    text += '"';
    text += key;
    text += "\":";
    after_key_ = true;
  }
  void Int(int64_t v) {
    Separate();
    text += std::to_string(v);
  }
  void Bool(bool v) {
    Separate();
    text += v ? "true" : "false";
  }
  void Real(double v) {
    Separate();
    // Separate has already run, so the null takes the value's place and the comma state stays
    // right.
    if (!std::isfinite(v)) {  // JSON has no NaN or infinity
      text += "null";
      return;
    }
    // The longest result is 24 characters (sign, 17 digits, point, and an exponent such as e-308),
    // so the buffer is large enough. to_chars ignores the locale, so the decimal sign is a point
    // everywhere, and it adds no terminator, hence the append up to res.ptr. 0.1 comes out as
    // 0.10000000000000001.
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    text.append(buf, res.ptr);
  }
  void Str(const std::u16string& s);
  void Int(std::string_view key, int64_t v) {
    Key(key);
    Int(v);
  }
  void Bool(std::string_view key, bool v) {
    Key(key);
    Bool(v);
  }
  void Real(std::string_view key, double v) {
    Key(key);
    Real(v);
  }
  void Str(std::string_view key, const std::u16string& v) {
    Key(key);
    Str(v);
  }

 private:
  // Runs before each key, value or opening bracket. Directly after a key it only clears that flag,
  // since the colon already separates the two. For [1,2] the calls give: bracket, first_ true; 1
  // without a comma, first_ false; then a comma and 2.
  void Separate() {
    if (after_key_) {
      after_key_ = false;
      return;
    }
    if (!first_) {
      text += ',';
    }
    first_ = false;
  }
  bool first_ = true;
  bool after_key_ = false;
};

void AppendEscape(std::string& out, unsigned unit) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\u%04x", unit);
  out += buf;
}

// Expects a code point that is not a surrogate; Str sorts those out beforehand. U+3042 takes the
// three-byte branch and gives E3 81 82.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Lone surrogates are written as \u escapes rather than replaced, so the dump shows
// exactly the code units the reader holds.
void JsonOut::Str(const std::u16string& s) {
  Separate();
  text += '"';
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t u = s[i];
    if (u == u'"' || u == u'\\') {
      text += '\\';
      text += static_cast<char>(u);
    } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
               s[i + 1] <= 0xDFFF) {
      // Joins the two halves of a pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      // The low half is then skipped, or it would be written again as a lone surrogate.
      AppendUtf8(text, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else if (u < 0x20 || (u >= 0xD800 && u <= 0xDFFF)) {  // control or lone surrogate
      AppendEscape(text, u);
    } else {
      AppendUtf8(text, u);
    }
  }
  text += '"';
}

void Attr(JsonOut& j, const TJwwEntAttr& a) {
  j.Key("att");
  j.Open('{');
  j.Int("IPNo", a.IPNo);
  j.Int("LGrp", a.LGrp);
  j.Int("Lay", a.Lay);
  j.Int("Col", a.Col);
  j.Int("Ltp", a.Ltp);
  j.Int("Wid", a.Wid);
  j.Int("Attr", a.Attr);
  j.Close('}');
}

// Writes the pairs in the order listed, so the order in each braced list is the order in the dump.
void Reals(JsonOut& j, std::initializer_list<std::pair<const char*, double>> fields) {
  for (const auto& [k, v] : fields) {
    j.Real(k, v);
  }
}

// Each record's fields after its attributes, in the order the record declares them.
void Fields(JsonOut& j, const TJwwEntLine& e) {
  j.Int("CrvNo", e.CrvNo);
  Reals(j, {{"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2}, {"y2", e.y2}});
}

void Fields(JsonOut& j, const TJwwEntCircle& e) {
  Reals(j, {{"cx", e.cx}, {"cy", e.cy}, {"cr", e.cr}});
}

void Fields(JsonOut& j, const TJwwEntArc& e) {
  Reals(j, {{"cx", e.cx},
            {"cy", e.cy},
            {"cr", e.cr},
            {"sa", e.sa},
            {"ea", e.ea},
            {"he", e.he},
            {"ka", e.ka}});
}

void Fields(JsonOut& j, const TJwwEntText& e) {
  j.Int("no", e.no);
  j.Int("cc", e.cc);
  j.Int("cn", e.cn);
  Reals(j, {{"mw", e.mw},
            {"mh", e.mh},
            {"md", e.md},
            {"x1", e.x1},
            {"y1", e.y1},
            {"x2", e.x2},
            {"y2", e.y2}});
  j.Str("fo", e.fo);
  j.Str("st", e.st);
}

void Fields(JsonOut& j, const TJwwEntPnt& e) { Reals(j, {{"px", e.px}, {"py", e.py}}); }

void Fields(JsonOut& j, const TJwwEntMark& e) {
  Reals(j, {{"px", e.px}, {"py", e.py}, {"bai", e.bai}, {"ang", e.ang}});
  j.Int("cod", e.cod);
}

// Declared ahead because a dimension's Fields writes whole records inside its own, while Record in
// turn calls Fields.
template <typename R>
void Record(JsonOut& j, const R& e);

void Fields(JsonOut& j, const TJwwEntDim& e) {
  // The key leaves after_key_ set, and the Open inside Record uses it up. Each nested record
  // carries its own "att" object.
  j.Key("lin");
  Record(j, e.lin);
  j.Key("txt");
  Record(j, e.txt);
}

void Fields(JsonOut& j, const TJwwEntBlk& e) {
  Reals(j, {{"px", e.px}, {"py", e.py}});
  j.Str("nam", e.nam);
}

void Fields(JsonOut& j, const TJwwEntSld2& e) {
  j.Int("Color", e.Color);
  Reals(j, {{"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2}, {"y2", e.y2}});
}

void Fields(JsonOut& j, const TJwwEntSld3& e) {
  j.Int("Color", e.Color);
  Reals(j, {{"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2}, {"y2", e.y2}, {"x3", e.x3}, {"y3", e.y3}});
}

void Fields(JsonOut& j, const TJwwEntSld4& e) {
  j.Int("Color", e.Color);
  Reals(j, {{"x1", e.x1},
            {"y1", e.y1},
            {"x2", e.x2},
            {"y2", e.y2},
            {"x3", e.x3},
            {"y3", e.y3},
            {"x4", e.x4},
            {"y4", e.y4}});
}

// The colour and the ellipse piece of the four arc solids.
template <typename S>
void ArcSolidFields(JsonOut& j, const S& e) {
  j.Int("Color", e.Color);
  Reals(j, {{"cx", e.cx},
            {"cy", e.cy},
            {"cr", e.cr},
            {"he", e.he},
            {"ka", e.ka},
            {"sa", e.sa},
            {"da", e.da}});
}

// "sc" and "se".
void Fields(JsonOut& j, const TJwwEntSldC& e) {
  ArcSolidFields(j, e);
  j.Int("fl", e.fl);
}

// "so" and "sg".
void Fields(JsonOut& j, const TJwwEntSldD& e) {
  ArcSolidFields(j, e);
  j.Real("ri", e.ri);
}

// One record as an object: its attributes, then its own fields.
template <typename R>
void Record(JsonOut& j, const R& e) {
  // A record type passed here needs an att member and a Fields overload, otherwise the
  // instantiation does not compile.
  j.Open('{');
  Attr(j, e.att);
  Fields(j, e);
  j.Close('}');
}

void Settings(JsonOut& j, const TJGdata& g) {
  j.Bool("MojiCode", g.MojiCode);
  j.Str("ZumenFile", g.ZumenFile);
  j.Real("Jikukaku", g.Jikukaku);
  j.Key("LGrpScale");
  j.Open('[');
  for (double s : g.LGrpScale) {
    j.Real(s);
  }
  j.Close(']');
  j.Real("ZumenXsize", g.ZumenXsize);
  j.Real("ZumenYsize", g.ZumenYsize);
  j.Key("Mojisyu");
  j.Open('[');
  // Entry 0 is not dumped; "no" is the index itself, so the array must hold at least 11 entries.
  for (int k = 1; k <= 10; ++k) {
    const TJwwMojisyu& m = g.Mojisyu[k];
    j.Open('{');
    j.Int("no", k);
    Reals(j, {{"mw", m.mw}, {"mh", m.mh}, {"md", m.md}});
    j.Int("mc", m.mc);
    j.Close('}');
  }
  j.Close(']');
  // Drops only the zeros at the end. Zeros in between stay, so a value's position is still its
  // index: 0, 255, 0, 7, 0, 0 is written as [0,255,0,7], and a table of zeros as [].
  size_t rgb_end = g.RGB.size();
  while (rgb_end > 0 && g.RGB[rgb_end - 1] == 0) {
    --rgb_end;
  }
  j.Key("RGB");
  j.Open('[');
  for (size_t i = 0; i < rgb_end; ++i) {
    j.Int(g.RGB[i]);
  }
  j.Close(']');
  j.Bool("Zusun", g.Zusun);
  Reals(j,
        {{"AreaX1", g.AreaX1}, {"AreaY1", g.AreaY1}, {"AreaX2", g.AreaX2}, {"AreaY2", g.AreaY2}});
}

void Current(JsonOut& j, const TJGdata& g) {
  j.Int("CurLGrp", g.CurLGrp);
  j.Int("CurLay", g.CurLay);
  j.Int("CurCol", g.CurCol);
  j.Int("CurLtp", g.CurLtp);
  j.Int("CurWid", g.CurWid);
  j.Int("CurMjs", g.CurMjs);
  Reals(j, {{"CurMjsW", g.CurMjsW}, {"CurMjsH", g.CurMjsH}, {"CurMjsD", g.CurMjsD}});
  j.Int("CurMjsC", g.CurMjsC);
  j.Str("CurFont", g.CurFont);
}

void Points(JsonOut& j, const TJGdata& g) {
  j.Key("IPoints");
  j.Open('[');
  // Starts at 1, leaving out entry 0. Unset points are skipped, so "no" carries the index and the
  // numbers may have gaps.
  for (size_t n = 1; n < g.IPoints.size(); ++n) {
    const TJwwIndPoint& p = g.IPoints[n];
    if (!p.flg) {
      continue;
    }
    j.Open('{');
    j.Int("no", static_cast<int64_t>(n));
    Reals(j, {{"x", p.x}, {"y", p.y}});
    j.Int("sta", p.sta);
    j.Close('}');
  }
  j.Close(']');
  j.Int("IPointN", g.IPointN);
  j.Bool("WidF", g.WidF);
}

// Only the entries that differ from the defaults (status 0, empty name).
void Layers(JsonOut& j, const TJGdata& g) {
  j.Key("LGrpStat");
  j.Open('[');
  for (size_t i = 0; i < g.LGrpStat.size(); ++i) {
    if (g.LGrpStat[i] == 0) {
      continue;
    }
    j.Open('{');
    j.Int("LGrp", static_cast<int64_t>(i));
    j.Int("stat", g.LGrpStat[i]);
    j.Close('}');
  }
  j.Close(']');
  j.Key("LGrpName");
  j.Open('[');
  for (size_t i = 0; i < g.LGrpName.size(); ++i) {
    if (g.LGrpName[i].empty()) {
      continue;
    }
    j.Open('{');
    j.Int("LGrp", static_cast<int64_t>(i));
    j.Str("name", g.LGrpName[i]);
    j.Close('}');
  }
  j.Close(']');
  j.Key("LayStat");
  j.Open('[');
  for (size_t i = 0; i < g.LayStat.size(); ++i) {
    if (g.LayStat[i] == 0) {
      continue;
    }
    j.Open('{');
    // The layer arrays are flat, with 16 layers to a group: index 35 is group 2, layer 3.
    j.Int("LGrp", static_cast<int64_t>(i / 16));
    j.Int("Lay", static_cast<int64_t>(i % 16));
    j.Int("stat", g.LayStat[i]);
    j.Close('}');
  }
  j.Close(']');
  j.Key("LayName");
  j.Open('[');
  for (size_t i = 0; i < g.LayName.size(); ++i) {
    if (g.LayName[i].empty()) {
      continue;
    }
    j.Open('{');
    j.Int("LGrp", static_cast<int64_t>(i / 16));
    j.Int("Lay", static_cast<int64_t>(i % 16));
    j.Str("name", g.LayName[i]);
    j.Close('}');
  }
  j.Close(']');
}

void Entities(JsonOut& j, const TJGdata& g) {
  // The count is written as stored, while the loop also stops at the end of the list. A count that
  // is too large therefore shows up as a mismatch in the dump instead of reading past the end, and
  // a negative one gives an empty array.
  j.Int("EntN", g.EntN);
  j.Key("EntNo");
  j.Open('[');
  for (int32_t i = 0; i < g.EntN && i < static_cast<int32_t>(g.EntNo.size()); ++i) {
    j.Open('[');
    j.Int(g.EntNo[i].yn);
    j.Int(g.EntNo[i].no);
    j.Close(']');
  }
  j.Close(']');
  // Each kind's count and its held records, the count under the array's name with
  // "N" added.
  ForEachKind([&](const auto& kind) {
    // Count and list come from the same kind object, and the lambda is instantiated per kind, so
    // Record sees the concrete record type.
    j.Int(std::string(kind.name) + 'N', kind.Count(g));
    j.Key(kind.name);
    j.Open('[');
    const auto& list = kind.List(g);
    for (int32_t i = 0; i < kind.Count(g) && i < static_cast<int32_t>(list.size()); ++i) {
      Record(j, list[static_cast<size_t>(i)]);
    }
    j.Close(']');
  });
}

void Texts(JsonOut& j, std::string_view key, const std::vector<std::u16string>& texts) {
  j.Key(key);
  j.Open('[');
  for (const std::u16string& text : texts) {
    j.Str(text);
  }
  j.Close(']');
}

// Only a tool's answer has notices or errors, so a file Jw_cad wrote dumps without
// these keys.
void Replies(JsonOut& j, const TJGdata& g) {
  // If either list has an entry, both keys are written, the other one as an empty array.
  if (g.ReplyNotices.empty() && g.ReplyErrors.empty()) {
    return;
  }
  Texts(j, "ReplyNotices", g.ReplyNotices);
  Texts(j, "ReplyErrors", g.ReplyErrors);
}

}  // namespace

std::string DumpJson(const TJGdata& jg) {
  JsonOut j;
  j.Open('{');
  Settings(j, jg);
  Current(j, jg);
  Points(j, jg);
  Layers(j, jg);
  Entities(j, jg);
  Replies(j, jg);
  j.Close('}');
  // Added to the text directly, since it lies outside the JSON value and must not pass through
  // Separate.
  j.text += '\n';
  return j.text;
}

}  // namespace vesk
