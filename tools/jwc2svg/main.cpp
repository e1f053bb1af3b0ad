// jwc2svg [--base JWFILE] [--png] [--boxes] IN OUT.svg: draws an exchange file as a
// picture, to look at what the tool drew next to the numbers in the file.
#include <cstdio>
#include <string>
#include <vector>

#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "exchange/jgdata.hpp"
#include "tools/jwc2svg/cli.hpp"
#include "tools/jwc2svg/png.hpp"
#include "tools/jwc2svg/render.hpp"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

void Complain(const std::string& message) {
  std::fputs(("jwc2svg: " + message + "\n").c_str(), stderr);
}

int Run(const vesk::svg::CliOptions& options) {
  vesk::TJGdata in;
  if (!in.OpenTempFile(vesk::Utf8ToUtf16(options.in))) {
    Complain("cannot read " + options.in);
    return kExitFileError;
  }
  vesk::TJGdata base;
  if (!options.base.empty() && !base.OpenTempFile(vesk::Utf8ToUtf16(options.base))) {
    Complain("cannot read " + options.base);
    return kExitFileError;
  }
  const std::string svg =
      vesk::svg::RenderSvg(in, options.base.empty() ? nullptr : &base, {options.boxes});
  // Written beside the target and renamed over it: a viewer never sees half a picture.
  if (!vesk::SaveFileBytes(vesk::Utf8ToUtf16(options.out), svg)) {
    Complain("cannot write " + options.out);
    return kExitFileError;
  }
  std::string error;
  if (options.png && !vesk::svg::ConvertToPng(options.out, vesk::svg::PngPathFor(options.out),
                                              static_cast<int>(vesk::svg::kPicturePixels), error)) {
    Complain(error);
    return kExitFileError;
  }
  return kExitWritten;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = vesk::svg::ParseCommandLine(args, error);
  if (!options) {
    Complain(error);
    std::fputs(vesk::svg::kUsage, stderr);
    return kExitUsage;
  }
  if (options->help) {
    std::fputs(vesk::svg::kUsage, stdout);
    return kExitWritten;
  }
  return Run(*options);
}
