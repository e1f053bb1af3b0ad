#include "ui/win32/native_control.hpp"

#include <imm.h>

#include <algorithm>
#include <string>

#include "ui/dpi_scale.hpp"
#include "ui/win32/gdi.hpp"

namespace vesk::ui::win32 {
namespace {

// How many items an opened list shows before it scrolls: all twelve end marks.
constexpr int kOpenListRows = 12;

struct WindowKind {
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
};

WindowKind KindOf(const ControlLayout& row) {
  switch (row.kind) {
    case ControlKind::kPanel:
      // The dialog manager looks inside a control parent for the controls Tab visits.
      return {kPanelClass, 0, WS_EX_CONTROLPARENT};
    case ControlKind::kButton:
      return {
          L"BUTTON",
          static_cast<DWORD>(WS_TABSTOP | (row.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)),
          0};
    case ControlKind::kLabel:
      return {L"STATIC",
              static_cast<DWORD>(SS_NOPREFIX |
                                 (row.align == TextAlign::kCenter ? SS_CENTER : SS_LEFTNOWORDWRAP)),
              0};
    case ControlKind::kEdit:
      return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::kComboBox:
      return {L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::kCheckBox:
      return {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case ControlKind::kRadioGroup:
      return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::kMemo:
      // Not a tab stop. Without ES_AUTOHSCROLL a line too long for the box wraps rather
      // than being cut off: the fonts Windows links for Japanese differ in width.
      return {L"EDIT", ES_MULTILINE | ES_READONLY | WS_VSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::kPaintBox:
      return {kPaintBoxClass, 0, 0};
  }
  return {L"STATIC", 0, 0};
}

// Created without a size: PlaceNativeControl gives it its font and place.
HWND CreateChild(const WindowKind& kind, const std::u16string& text, int32_t native_id, HWND parent,
                 void* param) {
  return CreateWindowExW(kind.ex_style, kind.window_class, Wide(text),
                         WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(native_id)),
                         GetModuleHandleW(nullptr), param);
}

void Move(HWND window, const Rect& place) {
  SetWindowPos(window, nullptr, place.left, place.top, place.width(), place.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// A label is at least as large as the design says and large enough for its caption.
Rect LabelRect(const ControlLayout& row, Rect place, HWND parent, HFONT font) {
  const SIZE text = TextExtent(parent, font, row.caption);
  place.right = place.left + std::max<int32_t>(place.width(), text.cx);
  place.bottom = place.top + std::max<int32_t>(place.height(), text.cy);
  return place;
}

LONG ClosedHeight(HWND combo) {
  RECT closed{};
  GetWindowRect(combo, &closed);
  return closed.bottom - closed.top;
}

// A drop-down list takes its closed height from its selection field; fit the field so
// that the closed box is as high as `place`. Windows and Wine disagree on what the
// field's height includes, so one setting is measured and then corrected. The opened
// list shows kOpenListRows items.
void FitComboBox(HWND combo, const Rect& place) {
  auto field = static_cast<LONG>(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0));
  SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), field);
  field += place.height() - ClosedHeight(combo);
  SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), field);
  const auto item = static_cast<int32_t>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  Move(combo, {place.left, place.top, place.right, place.bottom + kOpenListRows * item});
}

// The buttons of a radio group stand in equal columns below the frame's title, filled
// column by column. The frame's margins are design lengths; the title is as high as
// the font.
Rect RadioButtonRect(const ControlLayout& group, int32_t index, int32_t title_height, int32_t dpi) {
  const Rect frame = ScaledPlace(group, dpi);
  const int32_t frame_left = ScaleLength(8, dpi);    // the first column inside the frame
  const int32_t frame_sides = ScaleLength(10, dpi);  // the frame's width no column gets
  const int32_t frame_bottom = ScaleLength(5, dpi);  // the frame below the last row
  const auto count = static_cast<int32_t>(group.items.size());
  const int32_t columns = std::max(group.columns, 1);
  const int32_t rows = std::max((count + columns - 1) / columns, 1);
  const int32_t width = (frame.width() - frame_sides) / columns;
  const int32_t space = frame.height() - title_height - frame_bottom;
  const int32_t height = space / rows;
  const int32_t left = frame.left + frame_left + (index / rows) * width;
  const int32_t top = frame.top + title_height + 1 + (space % rows) / 2 + (index % rows) * height;
  return {left, top, left + width, top + height};
}

std::vector<HWND> CreateRadioButtons(const ControlLayout& group, HWND parent) {
  std::vector<HWND> buttons;
  for (size_t i = 0; i < group.items.size(); ++i) {
    // The first button opens the group whose other buttons BS_AUTORADIOBUTTON clears.
    const DWORD opens_group = i == 0 ? WS_GROUP | WS_TABSTOP : 0;
    const WindowKind kind{L"BUTTON", BS_AUTORADIOBUTTON | opens_group, 0};
    buttons.push_back(CreateChild(kind, std::u16string(group.items[i]),
                                  group.first_item_id + static_cast<int32_t>(i), parent, nullptr));
  }
  return buttons;
}

}  // namespace

NativeControl CreateNativeControl(const ControlLayout& row, HWND parent, HFONT font, int32_t dpi,
                                  void* panel_param) {
  NativeControl control;
  control.row = &row;
  WindowKind kind = KindOf(row);
  // Each control is a group of its own, so that the arrow keys stay inside a radio group.
  kind.style |= WS_GROUP;
  control.window =
      CreateChild(kind, std::u16string(row.caption), row.id.value(), parent, panel_param);
  // Lists and number fields take no composed Japanese input; text fields do.
  ImmAssociateContextEx(control.window, nullptr, row.ime_off ? 0 : IACE_DEFAULT);
  if (row.kind == ControlKind::kRadioGroup) {
    control.buttons = CreateRadioButtons(row, parent);
  }
  PlaceNativeControl(control, font, dpi);
  return control;
}

void PlaceNativeControl(const NativeControl& control, HFONT font, int32_t dpi) {
  const ControlLayout& row = *control.row;
  const HWND parent = GetParent(control.window);
  for (HWND window : ControlWindows(control)) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  const Rect place = row.kind == ControlKind::kLabel
                         ? LabelRect(row, ScaledPlace(row, dpi), parent, font)
                         : ScaledPlace(row, dpi);
  if (row.kind == ControlKind::kComboBox) {
    FitComboBox(control.window, place);
  } else {
    Move(control.window, place);
  }
  const int32_t title = FontMetrics(parent, font).tmHeight;
  for (size_t i = 0; i < control.buttons.size(); ++i) {
    Move(control.buttons[i], RadioButtonRect(row, static_cast<int32_t>(i), title, dpi));
  }
}

std::vector<HWND> ControlWindows(const NativeControl& control) {
  std::vector<HWND> windows{control.window};
  windows.insert(windows.end(), control.buttons.begin(), control.buttons.end());
  return windows;
}

HWND FocusWindow(const NativeControl& control) {
  const auto checked = std::find_if(control.buttons.begin(), control.buttons.end(), [](HWND b) {
    return SendMessageW(b, BM_GETCHECK, 0, 0) == BST_CHECKED;
  });
  if (checked != control.buttons.end()) {
    return *checked;
  }
  return control.buttons.empty() ? control.window : control.buttons.front();
}

}  // namespace vesk::ui::win32
