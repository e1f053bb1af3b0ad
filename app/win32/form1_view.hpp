// The tool's dialog on screen: TForm1 behind a native window built from its design.
#pragma once

#include <string>
#include <vector>

#include "tool/form1.hpp"
#include "ui/win32/dialog_window.hpp"

namespace vesk::app {

// Each control model of the form with its control.
std::vector<ui::win32::BoundModel> Form1Models(TForm1& form);

// The form's handlers as the window's events: OK and Cancel, showing, closing.
class Form1Events final : public ui::win32::FormEvents {
 public:
  explicit Form1Events(TForm1& form) : form_(form) {}
  void Show() override { form_.FormShow(); }
  void Click(ui::ControlId button) override;
  void Closing() override { form_.FormClose(); }

 private:
  TForm1& form_;
};

// One run of the tool as Jw_cad starts it: the dialog over the files in exe_path (the
// program's folder, with a trailing separator) until it closes. Returns the exit
// status: 0, or 1 when Windows refused the window.
int RunForm1Window(const std::u16string& exe_path);

}  // namespace vesk::app
