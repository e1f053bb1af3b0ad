/*
 * Checks that state moves correctly between the form's model objects and real Win32 controls. The
 * fixture opens a plain parent window and a font; a test then makes a control from its design row,
 * pushes a model into it and reads the window back with raw messages. After that it changes the
 * window as a user would and pulls, so the value found in the model can only have come from the
 * control. Labels are the opposite case: a changed window must leave the model alone.
 */
#include "ui/win32/model_sync.hpp"

#include <gtest/gtest.h>
#include <imm.h>

#include <string>
#include <vector>

#include "tool/layout.hpp"
#include "ui/dpi_scale.hpp"
#include "ui/win32/gdi.hpp"

namespace vesk {
namespace {

using ui::TCheckBox;
using ui::TComboBox;
using ui::TEdit;
using ui::TLabel;
using ui::TMemo;
using ui::TRadioGroup;
using ui::win32::CreateNativeControl;
using ui::win32::Font;
using ui::win32::MakeFont;
using ui::win32::NativeControl;
using ui::win32::PullModel;
using ui::win32::PushModel;
using ui::win32::WindowText;

std::u16string ItemText(HWND combo, int index) {
  const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // CB_GETLBTEXT also writes a terminating null, so the buffer is one longer than the text and the
  // resize drops it again: "a" has length 1 and needs 2 units. The index must name an existing
  // item, since CB_ERR (-1) is not a usable length.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool TabStop(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) != 0; }

// Controls of the dialog's kinds on a plain window of their own.
class ModelSync : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no control is created on a
    // null parent.
    ASSERT_NE(parent_, nullptr) << "no window: run under scripts/with-wine.sh (needs DISPLAY)";
    font_ = MakeFont(DialogForm().font);
  }
  // Destroying the parent also destroys its child controls, so tests need no cleanup. The font is
  // a member and outlives them.
  void TearDown() override { DestroyWindow(parent_); }

  // The id must have a row in the layout, because the result is dereferenced directly.
  NativeControl Make(ControlId id) {
    return CreateNativeControl(*FindControl(id), parent_, font_.get(), ui::kDesignDpi, nullptr);
  }

  HWND parent_ = nullptr;
  Font font_;
};

TEST_F(ModelSync, ComboBoxItemsAndSelection) {
  const NativeControl control = Make(ControlId::ComboBox3);
  TComboBox box;
  box.SetItems({u"現在の文字種(No1)", u"No1: W3 H3 D0", u"No2: W3 H3 D0"});
  box.SetItemIndex(2);
  PushModel(&box, control);
  EXPECT_EQ(SendMessageW(control.window, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(ItemText(control.window, 0), u"現在の文字種(No1)");
  EXPECT_EQ(SendMessageW(control.window, CB_GETCURSEL, 0, 0), 2);

  // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the model learns of the new index only
  // through PullModel.
  SendMessageW(control.window, CB_SETCURSEL, 1, 0);  // the user picks an item
  PullModel(&box, control);
  EXPECT_EQ(box.ItemIndex(), 1);

  box.SetItems({u"a", u"b"});  // new items, no selection: the list shows none
  PushModel(&box, control);
  EXPECT_EQ(SendMessageW(control.window, CB_GETCOUNT, 0, 0), 2);
  // CB_ERR is -1, the model's own value for no selection. The earlier index 1 would still be valid
  // in this two-item list, so finding it here would mean that the old selection survived.
  EXPECT_EQ(SendMessageW(control.window, CB_GETCURSEL, 0, 0), CB_ERR);
  PullModel(&box, control);
  EXPECT_EQ(box.ItemIndex(), -1);
}

TEST_F(ModelSync, EditTextLimitAndInputMethod) {
  struct Case {
    ControlId id;
    std::u16string text;
    int32_t max_length;
    bool ime_off;
  };
  const Case cases[] = {
      {ControlId::Edit7, u"1000.1", 8, true},
      {ControlId::Edit2, u"＜寸法＞", 32, false},
      {ControlId::Edit4, u"", 16, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    const NativeControl control = Make(c.id);
    TEdit edit{c.text, c.max_length, c.ime_off};
    PushModel(&edit, control);
    EXPECT_EQ(WindowText(control.window), c.text);
    EXPECT_EQ(SendMessageW(control.window, EM_GETLIMITTEXT, 0, 0), c.max_length);
    // A window with no input context yields null, which is how a switched-off input method shows.
    const HIMC context = ImmGetContext(control.window);
    EXPECT_EQ(context == nullptr, c.ime_off);
    ImmReleaseContext(control.window, context);

    // This differs from every case's pushed text, so a match proves that the pull read the window.
    SetWindowTextW(control.window, L"abc");  // the user types
    PullModel(&edit, control);
    EXPECT_EQ(edit.Text, u"abc");
  }
}

TEST_F(ModelSync, CheckBox) {
  const NativeControl control = Make(ControlId::CheckBox2);
  TCheckBox box{u"単位の付加", true};
  PushModel(&box, control);
  EXPECT_TRUE(Checked(control.window));
  EXPECT_EQ(WindowText(control.window), u"単位の付加");
  // BM_CLICK acts like a mouse click and an automatic check box flips itself, so the pushed true
  // must come back as false.
  SendMessageW(control.window, BM_CLICK, 0, 0);
  PullModel(&box, control);
  EXPECT_FALSE(box.Checked);
}

// Tab enters a radio group at its checked button, so only that one is a tab stop.
TEST_F(ModelSync, RadioGroupCheckAndTabStop) {
  const NativeControl control = Make(ControlId::RadioGroup2);
  // Fatal, because the buttons are indexed below.
  ASSERT_EQ(control.buttons.size(), 2u);
  TRadioGroup group;
  group.Items = {u"mm", u"ｍ"};
  group.Caption = u"寸法値の単位";
  group.SetItemIndex(1);
  PushModel(&group, control);
  EXPECT_FALSE(Checked(control.buttons[0]));
  EXPECT_TRUE(Checked(control.buttons[1]));
  EXPECT_FALSE(TabStop(control.buttons[0]));
  EXPECT_TRUE(TabStop(control.buttons[1]));

  SendMessageW(control.buttons[0], BM_CLICK, 0, 0);  // an automatic radio button
  PullModel(&group, control);
  EXPECT_EQ(group.ItemIndex(), 0);
  EXPECT_FALSE(Checked(control.buttons[1]));
  // The tab stop must have followed the click without another PushModel.
  EXPECT_TRUE(TabStop(control.buttons[0]));
  EXPECT_FALSE(TabStop(control.buttons[1]));

  group.SetItemIndex(-1);  // none checked: Tab still finds the group at its first button
  PushModel(&group, control);
  EXPECT_FALSE(Checked(control.buttons[0]));
  EXPECT_TRUE(TabStop(control.buttons[0]));
  // Button 0 is now a tab stop but unchecked, so the result must follow the check state: -1, not
  // 0.
  PullModel(&group, control);
  EXPECT_EQ(group.ItemIndex(), -1);
}

TEST_F(ModelSync, LabelAndMemoAreShownButNotReadBack) {
  const NativeControl label = Make(ControlId::LabelM);
  TLabel caption{u"作図中"};
  PushModel(&caption, label);
  EXPECT_EQ(WindowText(label.window), u"作図中");
  SetWindowTextW(label.window, L"x");
  PullModel(&caption, label);
  EXPECT_EQ(caption.Caption, u"作図中");

  const NativeControl memo = Make(ControlId::Memo1);
  TMemo lines{{u"◇一行目", u"\u3000", u"三行目"}};
  PushModel(&lines, memo);
  // CR LF stands between lines but not after the last one; a trailing pair would make the line
  // count below 4. The count of 3 also shows that no line wrapped.
  EXPECT_EQ(WindowText(memo.window), u"◇一行目\r\n\u3000\r\n三行目");
  EXPECT_EQ(SendMessageW(memo.window, EM_GETLINECOUNT, 0, 0), 3);
}

}  // namespace
}  // namespace vesk
