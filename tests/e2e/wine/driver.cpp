// Works the real vesk.exe as a user would: puts it into a scratch folder with the files
// Jw_cad would leave there, starts it, sets the dialog's controls, presses OK or
// cancels, reads and answers its message boxes, waits for it to end and compares the
// folder byte for byte with the expected files. The steps come from a small script;
// README.md beside this file describes the language.
//
//   vesk_wine_driver --vesk PATH [--work DIR] [--timeout SECONDS] [--keep]
//                    (--script FILE | STEP...)
//
// Exit status 0 when every step passed, 1 at the first failing step, 2 on a usage error.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "file_hold.hpp"
#include "scratch_folder.hpp"
#include "screen_dpi.hpp"
#include "tool/control_id.hpp"
#include "tool_run.hpp"

namespace {

namespace fs = std::filesystem;
using vesk::ControlId;
using vesk::wine::FileHold;
using vesk::wine::ScratchFolder;
using vesk::wine::ScreenDpi;
using vesk::wine::ToolRun;

// Both Driver::tool and Driver::timeout_ms start from this value, so the two agree until --timeout
// or a timeout step sets them together.
constexpr DWORD kDefaultTimeoutMs = 20000;

constexpr const wchar_t* kUsage =
    L"usage: vesk_wine_driver --vesk PATH [--work DIR] [--timeout SECONDS] [--keep]\n"
    L"                        (--script FILE | STEP...)\n";

// Converts in two passes: the first call only asks for the byte count, the second fills the
// buffer. Lengths are passed explicitly, so no terminating null is counted or written.
void Print(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // Flushed on each call so that a step's line is already out while the step itself is still
  // waiting or if the run is killed.
  std::fflush(stdout);
}

// Strict decoding: malformed UTF-8 gives false and leaves text empty.
bool FromUtf8(const std::string& bytes, std::wstring& text) {
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                       static_cast<int>(bytes.size()), nullptr, 0);
  text.assign(static_cast<size_t>(size), L'\0');
  // Empty input is tested first because the conversion returns 0 for it, the same value it returns
  // on failure.
  return bytes.empty() ||
         (size > 0 && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                          static_cast<int>(bytes.size()), text.data(), size) > 0);
}

// Takes decimal digits with an optional minus, and no plus sign or spaces. "-12" starts at index
// 1, builds the magnitude 12 and stores -12. On failure value is left as it was.
bool ParseInt(const std::wstring& text, int& value) {
  // A lone "-" keeps i at 0, so the loop meets the minus as a non-digit and rejects it.
  size_t i = text.size() > 1 && text[0] == L'-' ? 1 : 0;
  if (i == text.size() || text.size() - i > 9) {  // nine digits always fit an int
    return false;
  }
  int magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9') {
      return false;
    }
    magnitude = magnitude * 10 + (text[i] - L'0');
  }
  value = text[0] == L'-' ? -magnitude : magnitude;
  return true;
}

// A control by the name the form gives it ("ComboBox3", "Edit7") or by its ID.
bool ParseControl(const std::wstring& text, int& id) {
  // The IDs of a family are taken to run consecutively from first: "ComboBox3" becomes the ID of
  // ComboBox1 plus 2. The count must match the dialog's controls, since "ComboBox6" is refused by
  // it.
  struct Family {
    const wchar_t* prefix;
    ControlId first;
    int count;
  };
  static const Family kFamilies[] = {
      {L"Button", ControlId::Button1, 2},
      {L"ComboBox", ControlId::ComboBox1, 5},
      {L"Edit", ControlId::Edit1, 9},
      {L"CheckBox", ControlId::CheckBox1, 4},
      {L"RadioGroup", ControlId::RadioGroup1, 2},
      {L"Memo", ControlId::Memo1, 1},
  };
  for (const Family& family : kFamilies) {
    const std::wstring prefix = family.prefix;
    int number = 0;
    // A name such as "CheckBoxPreview" also begins with a family prefix, but "Preview" is no
    // number, so it falls through to the named table below.
    if (text.rfind(prefix, 0) == 0 && ParseInt(text.substr(prefix.size()), number) && number >= 1 &&
        number <= family.count) {
      id = static_cast<int>(family.first) + number - 1;
      return true;
    }
  }
  // The controls the dialog has beside the form's numbered ones.
  static const std::pair<const wchar_t*, ControlId> kNamed[] = {
      {L"CheckBoxPreview", ControlId::CheckBoxPreview},
      {L"PaintBoxPreview", ControlId::PaintBoxPreview},
      {L"PanelChain", ControlId::PanelChain},
      {L"CheckBoxOverall", ControlId::CheckBoxOverall},
      {L"EditOverall", ControlId::EditOverall},
  };
  for (const auto& [name, control] : kNamed) {
    if (text == name) {
      id = static_cast<int>(control);
      return true;
    }
  }
  // Last resort: a positive number is taken as the ID itself, without a check that the dialog has
  // such a control.
  return ParseInt(text, id) && id > 0;
}

// The state that all steps of one run share. Members are destroyed in reverse order of
// declaration: hold, tool, folder, screen_dpi. Reordering them changes the order of the clean-up.
struct Driver {
  fs::path program;      // the vesk.exe that was built
  fs::path base;         // what relative paths in the steps are relative to
  fs::path work;         // where the scratch folders go; empty for the temporary folder
  ScreenDpi screen_dpi;  // restored after the tool has ended
  ScratchFolder folder;
  ToolRun tool{kDefaultTimeoutMs};
  FileHold hold;  // declared last: ends before the folder is removed
  // Kept beside the tool's own timeout because the hold step passes it to FileHold::Start. Whoever
  // changes one must change the other.
  DWORD timeout_ms = kDefaultTimeoutMs;

  // Names a file in the scratch folder only once a folder exists, which is why the steps that
  // start the tool test folder.empty() first.
  fs::path ToolInFolder() const { return folder.path() / program.filename(); }

  // The build passes Unix paths; under Wine they are on drive Z:.
  fs::path Resolve(std::wstring text) const {
    // "/build/vesk.exe" becomes "Z:/build/vesk.exe" here and gets backslashes below. Without the
    // drive, Windows would not count the path as absolute and it would be joined to base.
    if (!text.empty() && text[0] == L'/') {
      text = L"Z:" + text;
    }
    fs::path path = fs::path(text).make_preferred();
    // Dots are resolved by text alone: with base Z:\t\scripts, "../fix/a" gives Z:\t\fix\a.
    return path.is_absolute() ? path : (base / path).lexically_normal();
  }
};

// dorn.dat begins with the dialog's left and top edge: they must be where the driver last
// saw the dialog, the place the tool read back from its window when it saved.
std::wstring ExpectSavedPosition(const Driver& d) {
  // The place is remembered by the tool object, so a step that looks at the dialog's position has
  // to come earlier in the script.
  const auto place = d.tool.last_place();
  if (!place) {
    return L"no step looked at the dialog's position before";
  }
  const auto bytes =
      d.folder.empty() ? std::nullopt : vesk::wine::ReadBytes(d.folder.path() / L"dorn.dat");
  if (!bytes) {
    return L"cannot read dorn.dat in the folder";
  }
  // For a dialog at 50, 60 this is the byte-order mark and "50\r\n60\r\n". The final line break
  // belongs to the comparison: without it a saved 600 would pass for 60.
  const std::string want =
      "\xEF\xBB\xBF" + std::to_string(place->x) + "\r\n" + std::to_string(place->y) + "\r\n";
  if (bytes->compare(0, want.size(), want) != 0) {
    // Cuts out the first two lines for the message. With no line break in the file, npos + 1 wraps
    // to 0, the second search also finds nothing and the whole file is shown.
    const std::string head = bytes->substr(0, bytes->find('\n', bytes->find('\n') + 1));
    std::wstring shown;
    FromUtf8(head, shown);
    return L"dorn.dat begins «" + shown + L"», not with the dialog's place " +
           std::to_wstring(place->x) + L", " + std::to_wstring(place->y);
  }
  // An empty string means success; RunSteps takes any other result as the reason the step failed.
  return {};
}

// One step: the words after its verb, and its text: the rest of the line after the
// words before it and one space, taken as written, spaces and all.
struct Step {
  // Holds the words for the shape letters c, n, p and *, in the order of the line.
  std::vector<std::wstring> words;
  std::wstring text;
};

using Handler = std::wstring (*)(Driver&, const Step&);

// What follows a verb, one letter a word: c a control, n a number, p a path or name,
// * any number of further names, t a text to the end of the line.
struct Verb {
  const wchar_t* name;
  const wchar_t* shape;
  // Called only after ParseStep has accepted the line, so a handler may index the words its shape
  // demands and convert them without checking again.
  Handler run;
};

// For words ParseStep has already checked as n; a word that is no number would silently give 0.
int Int(const std::wstring& word) {
  int value = 0;
  ParseInt(word, value);
  return value;
}

// The counterpart of Int for words checked as c; here too a bad word would give 0.
int Control(const std::wstring& word) {
  int id = 0;
  ParseControl(word, id);
  return id;
}

// The letters of a row's shape must agree with the indexes its handler uses. Words under p and *
// are passed on unchecked, so a problem with them shows up only in the handler.
const Verb kVerbs[] = {
    {L"folder", L"p*",
     [](Driver& d, const Step& s) {
       // A hold left from an earlier folder ends before Create runs, the same order the
       // destructors keep.
       d.hold.End();
       return d.folder.Create(d.work, d.Resolve(s.words[0]), {s.words.begin() + 1, s.words.end()},
                              d.program);
     }},
    {L"add", L"p", [](Driver& d, const Step& s) { return d.folder.AddOwn(d.Resolve(s.words[0])); }},
    {L"remove", L"p", [](Driver& d, const Step& s) { return d.folder.RemoveOwn(s.words[0]); }},
    {L"change-line", L"pnt",
     [](Driver& d, const Step& s) {
       // "change-line dorn.dat 5 a b" arrives as the words "dorn.dat" and "5" and the text "a b".
       return d.folder.ChangeLine(s.words[0], Int(s.words[1]), s.text);
     }},
    {L"expect-line", L"pnt",
     [](Driver& d, const Step& s) {
       return d.folder.ExpectLine(s.words[0], Int(s.words[1]), s.text);
     }},
    {L"start", L"*",
     [](Driver& d, const Step& s) {
       return d.folder.empty() ? L"no folder yet" : d.tool.Start(d.ToolInFolder(), s.words);
     }},
    {L"start-batch", L"p",
     [](Driver& d, const Step& s) {
       return d.folder.empty() ? L"no folder yet"
                               : d.tool.StartThroughBatch(d.ToolInFolder(), s.words[0]);
     }},
    {L"run-batch", L"pn",
     [](Driver& d, const Step& s) {
       return d.folder.empty() ? L"no folder yet"
                               : d.tool.RunBatch(d.ToolInFolder(), s.words[0],
                                                 static_cast<DWORD>(Int(s.words[1])));
     }},
    {L"launch", L"",
     [](Driver& d, const Step&) {
       return d.folder.empty() ? L"no folder yet" : d.tool.Launch(d.ToolInFolder());
     }},
    {L"dpi", L"n", [](Driver& d, const Step& s) { return d.screen_dpi.Set(Int(s.words[0])); }},
    {L"timeout", L"n",
     [](Driver& d, const Step& s) {
       // The script gives seconds: "timeout 5" stores 5000. Later hold steps read this copy, the
       // tool gets its own on the next line.
       d.timeout_ms = static_cast<DWORD>(Int(s.words[0])) * 1000;
       d.tool.set_timeout(d.timeout_ms);
       return std::wstring();
     }},
    {L"hold", L"pn",
     [](Driver& d, const Step& s) {
       // The name is joined to the scratch folder, not resolved against base as the paths of
       // folder, add and expect-files are.
       return d.folder.empty() ? L"no folder yet"
                               : d.hold.Start(d.folder.path() / s.words[0],
                                              static_cast<DWORD>(Int(s.words[1])), d.timeout_ms);
     }},
    {L"read-only", L"p",
     [](Driver& d, const Step& s) { return d.folder.MakeReadOnly(s.words[0]); }},
    {L"move", L"nn",
     [](Driver& d, const Step& s) { return d.tool.MoveTo(Int(s.words[0]), Int(s.words[1])); }},
    {L"combo", L"cn",
     [](Driver& d, const Step& s) {
       return d.tool.SelectItem(Control(s.words[0]), Int(s.words[1]));
     }},
    {L"edit", L"ct",
     [](Driver& d, const Step& s) { return d.tool.TypeText(Control(s.words[0]), s.text); }},
    {L"check", L"cn",
     [](Driver& d, const Step& s) {
       // Any number but 0 asks for a checked box.
       return d.tool.SetChecked(Control(s.words[0]), Int(s.words[1]) != 0);
     }},
    {L"radio", L"cn",
     [](Driver& d, const Step& s) {
       return d.tool.SelectRadio(Control(s.words[0]), Int(s.words[1]));
     }},
    {L"ok", L"",
     [](Driver& d, const Step&) { return d.tool.Click(static_cast<int>(ControlId::Button1)); }},
    {L"cancel", L"",
     [](Driver& d, const Step&) { return d.tool.Click(static_cast<int>(ControlId::Button2)); }},
    {L"enter", L"", [](Driver& d, const Step&) { return d.tool.PressKey(VK_RETURN); }},
    {L"escape", L"", [](Driver& d, const Step&) { return d.tool.PressKey(VK_ESCAPE); }},
    {L"close", L"", [](Driver& d, const Step&) { return d.tool.ClickCloseBox(); }},
    {L"expect-message", L"t",
     [](Driver& d, const Step& s) { return d.tool.ExpectMessage(s.text); }},
    {L"answer-message", L"", [](Driver& d, const Step&) { return d.tool.AnswerMessage(); }},
    {L"expect-no-dialog", L"", [](Driver& d, const Step&) { return d.tool.ExpectNoDialog(); }},
    {L"expect-focus", L"c",
     [](Driver& d, const Step& s) { return d.tool.ExpectFocus(Control(s.words[0])); }},
    {L"expect-no-control", L"c",
     [](Driver& d, const Step& s) { return d.tool.ExpectNoControl(Control(s.words[0])); }},
    {L"expect-text", L"ct",
     [](Driver& d, const Step& s) { return d.tool.ExpectText(Control(s.words[0]), s.text); }},
    {L"expect-position", L"nn",
     [](Driver& d, const Step& s) {
       return d.tool.ExpectPosition(Int(s.words[0]), Int(s.words[1]));
     }},
    {L"expect-visible", L"", [](Driver& d, const Step&) { return d.tool.ExpectVisible(); }},
    {L"expect-foreground", L"", [](Driver& d, const Step&) { return d.tool.ExpectForeground(); }},
    {L"expect-saved-position", L"", [](Driver& d, const Step&) { return ExpectSavedPosition(d); }},
    {L"expect-size", L"nn",
     [](Driver& d, const Step& s) {
       return d.tool.ExpectClientSize(Int(s.words[0]), Int(s.words[1]));
     }},
    {L"expect-place", L"cnnnn",
     [](Driver& d, const Step& s) {
       // The script gives left, top, width and height, while the call takes the right and bottom
       // edges: 10 20 100 24 becomes 10, 20, 110, 44.
       return d.tool.ExpectPlace(Control(s.words[0]), {Int(s.words[1]), Int(s.words[2]),
                                                       Int(s.words[1]) + Int(s.words[3]),
                                                       Int(s.words[2]) + Int(s.words[4])});
     }},
    {L"wait-exit", L"n",
     [](Driver& d, const Step& s) { return d.tool.WaitExit(static_cast<DWORD>(Int(s.words[0]))); }},
    {L"expect-files", L"p*",
     [](Driver& d, const Step& s) {
       return d.folder.Compare(d.Resolve(s.words[0]), {s.words.begin() + 1, s.words.end()});
     }},
};

// Cuts `rest` into the words and the text that `shape` asks for.
std::wstring ParseStep(const std::wstring& shape, std::wstring rest, Step& step) {
  for (const wchar_t kind : shape) {
    // A text takes everything left, even nothing, so t has to be the last letter of a shape.
    if (kind == L't') {
      step.text = rest;
      return {};
    }
    // Words are parted by exactly one space. In "move 10  20" the second space yields an empty
    // word, reported as missing.
    const size_t space = rest.find(L' ');
    const std::wstring word = rest.substr(0, space);
    rest = space == std::wstring::npos ? std::wstring() : rest.substr(space + 1);
    if (word.empty()) {
      // A list under * may be empty: "start" alone is a complete step.
      return kind == L'*' ? std::wstring() : L"a word is missing";
    }
    // The value is thrown away; this only checks the word, and the handler converts it again.
    int value = 0;
    if ((kind == L'c' && !ParseControl(word, value)) || (kind == L'n' && !ParseInt(word, value))) {
      return (kind == L'c' ? L"not a control: " : L"not a number: ") + word;
    }
    step.words.push_back(word);
    // One * stands for many words, so the rest is parsed again with the shape "*". For "p*" and
    // "exp a b", p takes exp, * takes a, and the nested call takes b. Like t, * must come last.
    if (kind == L'*' && !rest.empty()) {
      return ParseStep(L"*", rest, step);
    }
  }
  // "dpi 96 120" leaves "120" over and is refused.
  return rest.empty() ? std::wstring() : L"too many words: " + rest;
}

std::wstring RunStep(Driver& driver, const std::wstring& line) {
  const size_t space = line.find(L' ');
  const std::wstring verb = line.substr(0, space);
  const std::wstring rest = space == std::wstring::npos ? std::wstring() : line.substr(space + 1);
  for (const Verb& v : kVerbs) {
    if (verb == v.name) {
      Step step;
      const std::wstring problem = ParseStep(v.shape, rest, step);
      // A line that does not parse never reaches its handler, so it changes nothing in the folder
      // or the dialog.
      return problem.empty() ? v.run(driver, step) : problem;
    }
  }
  return L"unknown step \"" + verb + L"\"";
}

// Stops at the first failing step, since later steps build on the state the earlier ones left.
// Returns the exit status, 0 or 1.
int RunSteps(Driver& driver, const std::wstring& source, const std::vector<std::wstring>& lines,
             bool keep) {
  const ULONGLONG started = GetTickCount64();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::wstring& line = lines[i];
    // Skipped lines still count in i, so the printed number is the line's own number in the
    // script.
    if (line.empty() || line[0] == L'#') {
      continue;
    }
    std::wstring step = source;
    step += L":" + std::to_wstring(i + 1) + L": ";
    step += line;
    // Printed before the step runs, so that a step that hangs can be told from the output.
    Print(step + L"\n");
    const std::wstring problem = RunStep(driver, line);
    if (!problem.empty()) {
      Print(L"FAILED " + step + L"\n");
      Print(L"  " + problem + L"\n");
      if (!driver.folder.empty()) {
        // After a failure the folder is kept even without --keep, so that its files can be looked
        // at.
        driver.folder.Keep();
        Print(L"  the folder is kept: " + driver.folder.path().wstring() + L"\n");
      }
      return 1;
    }
  }
  // Passing steps are not enough: a script also has to see the tool through to its end, for
  // example with wait-exit.
  if (driver.tool.running()) {
    Print(L"FAILED " + source + L": the tool is still running after the last step\n");
    return 1;
  }
  if (keep && !driver.folder.empty()) {
    driver.folder.Keep();
    Print(L"the folder is kept: " + driver.folder.path().wstring() + L"\n");
  }
  const ULONGLONG ms = GetTickCount64() - started;
  // Tenths and hundredths are written as separate digits so that zeros survive, and the rest is
  // cut off: 12050 ms gives 12.05, 12345 ms gives 12.34.
  Print(L"passed in " + std::to_wstring(ms / 1000) + L"." + std::to_wstring(ms % 1000 / 100) +
        std::to_wstring(ms % 100 / 10) + L" s\n");
  return 0;
}

bool ReadScript(const fs::path& path, std::vector<std::wstring>& lines) {
  auto bytes = vesk::wine::ReadBytes(path);
  std::wstring text;
  if (!bytes) {
    return false;
  }
  // Left in place, the byte-order mark would become part of the first line, whose verb or # would
  // then not be recognised.
  if (bytes->rfind("\xEF\xBB\xBF", 0) == 0) {
    bytes->erase(0, 3);
  }
  if (!FromUtf8(*bytes, text)) {
    return false;
  }
  // Blank lines are stored too, which keeps RunSteps' line numbers right. A last line without a
  // line break still counts, and a final line break adds no empty line.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(L'\n', start);
    end = end == std::wstring::npos ? text.size() : end;
    std::wstring line = text.substr(start, end - start);
    // Scripts may have Windows line ends; a carriage return left on would become part of the last
    // word or text.
    if (!line.empty() && line.back() == L'\r') {
      line.pop_back();
    }
    lines.push_back(line);
    start = end + 1;
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Tested before anything else, so the holding process builds no Driver and runs no steps. A
  // duration that is no number or is negative gives status 2.
  if (argc == 5 && std::wstring(argv[1]) == L"--hold") {  // FileHold's holding process
    int ms = 0;
    return ParseInt(argv[3], ms) && ms >= 0
               ? FileHold::Hold(argv[2], static_cast<DWORD>(ms), argv[4])
               : 2;
  }
  // Print writes UTF-8 bytes, which a console set to another code page would show wrongly.
  SetConsoleOutputCP(CP_UTF8);
  Driver driver;
  // While the options are read, relative paths are taken from the current folder; for a script,
  // base changes further down.
  driver.base = fs::current_path();
  std::wstring script;
  std::vector<std::wstring> steps;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == L"--vesk" && has_value) {
      driver.program = driver.Resolve(argv[++i]);
    } else if (arg == L"--script" && has_value) {
      script = argv[++i];
    } else if (arg == L"--timeout" && has_value) {
      int seconds = 0;
      ParseInt(argv[++i], seconds);
      driver.timeout_ms = static_cast<DWORD>(seconds) * 1000;
      driver.tool.set_timeout(driver.timeout_ms);
    } else if (arg == L"--work" && has_value) {
      driver.work = driver.Resolve(argv[++i]);
    } else if (arg == L"--keep") {
      keep = true;
    } else {
      // Each argument that is not an option is one whole step, so a step with spaces must be
      // quoted on the command line.
      steps.push_back(arg);
    }
  }
  // The two empty() results are equal when both a script and steps were given or neither was;
  // exactly one of them is required.
  if (driver.program.empty() || script.empty() == steps.empty()) {
    Print(kUsage);
    return 2;
  }
  if (script.empty()) {
    return RunSteps(driver, L"(command line)", steps, keep);
  }
  const fs::path script_path = driver.Resolve(script);
  // Set only after the script's own path is resolved. From here on, relative paths in steps start
  // at the script's folder, while program and work keep the paths already resolved.
  driver.base = script_path.parent_path();
  // steps is still empty here, because the check above refuses a script together with steps, so
  // its indexes match the script's lines.
  if (!ReadScript(script_path, steps)) {
    Print(L"cannot read the script " + script_path.wstring() + L" as UTF-8\n");
    return 2;
  }
  return RunSteps(driver, script_path.filename().wstring(), steps, keep);
}
