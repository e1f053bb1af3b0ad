/*
 * Pins down where PlaceWindow puts a window whose saved corner may no longer be on a monitor. The
 * tests hold tables of cases and run each row through Check, which calls PlaceWindow and compares
 * both coordinates. Where there is a work area, the expected numbers rest on one rule: a saved
 * place stands while the caption bar's full height and at least 48 pixels of its draggable span
 * lie on it.
 */
#include "ui/window_placement.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace vesk::ui {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The dialog's outer shape with a 26-pixel caption bar: a press drags the window between
// 26 (past the icon) and 381 (before the buttons) pixels from its left edge.
constexpr WindowShape kDialog{511, 435, 26};

// The four numbers are the left, top, right and bottom edges, not a size. The right and bottom
// edges lie just outside: a bar at y 742 with height 26 ends at 768 and still fits.
constexpr ScreenRect kScreen{0, 0, 1024, 768};
// A 1920 x 1080 monitor with its task bar at the bottom, and a second one to its right.
constexpr ScreenRect kLeftWork{0, 0, 1920, 1040};
constexpr ScreenRect kRightWork{1920, 0, 3200, 1024};

// The shape comes last because it has a default: a row that leaves it out is tested with kDialog.
struct Case {
  const char* what;
  WindowPos saved;
  std::vector<ScreenRect> work_areas;
  WindowPos placed;
  WindowShape shape = kDialog;
};

// The rows share these lines, so the trace is what names the failing row. EXPECT instead of ASSERT
// lets both coordinates be reported.
void Check(const Case& c) {
  SCOPED_TRACE(c.what);
  const WindowPos placed = PlaceWindow(c.saved, c.shape, c.work_areas);
  EXPECT_EQ(placed.x, c.placed.x);
  EXPECT_EQ(placed.y, c.placed.y);
}

// The last two rows are the exact limits. At x -333 the draggable span ends at 381 - 333 = 48; at
// x 950 it starts at 976, which leaves 1024 - 976 = 48.
TEST(PlaceWindow, KeptWhileTheCaptionBarCanBeGrabbed) {
  const Case cases[] = {
      {"wholly on the screen", {50, 50}, {kScreen}, {50, 50}},
      {"at the top-left corner", {0, 0}, {kScreen}, {0, 0}},
      {"past the right edge, the left of the bar still there", {900, 100}, {kScreen}, {900, 100}},
      {"past the bottom edge, the bar still there", {100, 700}, {kScreen}, {100, 700}},
      {"the bar's bottom on the screen's bottom edge", {100, 742}, {kScreen}, {100, 742}},
      {"past the left edge, 48 pixels of the bar left", {-333, 100}, {kScreen}, {-333, 100}},
      {"past the right edge, 48 pixels of the bar left", {950, 100}, {kScreen}, {950, 100}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

// An axis that fails is corrected for the whole window, not only its bar: y 743 becomes 768 - 435
// = 333 and x 951 becomes 1024 - 511 = 513. At the kMax corner a sum such as x + 511 no longer
// fits in 32 bits.
TEST(PlaceWindow, MovedJustEnoughWhenTheCaptionBarIsOutOfReach) {
  const Case cases[] = {
      {"the bar one pixel above the top", {100, -1}, {kScreen}, {100, 0}},
      {"the bar one pixel below the bottom", {100, 743}, {kScreen}, {100, 333}},
      {"past the left edge, 47 pixels of the bar left", {-334, 100}, {kScreen}, {0, 100}},
      {"past the right edge, 47 pixels of the bar left", {951, 100}, {kScreen}, {513, 100}},
      {"only the buttons left on the screen", {-400, 100}, {kScreen}, {0, 100}},
      {"left of everything", {-5000, 300}, {kScreen}, {0, 300}},
      {"a minimised window's place", {-32000, -32000}, {kScreen}, {0, 0}},
      {"far beyond the bottom right", {99999, 99999}, {kScreen}, {513, 333}},
      {"the smallest int32 corner", {kMin, kMin}, {kScreen}, {0, 0}},
      {"the largest int32 corner", {kMax, kMax}, {kScreen}, {513, 333}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

// Centring drops the half pixel towards zero: (1024 - 1200) / 2 = -88, but (1024 - 1025) / 2 = 0.
// A window that is too tall gets the top edge, which keeps its caption bar on the screen.
TEST(PlaceWindow, AWindowLargerThanTheWorkArea) {
  const Case cases[] = {
      {"wider and taller: centred across, top at the top",
       {5000, 5000},
       {kScreen},
       {-88, 0},
       {1200, 900, 26}},
      {"wider only: centred across, moved up",
       {5000, 5000},
       {kScreen},
       {-88, 333},
       {1200, 435, 26}},
      {"one pixel wider: the odd pixel hangs out to the right",
       {-900, 10},
       {kScreen},
       {0, 10},
       {1025, 435, 26}},
      {"but reachable where it was saved", {50, 50}, {kScreen}, {50, 50}, {1200, 900, 26}},
      {"int32 size at the int32 limit",
       {kMax, kMax},
       {kScreen},
       {-1073741311, 0},
       {kMax, kMax, 26}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

// The monitor is chosen by the window's full width, not by the draggable span. At x 1700 the
// window covers 220 pixels of the left area and 291 of the right, so it goes right, although the
// span 1726 to 2081 lies more on the left.
TEST(PlaceWindow, SeveralMonitors) {
  const std::vector<ScreenRect> two = {kLeftWork, kRightWork};
  const Case cases[] = {
      {"on the second monitor", {2500, 300}, two, {2500, 300}},
      {"across both, grabbed on the first", {1800, 100}, two, {1800, 100}},
      {"a second monitor left of the first",
       {-1000, 100},
       {kScreen, {-1280, 0, 0, 1024}},
       {-1000, 100}},
      {"on a third monitor that is gone: onto the closest", {3500, 200}, two, {2689, 200}},
      {"below the right one: onto it, not the wider left one", {2500, 1500}, two, {2500, 589}},
      {"the bar above both, mostly over the right one: onto it", {1700, -300}, two, {1920, 0}},
      {"the bar above both, mostly over the left one: onto it", {1500, -300}, two, {1409, 0}},
      {"into the task bar: above it", {100, 1030}, two, {100, 605}},
      {"a task bar at the top: below it", {100, 20}, {{0, 40, 1024, 768}}, {100, 40}},
      {"an empty work area is no monitor", {-32000, -32000}, {{0, 0, 0, 0}, kScreen}, {0, 0}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

// Without a monitor there is nothing to place against: the saved place stands.
TEST(PlaceWindow, NoMonitorKeepsTheSavedPlace) {
  // The area in the second row is 895 pixels tall, but its left and right edges are both 5, so it
  // has no width.
  const Case cases[] = {
      {"no work area", {-32000, 99999}, {}, {-32000, 99999}},
      {"only empty ones", {kMin, kMax}, {{5, 5, 5, 900}}, {kMin, kMax}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

}  // namespace
}  // namespace vesk::ui
