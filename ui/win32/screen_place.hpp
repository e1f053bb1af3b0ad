// The native side of where the dialog opens: the monitors Windows has now and the
// window's own shape, handed to PlaceWindow (ui/window_placement.hpp).
#pragma once

#include <vector>

#include "ui/host.hpp"
#include "ui/win32/win32.hpp"
#include "ui/window_placement.hpp"

namespace vesk::ui::win32 {

// The work area of every monitor attached now, in screen pixels.
std::vector<ScreenRect> MonitorWorkAreas();

// The window's outer size and its caption bar's height (top frame included), as it stands.
WindowShape ShapeOf(HWND window);

// Moves the window's top-left corner to `saved`, or to where PlaceWindow puts it when the
// caption bar would be out of reach there. Neither activates nor reorders the window.
void MoveOntoScreen(HWND window, WindowPos saved);

}  // namespace vesk::ui::win32
