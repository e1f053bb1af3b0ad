// The tool's dialog as a user sees it, over a folder with an empty exchange file (the
// design defaults), for tests that look at the real windows. Needs a screen: under Wine, run
// the tests through scripts/with-wine.sh.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/win32/form1_view.hpp"
#include "tool/form1.hpp"
#include "tool/layout.hpp"
#include "ui/dpi_scale.hpp"

namespace vesk::testing {

// 100 %, 125 %, 150 % and 200 %.
inline constexpr int32_t kCommonDpis[] = {96, 120, 144, 192};

// A folder of its own holding an empty JWC_TEMP.TXT, as Jw_cad leaves it: the dialog
// opens with the design defaults, and without OK the form writes nothing there.
class ExchangeFolder {
 public:
  ExchangeFolder() {
    static int count = 0;
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    folder_ = std::wstring(temp) + L"vesk-shown-dialog-" + std::to_wstring(GetCurrentProcessId()) +
              L"-" + std::to_wstring(++count) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    const HANDLE file = CreateFileW((folder_ + L"JWC_TEMP.TXT").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(file);
  }
  ~ExchangeFolder() {
    DeleteFileW((folder_ + L"JWC_TEMP.TXT").c_str());
    DeleteFileW((folder_ + L"dorn.dat").c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  // Replaces JWC_TEMP.TXT or writes dorn.dat with these bytes.
  void Write(const std::u16string& name, const std::string& bytes) const {
    const std::wstring path = folder_ + std::wstring(name.begin(), name.end());
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  ExchangeFolder(const ExchangeFolder&) = delete;
  ExchangeFolder& operator=(const ExchangeFolder&) = delete;

  std::u16string path() const { return std::u16string(folder_.begin(), folder_.end()); }

 private:
  std::wstring folder_;
};

struct ShownDialog {
  ExchangeFolder folder;
  ui::win32::DialogWindow window;
  TForm1 form{window, folder.path()};
  app::Form1Events events{form, window};
  const ui::DialogDesign* design;

  // The plain dialog, or with `chain` the dialog in chain mode.
  explicit ShownDialog(bool chain = false) : design(chain ? &Form1ChainDesign() : &Form1Design()) {
    form.ChainMode = chain;
    created = window.Create(*design, events, app::Form1Models(form));
    if (created) {
      window.Show();
    }
  }

  // The client area's width at 96 DPI: the design's, or up to the right edge of the
  // side panels that are shown (the preview pane, in chain mode the overall dimension's
  // panel below it).
  int32_t ClientW96() const {
    int32_t w = DialogForm().client_w;
    for (const ControlLayout& row : design->controls) {
      if (row.parent.none() && window.IsShown(row.id)) {
        w = std::max(w, row.x + row.w);
      }
    }
    return w;
  }

  // Shows or hides the preview pane as a click on its check box does.
  void SetPreview(bool shown) {
    const HWND box = Control(ControlId::CheckBoxPreview);
    if ((SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED) != shown) {
      SendMessageW(box, BM_CLICK, 0, 0);
    }
  }

  // Lays the dialog out at `dpi` as when Windows moves it to a monitor of that DPI:
  // WM_DPICHANGED with a rectangle around the client area at that DPI, in the frame this
  // screen draws. Returns that rectangle.
  RECT MoveToDpi(int32_t dpi) {
    const HWND form = window.window();
    RECT outer{};
    RECT client{};
    GetWindowRect(form, &outer);
    GetClientRect(form, &client);
    const LONG frame_w = outer.right - outer.left - client.right;
    const LONG frame_h = outer.bottom - outer.top - client.bottom;
    const RECT suggested{outer.left, outer.top,
                         outer.left + frame_w + ui::ScaleLength(ClientW96(), dpi),
                         outer.top + frame_h + ui::ScaleLength(DialogForm().client_h, dpi)};
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
  }

  // The control's window; a radio group's frame.
  HWND Control(ui::ControlId id) const {
    const ui::win32::NativeControl* control = window.Find(id);
    return control != nullptr ? control->window : nullptr;
  }

  bool created = false;
};

// Fails the test when Windows gave no window, which under Wine means no screen.
#define VESK_ASSERT_SHOWN(dialog) \
  ASSERT_TRUE((dialog).created) << "no window: run under scripts/with-wine.sh (needs DISPLAY)"

}  // namespace vesk::testing
