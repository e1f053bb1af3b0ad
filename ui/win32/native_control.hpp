// One control of a dialog's design as real windows: its window (a radio group's frame)
// and, for a radio group, one button per item.
#pragma once

#include <vector>

#include "ui/layout.hpp"
#include "ui/win32/win32.hpp"

namespace vesk::ui::win32 {

// The window classes of the panels and the paint boxes; the dialog registers them.
inline constexpr wchar_t kPanelClass[] = L"VeskPanel";
inline constexpr wchar_t kPaintBoxClass[] = L"VeskPaintBox";

struct NativeControl {
  const ControlLayout* row = nullptr;  // its design
  HWND window = nullptr;
  std::vector<HWND> buttons;  // a radio group's buttons, in item order
};

// Creates the control of `row` inside `parent` with its design caption and places it
// at `dpi` in `font` (PlaceNativeControl); items, texts and selections come from its
// model later. `panel_param` reaches the window procedure of a panel or a paint box as its
// creation parameter.
NativeControl CreateNativeControl(const ControlLayout& row, HWND parent, HFONT font, int32_t dpi,
                                  void* panel_param);

// Gives the control `font` and moves it to its design place scaled to `dpi`: a label
// grows to its caption, a drop-down list's closed box takes the scaled height, a radio
// group's buttons share its frame.
void PlaceNativeControl(const NativeControl& control, HFONT font, int32_t dpi);

// Every window of the control, in the order Tab meets them.
std::vector<HWND> ControlWindows(const NativeControl& control);

// The window that takes the keyboard focus for the control: a radio group's checked
// button, or its first one when none is checked.
HWND FocusWindow(const NativeControl& control);

}  // namespace vesk::ui::win32
