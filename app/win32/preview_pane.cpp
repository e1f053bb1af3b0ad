#include "app/win32/preview_pane.hpp"

#include "app/win32/gdi_painter.hpp"
#include "ui/dpi_scale.hpp"
#include "ui/win32/gdi.hpp"

namespace vesk::app {
namespace {

using ui::win32::MakeBrush;

constexpr COLORREF kGround = RGB(255, 255, 255);  // as jwc2svg's pictures
constexpr COLORREF kEdge = RGB(160, 160, 160);
constexpr COLORREF kMessageGrey = RGB(128, 128, 128);
// Room between the pane's edge and the figure's frame, and the message, in design
// pixels: labels of points at the frame's edge stay inside.
constexpr int32_t kInsidePixels = 12;
// The pane's words: centred, broken into lines at the width they are given.
constexpr UINT kWordsFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;

// Sets dc up for grey words on the white ground; how high `text` stands, broken into
// lines at the width of `room`.
LONG GreyTextHeight(HDC dc, const std::wstring& text, const RECT& room) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kMessageGrey);
  RECT measured = room;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, kWordsFormat | DT_CALCRECT);
  return measured.bottom - measured.top;
}

// After GreyTextHeight, in the colour it set.
void DrawGreyText(HDC dc, const std::wstring& text, RECT placed) {
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &placed, kWordsFormat);
}

}  // namespace

void PreviewPane::Paint(HDC dc, SIZE size, int32_t dpi) const {
  RECT all{0, 0, size.cx, size.cy};
  const auto ground = MakeBrush(kGround);
  FillRect(dc, &all, ground.get());
  const auto edge = MakeBrush(kEdge);
  FrameRect(dc, &all, edge.get());
  const int32_t inset = ui::ScaleLength(kInsidePixels, dpi);
  const RECT inside{inset, inset, size.cx - inset, size.cy - inset};
  if (inside.right <= inside.left || inside.bottom <= inside.top) {
    return;  // a window made very small: the empty frame
  }
  if (preview_.HasFigure()) {
    RECT figure = inside;
    PaintNote(dc, figure);
    PaintFigure(dc, figure, static_cast<double>(dpi) / ui::kDesignDpi);
  } else {
    PaintMessage(dc, inside);
  }
}

void PreviewPane::PaintFigure(HDC dc, const RECT& inside, double scale) const {
  draw::Viewport view =
      draw::FitFrame(preview_.frame, inside.right - inside.left, inside.bottom - inside.top, 0.0);
  if (!(view.pixels_per_unit > 0.0)) {
    return;
  }
  view.origin.x += inside.left;
  view.origin.y += inside.top;
  GdiPainter painter(dc, view, scale);
  draw::PaintScene(preview_.scene, painter);
}

// The note, centred on the bottom line of `inside`, which then ends above it: the figure
// is fitted into what is left and never runs under the words.
void PreviewPane::PaintNote(HDC dc, RECT& inside) const {
  if (preview_.note.empty()) {
    return;
  }
  const std::wstring text(preview_.note.begin(), preview_.note.end());
  const LONG height = GreyTextHeight(dc, text, inside);
  if (height >= (inside.bottom - inside.top) / 2) {
    return;  // a pane too small for words and figure: the figure alone
  }
  RECT placed = inside;
  placed.top = inside.bottom - height;
  DrawGreyText(dc, text, placed);
  inside.bottom = placed.top - height / 2;
}

// Centred in the pane, broken into lines at its width.
void PreviewPane::PaintMessage(HDC dc, const RECT& inside) const {
  const std::wstring text(preview_.message.begin(), preview_.message.end());
  const LONG height = GreyTextHeight(dc, text, inside);
  RECT placed = inside;
  placed.top += std::max(0L, ((inside.bottom - inside.top) - height) / 2);
  DrawGreyText(dc, text, placed);
}

}  // namespace vesk::app
