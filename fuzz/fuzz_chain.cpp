// Chains of heights from any bytes: the axis angle, the scale, the settings that shape
// the figure, point 1 and up to 98 measured points at any finite place. The chain must
// be built and written without a crash or a hang; a chain the verdict would draw writes
// no non-finite number, and its value boxes never overlap.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/utf.hpp"
#include "tool/chain.hpp"
#include "tool/chain_writer.hpp"
#include "tool/value_boxes.hpp"

namespace {

// Takes the input's bytes in order; past its end every value is 0.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // A finite double of any magnitude: a NaN or an infinity among the bytes becomes 0.
  double Real() {
    uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) {
      bits = bits << 8 | Byte();
    }
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) ? value : 0.0;
  }
  // Mostly a plain drawing's magnitude, now and then anything finite.
  double Coordinate() {
    if (Byte() < 32) {
      return Real();
    }
    const double high = Byte();  // in the input's order: + does not order its operands
    const double low = Byte();
    return (high * 256.0 + low - 32768.0) * 10;
  }
  bool Done() const { return at_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

vesk::ValueArea AreaOf(const vesk::DimFigure& f) {
  return {f.Value.Centre.x, f.Value.Centre.y, f.Value.HalfWidth, f.Value.HalfHeight};
}

// Rounding cannot keep boxes apart where they are tiny beside the coordinates the
// figure was computed from: a foot taken from a point 1e41 away is off by more than a
// box. `reach`: the largest coordinate of the indicated points.
bool Resolvable(const vesk::DimFigure& f, long double reach) {
  const long double size = f.Value.HalfWidth + f.Value.HalfHeight;
  return reach < 1e6L * size;
}

long double Reach(const vesk::TJGdata& jg) {
  long double reach = 0.0L;
  for (const vesk::TJwwIndPoint& p : jg.IPoints) {
    if (p.flg) {
      reach = std::fmax(reach, std::fmax(std::fabs(p.x), std::fabs(p.y)));
    }
  }
  return reach;
}

void CheckNoOverlap(const vesk::ChainFigure& chain, long double reach) {
  std::vector<const vesk::DimFigure*> all;
  for (const auto& f : chain.Spans) {
    all.push_back(&f);
  }
  for (const auto& f : chain.Overall) {
    all.push_back(&f);
  }
  for (const auto* f : all) {
    if (!Resolvable(*f, reach)) {
      return;
    }
  }
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      if (vesk::Overlap(AreaOf(*all[i]), AreaOf(*all[j]))) {
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  vesk::TJGdata jg;
  const int high = in.Byte();
  const int low = in.Byte();
  jg.Jikukaku = (high * 256 + low) / 65536.0 * 360.0;
  jg.LGrpScale[0] = in.Byte() < 16 ? std::fabs(in.Real()) : 1 + in.Byte();
  jg.Mojisyu[1] = vesk::TJwwMojisyu{in.Byte() / 10.0, in.Byte() / 10.0, in.Byte() / 100.0, 1};
  vesk::DimSettings s;
  s.TextType = 1;
  s.StartMark = static_cast<vesk::EndMarkKind>(in.Byte() % 12);
  s.EndMark = static_cast<vesk::EndMarkKind>(in.Byte() % 12);
  s.DimEntity = in.Byte() % 2 == 1;
  s.Gap = in.Byte() / 10.0;
  s.Overshoot = in.Byte() / 10.0;
  s.ArrowLength = 0.5 + in.Byte() / 10.0;
  vesk::ChainSettings chain;
  chain.Overall = in.Byte() % 2 == 1;
  chain.OverallDistance = in.Byte() < 8 ? std::fabs(in.Real()) : in.Byte() / 4.0;
  jg.IPoints[1] = vesk::TJwwIndPoint{true, in.Coordinate(), in.Coordinate(), 0};
  for (size_t n = 2; n <= 99 && !in.Done(); ++n) {
    jg.IPoints[n] = vesk::TJwwIndPoint{true, in.Coordinate(), in.Coordinate(), 0};
  }
  const vesk::ChainFigure figure = vesk::BuildChain(s, chain, jg);
  if (!vesk::IsFinite(figure)) {
    return 0;  // refused as too large
  }
  jg.S_Init();
  vesk::WriteChain(figure, jg);
  for (int32_t i = 0; i < jg.t_MemN; ++i) {
    const std::string line = vesk::Utf16ToUtf8(std::u16string(jg.t_Mem[static_cast<size_t>(i)]));
    if (line.find("INF") != std::string::npos || line.find("NAN") != std::string::npos) {
      std::abort();
    }
  }
  CheckNoOverlap(figure, Reach(jg));
  return 0;
}
