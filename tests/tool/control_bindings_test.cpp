// The table that pairs each model of the form with its control and its dorn.dat line.
#include "tool/control_bindings.hpp"
#include "tool/form1.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/overloaded.hpp"
#include "tool/layout.hpp"
#include "ui/headless/headless_host.hpp"

namespace vesk {
namespace {

// Copies the views of a design row into owned strings, because the models hold std::u16string and
// two vectors can only be compared when their element types match.
std::vector<std::u16string> Texts(std::span<const std::u16string_view> items) {
  return {items.begin(), items.end()};
}

// Only the type of the member pointer held by the variant decides, so no form object is needed and
// the parameters stay unnamed. There is no catch-all lambda: a new alternative in FormModel stops
// the build here until it is given its own kind.
ControlKind KindOf(const FormModel& model) {
  return std::visit(Overloaded{
                        [](ui::TComboBox Form1Controls::*) { return ControlKind::kComboBox; },
                        [](ui::TEdit Form1Controls::*) { return ControlKind::kEdit; },
                        [](ui::TCheckBox Form1Controls::*) { return ControlKind::kCheckBox; },
                        [](ui::TRadioGroup Form1Controls::*) { return ControlKind::kRadioGroup; },
                        [](ui::TLabel Form1Controls::*) { return ControlKind::kLabel; },
                        [](ui::TMemo Form1Controls::*) { return ControlKind::kMemo; },
                    },
                    model);
}

TEST(ControlBindings, EachModelIsAControlOfItsKind) {
  for (const ControlBinding& binding : kForm1Bindings) {
    SCOPED_TRACE(std::string(ControlName(binding.id)));
    const ControlLayout* row = FindControl(binding.id);
    // A fatal check, since the next line reads through row.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, KindOf(binding.model));
  }
}

// A control added to the design without its row here would show on screen, keep
// nothing and be read by nobody.
TEST(ControlBindings, EveryControlTheUserSetsHasAModelAndALine) {
  // Both sides become sets of id numbers, so the order of the two tables does not matter and the
  // final comparison catches a miss either way: a settable control without a line, or a line for a
  // control the user cannot set.
  std::set<int32_t> kept;
  for (const ControlBinding& binding : kForm1Bindings) {
    if (binding.dat_line != 0) {
      kept.insert(static_cast<int32_t>(binding.id));
    }
  }
  std::set<int32_t> set_by_user;
  for (const ControlLayout& c : Form1ChainDesign().controls) {  // chain mode has them all
    const ControlKind kind = c.kind;
    // Labels and memos fall outside this list, so a binding for one has to carry dat_line 0 or the
    // two sets differ.
    if (kind == ControlKind::kEdit || kind == ControlKind::kComboBox ||
        kind == ControlKind::kCheckBox || kind == ControlKind::kRadioGroup) {
      set_by_user.insert(c.id.value());
    }
  }
  EXPECT_EQ(kept, set_by_user);
}

// The form starts with every model at its control's row of the design.
TEST(ControlBindings, EveryModelStartsAtItsDesignRow) {
  ui::HeadlessHost host;
  // Constructed but not shown, so the comparison sees what the constructor alone puts into the
  // models.
  const TForm1 form(host, u"/nowhere/");
  for (const ControlBinding& binding : kForm1Bindings) {
    SCOPED_TRACE(std::string(ControlName(binding.id)));
    const ControlLayout& d = *FindControl(binding.id);
    // The same column of a row is used differently by kind: caption is the starting Text of an
    // edit but the Caption of a check box, and items fills a combo box's Items or a memo's Lines.
    std::visit(Overloaded{
                   [&](ui::TComboBox Form1Controls::*m) {
                     EXPECT_EQ((form.*m).Items, Texts(d.items));
                     EXPECT_EQ((form.*m).ItemIndex(), d.item_index);
                   },
                   [&](ui::TEdit Form1Controls::*m) {
                     EXPECT_EQ((form.*m).Text, d.caption);
                     EXPECT_EQ((form.*m).MaxLength, d.max_length);
                     EXPECT_EQ((form.*m).ImeOff, d.ime_off);
                   },
                   [&](ui::TCheckBox Form1Controls::*m) {
                     EXPECT_EQ((form.*m).Caption, d.caption);
                     EXPECT_EQ((form.*m).Checked, d.checked);
                   },
                   [&](ui::TRadioGroup Form1Controls::*m) {
                     EXPECT_EQ((form.*m).Caption, d.caption);
                     EXPECT_EQ((form.*m).Items, Texts(d.items));
                     EXPECT_EQ((form.*m).Columns, d.columns);
                     EXPECT_EQ((form.*m).ItemIndex(), d.item_index);
                   },
                   [&](ui::TLabel Form1Controls::*m) { EXPECT_EQ((form.*m).Caption, d.caption); },
                   [&](ui::TMemo Form1Controls::*m) { EXPECT_EQ((form.*m).Lines, Texts(d.items)); },
               },
               binding.model);
  }
  // The one check box ticked by design.
  EXPECT_TRUE(form.CheckBoxPreview.Checked);
  EXPECT_FALSE(form.CheckBox1.Checked);
}

}  // namespace
}  // namespace vesk
