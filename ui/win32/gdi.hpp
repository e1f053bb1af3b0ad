// The fonts and brushes of the dialog, owned for as long as its window lives.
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

constexpr COLORREF ColourRef(Rgb colour) { return RGB(colour.r, colour.g, colour.b); }

// The font of the design: its character height in pixels (a negative lfHeight), so
// that the layout does not follow the screen's resolution.
Font MakeFont(const FontDesign& design);

Brush MakeBrush(Rgb colour);

// Height and average character width of a font, as a DC sees it.
TEXTMETRICW FontMetrics(HWND window, HFONT font);

// The extent of one line of text in a font.
SIZE TextExtent(HWND window, HFONT font, std::u16string_view text);

}  // namespace vesk::ui::win32
