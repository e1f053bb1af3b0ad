// The DPI a window is shown at and the system's measures at a DPI, on every Windows the
// tool runs on. The per-monitor functions came with Windows 10 and are looked up when
// the program runs, so that the program still starts on Windows 7 and 8.1, where the
// one DPI of the system is the answer.
#pragma once

#include <cstdint>

#include "ui/win32/win32.hpp"

namespace vesk::ui::win32 {

// The window's DPI, or 96 when Windows reports none that makes sense (SaneDpi).
int32_t WindowDpi(HWND window);

// A system measure (SM_CXVSCROLL, SM_CXICON, ...) at `dpi`.
int SystemMetric(int index, int32_t dpi);

// The outer size of a window of these styles whose client area is w x h at `dpi`.
SIZE FrameSize(int32_t w, int32_t h, DWORD style, DWORD ex_style, int32_t dpi);

}  // namespace vesk::ui::win32
