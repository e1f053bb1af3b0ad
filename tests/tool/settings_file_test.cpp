// dorn.dat: OpenDatFile and SaveDatFile of TForm1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "tests/tool/scratch_folder.hpp"
#include "tool/form1.hpp"
#include "ui/headless/headless_host.hpp"

namespace vesk {
namespace {

using testing::CrLf;
using testing::kUtf8Bom;
using testing::ScratchFolder;

// The 22 dialog lines of a file that restores the design defaults with text type 1.
std::vector<std::string> DesignLines(const std::map<int, std::string>& changes = {}) {
  // By index plus one: 1 and 2 are the position, 3 to 7 ComboBox1 to ComboBox5, 8 to 16 Edit1 to
  // Edit9, 17 and 18 the radio groups, 19 to 22 CheckBox1 to CheckBox4. The tests depend on this
  // order.
  std::vector<std::string> lines = {"50", "50", "0", "0",  "1", "3", "2", "1", "",  "",  "0.5",
                                    "2",  "2",  "3", "15", "2", "0", "0", "0", "0", "0", "0"};
  // Keys are line numbers counted from 1, as in the test names, and must lie in 1 to 22: {9, "L="}
  // replaces lines[8], the text of Edit2.
  for (const auto& [line_no, text] : changes) {
    lines[static_cast<size_t>(line_no - 1)] = text;
  }
  return lines;
}

// The member order matters: form is built from host and folder, so both must come first.
// Destruction runs the other way, so the folder is removed from disk after the form is gone.
struct Shown {
  ScratchFolder folder;
  ui::HeadlessHost host;
  TForm1 form{host, folder.ExePath()};

  // Shows the dialog with the given dorn.dat (none when nullptr) over the drawing (by
  // default an exchange file without any points, as the dialog needs one to open).
  explicit Shown(const std::string* settings, const std::string& drawing = "") {
    // A null pointer and an empty string are different cases: null leaves the folder without
    // dorn.dat, an empty string creates a file of zero bytes.
    if (settings != nullptr) {
      folder.Write("dorn.dat", *settings);
    }
    folder.Write("JWC_TEMP.TXT", drawing);
    // FormShow applies the settings, so both files have to be in place before this call.
    form.FormShow();
  }
};

TEST(SaveDatFile, DesignDefaultsAt120And80) {
  Shown s(nullptr);
  s.form.ComboBox3.SetItemIndex(4);
  const Verdict verdict = s.form.Button1Click();
  // The position changes after the OK click. The expected first two lines, 120 and 80, therefore
  // require that the save uses where the dialog stands later, not where it stood at the click.
  s.host.pos = {120, 80};
  // No points: a zero dimension, which confirms, and the settings are saved.
  EXPECT_EQ(s.form.RunConfirmed(verdict, {}), RunOutcome::kNotDrawn);
  s.form.FormClose();
  const std::string expected =
      kUtf8Bom + CrLf({"120", "80", "0",  "0", "4", "3", "2", "1", "",  "",  "0.5", "2",
                       "2",   "3",  "15", "2", "0", "0", "0", "0", "0", "0", "0",   "1",
                       "0",   "0",  "0",  "0", "0", "0", "0", "1", "0", "8"});
  EXPECT_EQ(s.folder.Read("dorn.dat"), expected);
}

TEST(SaveDatFile, LastNineLinesDescribeTheDrawing) {
  const std::string drawing = CrLf({
      "lg3",
      "lgA",
      "hs 1 1 1 50 1 1 1 1 1 1 1 1 1 1 1 1",
      "hk 30.5",
      "hp1 1.5 -2",
      "hp2 0.1 1E20",
      "hp3- -910 1820",
      "hp4 9 9",
  });
  // Saving here needs no OK click or chosen text type: the drawing lines come from what FormShow
  // read.
  Shown s(nullptr, drawing);
  s.form.SaveDatFile();
  const auto file = s.folder.Read("dorn.dat");
  ASSERT_TRUE(file.has_value());
  const TextLines lines = DecodeTextLines(*file);
  // The iterators below reach up to index 31, so a shorter file has to stop the test here.
  ASSERT_EQ(lines.lines.size(), 34u);
  const std::vector<std::u16string> drawing_lines(lines.lines.begin() + 22,
                                                  lines.lines.begin() + 31);
  // Group 3 picks the fourth number of the hs line, counting from 0, which is 50; the later "lgA"
  // does not replace the 3. Then come the axis angle 30.5 and the x and y of hp1, hp2 and hp3,
  // whose key may carry a trailing "-". The hp4 point is not saved.
  EXPECT_EQ(drawing_lines, (std::vector<std::u16string>{u"3", u"50", u"30.5", u"1.5", u"-2", u"0.1",
                                                        u"1E20", u"-910", u"1820"}));
}

TEST(SaveDatFile, ReadBackRestoresAll22Values) {
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", "");
  ui::HeadlessHost host;
  {
    // The first form lives in an inner block, so it is destroyed before the second one opens, and
    // the values can reach that one through the file.
    TForm1 f(host, folder.ExePath());
    f.FormShow();
    f.Fmx = -1200;
    // The largest 32-bit signed value, which must survive being written as text and parsed again.
    f.Fmy = 2147483647;
    f.ComboBox1.SetItemIndex(11);
    f.ComboBox2.SetItemIndex(8);
    // The last entry of ComboBox3: index 11 is already past its end.
    f.ComboBox3.SetItemIndex(10);
    f.ComboBox4.SetItemIndex(8);
    f.ComboBox5.SetItemIndex(0);
    f.Edit1.Text = u"0.75";
    // Blanks at either end belong to the value and must not be trimmed on writing or reading.
    f.Edit2.Text = u" L = ";
    f.Edit3.Text = u"（参考）\u3000";
    // Saving does not validate: text that is no number is stored and restored as typed.
    f.Edit4.Text = u"not a number";
    f.Edit5.Text = u"";
    f.Edit6.Text = u"1e3";
    // One character but two UTF-16 units, so a conversion that handled units singly would damage
    // it.
    f.Edit7.Text = u"𠮷";  // outside the BMP
    f.Edit8.Text = u"  45";
    f.Edit9.Text = u"\"quoted\"";
    f.RadioGroup1.SetItemIndex(1);
    f.RadioGroup2.SetItemIndex(1);
    // Only the first and third boxes are checked, so values that slipped by one line would show up
    // below.
    f.CheckBox1.Checked = true;
    f.CheckBox3.Checked = true;
    f.SaveDatFile();
  }
  TForm1 g(host, folder.ExePath());
  g.FormShow();
  EXPECT_EQ(g.Fmx, -1200);
  EXPECT_EQ(g.Fmy, 2147483647);
  // The host still had the first form's position, since only Fmx and Fmy were changed there.
  // Reading -1200 here means the second FormShow moved the dialog to the saved place.
  EXPECT_EQ(host.pos.x, -1200);
  EXPECT_EQ(g.ComboBox1.ItemIndex(), 11);
  EXPECT_EQ(g.ComboBox2.ItemIndex(), 8);
  EXPECT_EQ(g.ComboBox3.ItemIndex(), 10);
  EXPECT_EQ(g.ComboBox4.ItemIndex(), 8);
  EXPECT_EQ(g.ComboBox5.ItemIndex(), 0);
  EXPECT_EQ(g.Edit1.Text, u"0.75");
  EXPECT_EQ(g.Edit2.Text, u" L = ");
  EXPECT_EQ(g.Edit3.Text, u"（参考）\u3000");
  EXPECT_EQ(g.Edit4.Text, u"not a number");
  EXPECT_EQ(g.Edit5.Text, u"");
  EXPECT_EQ(g.Edit6.Text, u"1e3");
  EXPECT_EQ(g.Edit7.Text, u"𠮷");
  EXPECT_EQ(g.Edit8.Text, u"  45");
  EXPECT_EQ(g.Edit9.Text, u"\"quoted\"");
  EXPECT_EQ(g.RadioGroup1.ItemIndex(), 1);
  EXPECT_EQ(g.RadioGroup2.ItemIndex(), 1);
  EXPECT_TRUE(g.CheckBox1.Checked);
  EXPECT_FALSE(g.CheckBox2.Checked);
  EXPECT_TRUE(g.CheckBox3.Checked);
  EXPECT_FALSE(g.CheckBox4.Checked);
}

// What the controls hold after OpenDatFile, for the edge cases of the file.
struct OpenCase {
  // Names the case in the failure output through SCOPED_TRACE.
  const char* what;
  // Raw file content, held as a std::string because some cases contain NUL bytes.
  std::string bytes;
  std::function<void(const TForm1&)> expect;
};

void ExpectDesignDefaults(const TForm1& f) {
  EXPECT_EQ(f.ComboBox1.ItemIndex(), 0);
  EXPECT_EQ(f.ComboBox2.ItemIndex(), 0);
  EXPECT_EQ(f.ComboBox3.ItemIndex(), -1);
  EXPECT_EQ(f.ComboBox4.ItemIndex(), 3);
  EXPECT_EQ(f.ComboBox5.ItemIndex(), 2);
  EXPECT_EQ(f.Edit1.Text, u"1");
  EXPECT_EQ(f.Edit4.Text, u"0.5");
  EXPECT_EQ(f.Edit7.Text, u"3");
  EXPECT_EQ(f.Edit8.Text, u"15");
  EXPECT_EQ(f.Edit9.Text, u"2");
  EXPECT_EQ(f.RadioGroup1.ItemIndex(), 0);
  EXPECT_EQ(f.RadioGroup2.ItemIndex(), 0);
  EXPECT_FALSE(f.CheckBox1.Checked);
  EXPECT_FALSE(f.CheckBox4.Checked);
}

void ExpectPos(const TForm1& f, int32_t x, int32_t y) {
  EXPECT_EQ(f.Fmx, x);
  EXPECT_EQ(f.Fmy, y);
}

std::vector<bool> Checks(const TForm1& f) {
  return {f.CheckBox1.Checked, f.CheckBox2.Checked, f.CheckBox3.Checked, f.CheckBox4.Checked};
}

TEST(OpenDatFile, AppliesWhatIsThereAndNeverFails) {
  const OpenCase cases[] = {
      {"empty file", "",
       [](const TForm1& f) {
         ExpectPos(f, 50, 50);
         ExpectDesignDefaults(f);
       }},
      {"two lines: only the position", CrLf({"120", "80"}),
       [](const TForm1& f) {
         ExpectPos(f, 120, 80);
         ExpectDesignDefaults(f);
       }},
      {"positions that are no numbers", CrLf({"abc", " 7", "1.5"}),
       [](const TForm1& f) {
         // A line that is present but unreadable gives 0, not the design value 50. The leading
         // blank in " 7" is accepted.
         ExpectPos(f, 0, 7);
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 0);  // "1.5" is no integer
       }},
      {"negative indices select the first entry",
       CrLf(DesignLines({{3, "-4"}, {6, "-1"}, {17, "-2147483648"}})),
       [](const TForm1& f) {
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 0);
         EXPECT_EQ(f.ComboBox4.ItemIndex(), 0);
         EXPECT_EQ(f.RadioGroup1.ItemIndex(), 0);
       }},
      {"indices past the end", CrLf(DesignLines({{4, "12"}, {5, "11"}, {17, "5"}, {18, "99"}})),
       [](const TForm1& f) {
         // Combo boxes and radio groups treat a too large index differently: "12" leaves the combo
         // box without a selection, while 5 and 99 both end on the last radio button, index 1.
         EXPECT_EQ(f.ComboBox2.ItemIndex(), -1);  // OK asks for it again
         EXPECT_EQ(f.ComboBox3.ItemIndex(), -1);
         EXPECT_EQ(f.RadioGroup1.ItemIndex(), 1);  // the last button, "有"
         EXPECT_EQ(f.RadioGroup2.ItemIndex(), 1);
       }},
      {"an index that is no number selects the first entry",
       CrLf(DesignLines({{5, "x"}, {7, "2 "}})),
       [](const TForm1& f) {
         EXPECT_EQ(f.ComboBox3.ItemIndex(), 0);
         // The trailing blank makes "2 " no number, so the result is entry 0 rather than 2.
         EXPECT_EQ(f.ComboBox5.ItemIndex(), 0);
       }},
      {"hexadecimal indices", CrLf(DesignLines({{3, "$A"}, {6, "0x2"}})),
       [](const TForm1& f) {
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 10);
         EXPECT_EQ(f.ComboBox4.ItemIndex(), 2);
       }},
      {"check boxes: any non-zero integer checks",
       CrLf(DesignLines({{19, "1"}, {20, "2"}, {21, "-1"}, {22, "0"}})),
       [](const TForm1& f) {
         EXPECT_EQ(Checks(f), (std::vector<bool>{true, true, true, false}));
       }},
      {"check boxes: empty and non-numbers clear",
       CrLf(DesignLines({{19, ""}, {20, "yes"}, {21, "1.0"}, {22, "0x1"}})),
       [](const TForm1& f) {
         // "1.0" is not an integer and clears the box, while "0x1" is read as hexadecimal 1 and
         // checks it.
         EXPECT_EQ(Checks(f), (std::vector<bool>{false, false, false, true}));
       }},
      {"edits take the whole line, past their length limit",
       CrLf(DesignLines({{9, "  L = "}, {11, "not a number"}, {14, "12345678901234567890"}})),
       [](const TForm1& f) {
         EXPECT_EQ(f.Edit2.Text, u"  L = ");
         EXPECT_EQ(f.Edit4.Text, u"not a number");
         EXPECT_EQ(f.Edit7.Text, u"12345678901234567890");
       }},
      {"a short file stops at the first missing line",
       CrLf({"1", "2", "5", "6", "7", "1", "1", "9", "pre", "suf"}),
       [](const TForm1& f) {
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 5);
         EXPECT_EQ(f.ComboBox3.ItemIndex(), 7);
         EXPECT_EQ(f.Edit1.Text, u"9");
         EXPECT_EQ(f.Edit3.Text, u"suf");
         EXPECT_EQ(f.Edit4.Text, u"0.5");
         EXPECT_EQ(f.RadioGroup1.ItemIndex(), 0);
       }},
      {"lines 23 to 31 and past 32 are ignored",
       CrLf(DesignLines()) + CrLf({"7", "0", "0", "0", "0", "0", "0", "0", "0", "1", "y"}),
       [](const TForm1& f) {
         ExpectPos(f, 50, 50);
         EXPECT_EQ(f.ComboBox3.ItemIndex(), 1);
       }},
      {"LF, CR and CR LF all end lines", "130\n90\r3\r\n4\n",
       [](const TForm1& f) {
         ExpectPos(f, 130, 90);
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 3);
         // CR LF must count as one break. Counted as two, it would put an empty line after the 3,
         // and ComboBox2 would not get the 4.
         EXPECT_EQ(f.ComboBox2.ItemIndex(), 4);
       }},
      {"UTF-16 LE with its mark",
       std::string("\xFF\xFE"
                   "1\0"
                   "\r\0\n\0"
                   "2\0"
                   "\r\0\n\0",
                   14),
       [](const TForm1& f) { ExpectPos(f, 1, 2); }},
      {"code page 932 without a mark", CrLf(DesignLines({{9, "\x90\xA1\x96\x40"}})),  // 寸法
       [](const TForm1& f) { EXPECT_EQ(f.Edit2.Text, u"寸法"); }},
      {"a NUL ends the text",
       std::string("60\r\n70\r\n8\0"
                   "\r\n9\r\n",
                   12),
       [](const TForm1& f) {
         ExpectPos(f, 60, 70);
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 8);
         EXPECT_EQ(f.ComboBox2.ItemIndex(), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The pointer is never null here, so the "empty file" case really creates an empty dorn.dat.
    Shown s(&c.bytes);
    c.expect(s.form);
    // Checked for every case: the dialog on screen must stand where the form's fields say.
    EXPECT_EQ(s.host.pos.x, s.form.Fmx);
    EXPECT_EQ(s.host.pos.y, s.form.Fmy);
  }
}

TEST(OpenDatFile, NoFileOrAFolderInItsPlaceKeepsTheDesign) {
  {
    Shown s(nullptr);
    ExpectPos(s.form, 50, 50);
    ExpectDesignDefaults(s.form);
  }
  // Built by hand because Shown opens the dialog in its constructor, and the folder named dorn.dat
  // must exist before that.
  ScratchFolder folder;
  folder.Write("JWC_TEMP.TXT", "");
  std::filesystem::create_directory(folder.Path("dorn.dat"));
  ui::HeadlessHost host;
  TForm1 f(host, folder.ExePath());
  f.FormShow();
  ExpectPos(f, 50, 50);
  ExpectDesignDefaults(f);
}

// Bytes that no editor wrote: whatever they decode to, every control ends in a state it
// can hold, and the dialog still shows.
TEST(OpenDatFile, BinaryNoiseLeavesEveryControlValid) {
  for (uint32_t seed : {1u, 7u, 2024u}) {
    SCOPED_TRACE(seed);
    std::string noise;
    uint32_t x = seed;
    for (int i = 0; i < 4096; ++i) {
      // Unsigned arithmetic wraps modulo 2^32, so each seed gives the same bytes on every run and
      // a failure can be repeated.
      x = x * 1664525u + 1013904223u;
      // The top byte is used because the low bits of such a generator repeat quickly. Setting bit
      // 0 turns 0x00 into 0x01; it also turns LF, 0x0A, into 0x0B, while CR, 0x0D, can still occur
      // and split the noise into lines.
      noise += static_cast<char>((x >> 24) | 1u);  // no NUL: the whole text is read
    }
    Shown s(&noise);
    for (const ui::TComboBox* box : {&s.form.ComboBox1, &s.form.ComboBox2, &s.form.ComboBox3,
                                     &s.form.ComboBox4, &s.form.ComboBox5}) {
      // An index of -1 means no selection and is a valid state.
      EXPECT_GE(box->ItemIndex(), -1);
      EXPECT_LT(box->ItemIndex(), static_cast<int32_t>(box->Items.size()));
    }
    EXPECT_LE(s.form.RadioGroup1.ItemIndex(), 1);
  }
}

TEST(OpenDatFile, HugeFileIsAppliedLikeAnyOther) {
  const std::string long_prefix(2'000'000, 'x');
  std::string bytes = CrLf(DesignLines({{9, long_prefix}, {16, "7"}}));
  bytes.reserve(bytes.size() + size_t{200'000} * 3);
  for (int i = 0; i < 200'000; ++i) {
    bytes += "9\r\n";
  }
  Shown s(&bytes);
  EXPECT_EQ(s.form.Edit2.Text.size(), long_prefix.size());
  EXPECT_EQ(s.form.Edit9.Text, u"7");
  s.form.SaveDatFile();
  const auto saved = s.folder.Read("dorn.dat");
  ASSERT_TRUE(saved.has_value());
  // The 200,000 extra lines are not carried over; a save writes its own 34.
  EXPECT_EQ(DecodeTextLines(*saved).lines.size(), 34u);
}

// Line 32 remembers the preview pane. A file from a build before the pane has no such
// line and shows it; a file with the line reads every other value as before.
TEST(OpenDatFile, PreviewLineAfterTheDrawingLines) {
  const std::vector<std::string> drawing = {"0", "1", "0", "0", "0", "0", "0", "0", "0"};
  struct Case {
    const char* what;
    std::vector<std::string> after_22;
    bool shown;
  };
  const Case cases[] = {
      {"22 lines", {}, true},
      {"31 lines", drawing, true},
      {"line 32 is 0", {"0", "1", "0", "0", "0", "0", "0", "0", "0", "0"}, false},
      {"line 32 is 1", {"0", "1", "0", "0", "0", "0", "0", "0", "0", "1"}, true},
      {"line 32 empty, as a check box reads it",
       {"0", "1", "0", "0", "0", "0", "0", "0", "0", ""},
       false},
      {"lines past 32 ignored",
       {"0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "1", "1"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = DesignLines({{3, "7"}, {9, "L="}, {19, "1"}});
    lines.insert(lines.end(), c.after_22.begin(), c.after_22.end());
    const std::string bytes = kUtf8Bom + CrLf(lines);
    Shown s(&bytes);
    EXPECT_EQ(s.form.CheckBoxPreview.Checked, c.shown);
    EXPECT_EQ(s.form.ComboBox1.ItemIndex(), 7);
    EXPECT_EQ(s.form.Edit2.Text, u"L=");
    EXPECT_TRUE(s.form.CheckBox1.Checked);
  }
}

// The first 31 lines stay what they were before the pane; line 32 is the pane's, and
// the chain's lines 33 and 34 follow it.
TEST(SaveDatFile, PreviewLineFollowsTheThirtyOneLines) {
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    Shown s(nullptr);
    s.form.ComboBox3.SetItemIndex(4);
    s.form.CheckBoxPreview.Checked = shown;
    // Set on the form directly, as SaveDatFile is called here without a click or a close.
    s.form.Fmx = 120;
    s.form.Fmy = 80;
    s.form.SaveDatFile();
    const std::string thirty_one =
        kUtf8Bom +
        CrLf({"120", "80", "0", "0", "4", "3", "2", "1", "",  "",  "0.5", "2", "2", "3", "15", "2",
              "0",   "0",  "0", "0", "0", "0", "0", "1", "0", "0", "0",   "0", "0", "0", "0"});
    EXPECT_EQ(s.folder.Read("dorn.dat"), thirty_one + (shown ? "1\r\n" : "0\r\n") + "0\r\n8\r\n");

    const std::string saved = s.folder.Read("dorn.dat").value_or("");
    // Opens the saved bytes in a second, separate folder, so the value can only come from the
    // file.
    Shown again(&saved);
    EXPECT_EQ(again.form.CheckBoxPreview.Checked, shown);
  }
}

// A save that fails at any step leaves the previous file whole and no temporary file
// behind; the next save works again.
TEST(SaveDatFile, FailedSaveKeepsThePreviousFile) {
  const std::string previous = kUtf8Bom + CrLf(DesignLines({{9, "old"}}));
  for (int step = 1; step <= detail::kSaveStepCount; ++step) {
    SCOPED_TRACE(step);
    Shown s(&previous);
    s.form.Edit2.Text = u"new";
    // Armed after the dialog has read the previous file, so the fault hits the save. It has to
    // wear off after one save, because the second SaveDatFile below must succeed without a reset.
    detail::SetSaveFaultForTesting(step);
    s.form.SaveDatFile();
    EXPECT_EQ(s.folder.Read("dorn.dat"), previous);
    std::vector<std::string> names = s.folder.Names();
    // Directory iteration has no fixed order. Sorted by byte value, the capital J comes before the
    // small d.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"JWC_TEMP.TXT", "dorn.dat"}));

    s.form.SaveDatFile();
    const auto now = s.folder.Read("dorn.dat");
    ASSERT_TRUE(now.has_value());
    // The breaks on both sides make this match a whole line, not "new" inside another value.
    EXPECT_NE(now->find("\r\nnew\r\n"), std::string::npos);
  }
}

TEST(SaveDatFile, MissingFolderWritesNothingAndRaisesNothing) {
  ScratchFolder folder;
  ui::HeadlessHost host;
  // The path points to a subfolder that does not exist. Nothing is put into the scratch folder
  // itself, so the final check also catches a save that creates the missing folder.
  TForm1 f(host, folder.ExePath() + u"missing/");
  f.FormShow();
  f.SaveDatFile();
  EXPECT_TRUE(folder.Names().empty());
}

// A line break inside a value would shift every later line of the file.
TEST(SaveDatFile, ValueIsWrittenUpToALineBreak) {
  Shown s(nullptr);
  s.form.Edit2.Text = u"a\r\nb";
  // The explicit length keeps the NUL and the "d"; built from the literal alone, the string would
  // end at "c".
  s.form.Edit3.Text = std::u16string(u"c\0d", 3);
  s.form.Edit4.Text = u"e\rf";
  s.form.SaveDatFile();
  const auto file = s.folder.Read("dorn.dat");
  ASSERT_TRUE(file.has_value());
  const TextLines lines = DecodeTextLines(*file);
  // Still 34 lines: had the breaks in Edit2 and Edit4 been written out, the file would have grown.
  ASSERT_EQ(lines.lines.size(), 34u);
  EXPECT_EQ(lines.lines[8], u"a");
  EXPECT_EQ(lines.lines[9], u"c");
  EXPECT_EQ(lines.lines[10], u"e");
}

}  // namespace
}  // namespace vesk
