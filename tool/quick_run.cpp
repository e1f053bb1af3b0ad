#include "tool/quick_run.hpp"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "common/files.hpp"
#include "common/textfile.hpp"
#include "exchange/jgdata.hpp"
#include "tool/form1.hpp"
#include "tool/headless_run.hpp"
#include "tool/notice.hpp"

namespace vesk {
namespace {

constexpr char16_t kTempName[] = u"JWC_TEMP.TXT";
constexpr char16_t kDatName[] = u"dorn.dat";

// The batch files a user is pointed to: the dialog's, which alone changes the settings,
// and the repeating one, which starts quick mode.
struct BatchFiles {
  std::u16string_view dialog;
  std::u16string_view repeat;
};

BatchFiles BatchFilesOf(RunMode mode) {
  return mode == RunMode::kChain ? BatchFiles{u"vesk-chain.bat", u"vesk-chain-repeat.bat"}
                                 : BatchFiles{u"vesk.bat", u"vesk-repeat.bat"};
}

std::u16string ConfirmOnce(const BatchFiles& files) {
  return std::u16string(files.dialog) + u" で設定して［ＯＫ］で一度作図してください";
}

std::u16string CorrectThere(const BatchFiles& files) {
  return std::u16string(files.dialog) + u" で設定を直して［ＯＫ］で作図してください";
}

std::u16string StartThere(const BatchFiles& files) {
  return u"Jw_cad の［外部変形］から " + std::u16string(files.repeat) + u" で始めてください";
}

constexpr char16_t kOutOfMemory[] = u"メモリが不足しているため、処理を中止しました";

enum class SettingsState { kComplete, kMissing, kDamaged };

// A file that the dialog's OK wrote holds every dialog line. Anything shorter (empty,
// cut off, another encoding read up to a NUL) would leave the design defaults in
// place of settings the user never confirmed.
SettingsState StateOf(bool exists, const std::optional<TextLines>& file) {
  if (!exists) {
    return SettingsState::kMissing;
  }
  return file && file->lines.size() >= TForm1::kDatDialogLines ? SettingsState::kComplete
                                                               : SettingsState::kDamaged;
}

std::u16string SettingsProblem(SettingsState state, const BatchFiles& files) {
  return (state == SettingsState::kMissing
              ? u"前回の設定（dorn.dat）がありません。"
              : u"前回の設定（dorn.dat）が途中までしかないか読めません。") +
         ConfirmOnce(files);
}

// Appends the sentence that follows a message of the dialog, which may or may not end
// with its own full stop.
std::u16string ThenSentence(std::u16string message, std::u16string_view next) {
  if (!message.empty() && message.back() != u'。') {
    message += u'。';
  }
  return message += next;
}

// Something stands at the name that is no file: a folder, or a link to nothing.
bool SomethingStandsThere(const std::u16string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(NativePath(path), error).type() !=
             std::filesystem::file_type::not_found &&
         !error;
}

// The drawing's bytes, or the message that says why there is nothing to work on.
struct TempFile {
  std::optional<std::string> bytes;
  bool utf8 = false;  // the encoding SaveTempFile gives the answer: UTF-8 when Jw_cad wrote it
  std::u16string problem;
};

constexpr char16_t kUnreadable[] = u"JWC_TEMP.TXT が見つからないか読み込めません。";
constexpr char16_t kMissingOrEmpty[] = u"JWC_TEMP.TXT がないか空です。";

// Jw_cad always writes its settings and points: an empty file did not come from it.
TempFile ReadTemp(const std::u16string& temp, const BatchFiles& files) {
  TempFile file;
  if (!FileExistsText(temp)) {
    file.problem = SomethingStandsThere(temp) ? kUnreadable : kMissingOrEmpty;
  } else if (file.bytes = LoadFileBytes(temp); !file.bytes) {
    file.problem = kUnreadable;
  } else {
    const TextLines text = DecodeTextLines(*file.bytes);  // decoded once, for both questions
    file.utf8 = text.encoding == TextEncoding::kUtf8;
    if (text.lines.empty()) {
      file.problem = kMissingOrEmpty;
    }
  }
  if (!file.problem.empty()) {
    file.problem += StartThere(files);
  }
  return file;
}

// Replaces JWC_TEMP.TXT with the one error line, in the encoding SaveTempFile gives
// the answer. When even that fails, Jw_cad finds its own file and says nothing was done;
// the exit status says the answer could not be written.
RunReport Refuse(const std::u16string& temp, bool utf8, RunOutcome outcome,
                 const std::u16string& message) {
  RunReport report{outcome, {message}};
  TJGdata reply;
  reply.MojiCode = utf8;
  reply.SendMem(u"he" + SingleLine(message));
  if (!reply.SaveTempFile(temp)) {
    report.outcome = RunOutcome::kSaveFailed;
    report.messages.emplace_back(u"JWC_TEMP.TXT に書き込めませんでした。Jw_cad には伝わりません");
  }
  return report;
}

// settled: set once JWC_TEMP.TXT holds the run's own answer (or the run failed to write
// it), after which nothing may replace it.
RunReport QuickSteps(const std::u16string& exe_path, RunMode mode,
                     std::optional<RunOutcome>& settled) {
  const BatchFiles files = BatchFilesOf(mode);
  const std::u16string temp = exe_path + kTempName;
  const std::u16string dat = exe_path + kDatName;
  const TempFile drawing = ReadTemp(temp, files);
  const bool utf8 = drawing.utf8;
  if (!drawing.problem.empty()) {
    return Refuse(temp, utf8, RunOutcome::kNotDrawn, drawing.problem);
  }
  const bool dat_exists = FileExistsText(dat);
  const std::optional<TextLines> settings =
      dat_exists ? LoadTextLines(dat) : std::optional<TextLines>();
  const SettingsState state = StateOf(dat_exists, settings);
  if (state != SettingsState::kComplete) {
    return Refuse(temp, utf8, RunOutcome::kRejected, SettingsProblem(state, files));
  }
  HeadlessRun run(exe_path, mode);
  run.ShowFrom(drawing.bytes, settings);
  const RunOutcome outcome = run.ConfirmAndClose({.Notice = true, .SaveSettings = false});
  if (outcome == RunOutcome::kDrawn || outcome == RunOutcome::kSaveFailed) {
    settled = outcome;
  }
  const std::vector<std::u16string> messages = run.Messages();
  const std::u16string first = messages.empty() ? std::u16string() : messages.front();
  switch (outcome) {
    case RunOutcome::kDrawn:
      return {outcome, messages};
    case RunOutcome::kRejected:  // an entry check, or the figure too large to draw
      return Refuse(temp, utf8, outcome,
                    ThenSentence(u"前回の設定に誤りがあります：" + first, CorrectThere(files)));
    case RunOutcome::kNotDrawn:
      return Refuse(temp, utf8, outcome, first);
    case RunOutcome::kSaveFailed:  // the reason is in the messages; Jw_cad cannot hear it
      return {outcome, messages};
  }
  return {outcome, messages};
}

}  // namespace

RunReport RunQuick(const std::u16string& exe_path, RunMode mode) {
  std::optional<RunOutcome> settled;
  try {
    return QuickSteps(exe_path, mode, settled);
  } catch (...) {  // only out of memory: tell Jw_cad if that is still possible
    if (settled) {
      return {*settled, {}};
    }
    try {
      return Refuse(exe_path + kTempName, false, RunOutcome::kNotDrawn, kOutOfMemory);
    } catch (...) {
      return {RunOutcome::kSaveFailed, {}};
    }
  }
}

}  // namespace vesk
