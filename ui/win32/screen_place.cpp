#include "ui/win32/screen_place.hpp"

namespace vesk::ui::win32 {
namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC /*dc*/, LPRECT /*clip*/, LPARAM param) {
  auto* areas =
      reinterpret_cast<std::vector<ScreenRect>*>(param);  // NOLINT(performance-no-int-to-ptr)
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& work = info.rcWork;
    areas->push_back({work.left, work.top, work.right, work.bottom});
  }
  return TRUE;
}

}  // namespace

std::vector<ScreenRect> MonitorWorkAreas() {
  std::vector<ScreenRect> areas;
  EnumDisplayMonitors(nullptr, nullptr, &AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

// The client area's top-left corner on the screen lies below the caption bar and the
// top frame; the difference to the outer top edge is the bar a user can grab.
WindowShape ShapeOf(HWND window) {
  RECT outer{};
  POINT client{0, 0};
  if (!GetWindowRect(window, &outer) || !ClientToScreen(window, &client)) {
    return {};
  }
  return {outer.right - outer.left, outer.bottom - outer.top, client.y - outer.top};
}

void MoveOntoScreen(HWND window, WindowPos saved) {
  const std::vector<ScreenRect> areas = MonitorWorkAreas();
  const WindowPos place = PlaceWindow(saved, ShapeOf(window), areas);
  ::SetWindowPos(window, nullptr, place.x, place.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vesk::ui::win32
