// A host without a window: it records what the form asked for. Batch mode prints
// the messages; tests inspect everything.
#pragma once

#include <string>
#include <vector>

#include "ui/host.hpp"

namespace vesk::ui {

class HeadlessHost : public Host {
 public:
  struct Message {
    std::u16string text;
    MessageKind kind;
  };

  std::vector<Message> messages;
  ControlId focused{};                   // none until the form moves the focus
  std::vector<std::u16string> repaints;  // label captions in the order pushed
  WindowPos pos{0, 0};
  bool closed = false;

  void ShowMessage(const std::u16string& text, MessageKind kind) override {
    messages.push_back({text, kind});
  }
  void FocusControl(ControlId id) override { focused = id; }
  void RepaintLabel(ControlId /*id*/, const std::u16string& caption) override {
    repaints.push_back(caption);
  }
  WindowPos GetWindowPos() override { return pos; }
  void SetWindowPos(WindowPos p) override { pos = p; }
  void Close() override { closed = true; }
};

}  // namespace vesk::ui
