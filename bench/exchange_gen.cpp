/*
 * Builds synthetic exchange text from a fixed settings block followed by a repeating twelve-step
 * cycle of entity records. One random generator with a constant seed passes through each step, so
 * adding, removing or reordering a draw changes all the coordinates after it. The finished lines
 * are saved under a name made from the count and the encoding, and later calls reuse that file.
 */
#include "bench/exchange_gen.hpp"

#include <filesystem>
#include <random>

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/textfile.hpp"
#include "common/utf.hpp"

namespace vesk::bench {
namespace {

std::u16string Num(double v) { return FloatToText(v); }

std::u16string Coords(std::mt19937_64& rng, int n) {
  std::uniform_real_distribution<double> d(-50000.0, 50000.0);
  std::u16string s;
  for (int i = 0; i < n; ++i) {
    if (i) {
      s += u' ';
    }
    s += Num(d(rng));
  }
  return s;
}

void Settings(std::vector<std::u16string>& out) {
  for (const char16_t* l :
       {u"hq", u"hk 0", u"hs 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50", u"hzs 420 297",
        u"hcw 2 2.5 3 4 5 6 7 8 9 6", u"hch 2 2.5 3 4 5 6 7 8 9 3",
        u"hcd 0 0 0.5 0.5 0.5 1 1 1 1 1", u"hcc 1 1 2 2 3 3 4 4 5 2", u"hn 0 0 0 0", u"hp1-  0 0",
        u"hp2   0 3640", u"hp3-  -910 1820", u"hp4   -910 1820", u"cn\"$<ＭＳ ゴシック>"}) {
    out.emplace_back(l);
  }
}

// One step of the cycle: the entity kinds in turn, each with an attribute line or two.
int32_t EmitOne(std::vector<std::u16string>& out, std::mt19937_64& rng, int32_t k) {
  // Returns the number of entities added, not lines. One full cycle gives 15 entities in 29 lines,
  // because the polyline step counts as four.
  switch (k % 12) {
    case 0:
      // The digits follow from k, so they vary without using the random generator: k = 24 gives
      // lg8, ly1 and lc7.
      out.push_back(u"lg" + std::u16string(1, u"0123456789abcdef"[k % 16]));
      out.push_back(u"ly" + std::u16string(1, u"0123456789abcdef"[(k / 16) % 16]));
      out.push_back(u"lc" + IntToText(1 + k % 9));
      out.push_back(Coords(rng, 4));
      return 1;
    case 1:  // a polyline group of four lines
      out.emplace_back(u"pl");
      for (int i = 0; i < 4; ++i) {
        out.push_back(u" " + Coords(rng, 4));
      }
      out.emplace_back(u"#");
      return 4;
    case 2:
      out.push_back(u"lt" + IntToText(1 + k % 9));
      out.push_back(u"ci " + Coords(rng, 2) + u" 455");
      return 1;
    case 3:
      out.push_back(u"ci " + Coords(rng, 2) + u" 600 0 90 1 0");
      return 1;
    case 4:
      // k is 4 modulo 12 here, so k % 10 is even and only odd numbers come out: cn5, cn7, cn9,
      // cn1, cn3.
      out.push_back(u"cn" + IntToText(1 + k % 10));
      out.push_back(u"ch " + Coords(rng, 2) + u" 1 0 \"洋室　６帖 No." + IntToText(k));
      return 1;
    case 5:
      out.emplace_back(u"cn0 2.5 2.5 0 1");
      out.push_back(u"cs " + Coords(rng, 2) + u" 0 1 \"寸法 1820");
      return 1;
    case 6:
      out.push_back(u"pn" + IntToText(1 + k % 9));
      out.push_back(u"pt " + Coords(rng, 2));
      return 1;
    case 7:
      out.push_back(u"pt " + Coords(rng, 2) + u" 1 45 3");
      return 1;
    case 8:
      // These three lines together count as one entity.
      out.emplace_back(u"msg");
      out.push_back(Coords(rng, 4));
      out.push_back(u"cs " + Coords(rng, 2) + u" 10 0 \"1820");
      return 1;
    case 9:
      out.emplace_back(u"lc10 16711680");
      out.push_back(u"sl " + Coords(rng, 8));
      return 1;
    case 10:
      out.emplace_back(u"z3");
      out.push_back(u"sc " + Coords(rng, 2) + u" 300 1 0 0 360 0");
      return 1;
    default:
      out.emplace_back(u"lw2");
      out.push_back(u"so " + Coords(rng, 2) + u" 300 1 0 0 360 100");
      return 1;
  }
}

}  // namespace

std::vector<std::u16string> GenerateExchangeLines(int32_t entities) {
  std::vector<std::u16string> out;
  // Two lines per entity slightly exceeds the average of 29 for 15, which also covers the settings
  // once the count is large. The count must not be negative, as the cast would turn it into a huge
  // size.
  out.reserve(static_cast<size_t>(entities) * 2);
  Settings(out);
  std::mt19937_64 rng(20261215);
  // Steps are never cut short, so a polyline group can overshoot the request by up to three:
  // asking for 2 gives 1 + 4 = 5. Zero gives the settings alone.
  for (int32_t n = 0, k = 0; n < entities; ++k) {
    n += EmitOne(out, rng, k);
  }
  return out;
}

std::string WriteExchangeFile(int32_t entities, bool utf8) {
  namespace fs = std::filesystem;
  const fs::path path = fs::temp_directory_path() / ("vesk_bench_" + std::to_string(entities) +
                                                     (utf8 ? "_utf8" : "_cp932") + ".txt");
  // Only existence is checked, so delete the old files after changing the generator or its
  // settings, or the benchmarks keep reading the earlier text.
  if (!fs::exists(path)) {
    const auto lines = GenerateExchangeLines(entities);
    SaveTextLines(PathText(path), lines, lines.size(),
                  utf8 ? TextEncoding::kUtf8 : TextEncoding::kAnsi);
  }
  return path.string();
}

}  // namespace vesk::bench
