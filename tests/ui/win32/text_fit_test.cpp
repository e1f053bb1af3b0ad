// No text of the dialog is cut off at the common DPIs: every caption, label, check box,
// radio button, button, list item and memo line fits its control in the control's own
// font, and no text runs into a neighbouring control. Measured with the fonts this
// screen has (under Wine: Tahoma and IPAGothic from scripts/with-wine.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/utf.hpp"
#include "tests/support/shown_dialog.hpp"
#include "ui/win32/dpi.hpp"
#include "ui/win32/gdi.hpp"

namespace vesk {
namespace {

using testing::kCommonDpis;
using testing::ShownDialog;
using ui::ScaleLength;
using ui::win32::NativeControl;
using ui::win32::SystemMetric;
using ui::win32::TextExtent;
using ui::win32::WindowText;

HFONT FontOf(HWND control) {
  return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

RECT PlaceInParent(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// A caption as drawn: "&" marks the access key and takes no room.
SIZE CaptionExtent(HWND control, const std::u16string& caption) {
  std::u16string shown;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != u'&' || (i + 1 < caption.size() && caption[++i] == u'&')) {
      shown += caption[i];
    }
  }
  return TextExtent(control, FontOf(control), shown);
}

std::vector<std::u16string> ComboItems(HWND combo) {
  std::vector<std::u16string> items;
  const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::u16string text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, u'\0');
    SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.pop_back();
    items.push_back(text);
  }
  return items;
}

// Where one window's text is drawn, and how wide the text needs the window to be.
struct TextRoom {
  HWND window;
  std::u16string text;
  LONG needed_width;  // the text and what the control draws before it
  LONG needed_height;
  LONG text_left = 0;  // where the text itself begins
};

// The room a check box or radio button needs: its box, a gap, its caption.
TextRoom ButtonRoom(HWND button, int32_t dpi) {
  const std::u16string caption = WindowText(button);
  const SIZE text = CaptionExtent(button, caption);
  const LONG box = SystemMetric(SM_CXMENUCHECK, dpi) + ScaleLength(4, dpi);
  return {button, caption, box + text.cx, text.cy, box};
}

std::vector<TextRoom> RoomsOf(const NativeControl& control, int32_t dpi) {
  const HWND window = control.window;
  const std::u16string text = WindowText(window);
  const SIZE extent = CaptionExtent(window, text);
  switch (control.row->kind) {
    case ControlKind::kLabel:
      return {{window, text, extent.cx, extent.cy}};
    case ControlKind::kButton:  // the caption between the button's edges
      return {{window, text, extent.cx + ScaleLength(12, dpi), extent.cy + ScaleLength(4, dpi)}};
    case ControlKind::kCheckBox:
      return {ButtonRoom(window, dpi)};
    case ControlKind::kRadioGroup: {
      // The title sits on the frame, inset from its left end.
      std::vector<TextRoom> rooms{{window, text, extent.cx + ScaleLength(16, dpi), extent.cy}};
      for (HWND button : control.buttons) {
        rooms.push_back(ButtonRoom(button, dpi));
      }
      return rooms;
    }
    case ControlKind::kComboBox: {
      // Each item in the closed box, beside the drop-down button, inside the border.
      std::vector<TextRoom> rooms;
      for (const std::u16string& item : ComboItems(window)) {
        const SIZE size = TextExtent(window, FontOf(window), item);
        rooms.push_back({window, item,
                         size.cx + SystemMetric(SM_CXVSCROLL, dpi) + ScaleLength(6, dpi), size.cy});
      }
      return rooms;
    }
    default:
      return {};
  }
}

// Every line of the memo ends before the right margin, where the edit control itself
// puts the line's end (it draws Japanese through a fallback font of its own): a line
// too long for the box wraps.
void ExpectMemoLinesFit(HWND memo) {
  RECT format{};
  SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const auto lines = static_cast<int>(SendMessageW(memo, EM_GETLINECOUNT, 0, 0));
  EXPECT_GE(lines, 23);
  for (int i = 0; i + 1 < lines; ++i) {  // the end of each line but the last
    const auto start = SendMessageW(memo, EM_LINEINDEX, i, 0);
    const auto end = start + SendMessageW(memo, EM_LINELENGTH, start, 0);
    const auto at = static_cast<DWORD>(SendMessageW(memo, EM_POSFROMCHAR, end, 0));
    EXPECT_LE(static_cast<int16_t>(LOWORD(at)), format.right) << "memo line " << i + 1;
  }
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT both{};
  return IntersectRect(&both, &a, &b) != FALSE;
}

// Both dialogs: the plain one and the one in chain mode.
class TextFit : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Designs, TextFit, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "chain" : "plain"; });

TEST_P(TextFit, EveryTextFitsItsControlAtTheCommonDpis) {
  ShownDialog dialog(GetParam());
  VESK_ASSERT_SHOWN(dialog);
  for (const int32_t dpi : kCommonDpis) {
    dialog.MoveToDpi(dpi);
    for (const ControlLayout& row : dialog.design->controls) {
      const NativeControl& control = *dialog.window.Find(row.id);
      for (const TextRoom& room : RoomsOf(control, dpi)) {
        SCOPED_TRACE(std::to_string(row.id.value()) + " at " + std::to_string(dpi));
        RECT client{};
        GetClientRect(room.window, &client);
        EXPECT_LE(room.needed_width, Width(client)) << Utf16ToUtf8(room.text);
        EXPECT_LE(room.needed_height, Height(client)) << Utf16ToUtf8(room.text);
      }
      if (row.kind == ControlKind::kMemo) {
        SCOPED_TRACE(dpi);
        ExpectMemoLinesFit(control.window);
      }
    }
  }
}

// Labels grow with their captions: none may reach a neighbour, nor may a check box's
// caption (the design lets neighbouring check boxes share a pixel column).
TEST_P(TextFit, NoTextRunsIntoAnotherControlAtTheCommonDpis) {
  ShownDialog dialog(GetParam());
  VESK_ASSERT_SHOWN(dialog);
  for (const int32_t dpi : kCommonDpis) {
    dialog.MoveToDpi(dpi);
    for (const ControlLayout& row : dialog.design->controls) {
      if (row.kind != ControlKind::kLabel && row.kind != ControlKind::kCheckBox) {
        continue;
      }
      const NativeControl& control = *dialog.window.Find(row.id);
      RECT text = PlaceInParent(control.window);
      const TextRoom room = RoomsOf(control, dpi).front();
      text.right = text.left + room.needed_width;
      text.left += room.text_left;
      for (const ControlLayout& other : dialog.design->controls) {
        const HWND neighbour = dialog.Control(other.id);
        if (other.id == row.id || GetParent(neighbour) != GetParent(control.window)) {
          continue;
        }
        SCOPED_TRACE(std::to_string(row.id.value()) + " and " + std::to_string(other.id.value()) +
                     " at " + std::to_string(dpi));
        EXPECT_FALSE(Overlap(text, PlaceInParent(neighbour)));
      }
    }
  }
}

}  // namespace
}  // namespace vesk
