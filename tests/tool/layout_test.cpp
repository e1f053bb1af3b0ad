// What must hold of the dialog's design whatever its numbers. The numbers themselves are
// in docs/dialog-design.txt, generated from the design and kept current by the test
// dialog_design_is_current; whether every text fits its control is measured on the
// screen by tests/ui/win32/text_fit_test.cpp.
#include "tool/layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vesk {
namespace {

std::string NameOf(ui::ControlId id) {
  return std::string(ControlName(static_cast<ControlId>(id.value())));
}

const ControlLayout& Row(const ui::DialogDesign& design, ui::ControlId id) {
  const ControlLayout* row = design.Find(id);
  EXPECT_NE(row, nullptr) << id.value();
  static const ControlLayout kNone{};
  return row != nullptr ? *row : kNone;
}

// The controls only chain mode shows.
const std::set<ControlId> kChainOnly = {ControlId::PanelChain, ControlId::CheckBoxOverall,
                                        ControlId::LabelOverall, ControlId::EditOverall,
                                        ControlId::LabelOverallUnit};

// Every property holds of both designs: the plain dialog and the dialog in chain mode.
class DialogLayout : public ::testing::TestWithParam<const ui::DialogDesign*> {
 protected:
  static bool Chain() { return GetParam() == &Form1ChainDesign(); }
  static std::span<const ControlLayout> DialogControls() { return GetParam()->controls; }
  static std::span<const ui::ControlId> DialogTabOrder() { return GetParam()->tab_order; }
  static const FormLayout& DialogForm() { return GetParam()->form; }
};

INSTANTIATE_TEST_SUITE_P(Designs, DialogLayout,
                         ::testing::Values(&Form1Design(), &Form1ChainDesign()),
                         [](const auto& info) { return info.index == 0 ? "plain" : "chain"; });

bool TabStopKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::kButton:
    case ControlKind::kEdit:
    case ControlKind::kComboBox:
    case ControlKind::kCheckBox:
    case ControlKind::kRadioGroup:
      return true;
    case ControlKind::kPanel:
    case ControlKind::kLabel:
    case ControlKind::kMemo:
    case ControlKind::kPaintBox:
      return false;
  }
  return false;
}

struct Box {
  int32_t left, top, right, bottom;
};

Box BoxOf(const ControlLayout& c) { return {c.x, c.y, c.x + c.w, c.y + c.h}; }

// How far two boxes cover each other across and down; both above 0 when they overlap.
std::pair<int32_t, int32_t> Overlap(const Box& a, const Box& b) {
  return {std::min(a.right, b.right) - std::max(a.left, b.left),
          std::min(a.bottom, b.bottom) - std::max(a.top, b.top)};
}

TEST_P(DialogLayout, EveryNamedControlHasExactlyOneRow) {
  std::multiset<int32_t> rows;
  for (const ControlLayout& c : DialogControls()) {
    rows.insert(c.id.value());
  }
  std::multiset<int32_t> named;
  for (const ControlId id : kEveryControlId) {
    if (!Chain() && kChainOnly.contains(id)) {
      continue;
    }
    named.insert(static_cast<int32_t>(id));
    EXPECT_FALSE(ControlName(id).empty()) << static_cast<int32_t>(id);
  }
  EXPECT_EQ(rows, named);
  EXPECT_EQ(FindControl(ControlId::kNone), nullptr);
  EXPECT_EQ(ControlName(ControlId::kNone), "");
  EXPECT_EQ(ControlName(ControlId::Edit7), "Edit7");
  EXPECT_EQ(ControlName(static_cast<ControlId>(299)), "");
}

// Each panel comes before its children, so the view creates a parent before its child.
TEST_P(DialogLayout, EveryParentIsAPanelRowAboveItsChildren) {
  std::set<int32_t> panels_so_far;
  for (const ControlLayout& c : DialogControls()) {
    SCOPED_TRACE(NameOf(c.id));
    if (!c.parent.none()) {
      EXPECT_TRUE(panels_so_far.contains(c.parent.value()));
    }
    if (c.kind == ControlKind::kPanel) {
      panels_so_far.insert(c.id.value());
    }
  }
}

TEST_P(DialogLayout, ControlsStayInsideTheirPanel) {
  for (const ControlLayout& c : DialogControls()) {
    if (c.parent.none()) {
      continue;
    }
    SCOPED_TRACE(NameOf(c.id));
    const ControlLayout& panel = Row(*GetParam(), c.parent);
    EXPECT_GE(c.x, 0);
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.x + c.w, panel.w);
    EXPECT_LE(c.y + c.h, panel.h);
  }
}

// The panels inside the design's client area cover it without a gap or an overlap; a
// side panel (the preview) stands against its right edge, no higher than the form, and
// widens the window when it is shown.
TEST_P(DialogLayout, PanelsOfTheFormTileTheClientAreaOrStandBesideIt) {
  const FormLayout& form = DialogForm();
  int64_t covered = 0;
  for (const ControlLayout& c : DialogControls()) {
    if (!c.parent.none()) {
      continue;
    }
    SCOPED_TRACE(NameOf(c.id));
    EXPECT_EQ(c.kind, ControlKind::kPanel);
    EXPECT_GE(c.x, 0);
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.y + c.h, form.client_h);
    if (c.x >= form.client_w) {
      EXPECT_EQ(c.x, form.client_w);
      EXPECT_GT(c.w, 0);
    } else {
      EXPECT_LE(c.x + c.w, form.client_w);
      covered += int64_t{c.w} * c.h;
    }
  }
  EXPECT_EQ(covered, int64_t{form.client_w} * form.client_h);
}

// What a user sees: no two controls of one panel, nor two panels of the form, cover
// each other. The design lets the check boxes' boxes share one pixel column with the
// next one's left edge (its widths run 1 px past the next x); those three pairs are the
// only overlaps allowed, and only by that pixel. Labels sized to their caption (w, h 0)
// are checked on the screen by the Windows text-fit test instead.
TEST_P(DialogLayout, NoTwoControlsOfAPanelOverlap) {
  const std::set<std::pair<ui::ControlId, ui::ControlId>> kOnePixelShared = {
      {ControlId::CheckBox1, ControlId::CheckBox2},
      {ControlId::CheckBox2, ControlId::CheckBox3},
      {ControlId::CheckBox3, ControlId::CheckBox4},
  };
  const auto controls = DialogControls();
  for (size_t i = 0; i < controls.size(); ++i) {
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const ControlLayout& a = controls[i];
      const ControlLayout& b = controls[j];
      if (a.parent != b.parent || a.w == 0 || b.w == 0) {
        continue;
      }
      const auto [across, down] = Overlap(BoxOf(a), BoxOf(b));
      if (across <= 0 || down <= 0) {
        continue;
      }
      SCOPED_TRACE(NameOf(a.id) + " and " + NameOf(b.id));
      EXPECT_TRUE(kOnePixelShared.contains({a.id, b.id}));
      EXPECT_EQ(across, 1);
    }
  }
}

// Tab visits every control a user can work, each once, and nothing else.
TEST_P(DialogLayout, TabOrderHoldsEveryControlAUserWorksOnce) {
  std::multiset<int32_t> in_order;
  for (const ui::ControlId id : DialogTabOrder()) {
    in_order.insert(id.value());
  }
  std::multiset<int32_t> workable;
  for (const ControlLayout& c : DialogControls()) {
    if (TabStopKind(c.kind)) {
      workable.insert(c.id.value());
    }
  }
  EXPECT_EQ(in_order, workable);
  ASSERT_FALSE(DialogTabOrder().empty());
  EXPECT_EQ(DialogTabOrder().front(), ui::ControlId(ControlId::ComboBox1));  // the focus at start
}

TEST_P(DialogLayout, EnterIsOkAndEscapeIsCancel) {
  for (const ControlLayout& c : DialogControls()) {
    SCOPED_TRACE(NameOf(c.id));
    EXPECT_EQ(c.default_button, c.id == ControlId::Button1);
    EXPECT_EQ(c.cancel_button, c.id == ControlId::Button2);
  }
}

// The form reads a radio group's choice from the buttons with these IDs, and a fixed
// list takes no typed text, so its input method stays off.
TEST_P(DialogLayout, RadioButtonIdsAndListsWithoutInputMethod) {
  for (const ControlLayout& c : DialogControls()) {
    SCOPED_TRACE(NameOf(c.id));
    if (c.kind == ControlKind::kRadioGroup) {
      EXPECT_EQ(c.first_item_id, RadioButtonId(static_cast<ControlId>(c.id.value()), 0));
      EXPECT_GE(c.item_index, 0);
      EXPECT_LT(c.item_index, static_cast<int32_t>(c.items.size()));
    }
    if (c.kind == ControlKind::kComboBox) {
      EXPECT_TRUE(c.ime_off);
      EXPECT_LT(c.item_index, static_cast<int32_t>(c.items.size()));
    }
  }
}

}  // namespace
}  // namespace vesk
