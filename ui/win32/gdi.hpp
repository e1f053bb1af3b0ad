// The fonts, brushes, pens, bitmaps and memory DCs of the dialog, owned for as long as
// they are needed. Every one of them is made through this header, which counts the ones
// alive: a test repaints a thousand times and finds the count where it was (Wine does
// not answer GetGuiResources, so the count is the program's own).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "ui/layout.hpp"
#include "ui/win32/win32.hpp"

namespace vesk::ui::win32 {

// GDI objects made here and not yet deleted. An object DeleteObject refuses (still
// selected into a DC) stays counted: it is leaked.
int64_t LiveGdiObjects();

namespace detail {
void CountGdiObjects(int64_t delta);
}  // namespace detail

struct GdiDeleter {
  void operator()(HGDIOBJ object) const {
    if (DeleteObject(object)) {
      detail::CountGdiObjects(-1);
    }
  }
};
template <typename Handle>
using Gdi = std::unique_ptr<std::remove_pointer_t<Handle>, GdiDeleter>;
using Font = Gdi<HFONT>;
using Brush = Gdi<HBRUSH>;
using Pen = Gdi<HPEN>;
using Bitmap = Gdi<HBITMAP>;

// Takes a GDI object just made; a null handle (creation failed) owns nothing.
template <typename Handle>
Gdi<Handle> OwnGdi(Handle handle) {
  if (handle != nullptr) {
    detail::CountGdiObjects(1);
  }
  return Gdi<Handle>(handle);
}

struct DcDeleter {
  void operator()(HDC dc) const {
    if (DeleteDC(dc)) {
      detail::CountGdiObjects(-1);
    }
  }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Selects an object into a DC for a scope and puts the previous one back, so that the
// object can be deleted afterwards.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selected() { SelectObject(dc_, old_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

constexpr COLORREF ColourRef(Rgb colour) { return RGB(colour.r, colour.g, colour.b); }

// The font of the design: its character height in pixels (a negative lfHeight), as
// given; the caller scales the design to the screen first.
Font MakeFont(const FontDesign& design);
Font MakeFont(const LOGFONTW& font);

// The program's icon resource `id` drawn at size x size pixels (the nearest image of
// the resource, scaled).
Icon LoadProgramIcon(int id, int size);

Brush MakeBrush(Rgb colour);
Brush MakeBrush(COLORREF colour);
// A solid pen `width` pixels wide with flat ends.
Pen MakePen(COLORREF colour, int width);

// A DC in memory like `like`, and a bitmap for it of w x h pixels.
MemoryDc MakeMemoryDc(HDC like);
Bitmap MakeBitmap(HDC like, int w, int h);

// Height and average character width of a font, as a DC sees it.
TEXTMETRICW FontMetrics(HWND window, HFONT font);

// The extent of one line of text in a font.
SIZE TextExtent(HWND window, HFONT font, std::u16string_view text);

}  // namespace vesk::ui::win32
