// TJGdata: the exchange object. Everything that passes between Jw_cad and the tool
// during one run lives here: the settings and entities read from JWC_TEMP.TXT, the
// running (while reading) or last-written (while writing) attribute state, and the
// output buffer of command lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/save_failure.hpp"
#include "exchange/block_array.hpp"
#include "exchange/entity_arrays.hpp"
#include "exchange/output_lines.hpp"
#include "exchange/records.hpp"
#include "exchange/tokenizer.hpp"

namespace vesk {

struct JGdataProbe;    // test access to the private attribute state
class TextLineCursor;  // common/text_line_cursor.hpp
struct CursorLine;

// The fields are grouped by what they hold (settings, entities, output) rather than
// packed tightly; there is one object per run.
class TJGdata : public TJGentities {  // NOLINT(clang-analyzer-optin.performance.Padding)
 public:
  TJGdata();  // every field zero, false or empty, then DataInit
  ~TJGdata();
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // --- object ---
  void DataInit();
  // DataInit without giving the arrays back: the entries in use become fresh records
  // and every array keeps its length, so an object that reads small files again and
  // again (the dialog's preview, on every keystroke) allocates its blocks once.
  void DataReset();
  void DataFree();
  void StopJwwGaibu();
  void SetEntNo(int32_t a_yn, int32_t a_no);
  void SetEntAttr(TJwwEntAttr& at) const;
  static void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);

  // --- reader ---
  bool OpenTempFile(const std::u16string& fn);
  // Reads the bytes of an exchange file held in memory, as OpenTempFile reads the file
  // (the same encodings and line ends): a figure can be read back without a file.
  // False only when memory runs out; the lines read so far stay applied.
  bool ReadTempBytes(std::string_view bytes);

  // --- output buffer and writer ---
  void S_Init();
  // Makes this object write as an answer to drawing would be written: the drawing's
  // encoding, whether width lines go back, the current attributes the commands fall
  // back to; then S_Init. For answers written apart from the drawing (a preview).
  void S_InitAnswerFor(const TJGdata& drawing);
  void SendMem(std::u16string_view s);
  // A line of ASCII bytes, which are its characters: as SendMem of those code units,
  // stored without widening and narrowing it (the commands build their lines so).
  void SendMem(std::string_view ascii);
  // The next line written in place (detail::CommandLine): room for ascii_room bytes below
  // 0x80 from the returned pointer on, then a text of at most text_units code units;
  // CloseLine stores the bytes up to end and text after them, as SendMem would that
  // line. Nothing is stored before CloseLine; on std::bad_alloc the buffer stays as it
  // was.
  char* OpenLine(size_t ascii_room, size_t text_units) {
    t_MemN = t_MemN < 0 ? 0 : t_MemN;
    return t_Mem.Open(static_cast<size_t>(t_MemN), ascii_room, text_units,
                      MojiCode ? TextEncoding::kUtf8 : TextEncoding::kAnsi);
  }
  // The count goes up only once the line is stored.
  void CloseLine(char* end, std::u16string_view text) {
    t_Mem.Close(end, text);
    ++t_MemN;
  }
  void S_Comment(const std::u16string& s);
  bool SaveTempFile(const std::u16string& fn);
  // The bytes SaveTempFile writes, in one string. May throw std::bad_alloc.
  std::string OutputBytes() const;
  // Why the last SaveTempFile failed (kNone after a save, or before any).
  SaveFailure LastSaveFailure() const { return last_save_failure_; }

  // --- colour and line-type codes ---
  int32_t GetColorItems(int32_t col) const;
  int32_t GetLtypeItems(int32_t ltp) const;
  static int32_t GetColorDisp(int32_t col);

  // --- attribute commands ---
  void S_Area();
  void S_LGrp(int32_t lgrp);
  void S_Lay(int32_t lay);
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  void S_Wid(int32_t wid);
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);
  void S_Font(const std::u16string& fnt);
  void S_PCol(int32_t col, int32_t mode);
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // --- entity commands ---
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_PLine();
  void S_PLineReset();
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // The echo and the appenders below are the interface other tools use; the tool
  // calls neither, so they live in a library of their own (vesk_exchange_echo), which
  // whoever calls them links.
  //
  // --- entity echo: every held entity written back with the attribute lines it needs.
  // An override argument replaces one attribute for all entities; -1 (for the layer
  // group and layer anything outside 0 to 15) keeps each entity's own. The per-kind
  // operations number their overrides by position, so a3 is the colour of a line but
  // the text colour of a text: see each signature.
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                int32_t a8);
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8);
  // a1 layer group, a2 layer, a3 colour, a4 line type, a5 width.
  void S_EntLine(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  // The polyline form: cn is the open group (0 none); j + 1 is the order-list position
  // of the next candidate member, which keeps the group open when it belongs to it.
  void S_EntLine(int32_t i, int32_t j, int32_t& cn, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                 int32_t a5);
  void S_EntCircle(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntArc(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  // a1 layer group, a2 layer, a3 point colour, a5 width.
  void S_EntTen(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  void S_EntMark(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  // a1 layer group, a2 layer, a3 text colour (makes the text free-size), a4 "cc" code.
  void S_EntText(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  // a1 layer group, a2 layer, a3 colour, a4 line type, a5 width, a6 text colour, a7 "cc".
  void S_EntDim(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                int32_t a7);
  // a1 layer group, a2 layer, a3 colour, a4 solid colour value (with a3 = 10), a5 width.
  void S_EntSolid2(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntSolidD(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  // a1 layer group, a2 layer, a3 colour, a4 solid colour value (with a3 = 10).
  void S_EntSolid3(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolid4(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidC(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidO(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidG(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);

  // --- entity appenders: attribute setters (no line written) and in-memory entities.
  // Each appender stamps the current attributes on the new record, or, in the form
  // with a leading at, the attributes of at as they were when the call began.
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(const std::u16string& fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Ten(TJwwEntAttr at, double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(TJwwEntAttr at, double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah,
             double aka);
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Text(TJwwEntAttr at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
             double tx2, double ty2, const std::u16string& m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);

  // --- settings and tables read from the exchange file ---
  bool MojiCode = false;  // read as UTF-8: write back as UTF-8 too
  double Jikukaku = 0.0;  // axis angle, degrees
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{};
  double ZumenXsize = 0.0;
  double ZumenYsize = 0.0;
  std::array<TJwwMojisyu, 11> Mojisyu{};  // index 1 to 10; 0 unused
  std::array<int32_t, 356> RGB{};
  bool Zusun = false;
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;
  int32_t CurLGrp = 0, CurLay = 0, CurCol = 0, CurLtp = 0, CurWid = 0, CurMjs = 0;
  double CurMjsW = 0.0, CurMjsH = 0.0, CurMjsD = 0.0;
  int32_t CurMjsC = 0;
  std::u16string CurFont;
  std::vector<TJwwIndPoint> IPoints;  // 100 entries, by point number 1 to 99
  int32_t IPointN = 0;
  bool WidF = false;
  std::vector<int32_t> LGrpStat;  // 16
  std::vector<std::u16string> LGrpName;
  std::vector<int32_t> LayStat;  // 256, by LGrp * 16 + Lay
  std::vector<std::u16string> LayName;
  // What only a tool's answer carries, text as it came after the two letters: notices
  // ("h#", which Jw_cad shows while it draws) and errors ("he", shown instead of the
  // drawing). Jw_cad's own files hold none; jwcdump shows them.
  std::vector<std::u16string> ReplyNotices;
  std::vector<std::u16string> ReplyErrors;

  // --- entities, each array with its count (one row each in entity_kinds.hpp) ---
  int32_t EntN = 0;
  BlockArray<TJwwEntNo> EntNo;
  TJwwEntLine EntSunLine;  // the dimension line of the dimension being read

  // --- output ---
  int32_t t_MemN = 0;

  // The output lines, kept as the bytes SaveTempFile writes (exchange/output_lines.hpp):
  // t_Mem[i] gives line i back as it was handed to SendMem.
  OutputLines t_Mem;
  int32_t t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;

  int32_t aCol = 0;
  int32_t aSCol = 0;

 private:
  friend struct JGdataProbe;

  // Empties the output buffer and gives its memory back.
  void ReleaseLines();
  // Every setting, table and running state to its default (DataInit's part that keeps
  // no array).
  void InitState();
  // The last-written attribute state to Jw_cad's defaults, every must-write flag set
  // (S_Init, and InitState for the running state the reader starts from).
  void ResetWriteState();

  // Reading: one line of the exchange file (reader.cpp, entity_lines.cpp).
  void ParseTempFile(std::u16string_view line);
  // The line whose a tokens stand in r_TokChars or r_TokBytes, and r_TokEnds.
  void ParseTokens(int32_t a, const CursorLine& line);
  // A whole text: its encoding (MojiCode) and every line.
  void ParseTempLines(TextLineCursor& lines);

  // Reader internals (reader.cpp, entity_lines.cpp). The tokens of the line being
  // read live in r_TokChars/r_TokEnds, or in r_TokBytes for an ASCII line, reused from
  // line to line, so that a file of a million entities is tokenized without allocating
  // per token. An ASCII line's tokens stay bytes, from which its numbers are read; a
  // token asked for as text is widened into r_TokChars at its own place in the line,
  // so a view of another token stays valid.
  AsciiTokens r_TokBytes;
  bool r_TokAscii = false;            // the tokens are in r_TokBytes
  mutable std::u16string r_TokChars;  // sized for the line before it is read
  std::vector<uint32_t> r_TokEnds;
  std::u16string_view Tok(int32_t i) const;  // "" beyond the last token
  char16_t FirstUnit() const;                // of token 0; 0 when it is empty
  double TokReal(int32_t i) const;
  int32_t TokInt(int32_t i) const;
  // Settings, attribute and point lines, grouped by the first letter of the keyword;
  // each returns false when the line is not its to take.
  bool ReadHLine(std::u16string_view key, int32_t a);
  // The lines of a tool's answer ("h#", "he", "hd", "hr", "hq"): never a line entity.
  bool ReadReplyLine(const CursorLine& line, std::u16string_view key);
  bool ReadLLine(std::u16string_view key, int32_t a);
  bool ReadCLine(std::u16string_view key, int32_t a);
  bool ReadPLine(std::u16string_view key, int32_t a);
  bool ReadSLine(std::u16string_view key, int32_t a);
  bool ReadAttrFlag(std::u16string_view key);
  void ReadName(std::u16string_view key, int32_t a, bool layer);
  void ReadLGrpOrLay(std::u16string_view key, int32_t a, bool layer);
  void ReadColLtpWid(std::u16string_view key, int32_t a);
  void ReadFont(std::u16string_view key);
  void ReadMjs(std::u16string_view key, int32_t a);
  void ReadMbs(std::u16string_view key);
  void ReadIPoint(std::u16string_view key);
  void ReadIPNo(std::u16string_view key);
  // Entity lines.
  void ReadCircle();
  void ReadArc();
  void ReadText(int32_t no);
  void ReadDim();
  // A text record's strings, read from the line before the record is added.
  struct TextStrings {
    SharedText font;
    std::u16string text;
  };
  TextStrings ReadTextStrings();
  void FillText(TJwwEntText& t, int32_t no, TextStrings& strings) const;
  void ReadPoint();
  void ReadMark();
  void ReadBlock();
  void ReadSolid(int32_t a);
  void ReadArcSolid(std::u16string_view key);
  void ReadFourNumberLine();
  void EndEntity(bool line);
  // The running font (w_Font) as the text records take it: the records that follow
  // share one copy of it until it changes (r_Font). May throw std::bad_alloc.
  const SharedText& SharedFont();
  SharedText r_Font;

  // Running attribute state while reading; last-written state while writing.
  bool w_FlgLGrp = false, w_FlgLay = false, w_FlgCol = false, w_FlgLtp = false, w_FlgWid = false,
       w_FlgMjs = false, w_FlgMbs = false, w_FlgFont = false, w_FlgPCol = false, w_FlgSCol = false;
  int32_t w_IPNo = 0;
  int32_t w_LGrp = 0, w_Lay = 0, w_Col = 0, w_Ltp = 0, w_Wid = 0;
  int32_t w_Mjs = 0;
  double w_MjsW = 0.0, w_MjsH = 0.0, w_MjsD = 0.0;
  int32_t w_MjsC = 0;
  int32_t w_Mbs = 0;
  std::u16string w_Font;
  int32_t w_Attr = 0;
  int32_t w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  int32_t w_PtCol = 0;
  int32_t w_SlCol = 0;

  SaveFailure last_save_failure_ = SaveFailure::kNone;
};

}  // namespace vesk
