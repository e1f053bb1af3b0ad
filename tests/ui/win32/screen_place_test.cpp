/*
 * Checks the placement helpers against the real monitors and a real window. Work areas and the
 * window's shape are compared with what Win32 reports, then the dialog is sent to impossible
 * positions and must land on a screen. The last test checks that a shown dialog has the focus of
 * the desktop.
 */
#include "ui/win32/screen_place.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/shown_dialog.hpp"

namespace vesk::ui::win32 {
namespace {

using vesk::testing::ShownDialog;

// Right and bottom are exclusive on both sides, so a window may touch the area's edges.
bool Inside(const RECT& window, const ScreenRect& area) {
  return window.left >= area.left && window.top >= area.top && window.right <= area.right &&
         window.bottom <= area.bottom;
}

TEST(ScreenPlace, EveryMonitorHasAWorkAreaAndOneHoldsTheOrigin) {
  const std::vector<ScreenRect> areas = MonitorWorkAreas();
  ASSERT_FALSE(areas.empty());
  bool origin = false;
  for (const ScreenRect& area : areas) {
    EXPECT_LT(area.left, area.right);
    EXPECT_LT(area.top, area.bottom);
    // A rectangle of one pixel stands for the point 0, 0.
    origin = origin || Inside(RECT{0, 0, 1, 1}, area);
  }
  EXPECT_TRUE(origin) << "the primary monitor starts at 0, 0";
}

TEST(ScreenPlace, ShapeIsTheOuterSizeAndTheBarAboveTheClientArea) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  const HWND form = dialog.window.window();
  RECT outer{};
  GetWindowRect(form, &outer);
  POINT client{0, 0};
  ClientToScreen(form, &client);
  const WindowShape shape = ShapeOf(form);
  EXPECT_EQ(shape.width, outer.right - outer.left);
  EXPECT_EQ(shape.height, outer.bottom - outer.top);
  EXPECT_EQ(shape.caption_height, client.y - outer.top);
  // The height includes the frame's top border, so it may exceed the bare caption metric.
  EXPECT_GE(shape.caption_height, GetSystemMetrics(SM_CYCAPTION));
}

// A place no monitor shows: the window opens wholly inside a work area, and what the form
// reads back (and saves) is that real place.
TEST(ScreenPlace, AnOffScreenPlaceOpensOnTheScreen) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const std::vector<ScreenRect> areas = MonitorWorkAreas();
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  // The extreme values matter because adding a window's width to kMax would overflow int32_t.
  for (const WindowPos saved : {WindowPos{-32000, -32000}, WindowPos{99999, 99999},
                                WindowPos{kMin, kMax}, WindowPos{kMax, kMin}}) {
    SCOPED_TRACE(std::to_string(saved.x) + ", " + std::to_string(saved.y));
    dialog.window.SetWindowPos(saved);
    RECT outer{};
    GetWindowRect(dialog.window.window(), &outer);
    bool inside = false;
    for (const ScreenRect& area : areas) {
      // The whole window must lie in a single work area; straddling two monitors does not count.
      inside = inside || Inside(outer, area);
    }
    EXPECT_TRUE(inside) << outer.left << ", " << outer.top;
    const WindowPos read = dialog.window.GetWindowPos();
    EXPECT_EQ(read.x, outer.left);
    EXPECT_EQ(read.y, outer.top);
  }
}

TEST(ScreenPlace, TheShownDialogIsInFront) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  // The foreground window is system-wide, while the active window belongs to the calling thread,
  // so both are checked.
  EXPECT_EQ(GetForegroundWindow(), dialog.window.window());
  EXPECT_EQ(GetActiveWindow(), dialog.window.window());
}

}  // namespace
}  // namespace vesk::ui::win32
