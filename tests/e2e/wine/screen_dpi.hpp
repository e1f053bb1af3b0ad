// The screen's DPI for the programs the driver starts next. Wine keeps it in the
// registry (HKCU\Control Panel\Desktop, LogPixels) and every new process reads it, so a
// script can run the tool at 150 % without a new Wine session.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace vesk::wine {

class ScreenDpi {
 public:
  ScreenDpi() = default;
  ~ScreenDpi();  // puts back what the first Set found
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;

  // What went wrong, or an empty text.
  std::wstring Set(int dpi);

 private:
  bool changed_ = false;
  bool had_value_ = false;
  DWORD previous_ = 0;
};

}  // namespace vesk::wine
