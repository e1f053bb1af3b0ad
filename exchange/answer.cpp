// An answer written on an object of its own: everything the writer's commands read of
// the object besides their own last-written state.
#include "exchange/jgdata.hpp"

namespace vesk {

void TJGdata::S_InitAnswerFor(const TJGdata& drawing) {
  MojiCode = drawing.MojiCode;
  WidF = drawing.WidF;
  CurLGrp = drawing.CurLGrp;
  CurLay = drawing.CurLay;
  CurCol = drawing.CurCol;
  CurLtp = drawing.CurLtp;
  CurWid = drawing.CurWid;
  CurMjs = drawing.CurMjs;
  CurMjsW = drawing.CurMjsW;
  CurMjsH = drawing.CurMjsH;
  CurMjsD = drawing.CurMjsD;
  CurMjsC = drawing.CurMjsC;
  CurFont = drawing.CurFont;
  S_Init();
}

}  // namespace vesk
