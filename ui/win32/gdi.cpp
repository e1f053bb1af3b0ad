/*
 * Creates the GDI objects behind fonts, brushes, pens, bitmaps and memory DCs, and measures text
 * with a font. Creation adds one to a shared counter for each handle that is not null, and the
 * owner's deleter takes it off again. Icons are owned the same way but stay out of the count.
 */
#include "ui/win32/gdi.hpp"

#include <atomic>
#include <string>

namespace vesk::ui::win32 {
namespace {

std::atomic<int64_t> g_live_gdi_objects{0};

BYTE Charset(FontCharset charset) {
  return charset == FontCharset::kShiftJis ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
}

// A screen DC with the font selected, released on scope exit.
class FontDc {
 public:
  FontDc(HWND window, HFONT font)
      : window_(window), dc_(GetDC(window)), old_(SelectObject(dc_, font)) {}
  // The old font goes back before the DC is released, so the caller's font is not left selected
  // and can be deleted.
  ~FontDc() {
    SelectObject(dc_, old_);
    ReleaseDC(window_, dc_);
  }
  FontDc(const FontDc&) = delete;
  FontDc& operator=(const FontDc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND window_;
  // Must stay declared after window_ and before old_: members initialise in this order, and
  // SelectObject needs the DC.
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

int64_t LiveGdiObjects() { return g_live_gdi_objects.load(); }

void detail::CountGdiObjects(int64_t delta) { g_live_gdi_objects += delta; }

Font MakeFont(const FontDesign& design) {
  LOGFONTW font{};
  // Negative means character height; a positive value would be read as cell height, which includes
  // internal leading. A height_px of 12 gives -12.
  font.lfHeight = -design.height_px;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = Charset(design.charset);
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // A face name of 40 characters is cut to 31, leaving the last of the 32 zeroed units as
  // terminator.
  const std::u16string face(design.face.substr(0, LF_FACESIZE - 1));
  face.copy(reinterpret_cast<char16_t*>(font.lfFaceName), face.size());
  return MakeFont(font);
}

Font MakeFont(const LOGFONTW& font) { return OwnGdi(CreateFontIndirectW(&font)); }

Brush MakeBrush(Rgb colour) { return MakeBrush(ColourRef(colour)); }

Brush MakeBrush(COLORREF colour) { return OwnGdi(CreateSolidBrush(colour)); }

Pen MakePen(COLORREF colour, int width) {
  LOGBRUSH brush{BS_SOLID, colour, 0};
  // Only a geometric pen takes a width above 1 together with cap and join styles.
  return OwnGdi(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER,
                             static_cast<DWORD>(width), &brush, 0, nullptr));
}

MemoryDc MakeMemoryDc(HDC like) {
  const HDC dc = CreateCompatibleDC(like);
  if (dc != nullptr) {
    // Counted by hand because a memory DC is freed with DeleteDC, while OwnGdi would attach the
    // DeleteObject deleter.
    detail::CountGdiObjects(1);
  }
  return MemoryDc(dc);
}

// Pass a window or screen DC as `like`: a new memory DC holds a monochrome bitmap, and the result
// would be monochrome too.
Bitmap MakeBitmap(HDC like, int w, int h) { return OwnGdi(CreateCompatibleBitmap(like, w, h)); }

// Not LR_SHARED: a shared icon keeps the size of its first load.
Icon LoadProgramIcon(int id, int size) {
  return Icon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                            IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

TEXTMETRICW FontMetrics(HWND window, HFONT font) {
  const FontDc dc(window, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.dc(), &metrics);
  return metrics;
}

SIZE TextExtent(HWND window, HFONT font, std::u16string_view text) {
  const FontDc dc(window, font);
  const std::u16string line(text);
  SIZE size{};
  GetTextExtentPoint32W(dc.dc(), Wide(line), static_cast<int>(line.size()), &size);
  return size;
}

}  // namespace vesk::ui::win32
