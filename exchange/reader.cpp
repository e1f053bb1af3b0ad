// Reading JWC_TEMP.TXT: loading, the keyword dispatch, and the settings, attribute
// and point lines. The entity lines are in entity_lines.cpp.
#include <algorithm>
#include <optional>

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/text_line_cursor.hpp"
#include "exchange/entity_kinds.hpp"
#include "exchange/jgdata.hpp"
#include "exchange/tokenizer.hpp"

namespace vesk {

namespace {

// The keyword token after its first n code units; "" when it is shorter.
std::u16string_view From(std::u16string_view key, size_t n) {
  return n < key.size() ? key.substr(n) : std::u16string_view();
}

// Layer groups and layers come as one hexadecimal digit ("lge", "lyA"). Anything
// else, no digit included, selects 0, so the tables are never indexed out of range.
int32_t HexDigitAt(std::u16string_view key, size_t i) {
  if (i >= key.size()) {
    return 0;
  }
  const char16_t c = key[i];
  if (c >= u'0' && c <= u'9') {
    return c - u'0';
  }
  if (c >= u'a' && c <= u'f') {
    return c - u'a' + 10;
  }
  if (c >= u'A' && c <= u'F') {
    return c - u'A' + 10;
  }
  return 0;
}

// LayStat and LayName hold the sixteen layers of each group one after the other.
size_t LayerIndex(int32_t lgrp, int32_t lay) {
  return static_cast<size_t>(lgrp) * 16 + static_cast<size_t>(lay);
}

// The first line of a kind sets the drawing's current value; later ones do not.
void TakeFirst(bool& first, int32_t& current, int32_t v) {
  if (first) {
    current = v;
    first = false;
  }
}

// Text-kind code of a text keyword; -1 for any other token.
int32_t TextKindNo(std::u16string_view key) {
  for (int32_t no = 0; no < 10; ++no) {
    if (key == kTextKeywords[no]) {
      return no;
    }
  }
  return -1;
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  try {
    if (!FileExistsText(fn)) {
      return false;
    }
    std::optional<TextLineCursor> lines;
    if (!TextLineCursor::OpenFile(fn, lines)) {
      return false;
    }
    ParseTempLines(*lines);
    if (!lines->failed()) {
      return true;
    }
  } catch (...) {  // NOLINT(bugprone-empty-catch): only out of memory, handled below
  }
  // Out of memory, or the file could not be read to its end. A part of a drawing must
  // not pass for the whole: the object goes back to its first state. That needs no
  // memory, as every table it refills already has its size and the lists are given
  // back. DataInit keeps the colour table, which a file may have filled.
  DataInit();
  RGB.fill(0);
  return false;
}

bool TJGdata::ReadTempBytes(std::string_view bytes) {
  MojiCode = false;
  try {
    TextLineCursor lines(bytes);
    ParseTempLines(lines);
    return true;
  } catch (...) {  // only out of memory; the lines read so far stay applied
    return false;
  }
}

// The file is never held as a string per line: each line is read where the cursor
// holds it (its bytes, or its decoded text), so the entities grow while no line is kept.
void TJGdata::ParseTempLines(TextLineCursor& lines) {
  MojiCode = lines.encoding() == TextEncoding::kUtf8;
  CursorLine line;
  while (lines.Next(line)) {
    if (line.ascii) {
      const int32_t a = TokenizeAsciiLine(line.bytes, r_TokBytes);
      r_TokAscii = true;
      if (r_TokChars.size() < line.bytes.size()) {
        r_TokChars.resize(line.bytes.size());  // now, before a view of a token is taken
      }
      ParseTokens(a, line);
    } else {
      ParseTempFile(line.text);
    }
  }
}

std::u16string_view TJGdata::Tok(int32_t i) const {
  if (!r_TokAscii) {
    return TokenAt(r_TokChars, r_TokEnds, i);
  }
  const std::string_view bytes = r_TokBytes[i];
  if (bytes.empty()) {
    return {};
  }
  const size_t at = r_TokBytes.starts[static_cast<size_t>(i)];
  std::copy(bytes.begin(), bytes.end(), r_TokChars.begin() + static_cast<ptrdiff_t>(at));  // ASCII
  return std::u16string_view(r_TokChars).substr(at, bytes.size());
}

char16_t TJGdata::FirstUnit() const {
  if (r_TokAscii) {
    const std::string_view key = r_TokBytes[0];
    return key.empty() ? u'\0' : static_cast<char16_t>(key[0]);  // ASCII
  }
  const std::u16string_view key = Tok(0);
  return key.empty() ? u'\0' : key[0];
}

double TJGdata::TokReal(int32_t i) const {
  return r_TokAscii ? TextToFloat(r_TokBytes[i]) : TextToFloat(Tok(i));
}

int32_t TJGdata::TokInt(int32_t i) const {
  return r_TokAscii ? TextToInt(r_TokBytes[i]) : TextToInt(Tok(i));
}

// Keywords are tried in a fixed order, and a keyword whose token count does not fit
// lets the line go on down the list; a line that nothing takes and that has four
// tokens is a line entity (so "hs 1 2 3" draws a line). Switching on the first
// letter keeps that order, since keywords of different first letters never compete.
void TJGdata::ParseTempFile(std::u16string_view line) {
  r_TokAscii = false;
  ParseTokens(TokenizeLine(line, r_TokChars, r_TokEnds), CursorLine{false, {}, line});
}

void TJGdata::ParseTokens(int32_t a, const CursorLine& line) {
  const char16_t first = FirstUnit();
  if (first == 0) {  // a blank line: the tokenizer never leaves token 0 empty otherwise
    return;
  }
  // The first token of a line entity, a number, starts no keyword and is not widened.
  const bool number =
      (first >= u'0' && first <= u'9') || first == u'-' || first == u'+' || first == u'.';
  const std::u16string_view key = number ? std::u16string_view() : Tok(0);
  bool taken = false;
  switch (first) {
    case u'f':
      taken = key.starts_with(u"file=");
      if (taken) {
        ZumenFile = From(key, 5);
      }
      break;
    case u'h':
      taken = ReadReplyLine(line, key) || ReadHLine(key, a);
      break;
    case u'b':
      taken = key == u"bz";
      if (taken) {
        Zusun = true;
      }
      break;
    case u'l':
      taken = ReadLLine(key, a);
      break;
    case u'c':
      taken = ReadCLine(key, a);
      break;
    case u'z':
      taken = ReadAttrFlag(key);
      break;
    case u'p':
      taken = ReadPLine(key, a);
      break;
    case u'm':
      taken = key == u"msg";
      if (taken) {
        w_DimFl = true;
        w_CrvFl = false;
      }
      break;
    case u'#':
      taken = key == u"#";
      if (taken) {
        w_CrvFl = false;
        w_DimFl = false;
      }
      break;
    case u'B':
      taken = key == u"BL" && a >= 4;
      if (taken) {
        ReadBlock();
      }
      break;
    case u's':
      taken = ReadSLine(key, a);
      break;
    default:
      break;
  }
  if (!taken && a == 4) {
    ReadFourNumberLine();
  }
}

// A tool's notice or error may hold four words ("h#寸法 3,640 を…"): read as a line
// entity it drew a phantom line from (0, 3,640's value) on. Jw_cad writes none of
// these lines but "hq" alone at the top, which no other keyword takes either.
bool TJGdata::ReadReplyLine(const CursorLine& line, std::u16string_view key) {
  if (key.starts_with(u"h#") || key.starts_with(u"he")) {
    // The text as written, its blanks included: from the line, not from the tokens. An
    // ASCII line's bytes are its code units.
    const std::u16string whole = line.ascii ? std::u16string(line.bytes.begin(), line.bytes.end())
                                            : std::u16string(line.text);
    const size_t text = whole.find(key.substr(0, 2)) + 2;
    (key[1] == u'#' ? ReplyNotices : ReplyErrors).push_back(whole.substr(text));
    return true;
  }
  return key == u"hd" || key == u"hr" || key == u"hq";
}

bool TJGdata::ReadHLine(std::u16string_view key, int32_t a) {
  if (key == u"hk" && a >= 2) {
    Jikukaku = TokReal(1);
    return true;
  }
  if (key == u"hs" && a >= 17) {
    for (int32_t k = 1; k <= 16; ++k) {
      LGrpScale[static_cast<size_t>(k) - 1] = TokReal(k);
    }
    return true;
  }
  if (key == u"hzs" && a >= 3) {
    ZumenXsize = TokReal(1);
    ZumenYsize = TokReal(2);
    return true;
  }
  if (a >= 11 && (key == u"hcw" || key == u"hch" || key == u"hcd")) {
    double TJwwMojisyu::*size = key == u"hcw"   ? &TJwwMojisyu::mw
                                : key == u"hch" ? &TJwwMojisyu::mh
                                                : &TJwwMojisyu::md;
    for (int32_t k = 1; k <= 10; ++k) {
      Mojisyu[static_cast<size_t>(k)].*size = TokReal(k);
    }
    return true;
  }
  if (key == u"hcc" && a >= 11) {
    for (int32_t k = 1; k <= 10; ++k) {
      Mojisyu[static_cast<size_t>(k)].mc = TokInt(k);
    }
    return true;
  }
  if (key == u"hn" && a >= 5) {
    AreaX1 = TokReal(1);
    AreaY1 = TokReal(2);
    AreaX2 = TokReal(3);
    AreaY2 = TokReal(4);
    return true;
  }
  if (key == u"hrgb" && a >= 9) {
    // One value per entry from the start; values beyond the table are ignored.
    const int32_t last = std::min<int32_t>(a - 1, static_cast<int32_t>(RGB.size()));
    for (int32_t k = 1; k <= last; ++k) {
      RGB[static_cast<size_t>(k) - 1] = TokInt(k);
    }
    return true;
  }
  if (key.starts_with(u"hp") && a >= 3) {
    ReadIPoint(key);
    return true;
  }
  if (key.starts_with(u"hhp")) {
    ReadIPNo(key);
    return true;
  }
  return false;
}

bool TJGdata::ReadLLine(std::u16string_view key, int32_t a) {
  if (key.starts_with(u"lgn") || key.starts_with(u"lyn")) {
    ReadName(key, a, key[1] == u'y');
    return true;
  }
  if (key.starts_with(u"lg") || key.starts_with(u"ly")) {
    ReadLGrpOrLay(key, a, key[1] == u'y');
    return true;
  }
  if (key.starts_with(u"lc") || key.starts_with(u"lt") || key.starts_with(u"lw")) {
    ReadColLtpWid(key, a);
    return true;
  }
  return false;
}

// A name may contain blanks: its words come back joined by single spaces.
void TJGdata::ReadName(std::u16string_view key, int32_t a, bool layer) {
  std::u16string name(From(key, 3));
  for (int32_t k = 1; k < a; ++k) {
    name += u' ';
    name += Tok(k);
  }
  if (layer) {
    LayName[LayerIndex(w_LGrp, w_Lay)] = std::move(name);
  } else {
    LGrpName[static_cast<size_t>(w_LGrp)] = std::move(name);
  }
}

void TJGdata::ReadLGrpOrLay(std::u16string_view key, int32_t a, bool layer) {
  const int32_t v = HexDigitAt(key, 2);
  if (layer) {
    TakeFirst(w_FlgLay, CurLay, v);
    w_Lay = v;
    if (a >= 2) {
      LayStat[LayerIndex(w_LGrp, w_Lay)] = TokInt(1);
    }
  } else {
    TakeFirst(w_FlgLGrp, CurLGrp, v);
    w_LGrp = v;
    if (a >= 2) {
      LGrpStat[static_cast<size_t>(w_LGrp)] = TokInt(1);
    }
  }
  w_CrvFl = false;
}

void TJGdata::ReadColLtpWid(std::u16string_view key, int32_t a) {
  const int32_t v = TextToInt(From(key, 2));
  if (key[1] == u'c') {
    TakeFirst(w_FlgCol, CurCol, v);
    w_Col = v;
    if (v == 10 && a >= 2) {  // colour 10 is a solid colour: its RGB value follows
      w_SlCol = TokInt(1);
    }
  } else if (key[1] == u't') {
    TakeFirst(w_FlgLtp, CurLtp, v);
    w_Ltp = v;
  } else {
    TakeFirst(w_FlgWid, CurWid, v);
    w_Wid = v;
    WidF = true;
  }
  w_CrvFl = false;
}

bool TJGdata::ReadCLine(std::u16string_view key, int32_t a) {
  if (key.starts_with(u"cn$")) {
    ReadFont(key);
    return true;
  }
  if (key.starts_with(u"cn")) {
    ReadMjs(key, a);
    return true;
  }
  if (key.starts_with(u"cc")) {
    ReadMbs(key);
    return true;
  }
  if (key == u"ci") {
    if (a == 4) {
      ReadCircle();
      return true;
    }
    if (a >= 8) {
      ReadArc();
      return true;
    }
    return false;
  }
  const int32_t no = a >= 6 ? TextKindNo(key) : -1;
  if (no < 0) {
    return false;
  }
  if (no == 2 && w_DimFl) {
    ReadDim();
  } else {
    ReadText(no);
  }
  return true;
}

// Jw_cad writes the font as cn"$name, so the quote keeps the blanks of the name.
void TJGdata::ReadFont(std::u16string_view key) {
  const std::u16string_view name = From(key, 3);
  if (CurFont.empty()) {
    CurFont = name;
  }
  w_Font = name;
  w_CrvFl = false;
}

// Text type 0 is a free size whose width, height, spacing and colour follow.
void TJGdata::ReadMjs(std::u16string_view key, int32_t a) {
  const int32_t v = TextToInt(From(key, 2));
  const bool free_size = v == 0 && a >= 5;
  if (w_FlgMjs) {
    CurMjs = v;
    if (free_size) {
      CurMjsW = TokReal(1);
      CurMjsH = TokReal(2);
      CurMjsD = TokReal(3);
      CurMjsC = TokInt(4);
    }
    w_FlgMjs = false;
  }
  w_Mjs = v;
  if (free_size) {
    w_MjsW = TokReal(1);
    w_MjsH = TokReal(2);
    w_MjsD = TokReal(3);
    w_MjsC = TokInt(4);
  }
  w_CrvFl = false;
}

void TJGdata::ReadMbs(std::u16string_view key) {
  const int32_t v = TextToInt(key.substr(2, 1));
  w_Mbs = v >= 0 && v <= 8 ? v : 0;
  w_CrvFl = false;
}

bool TJGdata::ReadAttrFlag(std::u16string_view key) {
  if (key.size() != 2 || key[1] < u'1' || key[1] > u'5') {
    return false;
  }
  w_Attr |= 1 << (key[1] - u'1');
  return true;
}

bool TJGdata::ReadPLine(std::u16string_view key, int32_t a) {
  if (key.starts_with(u"pn")) {
    w_PtCol = TextToInt(From(key, 2));
    w_CrvFl = false;
    return true;
  }
  if (key == u"pl") {
    ++w_CrvNo;
    w_CrvFl = true;
    w_DimFl = false;
    return true;
  }
  if (key == u"pt" && a == 3) {
    ReadPoint();
    return true;
  }
  if (key == u"pt" && a >= 6) {
    ReadMark();
    return true;
  }
  return false;
}

bool TJGdata::ReadSLine(std::u16string_view key, int32_t a) {
  if (key == u"sl" && (a == 5 || a == 7 || a >= 9)) {
    ReadSolid(a);
    return true;
  }
  if (a >= 9 && (key == u"sc" || key == u"se" || key == u"so" || key == u"sg")) {
    ReadArcSolid(key);
    return true;
  }
  return false;
}

// "hp3ln": the number stands before the first of the markers "-", "ln", "ci", "ch"
// that tell how the point was indicated; a later marker in that list wins.
void TJGdata::ReadIPoint(std::u16string_view key) {
  constexpr std::u16string_view kMarkers[] = {u"-", u"ln", u"ci", u"ch"};
  std::u16string_view digits = From(key, 2);
  int32_t sta = 0;
  for (int32_t m = 0; m < 4; ++m) {
    const size_t p = key.find(kMarkers[m]);
    if (p != std::u16string_view::npos) {
      digits = p > 2 ? key.substr(2, p - 2) : std::u16string_view();
      sta = m + 1;
    }
  }
  const int32_t n = TextToInt(digits);
  if (n < 1 || n > 99) {
    return;
  }
  IPoints[static_cast<size_t>(n)] = TJwwIndPoint{true, TokReal(1), TokReal(2), sta};
  ++IPointN;
}

void TJGdata::ReadIPNo(std::u16string_view key) {
  constexpr std::u16string_view kMarkers[] = {u"ln", u"ci", u"ch"};
  size_t end = key.size();
  for (const std::u16string_view marker : kMarkers) {
    const size_t p = key.find(marker);
    if (p != std::u16string_view::npos && p >= 3) {
      end = p - 3;
    }
  }
  w_IPNo = TextToInt(From(key, 3).substr(0, end));
}

}  // namespace vesk
