// A dialog's design as data: the form and every control with its place, caption, items,
// design default, font, colour and tab position, all at 96 DPI. An application writes
// one such design per dialog; the native view builds the window from it (and scales it
// to the screen), and the application's form takes its captions and defaults from it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ui/control_id.hpp"

namespace vesk::ui {

enum class ControlKind {
  kPanel,
  kButton,
  kLabel,
  kEdit,
  kComboBox,  // a fixed drop-down list: no typed text, IME off
  kCheckBox,
  kRadioGroup,
  kMemo,  // read-only, vertical scroll bar; a line too long for it wraps
  // A surface the application paints (double-buffered); its window text says in words
  // what it shows, for automation and screen readers. Not a tab stop.
  kPaintBox,
};

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

enum class FontCharset { kDefault, kShiftJis };

struct FontDesign {
  std::u16string_view face{};
  int32_t height_px = 0;  // character height in pixels at 96 DPI
  FontCharset charset = FontCharset::kDefault;
  friend constexpr bool operator==(const FontDesign&, const FontDesign&) = default;
};

enum class TextAlign { kLeft, kCenter };

// One control. Places are in pixels at 96 DPI within the parent panel; a label with w
// and h of 0 is sized to its caption by the view.
struct ControlLayout {
  ControlId id{};
  ControlKind kind = ControlKind::kLabel;
  ControlId parent{};  // none: the form itself
  int32_t x = 0, y = 0, w = 0, h = 0;
  TextAlign align = TextAlign::kLeft;
  // The window text: a caption, a radio group's frame title, or an edit's design text.
  std::u16string_view caption{};
  std::span<const std::u16string_view> items{};  // list items, radio buttons, memo lines
  int32_t item_index = -1;                       // design selection; -1 none
  bool checked = false;                          // check boxes: ticked by design
  int32_t columns = 1;                           // radio groups
  int32_t max_length = 0;                        // edits: what the user may type; 0 no limit
  std::optional<Rgb> colour{};                   // background; none: the control's system colour
  FontDesign font{};
  bool ime_off = false;         // edits and lists: input-method composition off
  bool default_button = false;  // Enter presses it
  bool cancel_button = false;   // Escape presses it
  int32_t first_item_id = 0;    // radio groups: native ID of the first button, the rest follow
};

struct FormLayout {
  std::u16string_view caption{};  // also the application title and the message box title
  int32_t client_w = 0;           // at 96 DPI
  int32_t client_h = 0;
  FontDesign font{};
  Rgb colour{};
  // Single fixed border with a system menu and a minimise box, no maximise box.
  bool resizable = false;
  bool minimize_box = true;
  bool maximize_box = false;
};

// One dialog's whole design.
struct DialogDesign {
  FormLayout form;
  std::span<const ControlLayout> controls;  // each panel before its children
  std::span<const ControlId> tab_order;     // the controls Tab visits, in order

  // The row of id; nullptr when the dialog has no such control.
  const ControlLayout* Find(ControlId id) const;
};

}  // namespace vesk::ui
