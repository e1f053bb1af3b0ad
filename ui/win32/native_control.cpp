#include "ui/win32/native_control.hpp"

#include <imm.h>

#include <algorithm>
#include <string>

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
      // Not a tab stop; ES_AUTOHSCROLL without a horizontal bar keeps lines unwrapped.
      return {L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE};
  }
  return {L"STATIC", 0, 0};
}

HWND CreateChild(const WindowKind& kind, const std::u16string& text, int32_t native_id, RECT place,
                 HWND parent, HFONT font, void* param) {
  HWND window = CreateWindowExW(
      kind.ex_style, kind.window_class, Wide(text), WS_CHILD | WS_VISIBLE | kind.style, place.left,
      place.top, place.right - place.left, place.bottom - place.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(native_id)), GetModuleHandleW(nullptr), param);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return window;
}

RECT TableRect(const ControlLayout& row) { return {row.x, row.y, row.x + row.w, row.y + row.h}; }

// A label is at least as large as the table says and large enough for its caption.
RECT LabelRect(const ControlLayout& row, HWND parent, HFONT font) {
  const SIZE text = TextExtent(parent, font, row.caption);
  return {row.x, row.y, row.x + std::max<LONG>(row.w, text.cx),
          row.y + std::max<LONG>(row.h, text.cy)};
}

LONG ClosedHeight(HWND combo) {
  RECT closed{};
  GetWindowRect(combo, &closed);
  return closed.bottom - closed.top;
}

// A drop-down list takes its closed height from its selection field; fit the field so
// that the closed box is as high as the table says. Windows and Wine disagree on what
// the field's height includes, so one setting is measured and then corrected. The
// opened list shows kOpenListRows items.
void FitComboBox(HWND combo, const ControlLayout& row) {
  auto field = static_cast<LONG>(SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0));
  SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), field);
  field += row.h - ClosedHeight(combo);
  SendMessageW(combo, CB_SETITEMHEIGHT, WPARAM(-1), field);
  const auto item = static_cast<LONG>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  SetWindowPos(combo, nullptr, 0, 0, row.w, row.h + kOpenListRows * item,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The buttons of a radio group stand in equal columns below the frame's title, filled
// column by column.
RECT RadioButtonRect(const ControlLayout& group, int32_t index, LONG title_height) {
  constexpr LONG kFrameLeft = 8;    // the first column's left edge inside the frame
  constexpr LONG kFrameSides = 10;  // the frame's width that no column gets
  constexpr LONG kFrameBottom = 5;  // the frame's height below the last row
  const auto count = static_cast<LONG>(group.items.size());
  const LONG columns = std::max<LONG>(group.columns, 1);
  const LONG rows = std::max<LONG>((count + columns - 1) / columns, 1);
  const LONG width = (group.w - kFrameSides) / columns;
  const LONG space = group.h - title_height - kFrameBottom;
  const LONG height = space / rows;
  const LONG left = group.x + kFrameLeft + (index / rows) * width;
  const LONG top = group.y + title_height + 1 + (space % rows) / 2 + (index % rows) * height;
  return {left, top, left + width, top + height};
}

std::vector<HWND> CreateRadioButtons(const ControlLayout& group, HWND parent, HFONT font) {
  const LONG title = FontMetrics(parent, font).tmHeight;
  std::vector<HWND> buttons;
  for (size_t i = 0; i < group.items.size(); ++i) {
    const auto index = static_cast<int32_t>(i);
    // The first button opens the group whose other buttons BS_AUTORADIOBUTTON clears.
    const DWORD opens_group = i == 0 ? WS_GROUP | WS_TABSTOP : 0;
    const WindowKind kind{L"BUTTON", BS_AUTORADIOBUTTON | opens_group, 0};
    buttons.push_back(CreateChild(kind, std::u16string(group.items[i]), group.first_item_id + index,
                                  RadioButtonRect(group, index, title), parent, font, nullptr));
  }
  return buttons;
}

}  // namespace

NativeControl CreateNativeControl(const ControlLayout& row, HWND parent, HFONT font,
                                  void* panel_param) {
  NativeControl control;
  control.row = &row;
  WindowKind kind = KindOf(row);
  // Each control is a group of its own, so that the arrow keys stay inside a radio group.
  kind.style |= WS_GROUP;
  const RECT place =
      row.kind == ControlKind::kLabel ? LabelRect(row, parent, font) : TableRect(row);
  control.window = CreateChild(kind, std::u16string(row.caption), row.id.value(), place, parent,
                               font, panel_param);
  // Lists and number fields take no composed Japanese input; text fields do.
  ImmAssociateContextEx(control.window, nullptr, row.ime_off ? 0 : IACE_DEFAULT);
  if (row.kind == ControlKind::kComboBox) {
    FitComboBox(control.window, row);
  }
  if (row.kind == ControlKind::kRadioGroup) {
    control.buttons = CreateRadioButtons(row, parent, font);
  }
  return control;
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
