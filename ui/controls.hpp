// Plain models of the dialog's controls. The form logic reads and writes these; a
// view (the native window, or nothing in batch mode) mirrors them on screen.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vesk::ui {

// A drop-down list: -1 means no selection. Setting an index outside the items
// leaves no selection, as a native list box does.
class TComboBox {
 public:
  std::vector<std::u16string> Items;

  int32_t ItemIndex() const { return item_index_; }
  void SetItemIndex(int32_t index) {
    item_index_ = (index >= 0 && index < static_cast<int32_t>(Items.size())) ? index : -1;
  }
  // Replacing the items drops the selection.
  void SetItems(std::vector<std::u16string> items) {
    Items = std::move(items);
    item_index_ = -1;
  }

 private:
  int32_t item_index_ = -1;
};

// An edit field. MaxLength limits what the user can type, not what the program sets.
struct TEdit {
  std::u16string Text;
  int32_t MaxLength = 0;  // 0: no limit
  bool ImeOff = false;    // input-method composition switched off
};

struct TCheckBox {
  std::u16string Caption;
  bool Checked = false;
};

// A group of radio buttons: an index past the last button selects the last one.
class TRadioGroup {
 public:
  std::u16string Caption;
  std::vector<std::u16string> Items;
  int32_t Columns = 1;

  int32_t ItemIndex() const { return item_index_; }
  void SetItemIndex(int32_t index) {
    const auto n = static_cast<int32_t>(Items.size());
    if (index < 0 || n == 0) {
      item_index_ = -1;
    } else {
      item_index_ = index < n ? index : n - 1;
    }
  }

 private:
  int32_t item_index_ = -1;
};

struct TLabel {
  std::u16string Caption;
};

struct TMemo {
  std::vector<std::u16string> Lines;
};

}  // namespace vesk::ui
