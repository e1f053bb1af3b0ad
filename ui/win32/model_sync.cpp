#include "ui/win32/model_sync.hpp"

#include <imm.h>

#include <string>

#include "common/overloaded.hpp"

namespace vesk::ui::win32 {
namespace {

LRESULT Send(HWND window, UINT message, WPARAM w = 0, LPARAM l = 0) {
  return SendMessageW(window, message, w, l);
}

bool IsChecked(HWND button) { return Send(button, BM_GETCHECK) == BST_CHECKED; }

void SetChecked(HWND button, bool checked) {
  Send(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

void SetTabStop(HWND window, bool tab_stop) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE,
                    tab_stop ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
}

// Tab enters a radio group at its checked button, as in any Windows dialog.
void MoveGroupTabStop(const NativeControl& group) {
  // Reads the check marks from the windows, so call it after they are set. With none checked the
  // first button becomes the tab stop.
  const HWND focus = FocusWindow(group);
  for (HWND button : group.buttons) {
    SetTabStop(button, button == focus);
  }
}

std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Breaks go between lines only: "a" and "b" give "a\r\nb", and no lines give empty text. An
    // edit control needs the CR LF pair.
    text += i == 0 ? u"" : u"\r\n";
    text += lines[i];
  }
  return text;
}

void Push(const TComboBox& box, const NativeControl& control) {
  // Without the reset, a second push would append the items again.
  Send(control.window, CB_RESETCONTENT);
  for (const std::u16string& item : box.Items) {
    Send(control.window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
  }
  // An index of -1 converts to the all-ones value that clears the selection.
  Send(control.window, CB_SETCURSEL, static_cast<WPARAM>(box.ItemIndex()));
}

void Push(const TEdit& edit, const NativeControl& control) {
  SetWindowTextW(control.window, Wide(edit.Text));
  // The limit restrains typing, not text set by the program; 0 selects the control's own maximum.
  Send(control.window, EM_SETLIMITTEXT, static_cast<WPARAM>(edit.MaxLength));
  // A null context with flag 0 detaches the input method; IACE_DEFAULT brings the default context
  // back.
  ImmAssociateContextEx(control.window, nullptr, edit.ImeOff ? 0 : IACE_DEFAULT);
}

void Push(const TCheckBox& box, const NativeControl& control) {
  SetWindowTextW(control.window, Wide(box.Caption));
  SetChecked(control.window, box.Checked);
}

void Push(const TRadioGroup& group, const NativeControl& control) {
  SetWindowTextW(control.window, Wide(group.Caption));
  for (size_t i = 0; i < control.buttons.size(); ++i) {
    // BM_SETCHECK does not clear the other buttons, so each one is set explicitly; an index of -1
    // leaves all unchecked.
    SetChecked(control.buttons[i], static_cast<int32_t>(i) == group.ItemIndex());
  }
  MoveGroupTabStop(control);
}

void Push(const TLabel& label, const NativeControl& control) {
  SetWindowTextW(control.window, Wide(label.Caption));
}

void Push(const TMemo& memo, const NativeControl& control) {
  SetWindowTextW(control.window, Wide(JoinLines(memo.Lines)));
}

}  // namespace

void PushModel(const ModelRef& model, const NativeControl& control) {
  std::visit([&control](const auto* m) { Push(*m, control); }, model);
}

void PullModel(const ModelRef& model, const NativeControl& control) {
  std::visit(Overloaded{
                 [&control](TComboBox* box) {
                   // With nothing selected CB_GETCURSEL returns CB_ERR, which is -1.
                   box->SetItemIndex(static_cast<int32_t>(Send(control.window, CB_GETCURSEL)));
                 },
                 [&control](TEdit* edit) { edit->Text = WindowText(control.window); },
                 [&control](TCheckBox* box) { box->Checked = IsChecked(control.window); },
                 [&control](TRadioGroup* group) {
                   int32_t index = -1;
                   for (size_t i = 0; i < control.buttons.size(); ++i) {
                     // With the second of three buttons checked, index runs -1, 1, 1; with none
                     // checked it stays -1.
                     index = IsChecked(control.buttons[i]) ? static_cast<int32_t>(i) : index;
                   }
                   group->SetItemIndex(index);
                   // The click moved the check mark, so the tab stop has to follow it.
                   MoveGroupTabStop(control);
                 },
                 [](TLabel*) {},
                 [](TMemo*) {},
             },
             model);
}

}  // namespace vesk::ui::win32
