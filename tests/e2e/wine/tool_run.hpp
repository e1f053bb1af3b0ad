// One run of the tool under the driver's hands: started as Jw_cad starts it, its
// dialog found by its caption, its controls set with the messages that a user's mouse
// and keyboard would cause, its message boxes read and answered.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vesk::wine {

class ToolRun {
 public:
  explicit ToolRun(DWORD timeout_ms) : timeout_ms_(timeout_ms) {}
  ~ToolRun();  // ends a tool that is still running
  ToolRun(const ToolRun&) = delete;
  ToolRun& operator=(const ToolRun&) = delete;

  void set_timeout(DWORD timeout_ms) { timeout_ms_ = timeout_ms; }
  bool running() const;
  // Ends the tool (and the batch file that started it) at once.
  void Kill();

  // Each function below returns what went wrong, or an empty text. Every wait ends
  // after the timeout at the latest.

  // Starts `program` with a current folder other than its own, so that a tool that
  // looked for its files anywhere but beside itself would fail; waits for its dialog.
  // `arguments` follow the program's name on its command line, each in quotes.
  std::wstring Start(const std::filesystem::path& program,
                     const std::vector<std::wstring>& arguments = {});
  // The same without waiting for the dialog, for a start that shows none.
  std::wstring Launch(const std::filesystem::path& program,
                      const std::vector<std::wstring>& arguments = {});
  // Runs the batch file `batch` of `program`'s folder with cmd.exe, with that folder as
  // the current one as Jw_cad's "#cd" makes it; waits for the tool's dialog.
  std::wstring StartThroughBatch(const std::filesystem::path& program, const std::wstring& batch);
  // Runs the batch file the same way for a run without a window (or none at all) and
  // waits for it to end with `status`; a window of the tool coming up fails the step.
  std::wstring RunBatch(const std::filesystem::path& program, const std::wstring& batch,
                        DWORD status);

  std::wstring SelectItem(int id, int index);               // a combo box
  std::wstring TypeText(int id, const std::wstring& text);  // an edit
  std::wstring SetChecked(int id, bool checked);            // a check box
  std::wstring SelectRadio(int group_id, int index);        // a button of a radio group
  std::wstring Click(int button_id);
  std::wstring PressKey(WORD virtual_key);  // Escape, Enter, to the control with the focus
  std::wstring ClickCloseBox();
  std::wstring MoveTo(int x, int y);  // as if the user dragged the window there

  std::wstring ExpectMessage(const std::wstring& text);  // waits for a message box
  std::wstring AnswerMessage();                          // presses its OK button
  std::wstring ExpectNoDialog() const;                   // no window of the tool but message boxes
  std::wstring ExpectFocus(int id);
  std::wstring ExpectText(int id, const std::wstring& text);
  std::wstring ExpectPosition(int x, int y);  // the window's top left corner on the screen
  // The dialog lies wholly inside the work area of one monitor.
  std::wstring ExpectVisible();
  // The dialog is the foreground window: active, in front of every other program's.
  std::wstring ExpectForeground();
  // The dialog's top left corner where a step last saw it (expect-position, expect-visible,
  // move); none before.
  std::optional<POINT> last_place() const { return last_place_; }
  std::wstring ExpectClientSize(int width, int height);
  // A control's place (a radio group's frame) in its parent's client area.
  // The dialog shows no control `id`: it has none, or keeps it hidden.
  std::wstring ExpectNoControl(int id) const;
  std::wstring ExpectPlace(int id, const RECT& place);
  // Waits for the tool to end (and the batch file, when it started the tool).
  std::wstring WaitExit(DWORD status);

 private:
  std::wstring StartBatch(const std::filesystem::path& program, const std::wstring& batch);
  std::wstring WaitForDialog();
  bool IsOurProcess(DWORD pid) const;
  HWND FindMessageBox() const;
  std::wstring EndedText() const;
  std::wstring FindControl(int id, HWND& control) const;
  std::wstring Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                    LRESULT* result = nullptr) const;
  std::wstring GetText(HWND window, std::wstring& text) const;
  std::wstring Notify(HWND control, WORD code) const;

  DWORD timeout_ms_;
  std::filesystem::path program_;
  HANDLE launcher_ = nullptr;  // cmd.exe running the batch file
  HANDLE process_ = nullptr;   // the tool
  DWORD pid_ = 0;
  HWND dialog_ = nullptr;
  HWND box_ = nullptr;  // the message box being looked at
  std::optional<POINT> last_place_;
};

}  // namespace vesk::wine
