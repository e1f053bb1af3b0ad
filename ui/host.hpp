// What the form logic asks of its surroundings. The native window implements it with
// real controls and message boxes; the headless host records the requests.
#pragma once

#include <cstdint>
#include <string>

#include "ui/control_id.hpp"

namespace vesk::ui {

enum class MessageKind {
  kInformation,   // a plain message with an OK button
  kConfirmation,  // the confirmation kind of message box, still with a single OK button
};

struct WindowPos {
  int32_t x = 0;
  int32_t y = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // A modal message box with the application title and an OK button.
  virtual void ShowMessage(const std::u16string& text, MessageKind kind) = 0;
  // Moves the keyboard focus to a control.
  virtual void FocusControl(ControlId id) = 0;
  // Pushes the label's caption to the screen now, while the caller keeps running.
  virtual void RepaintLabel(ControlId id, const std::u16string& caption) = 0;
  virtual WindowPos GetWindowPos() = 0;
  virtual void SetWindowPos(WindowPos pos) = 0;
  // Ends the dialog; the form's close handling follows.
  virtual void Close() = 0;
};

}  // namespace vesk::ui
