// Between a control model and its native control: the models hold the truth; the view
// pushes them to the screen after the form has set them, and copies each change the
// user makes back at once.
#pragma once

#include <variant>

#include "ui/controls.hpp"
#include "ui/win32/native_control.hpp"

namespace vesk::ui::win32 {

using ModelRef = std::variant<TComboBox*, TEdit*, TCheckBox*, TRadioGroup*, TLabel*, TMemo*>;

// Shows the model in its control: items, selection, text, length limit, input method,
// check marks.
void PushModel(const ModelRef& model, const NativeControl& control);

// Copies what the user set in the control into the model. Labels and the memo are not
// the user's to change and keep their models.
void PullModel(const ModelRef& model, const NativeControl& control);

}  // namespace vesk::ui::win32
