/*
 * Runs a form in a dialog window from creation to close. It ties the form's models to control IDs,
 * forwards two button clicks to the form's handlers and turns the outcome into an exit code. The
 * window works on the form's own models through pointers, so the form must stay alive and in place
 * while messages are dispatched.
 */
#include "ui/win32/form1_view.hpp"

namespace vesk::ui::win32 {

std::vector<BoundModel> Form1Models(TForm1& f) {
  return {
      {ControlId::ComboBox1, &f.ComboBox1},
      {ControlId::ComboBox2, &f.ComboBox2},
      {ControlId::ComboBox3, &f.ComboBox3},
      {ControlId::ComboBox4, &f.ComboBox4},
      {ControlId::ComboBox5, &f.ComboBox5},
      {ControlId::Edit1, &f.Edit1},
      {ControlId::Edit2, &f.Edit2},
      {ControlId::Edit3, &f.Edit3},
      {ControlId::Edit4, &f.Edit4},
      {ControlId::Edit5, &f.Edit5},
      {ControlId::Edit6, &f.Edit6},
      {ControlId::Edit7, &f.Edit7},
      {ControlId::Edit8, &f.Edit8},
      {ControlId::Edit9, &f.Edit9},
      {ControlId::CheckBox1, &f.CheckBox1},
      {ControlId::CheckBox2, &f.CheckBox2},
      {ControlId::CheckBox3, &f.CheckBox3},
      {ControlId::CheckBox4, &f.CheckBox4},
      {ControlId::RadioGroup1, &f.RadioGroup1},
      {ControlId::RadioGroup2, &f.RadioGroup2},
      {ControlId::LabelM, &f.LabelM},
      {ControlId::Memo1, &f.Memo1},
  };
}

void Form1Events::Click(ControlId button) {
  switch (button) {
    case ControlId::Button1:
      form_.Button1Click();
      break;
    case ControlId::Button2:
      form_.Button2Click();
      break;
    default:  // check boxes and radio buttons only change their models
      break;
  }
}

int RunForm1Window(const std::u16string& exe_path) {
  // The form is constructed with the window and the events with the form, which fixes this order.
  DialogWindow window;
  TForm1 form(window, exe_path);
  Form1Events events(form);
  // A refused window ends the run with 1 before anything is shown.
  if (!window.Create(events, Form1Models(form))) {
    return 1;
  }
  window.Show();
  window.RunMessageLoop();
  return 0;
}

}  // namespace vesk::ui::win32
