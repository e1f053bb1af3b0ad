// The plain records that travel between Jw_cad's exchange file and the tool.
#pragma once

#include <cstdint>
#include <string>

#include "common/shared_text.hpp"

namespace vesk {

// One point the user indicated in Jw_cad ("hp" line).
struct TJwwIndPoint {
  bool flg = false;  // the point was given in the file
  double x = 0.0;
  double y = 0.0;
  int32_t sta = 0;  // 0 plain, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

// One entry of the entity order list: kind code and index into that kind's array.
struct TJwwEntNo {
  int32_t yn = 0;
  int32_t no = 0;
};

// The attributes every entity carries.
struct TJwwEntAttr {
  int32_t IPNo = 0;
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;
  int32_t Ltp = 0;
  int32_t Wid = 0;
  int32_t Attr = 0;  // bits 1, 2, 4, 8, 16 for "z1" to "z5"
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;  // polyline group, 0 for none
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
};

struct TJwwEntText {
  TJwwEntAttr att;
  int32_t no = 0;  // text-kind code 0 to 9
  int32_t cc = 0;  // "cc" code in force
  int32_t cn = 0;  // text type in force, 0 for a free size
  double mw = 0.0, mh = 0.0, md = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  SharedText fo;      // font name, shared by the records that repeat it
  std::u16string st;  // the text itself
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
  int32_t cod = 0;
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;  // the dimension line
  TJwwEntText txt;  // the value text
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  std::u16string nam;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
};

// "sc" and "se" solids.
struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  int32_t fl = 0;
};

// "so" and "sg" solids.
struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0, ri = 0.0;
};

struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// One of the drawing's ten text types.
struct TJwwMojisyu {
  double mw = 0.0, mh = 0.0, md = 0.0;
  int32_t mc = 0;
};

// Entity kind codes: the yn of TJwwEntNo. Each has its row in entity_kinds.hpp.
enum EntKind : int32_t {
  kEntLine = 1,
  kEntCircle = 2,
  kEntArc = 3,
  kEntText = 4,
  kEntPoint = 5,
  kEntMark = 6,
  kEntDim = 7,
  kEntBlock = 8,
  kEntSolid2 = 9,
  kEntSolid3 = 10,
  kEntSolid4 = 11,
  kEntSolidC = 12,
  kEntSolidE = 13,
  kEntSolidO = 14,
  kEntSolidG = 15,
};

}  // namespace vesk
