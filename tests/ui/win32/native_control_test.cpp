/*
 * Compares a real, shown dialog with the design table: places, label sizes, radio buttons, styles,
 * fonts and input method. Most tests walk the rows of DialogControls(), find the window for each
 * row and compare what Win32 reports with the row's value, scaled where it is a length. Tests that
 * cover several DPIs move the dialog first and measure afterwards, since places and fonts change
 * with the move. Each test opens its own dialog, so a DPI change does not carry over.
 */
#include "ui/win32/native_control.hpp"

#include <gtest/gtest.h>
#include <imm.h>

#include <string>

#include "tests/support/shown_dialog.hpp"
#include "ui/win32/gdi.hpp"

namespace vesk {
namespace {

using testing::kCommonDpis;
using testing::ShownDialog;
using ui::Rect;
using ui::ScaledPlace;
using ui::ScaleLength;
using ui::win32::NativeControl;
using ui::win32::TextExtent;
using ui::win32::WindowText;

// The window's place within its parent's client area.
RECT PlaceInParent(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  // A null source means screen coordinates, and the count of 2 treats the RECT as its two corner
  // points. The result is relative to the direct parent, whichever window that is.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

std::string Name(const ControlLayout& row) { return std::to_string(row.id.value()); }

// At the window's own DPI, then at each common DPI as if moved to such a monitor, and
// back to the first: every coordinate of the design scaled by its edges.
TEST(NativeControl, EveryControlStandsWhereTheDesignSaysAtEveryDpi) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  const int32_t first = dialog.window.dpi();
  for (const int32_t dpi : {first, 120, 144, 192, 96, first}) {
    SCOPED_TRACE(dpi);
    // The first pass makes no move, so it checks the places the dialog was created with. The last
    // pass returns to that DPI after the others, which would reveal rounding errors that build up
    // from move to move.
    if (dpi != dialog.window.dpi()) {
      dialog.MoveToDpi(dpi);
    }
    for (const ControlLayout& row : DialogControls()) {
      if (row.kind == ControlKind::kLabel && row.w == 0) {
        continue;  // sized to its caption, below
      }
      SCOPED_TRACE(Name(row));
      const Rect scaled = ScaledPlace(row, dpi);
      const RECT place = PlaceInParent(dialog.Control(row.id));
      EXPECT_EQ(place.left, scaled.left);
      EXPECT_EQ(place.top, scaled.top);
      EXPECT_EQ(place.right, scaled.right);
      // A closed drop-down list too: its selection field is fitted to the design's height.
      EXPECT_EQ(place.bottom, scaled.bottom);
    }
  }
}

TEST(NativeControl, LabelsAreAsLargeAsTheirCaptionsAtEveryDpi) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  for (const int32_t dpi : kCommonDpis) {
    SCOPED_TRACE(dpi);
    dialog.MoveToDpi(dpi);
    for (const ControlLayout& row : DialogControls()) {
      // The exact opposite of the filter in the placement test, so a row skipped there is checked
      // here.
      if (row.kind != ControlKind::kLabel || row.w != 0) {
        continue;
      }
      SCOPED_TRACE(Name(row));
      const HWND label = dialog.Control(row.id);
      const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
      // Measured with the font the label itself reports, so the expected size follows the font in
      // use after the move.
      const SIZE text = TextExtent(label, font, row.caption);
      const RECT place = PlaceInParent(label);
      EXPECT_EQ(place.left, ScaleLength(row.x, dpi));
      EXPECT_EQ(place.top, ScaleLength(row.y, dpi));
      EXPECT_EQ(place.right - place.left, text.cx);
      EXPECT_EQ(place.bottom - place.top, text.cy);
      // Without this, an empty caption in a label of size 0 would satisfy the comparisons above.
      EXPECT_GT(text.cx, 0);
    }
  }
}

TEST(NativeControl, RadioButtonsStandSideBySideInsideTheirFrame) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  for (const int32_t dpi : kCommonDpis) {
    dialog.MoveToDpi(dpi);
    for (ControlId id : {ControlId::RadioGroup1, ControlId::RadioGroup2}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(id)) + " at " + std::to_string(dpi));
      const NativeControl* group = dialog.window.Find(id);
      ASSERT_NE(group, nullptr);
      ASSERT_EQ(group->buttons.size(), 2u);
      // PlaceInParent counts from each window's own parent, so the comparisons below need the
      // frame and its buttons to share one.
      const RECT frame = PlaceInParent(group->window);
      const RECT first = PlaceInParent(group->buttons[0]);
      const RECT second = PlaceInParent(group->buttons[1]);
      for (const RECT& button : {first, second}) {
        EXPECT_GT(button.left, frame.left);
        EXPECT_LT(button.right, frame.right);
        // The 8 is in plain pixels and does not grow with the DPI, so it is only a lower bound.
        EXPECT_GT(button.top, frame.top + 8);  // below the frame's title
        EXPECT_LT(button.bottom, frame.bottom);
      }
      EXPECT_EQ(first.top, second.top);
      // The right edge of a RECT is exclusive, so equality means that the buttons touch with
      // neither a gap nor a shared column.
      EXPECT_EQ(first.right, second.left);
      EXPECT_EQ(GetDlgCtrlID(group->buttons[0]), RadioButtonId(id, 0));
      EXPECT_EQ(GetDlgCtrlID(group->buttons[1]), RadioButtonId(id, 1));
      EXPECT_EQ(WindowText(group->buttons[1]), group->row->items[1]);
    }
  }
}

TEST(NativeControl, StylesOfTheKinds) {
  // All bits of set must be present and none of clear; a clear of 0 demands nothing.
  struct Case {
    ControlId id;
    LONG_PTR set;
    LONG_PTR clear;
  };
  // BS_PUSHBUTTON is 0, so for Button2 the set mask tests only WS_TABSTOP, and it is the clear
  // mask that tells it from the default button. The memo must lack ES_AUTOHSCROLL because a
  // multiline edit control wraps long lines only without it.
  const Case cases[] = {
      {ControlId::Memo1, ES_MULTILINE | ES_READONLY | WS_VSCROLL, WS_TABSTOP | ES_AUTOHSCROLL},
      {ControlId::ComboBox1, CBS_DROPDOWNLIST | WS_TABSTOP, 0},
      {ControlId::Edit1, ES_AUTOHSCROLL | WS_TABSTOP, ES_MULTILINE},
      {ControlId::Button1, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
      {ControlId::Button2, BS_PUSHBUTTON | WS_TABSTOP, BS_DEFPUSHBUTTON},
      {ControlId::CheckBox1, BS_AUTOCHECKBOX | WS_TABSTOP, 0},
      {ControlId::RadioGroup1, BS_GROUPBOX, WS_TABSTOP},
      {ControlId::LabelM, SS_CENTER, WS_TABSTOP},
      {ControlId::Label1, SS_LEFTNOWORDWRAP | SS_NOPREFIX, WS_TABSTOP},
  };
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    const LONG_PTR style = GetWindowLongPtrW(dialog.Control(c.id), GWL_STYLE);
    EXPECT_EQ(style & c.set, c.set);
    EXPECT_EQ(style & c.clear, 0);
  }
  const NativeControl* group = dialog.window.Find(ControlId::RadioGroup1);
  ASSERT_NE(group, nullptr);
  // WS_GROUP on the first button opens the group, and the second must lack it to belong to the
  // same group. Otherwise the arrow keys and automatic unchecking would treat them as separate.
  EXPECT_EQ(GetWindowLongPtrW(group->buttons[0], GWL_STYLE) & (BS_AUTORADIOBUTTON | WS_GROUP),
            BS_AUTORADIOBUTTON | WS_GROUP);
  EXPECT_EQ(GetWindowLongPtrW(group->buttons[1], GWL_STYLE) & WS_GROUP, 0);
}

// Tahoma 13 px at 96 DPI is 20 px at 144 DPI.
TEST(NativeControl, FontsInPixelsAsTheDesignSaysScaledToTheDpi) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  for (const int32_t dpi : kCommonDpis) {
    dialog.MoveToDpi(dpi);
    for (const ControlLayout& row : DialogControls()) {
      if (row.kind == ControlKind::kPanel) {
        continue;  // shows no text of its own
      }
      SCOPED_TRACE(Name(row) + " at " + std::to_string(dpi));
      const HWND control = dialog.Control(row.id);
      LOGFONTW logical{};
      // A control that was never given a font answers WM_GETFONT with null, and GetObjectW then
      // returns 0. Stopping here avoids comparing an empty LOGFONTW.
      ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)),
                           sizeof(logical), &logical),
                0);
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(logical.lfFaceName)),
                row.font.face);
      // A negative lfHeight asks for the character height, a positive one for the taller cell
      // height. So 13 px at 144 DPI must appear as -20.
      EXPECT_EQ(logical.lfHeight, -ScaleLength(row.font.height_px, dpi));
      EXPECT_EQ(logical.lfCharSet,
                row.font.charset == FontCharset::kShiftJis ? SHIFTJIS_CHARSET : DEFAULT_CHARSET);
    }
  }
}

// Number fields and lists take no composed input; the prefix and suffix fields do.
TEST(NativeControl, InputMethodOffWhereTheTableSays) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  for (const ControlLayout& row : DialogControls()) {
    if (row.kind != ControlKind::kEdit && row.kind != ControlKind::kComboBox) {
      continue;
    }
    SCOPED_TRACE(Name(row));
    const HWND control = dialog.Control(row.id);
    const HIMC context = ImmGetContext(control);
    // Checked both ways: a field with ime_off must have no context, and any other edit or combo
    // box must have one.
    EXPECT_EQ(context == nullptr, row.ime_off);
    ImmReleaseContext(control, context);
  }
}

}  // namespace
}  // namespace vesk
