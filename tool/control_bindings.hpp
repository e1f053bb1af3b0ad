// Each control model of the form (TForm1's Form1Controls) with its control: which member of the
// form holds which control of the design, and which line of dorn.dat keeps its value. The form's
// design defaults (taken from the control's row in tool/layout.cpp), the native view's pairing of
// models with controls and the settings file all walk this one table, so a new control is a row
// here beside its row in the design.
#pragma once

#include <cstddef>
#include <variant>

#include "tool/control_id.hpp"
#include "tool/form1_controls.hpp"

namespace vesk {

// A control model, as a member of the form.
using FormModel = std::variant<ui::TComboBox Form1Controls::*, ui::TEdit Form1Controls::*,
                               ui::TCheckBox Form1Controls::*, ui::TRadioGroup Form1Controls::*,
                               ui::TLabel Form1Controls::*, ui::TMemo Form1Controls::*>;

struct ControlBinding {
  ControlId id;
  FormModel model;
  // The 1-based line of dorn.dat that keeps what the user set; 0 for the labels and the
  // help text, which the user does not set.
  size_t dat_line = 0;
};

// In the order of dorn.dat, which opens with the window's left and top edge (lines 1
// and 2, tool/settings_file.cpp).
inline constexpr ControlBinding kForm1Bindings[] = {
    {ControlId::ComboBox1, &Form1Controls::ComboBox1, 3},
    {ControlId::ComboBox2, &Form1Controls::ComboBox2, 4},
    {ControlId::ComboBox3, &Form1Controls::ComboBox3, 5},
    {ControlId::ComboBox4, &Form1Controls::ComboBox4, 6},
    {ControlId::ComboBox5, &Form1Controls::ComboBox5, 7},
    {ControlId::Edit1, &Form1Controls::Edit1, 8},
    {ControlId::Edit2, &Form1Controls::Edit2, 9},
    {ControlId::Edit3, &Form1Controls::Edit3, 10},
    {ControlId::Edit4, &Form1Controls::Edit4, 11},
    {ControlId::Edit5, &Form1Controls::Edit5, 12},
    {ControlId::Edit6, &Form1Controls::Edit6, 13},
    {ControlId::Edit7, &Form1Controls::Edit7, 14},
    {ControlId::Edit8, &Form1Controls::Edit8, 15},
    {ControlId::Edit9, &Form1Controls::Edit9, 16},
    {ControlId::RadioGroup1, &Form1Controls::RadioGroup1, 17},
    {ControlId::RadioGroup2, &Form1Controls::RadioGroup2, 18},
    {ControlId::CheckBox1, &Form1Controls::CheckBox1, 19},
    {ControlId::CheckBox2, &Form1Controls::CheckBox2, 20},
    {ControlId::CheckBox3, &Form1Controls::CheckBox3, 21},
    {ControlId::CheckBox4, &Form1Controls::CheckBox4, 22},
    // After the drawing's lines 23 to 31: builds before the preview read 22 lines only.
    {ControlId::CheckBoxPreview, &Form1Controls::CheckBoxPreview, 32},
    // The chain's: a file without them means no overall dimension at the design's
    // distance.
    {ControlId::CheckBoxOverall, &Form1Controls::CheckBoxOverall, 33},
    {ControlId::EditOverall, &Form1Controls::EditOverall, 34},
    {ControlId::LabelM, &Form1Controls::LabelM},
    {ControlId::Memo1, &Form1Controls::Memo1},
};

namespace detail {

constexpr bool UserSets(const FormModel& model) {
  return !std::holds_alternative<ui::TLabel Form1Controls::*>(model) &&
         !std::holds_alternative<ui::TMemo Form1Controls::*>(model);
}

// Each control and each member once; a line for exactly the controls the user sets,
// no line twice.
constexpr bool BindingsAreOneToOne() {
  for (size_t i = 0; i < std::size(kForm1Bindings); ++i) {
    const ControlBinding& a = kForm1Bindings[i];
    if ((a.dat_line != 0) != UserSets(a.model)) {
      return false;
    }
    for (size_t j = i + 1; j < std::size(kForm1Bindings); ++j) {
      const ControlBinding& b = kForm1Bindings[j];
      if (a.id == b.id || a.model == b.model || (a.dat_line != 0 && a.dat_line == b.dat_line)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace detail

static_assert(detail::BindingsAreOneToOne());

}  // namespace vesk
