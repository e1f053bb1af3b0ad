#include "ui/win32/dpi.hpp"

#include <bit>

#include "ui/dpi_scale.hpp"

namespace vesk::ui::win32 {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// A function of user32.dll, or nullptr on a Windows that lacks it.
template <class Fn>
Fn User32(const char* name) {
  static const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 == nullptr ? nullptr : std::bit_cast<Fn>(GetProcAddress(user32, name));
}

int32_t SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return SaneDpi(dpi);
}

}  // namespace

int32_t WindowDpi(HWND window) {
  static const auto get_dpi = User32<GetDpiForWindowFn>("GetDpiForWindow");
  return get_dpi != nullptr ? SaneDpi(get_dpi(window)) : SystemDpi();
}

// Without the per-DPI function the measures are the system DPI's; another DPI (a
// monitor of its own under Windows 8.1) gets them scaled.
int SystemMetric(int index, int32_t dpi) {
  static const auto for_dpi = User32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (for_dpi != nullptr) {
    return for_dpi(index, static_cast<UINT>(dpi));
  }
  return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

SIZE FrameSize(int32_t w, int32_t h, DWORD style, DWORD ex_style, int32_t dpi) {
  static const auto adjust = User32<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT frame{0, 0, w, h};
  if (adjust != nullptr) {
    adjust(&frame, style, FALSE, ex_style, static_cast<UINT>(dpi));
  } else {
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  }
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace vesk::ui::win32
