#include "app/win32/form1_view.hpp"

#include <variant>

#include "tool/control_bindings.hpp"
#include "tool/layout.hpp"

namespace vesk::app {

using ui::win32::BoundModel;
using ui::win32::DialogWindow;

std::vector<BoundModel> Form1Models(TForm1& f) {
  std::vector<BoundModel> models;
  for (const ControlBinding& binding : kForm1Bindings) {
    models.push_back(
        {binding.id,
         std::visit([&f](auto Form1Controls::*model) -> ui::win32::ModelRef { return &(f.*model); },
                    binding.model)});
  }
  return models;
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

// In chain mode the overall dimension's controls stand in the pane's column, below the
// figure: hiding the preview there hides only the figure, so that the column, and with
// it the window's size and the place of those controls, stays as it was.
void Form1Events::ShowOrHidePane() {
  const ui::ControlId hidden =
      form_.ChainMode ? ControlId::PaintBoxPreview : ControlId::PanelPreview;
  window_.SetShown(hidden, form_.CheckBoxPreview.Checked);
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

int RunForm1Window(const std::u16string& exe_path, bool chain) {
  DialogWindow window;
  TForm1 form(window, exe_path);
  form.ChainMode = chain;
  Form1Events events(form, window);
  if (!window.Create(chain ? Form1ChainDesign() : Form1Design(), events, Form1Models(form))) {
    return 1;
  }
  window.Show();
  window.RunMessageLoop();
  return 0;
}

}  // namespace vesk::app
