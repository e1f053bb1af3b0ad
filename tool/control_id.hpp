// Every control of the tool's dialog by the name the form gives it. The numbers are the
// native control IDs, which automation and tests use to find a control.
#pragma once

#include <cstdint>

namespace vesk {

enum class ControlId : int32_t {
  kNone = 0,
  Button1 = 1,  // OK: the same ID as the standard OK button
  Button2 = 2,  // Cancel: the same ID as the standard Cancel button
  ComboBox1 = 101,
  ComboBox2,
  ComboBox3,
  ComboBox4,
  ComboBox5,
  Edit1 = 201,
  Edit2,
  Edit3,
  Edit4,
  Edit5,
  Edit6,
  Edit7,
  Edit8,
  Edit9,
  CheckBox1 = 301,
  CheckBox2,
  CheckBox3,
  CheckBox4,
  CheckBoxPreview = 311,  // in the bottom panel: shows or hides the preview
  RadioGroup1 = 401,      // its buttons are 411, 412
  RadioGroup2 = 402,      // its buttons are 421, 422
  Memo1 = 501,
  LabelM = 601,
  Label1 = 611,
  Label2,
  Label3,
  Label4,
  Label5,
  Label6,
  Label7,
  Label8,
  Label9,
  Label10,
  Label11,
  Label12,
  Label13,
  Label14,
  Label15,
  Label16,
  Label17,
  Label18,
  Label19,
  Label20,
  Label21,
  Label22,
  PanelBottom = 701,
  PanelClient = 702,
  PanelPreview = 703,     // beside the design, holding the preview
  PaintBoxPreview = 801,  // the figure OK would draw, or why there is none
};

// The native ID of button `index` (0-based) of a radio group: the layout gives each
// group's buttons these IDs.
constexpr int32_t RadioButtonId(ControlId group, int32_t index) {
  return group == ControlId::RadioGroup1 ? 411 + index : 421 + index;
}

}  // namespace vesk
