// A dialog as a real window: built from its design, it implements the host the form
// logic talks to, mirrors the control models, and behaves like a Windows dialog
// (Tab, Enter for OK, Escape for Cancel) through IsDialogMessage. The whole dialog is
// laid out at the DPI of the monitor it stands on, and again when it moves to a
// monitor of another DPI (WM_DPICHANGED).
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "ui/host.hpp"
#include "ui/layout.hpp"
#include "ui/win32/gdi.hpp"
#include "ui/win32/model_sync.hpp"
#include "ui/win32/native_control.hpp"
#include "ui/win32/win32.hpp"

namespace vesk::ui::win32 {

// What the window calls on the form behind it.
class FormEvents {
 public:
  virtual ~FormEvents() = default;
  virtual void Show() = 0;                   // before the window appears
  virtual void Click(ControlId button) = 0;  // a button pressed, Enter (OK), Escape (Cancel)
  virtual void Closing() = 0;                // every way of closing, while the window stands
  // A control's model has just taken what the user changed: a keystroke in an edit, a
  // selection in a list, a click on a check box or radio button.
  virtual void Changed(ControlId /*control*/) {}
  // Paints a paint box into dc, an off-screen copy of its area (0, 0, size), at the
  // dialog's DPI, with the box's font (the design's at that DPI) selected; what was
  // there before is undefined.
  virtual void Paint(ControlId /*paint_box*/, HDC /*dc*/, SIZE /*size*/, int32_t /*dpi*/) {}
};

struct BoundModel {
  ControlId id;
  ModelRef model;
};

class DialogWindow final : public Host {
 public:
  DialogWindow() = default;
  ~DialogWindow() override;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // Builds the hidden window with every control of the design at the window's DPI and
  // binds the models. The design must outlive the window. False when Windows refuses
  // a window.
  bool Create(const DialogDesign& design, FormEvents& events, std::vector<BoundModel> models);
  // Runs the form's show handler, pushes every model to its control and shows the
  // window with the focus on the first control Tab visits; shows nothing when the show
  // handler closed the window.
  void Show();
  // Dispatches messages until the window is gone.
  void RunMessageLoop();

  // Host.
  void ShowMessage(const std::u16string& text, MessageKind kind) override;
  void FocusControl(ControlId id) override;
  void RepaintLabel(ControlId id, const std::u16string& caption) override;
  WindowPos GetWindowPos() override;
  void SetWindowPos(WindowPos pos) override;
  void Close() override;

  // Shows or hides a control; the client area covers the design's and every control
  // of the form itself that is shown, so hiding a side panel gives the design's size.
  void SetShown(ControlId id, bool shown);
  bool IsShown(ControlId id) const;
  // Paints a paint box again at once (within the current frame), with `words` as what
  // it shows for automation and screen readers.
  void Repaint(ControlId paint_box, const std::u16string& words);

  HWND window() const { return window_; }
  // The DPI the dialog is laid out at.
  int32_t dpi() const { return dpi_; }
  // The native control of id; nullptr when the dialog has none.
  const NativeControl* Find(ControlId id) const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(HWND window, UINT message, WPARAM w, LPARAM l);
  void CreateControls();
  void FitFrame();
  SIZE ClientAt(int32_t dpi) const;
  void PaintBox(HWND box, HDC target);
  void SetIcons();
  void OnDpiChanged(int32_t dpi, const RECT& suggested);
  SIZE FrameAt(int32_t dpi) const;
  void OrderForTab();
  HFONT FontFor(const FontDesign& design);  // the design's font at the dialog's DPI
  void PaintWith(int32_t native_id, Rgb colour);
  void PushAll();
  void OnCommand(int32_t native_id, UINT code);
  LRESULT OnControlColour(HWND window, UINT message, WPARAM w, LPARAM l);
  bool EraseBackground(HWND window, HDC dc);
  LRESULT DefaultButton() const;
  void OnActivate(WPARAM w);

  HWND window_ = nullptr;
  const DialogDesign* design_ = nullptr;
  int32_t dpi_ = 96;
  FormEvents* events_ = nullptr;
  bool closing_ = false;
  HWND last_focus_ = nullptr;  // given back when the window is activated again
  Brush form_brush_;
  Icon big_icon_;
  Icon small_icon_;
  std::vector<std::pair<FontDesign, Font>> fonts_;  // by their height at dpi_
  std::map<ControlId, NativeControl> controls_;
  std::map<ControlId, ModelRef> models_;
  std::map<int32_t, ControlId> owners_;  // native ID to the control it belongs to
  struct PaintBoxState {
    ControlId id;
    HFONT font = nullptr;  // one of fonts_
  };
  std::map<HWND, PaintBoxState> paint_boxes_;
  std::map<int32_t, COLORREF> colours_;  // native ID to its background
  std::map<COLORREF, Brush> brushes_;
};

}  // namespace vesk::ui::win32
