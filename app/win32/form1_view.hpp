// The tool's dialog on screen: TForm1 behind a native window built from its design, with
// the preview pane beside the design.
#pragma once

#include <string>
#include <vector>

#include "app/win32/preview_pane.hpp"
#include "tool/form1.hpp"
#include "ui/win32/dialog_window.hpp"

namespace vesk::app {

// Each control model of the form with its control.
std::vector<ui::win32::BoundModel> Form1Models(TForm1& form);

// The form's handlers as the window's events: OK and Cancel, showing, closing; and the
// preview, built anew on every change the user makes while the pane is shown.
class Form1Events final : public ui::win32::FormEvents {
 public:
  Form1Events(TForm1& form, ui::win32::DialogWindow& window);
  void Show() override;
  void Click(ui::ControlId button) override;
  void Closing() override { form_.FormClose(); }
  void Changed(ui::ControlId control) override;
  void Paint(ui::ControlId paint_box, HDC dc, SIZE size, int32_t dpi) override;

  const PreviewPane& pane() const { return pane_; }

 private:
  void ShowOrHidePane();
  void UpdatePreview();

  TForm1& form_;
  ui::win32::DialogWindow& window_;
  PreviewPane pane_;
};

// One run of the tool as Jw_cad starts it: the dialog over the files in exe_path (the
// program's folder, with a trailing separator) until it closes; in chain mode the
// dialog for a chain of heights. Returns the exit status: 0, or 1 when Windows refused
// the window.
int RunForm1Window(const std::u16string& exe_path, bool chain = false);

}  // namespace vesk::app
