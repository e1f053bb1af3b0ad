// The fonts, brushes and icons of the dialog, owned for as long as its window lives.
#pragma once

#include <memory>
#include <type_traits>

#include "ui/layout.hpp"
#include "ui/win32/win32.hpp"

namespace vesk::ui::win32 {

struct GdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;
using Brush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiDeleter>;

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

constexpr COLORREF ColourRef(Rgb colour) { return RGB(colour.r, colour.g, colour.b); }

// The font of the design: its character height in pixels (a negative lfHeight), as
// given; the caller scales the design to the screen first.
Font MakeFont(const FontDesign& design);

// The program's icon resource `id` drawn at size x size pixels (the nearest image of
// the resource, scaled).
Icon LoadProgramIcon(int id, int size);

Brush MakeBrush(Rgb colour);

// Height and average character width of a font, as a DC sees it.
TEXTMETRICW FontMetrics(HWND window, HFONT font);

// The extent of one line of text in a font.
SIZE TextExtent(HWND window, HFONT font, std::u16string_view text);

}  // namespace vesk::ui::win32
