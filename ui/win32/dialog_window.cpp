#include "ui/win32/dialog_window.hpp"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "ui/dpi_scale.hpp"
#include "ui/win32/dpi.hpp"
#include "ui/win32/screen_place.hpp"

namespace vesk::ui::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"VeskForm1";
// The program's icon: its first icon resource, the one Explorer shows too.
constexpr int kAppIconId = 1;

DWORD FormStyle(const FormLayout& form) {
  return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN |
         (form.minimize_box ? WS_MINIMIZEBOX : 0) | (form.maximize_box ? WS_MAXIMIZEBOX : 0) |
         (form.resizable ? WS_THICKFRAME : 0);
}
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

// Registering twice fails harmlessly, which a second window in the same process (tests)
// relies on.
void RegisterClasses(WNDPROC procedure) {
  WNDCLASSEXW form{};
  form.cbSize = sizeof(form);
  form.lpfnWndProc = procedure;
  form.hInstance = GetModuleHandleW(nullptr);
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.lpszClassName = kFormClass;  // the icons come per DPI (SetIcons)
  RegisterClassExW(&form);

  WNDCLASSEXW panel = form;
  panel.lpszClassName = kPanelClass;
  RegisterClassExW(&panel);

  WNDCLASSEXW paint_box = form;
  paint_box.lpszClassName = kPaintBoxClass;
  RegisterClassExW(&paint_box);
}

// The notifications by which a control tells that the user changed its value.
bool IsChange(UINT code) {
  return code == EN_CHANGE || code == CBN_SELCHANGE || code == BN_CLICKED;
}

bool HasStyle(HWND window, LONG_PTR style) {
  return (GetWindowLongPtrW(window, GWL_STYLE) & style) != 0;
}

UINT MessageStyle(MessageKind kind) {
  return MB_OK | (kind == MessageKind::kConfirmation ? MB_ICONQUESTION : 0);
}

}  // namespace

DialogWindow::~DialogWindow() {
  if (window_ != nullptr) {
    DestroyWindow(window_);
  }
}

bool DialogWindow::Create(const DialogDesign& design, FormEvents& events,
                          std::vector<BoundModel> models) {
  design_ = &design;
  events_ = &events;
  for (const BoundModel& bound : models) {
    models_.emplace(bound.id, bound.model);
  }
  INITCOMMONCONTROLSEX common{sizeof(common), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);
  RegisterClasses(&DialogWindow::WindowProc);

  const FormLayout& form = design.form;
  form_brush_ = MakeBrush(form.colour);
  const std::u16string caption(form.caption);
  // Sized once Windows has placed it: the monitor it lands on decides the DPI.
  window_ = CreateWindowExW(kFormExStyle, kFormClass, Wide(caption), FormStyle(form), CW_USEDEFAULT,
                            CW_USEDEFAULT, form.client_w, form.client_h, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) {
    return false;
  }
  dpi_ = WindowDpi(window_);
  CreateControls();
  OrderForTab();
  FitFrame();
  SetIcons();
  return true;
}

// The client area at `dpi`: the design's, widened or heightened to cover each control
// of the form itself (a side panel) that is shown. The style is asked, not
// IsWindowVisible, which says no for every control while the window is hidden.
SIZE DialogWindow::ClientAt(int32_t dpi) const {
  const FormLayout& form = design_->form;
  SIZE size{ScaleLength(form.client_w, dpi), ScaleLength(form.client_h, dpi)};
  for (const auto& [id, control] : controls_) {
    if (control.row->parent.none() && HasStyle(control.window, WS_VISIBLE)) {
      const Rect place = ScaledPlace(*control.row, dpi);
      size.cx = std::max<LONG>(size.cx, place.right);
      size.cy = std::max<LONG>(size.cy, place.bottom);
    }
  }
  return size;
}

// The outer size of the window whose client area is ClientAt(dpi), for Windows to
// suggest before the DPI changes.
SIZE DialogWindow::FrameAt(int32_t dpi) const {
  const SIZE client = ClientAt(dpi);
  return FrameSize(client.cx, client.cy, FormStyle(design_->form), kFormExStyle, dpi);
}

// Sizes the window around its client area at its DPI, in the frame Windows draws now:
// exact whatever the frame's own scaling.
void DialogWindow::FitFrame() {
  RECT outer{};
  RECT client{};
  GetWindowRect(window_, &outer);
  GetClientRect(window_, &client);
  const SIZE wanted = ClientAt(dpi_);
  const LONG w = outer.right - outer.left - client.right + wanted.cx;
  const LONG h = outer.bottom - outer.top - client.bottom + wanted.cy;
  ::SetWindowPos(window_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogWindow::SetShown(ControlId id, bool shown) {
  const NativeControl* control = Find(id);
  if (control == nullptr || window_ == nullptr) {
    return;
  }
  for (HWND part : ControlWindows(*control)) {
    ShowWindow(part, shown ? SW_SHOWNA : SW_HIDE);
  }
  FitFrame();
}

bool DialogWindow::IsShown(ControlId id) const {
  const NativeControl* control = Find(id);
  return control != nullptr && HasStyle(control->window, WS_VISIBLE);
}

void DialogWindow::Repaint(ControlId paint_box, const std::u16string& words) {
  const NativeControl* control = Find(paint_box);
  if (control == nullptr) {
    return;
  }
  if (WindowText(control->window) != words) {
    SetWindowTextW(control->window, Wide(words));
  }
  InvalidateRect(control->window, nullptr, FALSE);
  UpdateWindow(control->window);
}

// Painted off screen first and copied in one piece: the box never shows half a picture,
// and nothing erases it beforehand (WM_ERASEBKGND), so it does not flicker.
void DialogWindow::PaintBox(HWND box, HDC target) {
  RECT area{};
  GetClientRect(box, &area);
  if (area.right <= 0 || area.bottom <= 0) {
    return;
  }
  const MemoryDc memory = MakeMemoryDc(target);
  const Bitmap bitmap = MakeBitmap(target, area.right, area.bottom);
  if (!memory || !bitmap) {
    return;
  }
  const PaintBoxState& state = paint_boxes_.at(box);
  const Selected drawn_on(memory.get(), bitmap.get());
  const Selected in_font(memory.get(),
                         state.font != nullptr ? state.font : GetStockObject(DEFAULT_GUI_FONT));
  events_->Paint(state.id, memory.get(), {area.right, area.bottom}, dpi_);
  BitBlt(target, 0, 0, area.right, area.bottom, memory.get(), 0, 0, SRCCOPY);
}

// The caption's icon and the one Alt+Tab shows, drawn at the sizes of the DPI rather
// than stretched. The old icons go only after the window holds the new ones.
void DialogWindow::SetIcons() {
  Icon big = LoadProgramIcon(kAppIconId, SystemMetric(SM_CXICON, dpi_));
  Icon small = LoadProgramIcon(kAppIconId, SystemMetric(SM_CXSMICON, dpi_));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
  big_icon_ = std::move(big);
  small_icon_ = std::move(small);
}

// Moved to a monitor of another DPI: fonts, places and icons at the new DPI, and the
// window where Windows suggests (WM_GETDPISCALEDSIZE told it the size), its size then
// made exact: Windows before 10 1703 scales the whole frame, and a DPI that makes no
// sense comes with a size that makes none. The old fonts go once every control has its
// new one.
void DialogWindow::OnDpiChanged(int32_t dpi, const RECT& suggested) {
  dpi_ = SaneDpi(dpi);
  const auto old_fonts = std::move(fonts_);
  fonts_.clear();
  for (const auto& [id, control] : controls_) {
    PlaceNativeControl(control, FontFor(control.row->font), dpi_);
  }
  SetIcons();
  ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  FitFrame();
  InvalidateRect(window_, nullptr, TRUE);
}

// The design lists each panel before its children, so a parent always exists first.
void DialogWindow::CreateControls() {
  for (const ControlLayout& row : design_->controls) {
    const auto parent = controls_.find(row.parent);
    const HWND parent_window = parent == controls_.end() ? window_ : parent->second.window;
    NativeControl control = CreateNativeControl(row, parent_window, FontFor(row.font), dpi_, this);
    for (HWND part : ControlWindows(control)) {
      const int32_t native_id = GetDlgCtrlID(part);
      owners_.emplace(native_id, row.id);
      if (row.colour) {
        PaintWith(native_id, *row.colour);
      }
    }
    if (row.kind == ControlKind::kPaintBox) {
      paint_boxes_.emplace(control.window, PaintBoxState{row.id, FontFor(row.font)});
    }
    controls_.emplace(row.id, std::move(control));
  }
}

// Tab follows the order of sibling windows: sending each control to the bottom in tab
// order leaves them in that order after the labels and the memo, which Tab skips.
void DialogWindow::OrderForTab() {
  for (ControlId id : design_->tab_order) {
    const NativeControl* control = Find(id);
    for (HWND part : control != nullptr ? ControlWindows(*control) : std::vector<HWND>{}) {
      ::SetWindowPos(part, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

HFONT DialogWindow::FontFor(const FontDesign& design) {
  const FontDesign scaled = ScaleFont(design, dpi_);
  for (const auto& [known, font] : fonts_) {
    if (known == scaled) {
      return font.get();
    }
  }
  fonts_.emplace_back(scaled, MakeFont(scaled));
  return fonts_.back().second.get();
}

void DialogWindow::PaintWith(int32_t native_id, Rgb colour) {
  colours_[native_id] = ColourRef(colour);
  if (!brushes_.contains(ColourRef(colour))) {
    brushes_.emplace(ColourRef(colour), MakeBrush(colour));
  }
}

void DialogWindow::Show() {
  events_->Show();
  if (window_ == nullptr) {
    return;  // the form closed the dialog before it appeared
  }
  PushAll();
  ShowWindow(window_, SW_SHOWNORMAL);
  // Jw_cad, in front when it starts the tool, waits behind the dialog: the dialog may
  // and must take the foreground, or the user would look for it behind Jw_cad's window.
  SetForegroundWindow(window_);
  UpdateWindow(window_);
  SetFocus(GetNextDlgTabItem(window_, nullptr, FALSE));
}

void DialogWindow::PushAll() {
  for (const auto& [id, model] : models_) {
    const NativeControl* control = Find(id);
    if (control != nullptr) {
      PushModel(model, *control);
    }
  }
}

void DialogWindow::RunMessageLoop() {
  MSG message{};
  while (window_ != nullptr && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(window_, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

const NativeControl* DialogWindow::Find(ControlId id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : &found->second;
}

LRESULT CALLBACK DialogWindow::WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self != nullptr ? self->Handle(window, message, w, l)
                         : DefWindowProcW(window, message, w, l);
}

// The form and its two panels share this procedure: the panels pass on what their
// controls report, and paint themselves in their colour.
LRESULT DialogWindow::Handle(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (paint_boxes_.contains(window)) {
    switch (message) {
      case WM_ERASEBKGND:  // the paint covers every pixel
        return TRUE;
      case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window, &paint);
        PaintBox(window, dc);
        EndPaint(window, &paint);
        return 0;
      }
      case WM_PRINTCLIENT:  // PrintWindow, screenshots and tests
        PaintBox(window, reinterpret_cast<HDC>(w));
        return 0;
      case WM_SETFONT:
        paint_boxes_.at(window).font = reinterpret_cast<HFONT>(w);
        return 0;
      case WM_GETFONT:
        return reinterpret_cast<LRESULT>(paint_boxes_.at(window).font);
      case WM_NCDESTROY:
        paint_boxes_.erase(window);
        break;
      default:
        return DefWindowProcW(window, message, w, l);
    }
  }
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(w), HIWORD(w));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return OnControlColour(window, message, w, l);
    case WM_ERASEBKGND:
      return EraseBackground(window, reinterpret_cast<HDC>(w));
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      window_ = window == window_ ? nullptr : window_;
      return DefWindowProcW(window, message, w, l);
    default:
      break;
  }
  if (window != window_) {
    return DefWindowProcW(window, message, w, l);
  }
  switch (message) {
    case DM_GETDEFID:
      return DefaultButton();
    case WM_ACTIVATE:
      OnActivate(w);
      return DefWindowProcW(window, message, w, l);
    case WM_SETFOCUS:
      SetFocus(last_focus_ != nullptr ? last_focus_ : GetNextDlgTabItem(window_, nullptr, FALSE));
      return 0;
    case WM_CLOSE:  // the close box, Alt+F4, the system menu
      Close();
      return 0;
    case WM_GETDPISCALEDSIZE:  // the size for WM_DPICHANGED to suggest: the exact layout
      *reinterpret_cast<SIZE*>(l) = FrameAt(SaneDpi(LOWORD(w)));
      return TRUE;
    case WM_DPICHANGED:
      OnDpiChanged(LOWORD(w), *reinterpret_cast<const RECT*>(l));
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

// Every notification copies the control into its model first, so that the form reads
// what the user sees when a button press follows.
void DialogWindow::OnCommand(int32_t native_id, UINT code) {
  const auto owner = owners_.find(native_id);
  if (owner == owners_.end()) {
    return;
  }
  const ControlId id = owner->second;
  const auto model = models_.find(id);
  if (model != models_.end()) {
    PullModel(model->second, *Find(id));
    if (IsChange(code)) {
      events_->Changed(id);
    }
  }
  if (code == BN_CLICKED) {
    events_->Click(id);
  }
}

LRESULT DialogWindow::OnControlColour(HWND window, UINT message, WPARAM w, LPARAM l) {
  const auto colour = colours_.find(GetDlgCtrlID(reinterpret_cast<HWND>(l)));
  if (colour == colours_.end()) {
    return DefWindowProcW(window, message, w, l);
  }
  SetBkColor(reinterpret_cast<HDC>(w), colour->second);
  return reinterpret_cast<LRESULT>(brushes_.at(colour->second).get());
}

bool DialogWindow::EraseBackground(HWND window, HDC dc) {
  const auto colour = colours_.find(GetDlgCtrlID(window));
  const HBRUSH brush = window == window_ || colour == colours_.end()
                           ? form_brush_.get()
                           : brushes_.at(colour->second).get();
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, brush);
  return true;
}

// Enter presses the focused push button, else the design's default button, as in any
// Windows dialog.
LRESULT DialogWindow::DefaultButton() const {
  const HWND focus = GetFocus();
  ControlId chosen{};
  for (const auto& [id, control] : controls_) {
    const bool button = control.row->kind == ControlKind::kButton;
    if (button && control.window == focus) {
      return MAKELRESULT(static_cast<WORD>(id.value()), DC_HASDEFID);
    }
    chosen = button && control.row->default_button ? id : chosen;
  }
  return chosen.none() ? 0 : MAKELRESULT(static_cast<WORD>(chosen.value()), DC_HASDEFID);
}

// A window that is not a dialog forgets its focused control when another window is
// activated; keep it to give it back.
void DialogWindow::OnActivate(WPARAM w) {
  const HWND focus = GetFocus();
  if (LOWORD(w) == WA_INACTIVE && focus != nullptr && IsChild(window_, focus)) {
    last_focus_ = focus;
  }
}

// A message before the window appears has no owner: a hidden owner would keep the box
// off the taskbar.
void DialogWindow::ShowMessage(const std::u16string& text, MessageKind kind) {
  const std::u16string title(design_->form.caption);
  const HWND owner = window_ != nullptr && IsWindowVisible(window_) ? window_ : nullptr;
  MessageBoxW(owner, Wide(text), Wide(title), MessageStyle(kind));
}

void DialogWindow::FocusControl(ControlId id) {
  const NativeControl* control = Find(id);
  if (control == nullptr) {
    return;
  }
  const HWND target = FocusWindow(*control);
  // An edit field selects its text when it takes the focus, as when Tab reaches it.
  if ((SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
    SendMessageW(target, EM_SETSEL, 0, -1);
  }
  SetFocus(target);
}

void DialogWindow::RepaintLabel(ControlId id, const std::u16string& caption) {
  const NativeControl* control = Find(id);
  if (control == nullptr) {
    return;
  }
  SetWindowTextW(control->window, Wide(caption));
  UpdateWindow(control->window);
}

WindowPos DialogWindow::GetWindowPos() {
  RECT place{};
  GetWindowRect(window_, &place);
  return {place.left, place.top};
}

// A place saved under other monitors may be off every screen now: the window then opens
// where its caption bar can be grabbed, and GetWindowPos reports that real place.
void DialogWindow::SetWindowPos(WindowPos pos) { MoveOntoScreen(window_, pos); }

// The form's close handling runs while the window still stands: the construction shows
// its progress in LabelM and reads the window's place.
void DialogWindow::Close() {
  if (closing_ || window_ == nullptr) {
    return;
  }
  closing_ = true;
  events_->Closing();
  DestroyWindow(window_);
}

}  // namespace vesk::ui::win32
