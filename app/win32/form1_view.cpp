#include "app/win32/form1_view.hpp"

#include "tool/layout.hpp"

namespace vesk::app {

using ui::win32::BoundModel;
using ui::win32::DialogWindow;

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
      {ControlId::CheckBoxPreview, &f.CheckBoxPreview},
      {ControlId::RadioGroup1, &f.RadioGroup1},
      {ControlId::RadioGroup2, &f.RadioGroup2},
      {ControlId::LabelM, &f.LabelM},
      {ControlId::Memo1, &f.Memo1},
  };
}

Form1Events::Form1Events(TForm1& form, ui::win32::DialogWindow& window)
    : form_(form), window_(window) {}

// The form restored the check box from dorn.dat; a pane that widens the window may
// need another place for it on the screen.
void Form1Events::Show() {
  form_.FormShow();
  if (window_.window() == nullptr) {
    return;  // closed at once: no exchange file
  }
  ShowOrHidePane();
  window_.SetWindowPos({form_.Fmx, form_.Fmy});
}

// Check boxes and radio buttons only change their models. A confirmed OK runs while the
// window still stands: the run shows its progress in LabelM, its messages are owned by
// the dialog, and it reads the window's place for dorn.dat.
void Form1Events::Click(ui::ControlId button) {
  if (button == ControlId::Button1) {
    const Verdict verdict = form_.Button1Click();
    if (verdict.Confirms()) {
      form_.RunConfirmed(verdict, {.Notice = false, .SaveSettings = true});
      window_.Close();
    }
  } else if (button == ControlId::Button2) {
    form_.Button2Click();
  }
}

void Form1Events::Changed(ui::ControlId control) {
  if (control == ControlId::CheckBoxPreview) {
    ShowOrHidePane();
  } else {
    UpdatePreview();
  }
}

void Form1Events::ShowOrHidePane() {
  window_.SetShown(ControlId::PanelPreview, form_.CheckBoxPreview.Checked);
  UpdatePreview();
}

// A hidden pane costs nothing: it is built when it is shown again. Nothing may leave a
// window procedure: a preview that runs out of memory keeps the pane as it was, and the
// next change tries again.
void Form1Events::UpdatePreview() {
  if (!form_.CheckBoxPreview.Checked || !form_.JG) {
    return;
  }
  try {
    pane_.Update(form_);
    window_.Repaint(ControlId::PaintBoxPreview, pane_.Words());
  } catch (...) {
  }
}

void Form1Events::Paint(ui::ControlId paint_box, HDC dc, SIZE size, int32_t dpi) {
  try {
    if (paint_box == ControlId::PaintBoxPreview) {
      pane_.Paint(dc, size, dpi);
    }
  } catch (...) {  // out of memory: what was painted so far shows
  }
}

int RunForm1Window(const std::u16string& exe_path) {
  DialogWindow window;
  TForm1 form(window, exe_path);
  Form1Events events(form, window);
  if (!window.Create(Form1Design(), events, Form1Models(form))) {
    return 1;
  }
  window.Show();
  window.RunMessageLoop();
  return 0;
}

}  // namespace vesk::app
