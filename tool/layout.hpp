// The dialog's design as data: every control with its place, caption, items, design
// default, font, colour and tab position. The native view builds the window from this
// table and TForm1 takes its captions, items and defaults from it, so each text of the
// dialog is written once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ui/control_id.hpp"

namespace vesk {

enum class ControlKind {
  kPanel,
  kButton,
  kLabel,
  kEdit,
  kComboBox,  // a fixed drop-down list: no typed text, IME off
  kCheckBox,
  kRadioGroup,
  kMemo,  // read-only, vertical scroll bar, no word wrap
};

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

enum class FontCharset { kDefault, kShiftJis };

struct FontSpec {
  std::u16string_view face{};
  int32_t height_px = 0;  // character height in pixels, not scaled with the screen
  FontCharset charset = FontCharset::kDefault;
};

enum class TextAlign { kLeft, kCenter };

// One control. Places are in pixels within the parent panel; a label with w and h of 0
// is sized to its caption by the view.
struct ControlLayout {
  ui::ControlId id = ui::ControlId::kNone;
  ControlKind kind = ControlKind::kLabel;
  ui::ControlId parent = ui::ControlId::kNone;  // kNone: the form itself
  int32_t x = 0, y = 0, w = 0, h = 0;
  TextAlign align = TextAlign::kLeft;
  // The window text: a caption, a radio group's frame title, or an edit's design text.
  std::u16string_view caption{};
  std::span<const std::u16string_view> items{};  // list items, radio buttons, memo lines
  int32_t item_index = -1;                       // design selection; -1 none
  int32_t columns = 1;                           // radio groups
  int32_t max_length = 0;                        // edits: what the user may type; 0 no limit
  std::optional<Rgb> colour{};                   // background; none: the control's system colour
  FontSpec font{};
  bool ime_off = false;         // edits and lists: input-method composition off
  bool default_button = false;  // Enter presses it
  bool cancel_button = false;   // Escape presses it
};

struct FormLayout {
  std::u16string_view caption{};  // also the application title and the message box title
  int32_t client_w = 0;
  int32_t client_h = 0;
  FontSpec font{};
  Rgb colour{};
  // Single fixed border with a system menu and a minimise box, no maximise box.
  bool resizable = false;
  bool minimize_box = true;
  bool maximize_box = false;
};

const FormLayout& DialogForm();

// Every control, the two panels first and each panel before its children.
std::span<const ControlLayout> DialogControls();

// The row of id; nullptr when the dialog has no such control.
const ControlLayout* FindControl(ui::ControlId id);

// The controls that Tab visits, in order. Memo1 and the labels are skipped.
std::span<const ui::ControlId> DialogTabOrder();

}  // namespace vesk
