// Where the dialog opens. dorn.dat remembers the window's top-left corner in screen
// pixels; when the monitors have changed since (a monitor unplugged, a resolution
// lowered, a minimised window's -32000 saved), that place could hide the window. The
// saved place is kept only while the caption bar can still be grabbed with the mouse;
// otherwise the window is moved onto the nearest monitor's work area.
#pragma once

#include <cstdint>
#include <span>

#include "ui/host.hpp"

namespace vesk::ui {

// A rectangle in screen pixels; right and bottom lie just outside it, as Windows counts.
struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The window's outer size and the height of its caption bar, measured from the outer top
// edge down to the client area (the top frame included).
struct WindowShape {
  int32_t width = 0;
  int32_t height = 0;
  int32_t caption_height = 0;
};

// How much of the caption bar must lie inside one work area for the window to count as
// reachable: a piece the bar's full height and this wide, enough to find and press with
// the mouse and drag the window back.
constexpr int32_t kGrabWidthPx = 48;
// Pressing the ends of the caption bar does not drag: the system menu icon at the left
// is about a square of the bar's height, and the minimise, maximise (greyed beside a
// minimise box) and close buttons at the right are each up to 1.5 bar heights wide.
// The grab piece must lie between them.
constexpr int32_t kCaptionIconBarHeights = 1;
constexpr int32_t kCaptionButtonsBarHeights = 5;

// The top-left corner to open the window at, given the saved corner, the window's shape
// and the work areas of the monitors there are now (each without its task bar).
// - The saved corner, when a grab piece of the caption bar lies inside some work area:
//   (900, 100) on a 1024 x 768 screen stays, though the window reaches past the right edge.
// - Otherwise the corner moved just enough for the window to lie wholly inside the work
//   area nearest to the window at the saved corner: the one it overlaps most, else the
//   closest one. A window wider than that area is centred across it; one taller than it
//   has its top at the area's top, so that its caption bar stays on the screen.
//   (-32000, -32000) becomes the work area's top-left corner.
// - The saved corner unchanged when no work area is given (nothing to go by).
// Computed in 64 bits: any int32 corner and size give an int32 corner, without overflow.
WindowPos PlaceWindow(WindowPos saved, WindowShape shape, std::span<const ScreenRect> work_areas);

}  // namespace vesk::ui
