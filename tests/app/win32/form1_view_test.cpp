#include "app/win32/form1_view.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/shown_dialog.hpp"

namespace vesk::app {
namespace {

using testing::ShownDialog;
using ui::win32::BoundModel;
using ui::win32::WindowText;

// The model kind a control of the table needs; -1 for controls without a model.
int ModelKind(ControlKind kind, ui::ControlId id) {
  switch (kind) {
    case ControlKind::kComboBox:
      return 0;
    case ControlKind::kEdit:
      return 1;
    case ControlKind::kCheckBox:
      return 2;
    case ControlKind::kRadioGroup:
      return 3;
    case ControlKind::kLabel:
      return id == ControlId::LabelM ? 4 : -1;  // the other labels never change
    case ControlKind::kMemo:
      return 5;
    default:
      return -1;
  }
}

TEST(Form1View, EveryControlWithAStateIsBoundToItsModelOnce) {
  ShownDialog dialog;
  std::set<ui::ControlId> bound;
  for (const BoundModel& b : Form1Models(dialog.form)) {
    SCOPED_TRACE(b.id.value());
    const ControlLayout* row = FindControl(b.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(static_cast<int>(b.model.index()), ModelKind(row->kind, row->id));
    EXPECT_TRUE(bound.insert(b.id).second);
  }
  for (const ControlLayout& row : DialogControls()) {
    SCOPED_TRACE(row.id.value());
    EXPECT_EQ(bound.contains(row.id), ModelKind(row.kind, row.id) >= 0);
  }
}

// After FormShow the controls show what the form restored and built.
TEST(Form1View, ShowingPushesTheModels) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  const HWND types = dialog.Control(ControlId::ComboBox3);
  EXPECT_EQ(SendMessageW(types, CB_GETCOUNT, 0, 0), 11);
  EXPECT_EQ(SendMessageW(types, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageW(dialog.Control(ControlId::ComboBox4), CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(WindowText(dialog.Control(ControlId::Edit7)), u"3");
  EXPECT_EQ(SendMessageW(dialog.Control(ControlId::Edit1), EM_GETLIMITTEXT, 0, 0), 16);
  EXPECT_EQ(WindowText(dialog.Control(ControlId::LabelM)), u"");
  EXPECT_EQ(WindowText(dialog.Control(ControlId::Memo1)).substr(0, 12), u"◇垂直寸法線の設定は\r\n");
  EXPECT_GE(SendMessageW(dialog.Control(ControlId::Memo1), EM_GETLINECOUNT, 0, 0), 23);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), static_cast<int>(ControlId::ComboBox1));
}

// What an automation program or a user does reaches the form's models at once.
TEST(Form1View, ChangeNotificationsCopyInputIntoTheForm) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  const HWND types = dialog.Control(ControlId::ComboBox3);
  SendMessageW(types, CB_SETCURSEL, 4, 0);
  SendMessageW(GetParent(types), WM_COMMAND, MAKEWPARAM(103, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(types));
  EXPECT_EQ(dialog.form.ComboBox3.ItemIndex(), 4);

  SetWindowTextW(dialog.Control(ControlId::Edit8), L"179.9");  // sends EN_CHANGE
  EXPECT_EQ(dialog.form.Edit8.Text, u"179.9");

  const HWND with_zeros = GetDlgItem(GetParent(dialog.Control(ControlId::RadioGroup1)), 412);
  SendMessageW(with_zeros, BM_CLICK, 0, 0);
  EXPECT_EQ(dialog.form.RadioGroup1.ItemIndex(), 1);

  SendMessageW(dialog.Control(ControlId::CheckBox4), BM_CLICK, 0, 0);
  EXPECT_TRUE(dialog.form.CheckBox4.Checked);
}

// Escape and Alt+N through the dialog manager are Cancel; the close box cancels too.
// Every way the form closes without the OK mark and frees its exchange object.
TEST(Form1View, EscapeAltNAndTheCloseBoxCancel) {
  enum class Way { kEscape, kAltN, kCloseBox };
  for (const Way way : {Way::kEscape, Way::kAltN, Way::kCloseBox}) {
    SCOPED_TRACE(static_cast<int>(way));
    ShownDialog dialog;
    VESK_ASSERT_SHOWN(dialog);
    const HWND form = dialog.window.window();
    ASSERT_NE(dialog.form.JG, nullptr);
    constexpr LPARAM kAltDown = LPARAM{1} << 29;
    switch (way) {
      case Way::kEscape:
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        break;
      case Way::kAltN:  // «キャンセル (&N)»
        PostMessageW(GetFocus(), WM_SYSCHAR, L'n', kAltDown);
        break;
      case Way::kCloseBox:
        PostMessageW(form, WM_CLOSE, 0, 0);
        break;
    }
    dialog.window.RunMessageLoop();
    EXPECT_FALSE(IsWindow(form));
    EXPECT_FALSE(dialog.form.OKflag);
    EXPECT_EQ(dialog.form.JG, nullptr);
  }
}

}  // namespace
}  // namespace vesk::app
