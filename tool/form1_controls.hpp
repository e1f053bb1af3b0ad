// The control models of the tool's dialog, with the form's names. TForm1 holds them; the
// binding table (tool/control_bindings.hpp) names them without needing the form itself.
#pragma once

#include "ui/controls.hpp"

namespace vesk {

struct Form1Controls {
  ui::TComboBox ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5;
  ui::TEdit Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9;
  ui::TCheckBox CheckBox1, CheckBox2, CheckBox3, CheckBox4;
  // Shows or hides the preview pane; checked by design.
  ui::TCheckBox CheckBoxPreview;
  ui::TRadioGroup RadioGroup1, RadioGroup2;
  // Chain mode only: the overall dimension and how far outside the chain it stands.
  ui::TCheckBox CheckBoxOverall;
  ui::TEdit EditOverall;
  ui::TLabel LabelM;
  ui::TMemo Memo1;
};

}  // namespace vesk
