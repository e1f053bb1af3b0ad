#include "app/win32/gdi_painter.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ui/win32/gdi.hpp"

namespace vesk::app {
namespace {

using ui::win32::Bitmap;
using ui::win32::LiveGdiObjects;
using ui::win32::MakeBitmap;
using ui::win32::MakeMemoryDc;
using ui::win32::MemoryDc;
using ui::win32::Selected;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int32_t kRed = 0x0000FF;  // packed r + g * 256 + b * 65536
constexpr int32_t kBlue = 0xFF0000;

// 100 x 100 white pixels showing the drawing's square (0, 0) to (100, 100), y up: the
// drawing's point (x, y) is the pixel (x, 100 - y).
class Canvas {
 public:
  explicit Canvas(double pixel_scale = 1.0) {
    const HDC screen = GetDC(nullptr);
    dc_ = MakeMemoryDc(screen);
    bitmap_ = MakeBitmap(screen, kSize, kSize);
    ReleaseDC(nullptr, screen);
    selected_ = std::make_unique<Selected>(dc_.get(), bitmap_.get());
    RECT all{0, 0, kSize, kSize};
    FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    painter_ = std::make_unique<GdiPainter>(
        dc_.get(), draw::FitFrame({0, 0, kSize, kSize}, kSize, kSize, 0), pixel_scale);
  }
  GdiPainter& painter() { return *painter_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_.get(), x, y); }
  // How many pixels of the row are not white.
  int InkInRow(int y) const {
    return Count([&](int i) { return At(i, y); });
  }
  // How many columns hold ink between rows top and bottom (exclusive).
  int InkedColumns(int top, int bottom) const {
    return Count([&](int x) {
      for (int y = top; y < bottom; ++y) {
        if (At(x, y) != kWhite) {
          return At(x, y);
        }
      }
      return kWhite;
    });
  }
  int InkIn(const RECT& r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        n += At(x, y) != kWhite ? 1 : 0;
      }
    }
    return n;
  }

 private:
  static constexpr int kSize = 100;
  template <typename Pixel>
  static int Count(Pixel pixel) {
    int n = 0;
    for (int i = 0; i < kSize; ++i) {
      n += pixel(i) != kWhite ? 1 : 0;
    }
    return n;
  }
  MemoryDc dc_;
  Bitmap bitmap_;
  std::unique_ptr<Selected> selected_;
  std::unique_ptr<GdiPainter> painter_;
};

TEST(GdiPainter, LinesInTheirColourYUp) {
  Canvas c;
  c.painter().Paint(draw::Line{{0, 90}, {100, 90}, {kRed, 1}});
  EXPECT_EQ(c.At(50, 10), RGB(255, 0, 0));
  EXPECT_EQ(c.InkInRow(10), 100);
  EXPECT_EQ(c.InkInRow(90), 0);
}

// Line type 2 is 6 pixels drawn, 3 left out; twice that at 200 %, where strokes are two
// pixels wide. Line type 1 is solid.
TEST(GdiPainter, LineTypesDashedAtThePictureScale) {
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    Canvas c(scale);
    c.painter().Paint(draw::Line{{0, 50}, {90, 50}, {kRed, 2}});
    c.painter().Paint(draw::Line{{0, 20}, {90, 20}, {kRed, 1}});
    EXPECT_EQ(c.InkedColumns(47, 53), 60);  // 10 dashes of 6, or 5 of 12
    EXPECT_EQ(c.InkedColumns(77, 83), 90);
    EXPECT_EQ(c.At(static_cast<int>(7 * scale), 50), kWhite);
  }
}

TEST(GdiPainter, FillsRingsAndMarkers) {
  Canvas c;
  c.painter().Paint(draw::FilledPolygon{{{10, 10}, {40, 10}, {40, 40}}, kBlue});
  EXPECT_EQ(c.At(35, 80), RGB(0, 0, 255));  // inside the triangle
  EXPECT_EQ(c.At(15, 65), kWhite);          // beside it
  c.painter().Paint(draw::FilledRing{{{70, 70}, 20, 1, 0}, 10, 0, 360, kRed});
  EXPECT_EQ(c.At(70, 30), kWhite);  // the hole
  EXPECT_EQ(c.At(85, 30), RGB(255, 0, 0));
  c.painter().Paint(draw::Marker{draw::MarkerShape(7, {20, 80}, 0, 2), kBlue});
  EXPECT_EQ(c.At(20, 20), RGB(0, 0, 255));  // the filled circle's centre
}

TEST(GdiPainter, TextWithinItsBox) {
  Canvas c;
  const draw::TextLayout layout =
      draw::LayoutText(u"ＡＢ", {20, 40}, {1, 0}, {20, 20, 0, 0}, 1);  // box 40 x 20
  c.painter().Paint(draw::Text{layout, 0});
  EXPECT_GT(c.InkIn({20, 40, 60, 60}), 20);
  EXPECT_EQ(c.InkIn({0, 0, 100, 35}), 0);
  EXPECT_EQ(c.InkIn({65, 0, 100, 100}), 0);
}

TEST(GdiPainter, FaintColoursTowardsWhite) {
  Canvas c;
  EXPECT_EQ(c.painter().Colour(kRed), RGB(255, 0, 0));
  c.painter().BeginFaint(0.35);
  EXPECT_EQ(c.painter().Colour(kRed), RGB(255, 166, 166));
  c.painter().EndFaint();
  EXPECT_EQ(c.painter().Colour(0x00C000), RGB(0, 192, 0));
}

// Far, huge, empty and sizeless shapes paint what can be seen of them and leave no GDI
// object behind.
TEST(GdiPainter, DegenerateShapesAndNoObjectLeft) {
  const int64_t before = LiveGdiObjects();
  {
    Canvas c;
    const double inf = std::numeric_limits<double>::infinity();
    c.painter().Paint(draw::Line{{-1e300, 50}, {1e300, 50}, {kRed, 3}});
    c.painter().Paint(draw::Line{{inf, 0}, {0, inf}, {kRed, 2}});
    c.painter().Paint(draw::Arc{{{50, 50}, 1e300, 1, 0}, 0, 90, {kRed, 1}});
    c.painter().Paint(draw::FilledPolygon{{}, kRed});
    c.painter().Paint(draw::Text{draw::LayoutText(u"A", {0, 0}, {1, 0}, {0, 0, 0, 0}, 1), 0});
    c.painter().Paint(draw::Text{draw::LayoutText(u"A", {0, 0}, {1, 0}, {1e9, 1e9, 0, 0}, 1), 0});
    c.painter().Paint(draw::Label{{50, 50}, u"1", 0, 9});
    c.painter().Paint(draw::Cross{{50, 50}, 0, 4});
    EXPECT_EQ(c.InkInRow(50), 100);
  }
  EXPECT_EQ(LiveGdiObjects(), before);
}

}  // namespace
}  // namespace vesk::app
