#include "tool/quick_run.hpp"

#include <optional>
#include <string_view>

#include "common/files.hpp"
#include "common/textfile.hpp"
#include "exchange/jgdata.hpp"

namespace vesk {
namespace {

constexpr char16_t kTempName[] = u"JWC_TEMP.TXT";
constexpr char16_t kDatName[] = u"dorn.dat";

// What the settings must say of themselves: only vesk.bat changes them.
constexpr char16_t kConfirmOnce[] = u"vesk.bat で設定して［ＯＫ］で一度作図してください";
constexpr char16_t kCorrectThere[] = u"vesk.bat で設定を直して［ＯＫ］で作図してください";

enum class SettingsState { kComplete, kMissing, kDamaged };

// A file that the dialog's OK wrote holds every dialog line. Anything shorter (empty,
// cut off, another encoding read up to a NUL) would leave the design defaults in
// place of settings the user never confirmed.
SettingsState InspectSettings(const std::u16string& path) {
  if (!FileExistsText(path)) {
    return SettingsState::kMissing;
  }
  const std::optional<TextLines> file = LoadTextLines(path);
  return file && file->lines.size() >= TForm1::kDatDialogLines ? SettingsState::kComplete
                                                               : SettingsState::kDamaged;
}

std::u16string SettingsProblem(SettingsState state) {
  return (state == SettingsState::kMissing
              ? u"前回の設定（dorn.dat）がありません。"
              : u"前回の設定（dorn.dat）が途中までしかないか読めません。") +
         std::u16string(kConfirmOnce);
}

// Jw_cad shows one line: a line break would end the message, a NUL the file.
std::u16string SingleLine(std::u16string text) {
  for (char16_t& c : text) {
    if (c == u'\r' || c == u'\n' || c == u'\0') {
      c = u' ';
    }
  }
  return text;
}

// Jw_cad always writes its settings and points: an empty file did not come from it.
bool IsEmptyFile(const std::u16string& path) {
  const std::optional<TextLines> file = LoadTextLines(path);
  return file && file->lines.empty();
}

// Appends the sentence that follows a message of the dialog, which may or may not end
// with its own full stop.
std::u16string ThenSentence(std::u16string message, std::u16string_view next) {
  if (!message.empty() && message.back() != u'。') {
    message += u'。';
  }
  return message += next;
}

// Replaces JWC_TEMP.TXT with the one error line, in the encoding SaveTempFile gives
// the answer.
QuickRunResult Refuse(const std::u16string& temp, bool utf8, RunOutcome outcome,
                      const std::u16string& message) {
  QuickRunResult result{outcome, {message}};
  TJGdata reply;
  reply.MojiCode = utf8;
  reply.SendMem(u"he" + SingleLine(message));
  if (!reply.SaveTempFile(temp)) {
    result.messages.push_back(u"JWC_TEMP.TXT に書き込めませんでした。Jw_cad には伝わりません");
  }
  return result;
}

}  // namespace

std::u16string QuickNotice(const std::u16string& value_text) {
  return SingleLine(u"寸法 " + value_text +
                    u" を前回の設定で作図しました（設定の変更は vesk.bat）");
}

QuickRunResult RunQuick(const std::u16string& exe_path) {
  const std::u16string temp = exe_path + kTempName;
  // Before the form reads it: the form takes a missing file as its design defaults.
  const SettingsState settings = InspectSettings(exe_path + kDatName);
  HeadlessRun run(exe_path);
  run.form().QuickRun = true;
  run.Show();
  const bool utf8 = run.form().JG && run.form().JG->MojiCode;
  if (run.form().LastRun() == TForm1::RunResult::kNoExchangeFile || IsEmptyFile(temp)) {
    return Refuse(temp, utf8, RunOutcome::kNotDrawn,
                  u"JWC_TEMP.TXT がないか空です。Jw_cad の［外部変形］から vesk-repeat.bat "
                  u"で始めてください");
  }
  if (settings != SettingsState::kComplete) {
    return Refuse(temp, utf8, RunOutcome::kRejected, SettingsProblem(settings));
  }
  const RunOutcome outcome = run.ConfirmAndClose();
  const std::vector<std::u16string> messages = run.Messages();
  const std::u16string first = messages.empty() ? std::u16string() : messages.front();
  switch (outcome) {
    case RunOutcome::kDrawn:
      return {outcome, messages};
    case RunOutcome::kRejected:  // an entry check, or the figure too large to draw
      return Refuse(temp, utf8, outcome,
                    ThenSentence(u"前回の設定に誤りがあります：" + first, kCorrectThere));
    case RunOutcome::kNotDrawn:
      return Refuse(temp, utf8, outcome, first);
    case RunOutcome::kSaveFailed:  // the reason is in the messages; Jw_cad cannot hear it
      return {outcome, messages};
  }
  return {outcome, messages};
}

}  // namespace vesk
