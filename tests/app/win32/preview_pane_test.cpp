// The preview pane in the real dialog: what the user changes reaches the pane at once,
// a bad entry shows its message there, and a thousand updates leave no GDI object.
#include "app/win32/preview_pane.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/shown_dialog.hpp"
#include "tool/messages.hpp"
#include "ui/win32/gdi.hpp"

namespace vesk::app {
namespace {

using ui::win32::LiveGdiObjects;
using ui::win32::WindowText;

// θ = 0, scale 1/20: start (0, 0), end (0, 2000), the dimension line at x = -500 and the
// value between the ends, or beyond the end.
std::string Drawing(const char* value_level) {
  return std::string(
             "hs 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20\r\n"
             "hp1 0 0\r\nhp2 0 2000\r\nhp3 -500 1000\r\nhp4 -500 ") +
         value_level + "\r\n";
}
const std::string kSettings =  // text type 3, otherwise the dialog's defaults
    "\xEF\xBB\xBF"
    "50\r\n50\r\n0\r\n0\r\n3\r\n3\r\n2\r\n1\r\n\r\n\r\n0.5\r\n2\r\n2\r\n3\r\n15\r\n2\r\n0\r\n0\r\n"
    "0\r\n0\r\n0\r\n0\r\n";

// The dialog over a folder holding a drawing and settings.
struct Dialog {
  testing::ExchangeFolder folder;
  ui::win32::DialogWindow window;
  TForm1 form{window, folder.path()};
  Form1Events events{form, window};
  bool created = false;

  // The plain dialog, or with `chain` the dialog in chain mode.
  explicit Dialog(const std::string& drawing, bool chain = false) {
    folder.Write(u"JWC_TEMP.TXT", drawing);
    folder.Write(u"dorn.dat", kSettings);
    form.ChainMode = chain;
    created = window.Create(chain ? Form1ChainDesign() : Form1Design(), events, Form1Models(form));
    if (created) {
      window.Show();
    }
  }
  HWND Control(ui::ControlId id) const { return window.Find(id)->window; }
  HWND Pane() const { return Control(ControlId::PaintBoxPreview); }

  // The pane's pixels, as it paints itself for PrintWindow.
  std::vector<uint32_t> Pixels() const {
    RECT area{};
    GetClientRect(Pane(), &area);
    const HDC screen = GetDC(nullptr);
    const auto dc = ui::win32::MakeMemoryDc(screen);
    const auto bitmap = ui::win32::MakeBitmap(screen, area.right, area.bottom);
    ReleaseDC(nullptr, screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = area.right;
    info.bmiHeader.biHeight = -area.bottom;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(area.right) * area.bottom);
    {
      const ui::win32::Selected on(dc.get(), bitmap.get());
      SendMessageW(Pane(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    }
    GetDIBits(dc.get(), bitmap.get(), 0, static_cast<UINT>(area.bottom), pixels.data(), &info,
              DIB_RGB_COLORS);
    return pixels;
  }

  void Select(ui::ControlId combo, int index) {
    const HWND box = Control(combo);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(combo.value(), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
  }
  void Type(ui::ControlId edit, const wchar_t* text) {
    SetWindowTextW(Control(edit), text);  // EN_CHANGE, as a keystroke
  }
  void ClickRadio(int native_id) {
    SendMessageW(GetDlgItem(GetParent(Control(ControlId::RadioGroup2)), native_id), BM_CLICK, 0, 0);
  }
};

#define VESK_ASSERT_DIALOG(d) \
  ASSERT_TRUE((d).created) << "no window: run under scripts/with-wine.sh (needs DISPLAY)"

size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    n += a[i] != b[i] ? 1 : 0;
  }
  return n;
}

// Every setting that changes the figure changes the pane, and the same values paint the
// same pixels again.
TEST(PreviewPane, PixelsFollowTheEndMarkTheUnitAndTheValuesPlace) {
  Dialog d(Drawing("1000"));
  VESK_ASSERT_DIALOG(d);
  EXPECT_EQ(WindowText(d.Pane()), u"");
  const std::vector<uint32_t> shown = d.Pixels();

  d.Select(ControlId::ComboBox1, 7);  // filled circles at the start
  const std::vector<uint32_t> circle = d.Pixels();
  EXPECT_GT(Differing(shown, circle), 20u);

  d.ClickRadio(422);  // metres
  EXPECT_GT(Differing(circle, d.Pixels()), 20u);

  d.ClickRadio(421);
  d.Select(ControlId::ComboBox1, 0);
  EXPECT_EQ(Differing(shown, d.Pixels()), 0u);

  Dialog beyond(Drawing("2600"));  // the value above the end: the line runs on to it
  VESK_ASSERT_DIALOG(beyond);
  EXPECT_GT(Differing(shown, beyond.Pixels()), 20u);
}

// A bad entry: OK's message in the pane instead of the figure, no message box, the
// focus where it was; mending it brings the figure back.
TEST(PreviewPane, ABadEntryShowsItsMessageInThePane) {
  Dialog d(Drawing("1000"));
  VESK_ASSERT_DIALOG(d);
  const std::vector<uint32_t> figure = d.Pixels();
  SetFocus(d.Control(ControlId::Edit8));
  struct Case {
    const wchar_t* angle;
    std::u16string words;
  };
  const Case cases[] = {
      {L"180", u"矢印の角度を入力して下さい"},
      {L"abc", u"矢印の角度を入力して下さい"},
      {L"15", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.angle).size());
    d.Type(ControlId::Edit8, c.angle);
    EXPECT_EQ(WindowText(d.Pane()), c.words);
    EXPECT_EQ(Differing(figure, d.Pixels()) == 0, c.words.empty());
    EXPECT_EQ(GetFocus(), d.Control(ControlId::Edit8));
  }
  d.Type(ControlId::Edit5, L"1e300");  // a gap beyond any drawing: a figure, drawn small
  EXPECT_EQ(WindowText(d.Pane()), u"");
  EXPECT_GT(Differing(figure, d.Pixels()), 20u);
}

// Each update builds the preview and paints the pane at once, and gives back every GDI
// object it made. Windows also counts the process's objects; Wine does not (it answers
// GetGuiResources with 0), so there the program's own count stands alone.
TEST(PreviewPane, AThousandUpdatesLeaveNoGdiObjectBehind) {
  Dialog d(Drawing("1000"));
  VESK_ASSERT_DIALOG(d);
  d.Type(ControlId::Edit8, L"16");
  d.Type(ControlId::Edit8, L"15");
  const int64_t own_before = LiveGdiObjects();
  const DWORD system_before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 1000; ++i) {
    d.Type(ControlId::Edit8, i % 3 == 1 ? L"180" : (i % 3 == 0 ? L"16" : L"15"));
  }
  EXPECT_EQ(WindowText(d.Pane()), u"");
  EXPECT_EQ(LiveGdiObjects(), own_before);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), system_before);
}

// Hidden, the pane builds nothing; shown again, it shows the values as they are now.
TEST(PreviewPane, HiddenItIsNotUpdatedShownItCatchesUp) {
  Dialog d(Drawing("1000"));
  VESK_ASSERT_DIALOG(d);
  SendMessageW(d.Control(ControlId::CheckBoxPreview), BM_CLICK, 0, 0);
  EXPECT_FALSE(d.window.IsShown(ControlId::PanelPreview));
  d.Type(ControlId::Edit8, L"180");
  EXPECT_EQ(WindowText(d.Pane()), u"");  // not built while hidden
  SendMessageW(d.Control(ControlId::CheckBoxPreview), BM_CLICK, 0, 0);
  EXPECT_TRUE(d.window.IsShown(ControlId::PanelPreview));
  EXPECT_EQ(WindowText(d.Pane()), u"矢印の角度を入力して下さい");
}

// A chain: the dimension line at x = -500, the heights 0, 1000, 1000 again and 3000.
const std::string kChain =
    "hs 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20\r\n"
    "hp1 -500 0\r\nhp2 0 0\r\nhp3 0 1000\r\nhp4 0 1000\r\nhp5 0 3000\r\n";

bool IsGrey(uint32_t pixel) { return pixel == 0x808080u; }

// The pixel rows of the pane that hold grey: the note's words, drawn in grey.
std::vector<LONG> GreyRows(const Dialog& d) {
  RECT area{};
  GetClientRect(d.Pane(), &area);
  const std::vector<uint32_t> pixels = d.Pixels();
  std::vector<LONG> rows;
  for (LONG y = 0; y < area.bottom; ++y) {
    for (LONG x = 0; x < area.right; ++x) {
      if (IsGrey(pixels[static_cast<size_t>(y * area.right + x)] & 0xFFFFFFu)) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

// In chain mode the pane tells in grey at its bottom edge how many points it left out,
// and the overall dimension's check box and distance change the figure at once, a bad
// distance showing its message in the pane.
TEST(PreviewPane, AChainsNoteAtTheBottomAndTheOverallDimensionAtOnce) {
  Dialog d(kChain, true);
  VESK_ASSERT_DIALOG(d);
  EXPECT_EQ(WindowText(d.Pane()), u"同じ高さの点 1 個は省きます");
  RECT area{};
  GetClientRect(d.Pane(), &area);
  const std::vector<LONG> grey = GreyRows(d);
  ASSERT_FALSE(grey.empty());
  EXPECT_GT(grey.front(), area.bottom * 3 / 4);  // below the figure, not over it
  EXPECT_LT(grey.back(), area.bottom);

  const std::vector<uint32_t> chain = d.Pixels();
  SendMessageW(d.Control(ControlId::CheckBoxOverall), BM_CLICK, 0, 0);
  const std::vector<uint32_t> overall = d.Pixels();
  EXPECT_GT(Differing(chain, overall), 20u);
  d.Type(ControlId::EditOverall, L"20");
  EXPECT_GT(Differing(overall, d.Pixels()), 20u);
  for (const wchar_t* bad : {L"-1", L"abc"}) {
    d.Type(ControlId::EditOverall, bad);
    EXPECT_EQ(WindowText(d.Pane()), kOverallDistanceMessage);
  }
  d.Type(ControlId::EditOverall, L"8");
  EXPECT_EQ(Differing(overall, d.Pixels()), 0u);

  Dialog single(Drawing("1000"));  // a single dimension has no note
  VESK_ASSERT_DIALOG(single);
  EXPECT_TRUE(GreyRows(single).empty());
}

// The overall dimension's controls stand in the pane's column: in chain mode, hiding the
// preview hides the figure only, and the window and those controls stay where they are.
// The plain dialog has none of them and narrows to the design.
TEST(PreviewPane, InChainModeHidingThePreviewKeepsTheOverallDimensionsControls) {
  Dialog d(kChain, true);
  VESK_ASSERT_DIALOG(d);
  RECT before{};
  GetClientRect(d.window.window(), &before);
  RECT check_before{};
  GetWindowRect(d.Control(ControlId::CheckBoxOverall), &check_before);
  SendMessageW(d.Control(ControlId::CheckBoxPreview), BM_CLICK, 0, 0);
  EXPECT_FALSE(d.window.IsShown(ControlId::PaintBoxPreview));
  for (const ui::ControlId id :
       {ControlId::PanelChain, ControlId::CheckBoxOverall, ControlId::EditOverall}) {
    EXPECT_TRUE(IsWindowVisible(d.Control(id))) << id.value();
  }
  RECT after{};
  GetClientRect(d.window.window(), &after);
  EXPECT_EQ(after.right, before.right);
  RECT check_after{};
  GetWindowRect(d.Control(ControlId::CheckBoxOverall), &check_after);
  EXPECT_EQ(check_after.left, check_before.left);
  EXPECT_EQ(check_after.top, check_before.top);
  SendMessageW(d.Control(ControlId::CheckBoxPreview), BM_CLICK, 0, 0);
  EXPECT_TRUE(d.window.IsShown(ControlId::PaintBoxPreview));

  Dialog plain(Drawing("1000"));
  VESK_ASSERT_DIALOG(plain);
  for (const ui::ControlId id :
       {ControlId::PanelChain, ControlId::CheckBoxOverall, ControlId::LabelOverall,
        ControlId::EditOverall, ControlId::LabelOverallUnit}) {
    EXPECT_EQ(plain.window.Find(id), nullptr) << id.value();
  }
}

}  // namespace
}  // namespace vesk::app
