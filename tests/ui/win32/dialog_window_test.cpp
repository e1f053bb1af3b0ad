#include "ui/win32/dialog_window.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/shown_dialog.hpp"
#include "ui/win32/dpi.hpp"

namespace vesk {
namespace {

using testing::kCommonDpis;
using testing::ShownDialog;
using ui::MessageKind;
using ui::ScaleLength;
using ui::WindowPos;
using ui::win32::ControlWindows;
using ui::win32::DialogWindow;
using ui::win32::FormEvents;
using ui::win32::NativeControl;
using ui::win32::PushModel;
using ui::win32::SystemMetric;
using ui::win32::WindowText;

constexpr COLORREF kMoneyGreen = RGB(192, 220, 192);
constexpr COLORREF kMemoBlue = RGB(187, 235, 244);

// The control a window belongs to: a radio button belongs to its group.
ui::ControlId OwnerOf(const ShownDialog& dialog, HWND part) {
  const DialogWindow& window = dialog.window;
  for (const ControlLayout& row : dialog.design->controls) {
    const NativeControl* control = window.Find(row.id);
    for (HWND w : control != nullptr ? ControlWindows(*control) : std::vector<HWND>{}) {
      if (w == part) {
        return row.id;
      }
    }
  }
  return {};
}

// The width of the window's icon of that kind (ICON_SMALL, ICON_BIG) in pixels.
LONG IconWidth(HWND window, WPARAM kind) {
  const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) {
    return 0;
  }
  BITMAP bitmap{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

COLORREF BrushColour(LRESULT brush) {
  LOGBRUSH logical{};
  GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof(logical), &logical);
  return logical.lbColor;
}

// The design's client area, widened by the preview pane while it is shown: hidden, the
// window is exactly the design's size.
TEST(DialogWindow, FixedFrameAroundTheDesignedClientArea) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  const HWND form = dialog.window.window();
  for (const bool preview : {true, false, true}) {
    SCOPED_TRACE(preview);
    dialog.SetPreview(preview);
    EXPECT_EQ(dialog.window.IsShown(ControlId::PanelPreview), preview);
    RECT client{};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, ScaleLength(preview ? 805 : 505, dialog.window.dpi()));
    EXPECT_EQ(client.bottom, ScaleLength(406, dialog.window.dpi()));
  }
  const LONG_PTR style = GetWindowLongPtrW(form, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  EXPECT_EQ(WindowText(form), u"vesk－寸法値が水平な垂直寸法線Ｃ");
}

// Moved to a monitor of another DPI, the window takes the rectangle Windows suggests,
// its client area is the design's at that DPI and its icons are drawn at that DPI's
// sizes (16 and 32 pixels at 96 DPI, 24 and 48 at 144).
TEST(DialogWindow, ADpiChangeTakesTheSuggestedRectangleAndRedrawsTheIcons) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  const HWND form = dialog.window.window();
  for (const int32_t dpi : {144, 120, 192, 96}) {
    SCOPED_TRACE(dpi);
    // 200 % with the preview would be wider than the test screen (1600 pixels), more
    // than Windows lets a window be.
    const bool preview = dpi == 144 || dpi == 96;
    dialog.SetPreview(preview);
    const RECT suggested = dialog.MoveToDpi(dpi);
    EXPECT_EQ(dialog.window.dpi(), dpi);
    RECT outer{};
    RECT client{};
    GetWindowRect(form, &outer);
    GetClientRect(form, &client);
    EXPECT_TRUE(EqualRect(&outer, &suggested));
    EXPECT_EQ(client.right, ScaleLength(preview ? 805 : 505, dpi));
    EXPECT_EQ(client.bottom, ScaleLength(406, dpi));
    EXPECT_EQ(IconWidth(form, ICON_SMALL), SystemMetric(SM_CXSMICON, dpi));
    EXPECT_EQ(IconWidth(form, ICON_BIG), SystemMetric(SM_CXICON, dpi));
  }
}

// A broken setting under Wine can report 0 or a DPI no screen has, with a rectangle to
// match: lay out at 96 and keep the window's own frame.
TEST(DialogWindow, ANonsenseDpiLaysOutAt96) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  for (const int32_t dpi : {0, 47, 5000}) {
    SCOPED_TRACE(dpi);
    dialog.MoveToDpi(144);
    dialog.MoveToDpi(dpi);
    EXPECT_EQ(dialog.window.dpi(), 96);
    RECT client{};
    GetClientRect(dialog.window.window(), &client);
    EXPECT_EQ(client.right, 805);  // with the preview pane
    EXPECT_EQ(client.bottom, 406);
  }
}

// Before a DPI change Windows asks for the new size: the frame around the design's
// client area at the new DPI, so that the suggested rectangle needs no rounding.
TEST(DialogWindow, TheScaledSizeForADpiChangeIsTheFrameAtThatDpi) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  const HWND form = dialog.window.window();
  for (const bool preview : {true, false}) {
    dialog.SetPreview(preview);
    const int32_t width = preview ? 805 : 505;
    for (const int32_t dpi : kCommonDpis) {
      SCOPED_TRACE(::testing::Message() << dpi << (preview ? " with" : " without") << " preview");
      SIZE size{};
      EXPECT_TRUE(SendMessageW(form, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size)));
      const SIZE frame = ui::win32::FrameSize(ScaleLength(width, dpi), ScaleLength(406, dpi),
                                              GetWindowLongW(form, GWL_STYLE),
                                              GetWindowLongW(form, GWL_EXSTYLE), dpi);
      EXPECT_EQ(size.cx, frame.cx);
      EXPECT_EQ(size.cy, frame.cy);
      EXPECT_GT(size.cx, ScaleLength(width, dpi));
    }
  }
}

// The background a control asks its parent for, as WM_CTLCOLOR* answers it.
TEST(DialogWindow, ControlColoursComeFromTheTable) {
  struct Case {
    ControlId id;
    int32_t native_id;
    UINT message;
    COLORREF colour;
  };
  const Case cases[] = {
      {ControlId::LabelM, 601, WM_CTLCOLORSTATIC, kMoneyGreen},
      {ControlId::Label15, 625, WM_CTLCOLORSTATIC, kMoneyGreen},
      {ControlId::CheckBox4, 304, WM_CTLCOLORSTATIC, kMoneyGreen},
      {ControlId::RadioGroup2, 402, WM_CTLCOLORSTATIC, kMoneyGreen},
      {ControlId::RadioGroup2, 422, WM_CTLCOLORSTATIC, kMoneyGreen},
      {ControlId::Memo1, 501, WM_CTLCOLORSTATIC, kMemoBlue},  // read-only edits ask so
  };
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  const HDC dc = GetDC(dialog.window.window());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.native_id);
    const HWND control = GetDlgItem(GetParent(dialog.Control(c.id)), c.native_id);
    ASSERT_NE(control, nullptr);
    const LRESULT brush = SendMessageW(GetParent(control), c.message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(control));
    EXPECT_EQ(BrushColour(brush), c.colour);
    EXPECT_EQ(GetBkColor(dc), c.colour);
  }
  // An edit field keeps the system's window colour.
  const HWND edit = dialog.Control(ControlId::Edit1);
  const LRESULT brush = SendMessageW(GetParent(edit), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(BrushColour(brush), GetSysColor(COLOR_WINDOW));
  ReleaseDC(dialog.window.window(), dc);
}

TEST(DialogWindow, FormAndPanelsPaintMoneyGreen) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  for (HWND window : {dialog.window.window(), dialog.Control(ControlId::PanelClient),
                      dialog.Control(ControlId::PanelBottom)}) {
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    EXPECT_NE(SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 0);
    EXPECT_EQ(GetPixel(memory, 1, 1), kMoneyGreen);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
  }
}

// The plain dialog and the one in chain mode, whose overall dimension comes last.
class TabOrder : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Designs, TabOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "chain" : "plain"; });

TEST_P(TabOrder, TabVisitsTheControlsInTheDesignedOrder) {
  ShownDialog dialog(GetParam());
  VESK_ASSERT_SHOWN(dialog);
  const HWND form = dialog.window.window();
  const std::span<const ui::ControlId> order = dialog.design->tab_order;
  std::vector<ui::ControlId> visited;
  HWND at = GetNextDlgTabItem(form, nullptr, FALSE);
  for (size_t i = 0; i < order.size(); ++i) {
    visited.push_back(OwnerOf(dialog, at));
    at = GetNextDlgTabItem(form, at, FALSE);
  }
  EXPECT_EQ(visited, std::vector<ui::ControlId>(order.begin(), order.end()));
  EXPECT_EQ(OwnerOf(dialog, at), order.front());  // and round again
}

TEST(DialogWindow, ShowingFocusesTheFirstTabStop) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  EXPECT_EQ(GetFocus(), dialog.Control(ControlId::ComboBox1));
}

// Enter presses OK, or the push button that has the focus.
TEST(DialogWindow, DefaultButtonFollowsTheFocus) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  const HWND form = dialog.window.window();
  struct Case {
    ControlId focus;
    WORD button;
  };
  for (const Case& c : {Case{ControlId::Edit1, IDOK}, Case{ControlId::Button2, IDCANCEL},
                        Case{ControlId::Button1, IDOK}}) {
    SCOPED_TRACE(static_cast<int>(c.focus));
    SetFocus(dialog.Control(c.focus));
    const LRESULT id = SendMessageW(form, DM_GETDEFID, 0, 0);
    EXPECT_EQ(HIWORD(id), DC_HASDEFID);
    EXPECT_EQ(LOWORD(id), c.button);
  }
}

TEST(DialogWindow, FocusControlSelectsAnEditsTextOrTheCheckedRadioButton) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  dialog.window.FocusControl(ControlId::Edit8);
  const HWND edit = dialog.Control(ControlId::Edit8);
  EXPECT_EQ(GetFocus(), edit);
  DWORD start = 1;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 2u);  // «15»

  dialog.form.RadioGroup2.SetItemIndex(1);
  PushModel(&dialog.form.RadioGroup2, *dialog.window.Find(ControlId::RadioGroup2));
  dialog.window.FocusControl(ControlId::RadioGroup2);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 422);
}

TEST(DialogWindow, RepaintLabelShowsTheCaptionAtOnce) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  dialog.window.RepaintLabel(ControlId::LabelM, u"寸法線を作図中…");
  EXPECT_EQ(WindowText(dialog.Control(ControlId::LabelM)), u"寸法線を作図中…");
  RECT pending{};
  EXPECT_FALSE(GetUpdateRect(dialog.Control(ControlId::LabelM), &pending, FALSE));
}

// The saved place is the window's outer top-left corner, not its client area's.
TEST(DialogWindow, WindowPositionIsTheOuterTopLeftCorner) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  for (const WindowPos pos : {WindowPos{50, 50}, WindowPos{123, 77}, WindowPos{0, 0}}) {
    dialog.window.SetWindowPos(pos);
    RECT outer{};
    GetWindowRect(dialog.window.window(), &outer);
    EXPECT_EQ(outer.left, pos.x);
    EXPECT_EQ(outer.top, pos.y);
    const WindowPos read = dialog.window.GetWindowPos();
    EXPECT_EQ(read.x, pos.x);
    EXPECT_EQ(read.y, pos.y);
  }
}

// Every way of closing ends in the form's close handling once, while the window stands.
TEST(DialogWindow, ClosingRunsTheCloseHandlingOnceAndEndsTheWindow) {
  struct Counting : FormEvents {
    DialogWindow* window = nullptr;
    int closings = 0;
    bool window_stood = false;
    void Show() override {}
    void Click(ui::ControlId) override {}
    void Closing() override {
      ++closings;
      window_stood = IsWindow(window->window()) != FALSE;
    }
  };
  for (const bool close_box : {false, true}) {
    SCOPED_TRACE(close_box ? "close box" : "Close()");
    DialogWindow window;
    Counting events;
    events.window = &window;
    ASSERT_TRUE(window.Create(Form1Design(), events, {}));
    window.Show();
    const HWND handle = window.window();
    if (close_box) {
      SendMessageW(handle, WM_CLOSE, 0, 0);
    } else {
      window.Close();
    }
    window.Close();
    EXPECT_EQ(events.closings, 1);
    EXPECT_TRUE(events.window_stood);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.window(), nullptr);
  }
}

// A form that closes the dialog while it is being shown (Jw_cad's file is missing)
// leaves no window behind: nothing is shown, and the close handling ran once.
TEST(DialogWindow, ClosedWhileShowingShowsNothing) {
  struct ClosingAtShow : FormEvents {
    DialogWindow* window = nullptr;
    int closings = 0;
    void Show() override { window->Close(); }
    void Click(ui::ControlId) override {}
    void Closing() override { ++closings; }
  };
  DialogWindow window;
  ClosingAtShow events;
  events.window = &window;
  ASSERT_TRUE(window.Create(Form1Design(), events, {}));
  const HWND handle = window.window();
  window.Show();
  EXPECT_EQ(events.closings, 1);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(window.window(), nullptr);
  window.RunMessageLoop();  // returns at once
}

// What a message box of the tool shows: the title, the text, an OK button, and the
// question icon for the confirmation kind only.
TEST(DialogWindow, MessagesAreModalBoxesWithTheApplicationTitle) {
  ShownDialog dialog;
  VESK_ASSERT_SHOWN(dialog);
  for (const MessageKind kind : {MessageKind::kInformation, MessageKind::kConfirmation}) {
    SCOPED_TRACE(static_cast<int>(kind));
    std::atomic<bool> found{false};
    std::u16string text;
    bool icon = false;
    bool owner_disabled = false;
    std::thread user([&] {
      for (int tries = 0; tries < 500 && !found; ++tries) {
        const HWND box = FindWindowW(L"#32770", L"vesk－寸法値が水平な垂直寸法線Ｃ");
        if (box == nullptr || !IsWindowVisible(box)) {  // visible once it is set up
          Sleep(10);
          continue;
        }
        text = WindowText(GetDlgItem(box, 0xFFFF));
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
          const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
          const bool shows_icon =
              (style & SS_TYPEMASK) == SS_ICON && SendMessageW(child, STM_GETICON, 0, 0) != 0;
          icon = icon || shows_icon;
        }
        owner_disabled = !IsWindowEnabled(dialog.window.window());
        found = true;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      }
    });
    dialog.window.ShowMessage(u"矢印の角度を入力して下さい", kind);
    user.join();
    ASSERT_TRUE(found);
    EXPECT_EQ(text, u"矢印の角度を入力して下さい");
    EXPECT_EQ(icon, kind == MessageKind::kConfirmation);
    EXPECT_TRUE(owner_disabled);
  }
}

}  // namespace
}  // namespace vesk
