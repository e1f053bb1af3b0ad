// The dialog's preview draws what OK writes: for a table of settings, the preview's
// entities equal, entity by entity, the scene jwc2svg builds from the file a real batch
// run of vesk wrote with the same settings (over the drawing Jw_cad sent, as jwc2svg
// --base draws it).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "tests/support/run_program.hpp"
#include "tool/preview.hpp"
#include "tools/jwc2svg/render.hpp"
#include "ui/headless/headless_host.hpp"

namespace vesk {
namespace draw {

// A failed comparison names the entity's kind and the kinds of its shapes.
void PrintTo(const DrawnEntity& e, std::ostream* out) {
  *out << "entity of kind " << e.yn << " with shapes";
  for (const Shape& s : e.shapes) {
    *out << " #" << s.index();
  }
}

}  // namespace draw

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = VESK_SAMPLES_DIR;

// Axis angle 30, layer group 1 at 1/100, UTF-8, the value's level (point 4) beyond the
// end point and a free-size current text type.
const std::string kTurnedDrawing =
    "\xEF\xBB\xBFhk 30\r\n"
    "hs 50 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "hp1 0 0\r\n"
    "hp2 -1500 2598.07621135332\r\n"
    "hp3 1000 1000\r\n"
    "hp4 -2000 4000\r\n"
    "lg1\r\n"
    "lc5\r\n"
    "cn0 2.5 3 0.5 6\r\n";

std::string ReadAll(const fs::path& path) { return testing_support::ReadFileBytes(path); }

// dorn.dat: the dialog's defaults with text type item 0, changed by line number.
std::string Settings(const std::map<int, std::string>& changes) {
  std::vector<std::string> lines = {"50", "50", "0", "0",  "0", "3", "2", "1", "",  "",  "0.5",
                                    "2",  "2",  "3", "15", "2", "0", "0", "0", "0", "0", "0"};
  for (const auto& [line_no, text] : changes) {
    lines[static_cast<size_t>(line_no - 1)] = text;
  }
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::string& line : lines) {
    bytes += line + "\r\n";
  }
  return bytes;
}

class Folder {
 public:
  Folder(const std::string& drawing, const std::string& settings) {
    std::string pattern = (fs::temp_directory_path() / "vesk-preview-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    }
    std::ofstream(path_ / "JWC_TEMP.TXT", std::ios::binary) << drawing;
    std::ofstream(path_ / "dorn.dat", std::ios::binary) << settings;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::unique_ptr<TJGdata> ReadBytes(const std::string& bytes) {
  auto data = std::make_unique<TJGdata>();
  EXPECT_TRUE(data->ReadTempBytes(bytes));
  return data;
}

// What jwc2svg draws of a batch run: the run's output over the drawing it started from.
std::vector<draw::DrawnEntity> BatchPicture(const std::string& drawing,
                                            const std::string& settings) {
  Folder folder(drawing, settings);
  const testing_support::ProgramRun run =
      testing_support::RunProgram(VESK_BINARY, {"--batch", folder.path().string()}, folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  const auto base = ReadBytes(drawing);
  const auto out = ReadBytes(ReadAll(folder.path() / "JWC_TEMP.TXT"));
  return svg::PictureScene(*out, base.get(), {}).entities;
}

Preview DialogPreview(const std::string& drawing, const std::string& settings) {
  Folder folder(drawing, settings);
  ui::HeadlessHost host;
  TForm1 form(host, PathText(folder.path()) + u"/");
  form.FormShow();
  return BuildPreview(form);
}

TEST(PreviewMatchesBatch, EntityByEntity) {
  const std::string sample = ReadAll(kSamples / "JWC_TEMP.TXT");
  ASSERT_FALSE(sample.empty());
  struct Case {
    const char* what;
    const std::string* drawing;
    std::map<int, std::string> settings;
  };
  const Case cases[] = {
      {"defaults on the sample", &sample, {}},
      {"text type 3, metres, zeros kept", &sample, {{5, "3"}, {17, "1"}, {18, "1"}}},
      {"squares and filled circles, scale 2", &sample, {{3, "2"}, {4, "7"}, {8, "2"}}},
      {"circle and tilde", &sample, {{3, "4"}, {4, "8"}}},
      {"chevron and slash", &sample, {{3, "9"}, {4, "10"}}},
      {"both triangles", &sample, {{3, "1"}, {4, "11"}}},
      {"filled triangle, small circle, filled square", &sample, {{3, "6"}, {4, "3"}}},
      {"arrows reversed by their length", &sample, {{14, "1000"}, {16, "5"}}},
      {"Japanese prefix and suffix, full width, commas, unit",
       &sample,
       {{9, "幅 "}, {10, "（参考）"}, {19, "1"}, {20, "1"}, {21, "1"}}},
      {"a dimension entity", &sample, {{22, "1"}}},
      {"turned drawing, value beyond the end", &kTurnedDrawing, {}},
      {"turned drawing, dimension entity in metres, filled square marks",
       &kTurnedDrawing,
       {{3, "5"}, {4, "5"}, {18, "1"}, {22, "1"}}},
      {"turned drawing, type 10, no gap or overshoot",
       &kTurnedDrawing,
       {{5, "10"}, {12, "0"}, {13, "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string settings = Settings(c.settings);
    const std::vector<draw::DrawnEntity> batch = BatchPicture(*c.drawing, settings);
    const Preview preview = DialogPreview(*c.drawing, settings);
    ASSERT_TRUE(preview.HasFigure());
    ASSERT_EQ(preview.scene.entities.size(), batch.size());
    ASSERT_FALSE(batch.empty());
    for (size_t i = 0; i < batch.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(preview.scene.entities[i], batch[i]);
    }
  }
}

}  // namespace
}  // namespace vesk
