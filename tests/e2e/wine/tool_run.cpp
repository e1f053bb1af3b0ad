/*
 * Starts the tool as a separate process, directly or through a batch file, and works its dialog
 * from outside with window messages, as a user's hand would. A start stores the process and window
 * handles that the later steps use, and Kill drops them, so a step needs a successful start before
 * it. Steps look controls up afresh by id, send or post messages with a time limit, and poll for
 * the outcome, because the tool runs at its own pace. They report failure as a text that says what
 * was seen, and an empty text means success, which lets a step stop at its first problem.
 */
#include "tool_run.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#include "tool/control_id.hpp"

namespace vesk::wine {

namespace fs = std::filesystem;

namespace {

// Compared whole and exactly, both to recognise the tool's dialog and to check the title of its
// message boxes.
constexpr const wchar_t* kCaption = L"vesk－寸法値が水平な垂直寸法線Ｃ";
constexpr DWORD kPollMs = 20;
constexpr int kMessageTextId = 0xFFFF;  // the static control that holds a message box's text

// Polls `ready` until it holds or the time is up; true when it held.
template <class Ready>
bool PollUntil(DWORD timeout_ms, Ready ready) {
  // A 64-bit tick count does not wrap around during a run, so the end time can be compared
  // directly.
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  for (;;) {
    if (ready()) {
      return true;
    }
    // The time is looked at only after `ready` has failed, so the condition is tested at least
    // once even with a time of 0, and success at the last moment still counts.
    if (GetTickCount64() >= end) {
      return false;
    }
    Sleep(kPollMs);
  }
}

// Cuts to tenths instead of rounding: 1250 ms gives 1250 / 1000 = 1 and 250 / 100 = 2, so "within
// 1.2 s".
std::wstring Within(DWORD ms) {
  return L"within " + std::to_wstring(ms / 1000) + L"." + std::to_wstring(ms % 1000 / 100) + L" s";
}

std::wstring Quoted(const std::wstring& text) { return L"«" + text + L"»"; }

// A wait of 0 ms only asks for the state. A null handle counts as not ended, so callers may ask
// about a launcher or tool that this run does not have.
bool Ended(HANDLE process) {
  return process != nullptr && WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

// Call it only once the process has ended: for a running one Windows reports STILL_ACTIVE (259),
// which looks like an ordinary status.
DWORD ExitCode(HANDLE process) {
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return code;
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

// For a window of another process GetWindowTextW reads the stored title without sending a message,
// so a tool that hangs cannot block it. It does not give the contents of another process's
// controls; GetText is for those. The buffer starts zeroed, so a window without a title, or one
// that has just gone, gives an empty text.
std::wstring CaptionOf(HWND window) {
  std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(window)) + 2);
  GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Gives an empty path when the process cannot be opened or asked, for instance because it has just
// ended.
std::wstring ImagePath(DWORD pid) {
  std::wstring path;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process != nullptr) {
    // Room for the longest path Windows allows, so a deep folder is not a special case.
    std::vector<wchar_t> buffer(32768);
    DWORD size = static_cast<DWORD>(buffer.size());
    if (QueryFullProcessImageNameW(process, 0, buffer.data(), &size)) {
      path.assign(buffer.data(), size);
    }
    CloseHandle(process);
  }
  return path;
}

// The first window that `match` accepts: a descendant of `parent`, or a top-level
// window when `parent` is null.
template <class Match>
HWND FindWindowWhere(HWND parent, Match match) {
  // The enumeration takes a plain function pointer, so the lambda cannot capture; the matcher and
  // the result travel through the LPARAM. Both live on this stack frame, which is enough because
  // the enumeration finishes before the function returns.
  struct Search {
    Match* match;
    HWND found;
  } search{&match, nullptr};
  const WNDENUMPROC visit = [](HWND window, LPARAM param) -> BOOL {
    auto* s = reinterpret_cast<Search*>(param);  // NOLINT(performance-no-int-to-ptr)
    if ((*s->match)(window)) {
      s->found = window;
      // FALSE ends the enumeration, so the first match is not replaced by a later one.
      return FALSE;
    }
    return TRUE;
  };
  const auto param = reinterpret_cast<LPARAM>(&search);
  parent == nullptr ? EnumWindows(visit, param) : EnumChildWindows(parent, visit, param);
  return search.found;
}

// The first visible top-level window that `match` accepts.
template <class Match>
HWND FindTopLevel(Match match) {
  // Windows that exist but are not shown yet are passed over, so a caller that polls gets the
  // dialog only once it is on the screen.
  return FindWindowWhere(nullptr,
                         [&](HWND window) { return IsWindowVisible(window) && match(window); });
}

// The work area of every monitor: the screen less the task bar and docked bars.
std::vector<RECT> WorkAreas() {
  std::vector<RECT> areas;
  const MONITORENUMPROC add = [](HMONITOR monitor, HDC, LPRECT, LPARAM param) -> BOOL {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose data cannot be read is left out, and the enumeration goes on with the next.
    if (GetMonitorInfoW(monitor, &info)) {
      reinterpret_cast<std::vector<RECT>*>(param)->push_back(  // NOLINT(performance-no-int-to-ptr)
          info.rcWork);
    }
    return TRUE;
  };
  EnumDisplayMonitors(nullptr, nullptr, add, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

std::wstring Span(const RECT& rect) {
  return L"(" + std::to_wstring(rect.left) + L", " + std::to_wstring(rect.top) + L")-(" +
         std::to_wstring(rect.right) + L", " + std::to_wstring(rect.bottom) + L")";
}

// Posts the key as the keyboard would: to the window with the focus, down and up.
void PostKey(HWND target, WORD virtual_key) {
  // The message's LPARAM carries the scan code from bit 16 up and a repeat count of 1 in the low
  // bits. The key-up message also sets bits 30 and 31 (3 << 30), meaning the key was down before
  // and is now being released.
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(target, WM_KEYDOWN, virtual_key, 1 | scan);
  PostMessageW(target, WM_KEYUP, virtual_key, 1 | scan | (LPARAM{3} << 30));
}

}  // namespace

// A run that is given up halfway must not leave the tool or its batch file behind to disturb the
// next one.
ToolRun::~ToolRun() { Kill(); }

// True while either process lives: with a batch file the launcher may be running before the tool's
// process is known, or still be finishing after the tool has ended.
bool ToolRun::running() const {
  const auto alive = [](HANDLE p) { return p != nullptr && !Ended(p); };
  return alive(process_) || alive(launcher_);
}

// Also the reset before each start, and harmless when nothing runs, as null handles are skipped.
// The window handles go too, since they mean nothing once the process is gone.
void ToolRun::Kill() {
  for (HANDLE* process : {&process_, &launcher_}) {
    if (*process != nullptr) {
      if (!Ended(*process)) {
        TerminateProcess(*process, 255);
        // TerminateProcess only asks for the end. Waiting for it, though no longer than the time
        // limit, lets Windows release the program file and other open files before the caller goes
        // on.
        WaitForSingleObject(*process, timeout_ms_);
      }
      CloseHandle(*process);
      *process = nullptr;
    }
  }
  dialog_ = nullptr;
  box_ = nullptr;
  last_place_.reset();
}

std::wstring ToolRun::Start(const fs::path& program, const std::vector<std::wstring>& arguments) {
  const std::wstring problem = Launch(program, arguments);
  return problem.empty() ? WaitForDialog() : problem;
}

std::wstring ToolRun::Launch(const fs::path& program, const std::vector<std::wstring>& arguments) {
  // The previous run ends first; otherwise its handles would be overwritten and its dialog, which
  // has the same title, could be taken for the new one.
  Kill();
  program_ = program;
  std::wstring command_line = L"\"" + program.wstring() + L"\"";
  for (const std::wstring& argument : arguments) {
    command_line += L" \"" + argument + L"\"";
  }
  // The tool starts in the folder above its own, so it cannot find its files just because they are
  // in the current directory. For a program in C:\a\b the current directory is C:\a.
  const fs::path elsewhere = program.parent_path().parent_path();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant.
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      elsewhere.c_str(), &startup, &info)) {
    return L"cannot start " + program.wstring() + L" (error " + std::to_wstring(GetLastError()) +
           L")";
  }
  // Only the process handle is needed from here on; the thread handle would stay open otherwise.
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  pid_ = info.dwProcessId;
  return {};
}

std::wstring ToolRun::StartBatch(const fs::path& program, const std::wstring& batch) {
  Kill();
  program_ = program;
  // No process id is known yet, as the new process is cmd.exe and not the tool. The 0 makes
  // IsOurProcess go by the program file until WaitForDialog has found the tool.
  pid_ = 0;
  std::wstring command_line = L"cmd.exe /c " + batch;
  // Unlike Launch, this starts in the program's own folder, so a bare batch file name is found
  // there.
  const fs::path folder = program.parent_path();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // A console of its own without a window, as the batch file's echo is of no use here.
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, folder.c_str(), &startup, &info)) {
    return L"cannot start " + command_line + L" (error " + std::to_wstring(GetLastError()) + L")";
  }
  CloseHandle(info.hThread);
  // Kept apart from the tool's process, because the two end at different times and with statuses
  // of their own.
  launcher_ = info.hProcess;
  return {};
}

std::wstring ToolRun::StartThroughBatch(const fs::path& program, const std::wstring& batch) {
  const std::wstring problem = StartBatch(program, batch);
  return problem.empty() ? WaitForDialog() : problem;
}

// For batch runs that must finish without any window. The wait ends at whichever comes first, the
// batch file's end or a window with the tool's title, so a dialog waiting for input fails the step
// at once and does not use up the time limit.
std::wstring ToolRun::RunBatch(const fs::path& program, const std::wstring& batch, DWORD status) {
  std::wstring problem = StartBatch(program, batch);
  if (!problem.empty()) {
    return problem;
  }
  // Goes by the title alone. The tool's message boxes carry the same title, so an error box stops
  // the wait as well.
  const auto is_dialog = [](HWND window) { return CaptionOf(window) == kCaption; };
  HWND dialog = nullptr;
  const bool ended = PollUntil(timeout_ms_, [&] {
    dialog = FindTopLevel(is_dialog);
    return dialog != nullptr || Ended(launcher_);
  });
  if (dialog != nullptr && !Ended(launcher_)) {
    return L"a window of the tool came up: this run must draw without one";
  }
  if (!ended) {
    return L"the batch file did not end " + Within(timeout_ms_);
  }
  const DWORD code = ExitCode(launcher_);
  return code == status ? std::wstring()
                        : L"the batch file ended with status " + std::to_wstring(code) +
                              L", expected " + std::to_wstring(status);
}

// With a known id only that process counts. Before that, any process running the same program file
// does, which is how the tool is recognised when a batch file started it.
bool ToolRun::IsOurProcess(DWORD pid) const {
  if (pid_ != 0) {
    return pid == pid_;
  }
  std::error_code error;
  const std::wstring image = ImagePath(pid);
  // Compares the files and not the spelling of their paths, so short names or different letter
  // case do not matter. The error code keeps a path that cannot be looked up from throwing; it
  // then counts as no match.
  return !image.empty() && fs::equivalent(image, program_, error);
}

// Empty while the run is still going. The batch file's end counts only as long as the tool's
// process is unknown; after that the tool's own end decides.
std::wstring ToolRun::EndedText() const {
  if (Ended(process_)) {
    return L"the tool ended with status " + std::to_wstring(ExitCode(process_));
  }
  if (process_ == nullptr && Ended(launcher_)) {
    return L"the batch file ended with status " + std::to_wstring(ExitCode(launcher_));
  }
  return {};
}

std::wstring ToolRun::WaitForDialog() {
  const auto is_dialog = [this](HWND window) {
    return CaptionOf(window) == kCaption && IsOurProcess(ProcessOf(window));
  };
  // Stops early when the tool or its batch file has ended, so a crash at the start is reported
  // with its status and not as a timeout.
  PollUntil(timeout_ms_, [&] {
    dialog_ = FindTopLevel(is_dialog);
    return dialog_ != nullptr || !EndedText().empty();
  });
  if (dialog_ == nullptr) {
    const std::wstring ended = EndedText();
    return ended.empty() ? L"no dialog " + Quoted(kCaption) + L" came up " + Within(timeout_ms_)
                         : ended + L" before the tool's dialog came up" +
                               (process_ == nullptr ? L" (it must start the tool and wait)" : L"");
  }
  // After a direct start the launcher is null, which does not count as ended, so this concerns
  // batch runs only.
  if (Ended(launcher_)) {
    return L"the batch file ended while the tool's dialog was open: Jw_cad would read "
           L"its file back too early";
  }
  // Started through a batch file: the process is known only now, from its window. The rights asked
  // for are those the other steps use: waiting for the end, reading the exit status and
  // terminating in Kill.
  if (process_ == nullptr) {
    pid_ = ProcessOf(dialog_);
    process_ = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE,
                           FALSE, pid_);
    if (process_ == nullptr) {
      return L"cannot open the tool's process " + std::to_wstring(pid_);
    }
  }
  // The window may show before the tool has finished setting it up; once its message
  // loop waits for input, what the driver sets is no longer overwritten.
  WaitForInputIdle(process_, timeout_ms_);
  // WM_NULL does nothing in the tool; an answer shows that the dialog's thread is handling
  // messages.
  return Send(dialog_, WM_NULL, 0, 0);
}

// A plain SendMessage would hang the driver together with the tool, so each sent message has the
// time limit. `result` is written only on success and may be null when the answer does not matter.
std::wstring ToolRun::Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                           LRESULT* result) const {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, timeout_ms_, &answer)) {
    return L"the tool did not answer message " + std::to_wstring(message) + L" " +
           Within(timeout_ms_);
  }
  if (result != nullptr) {
    *result = static_cast<LRESULT>(answer);
  }
  return {};
}

// Asks the control itself by message, which works for edits and labels in another process; Windows
// carries the buffer across for WM_GETTEXT. If the length cannot be read, the zeroed buffer of two
// characters makes `text` empty, and the problem is returned.
std::wstring ToolRun::GetText(HWND window, std::wstring& text) const {
  LRESULT length = 0;
  std::wstring problem = Send(window, WM_GETTEXTLENGTH, 0, 0, &length);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 2);
  if (problem.empty()) {
    problem = Send(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  }
  text = buffer.data();
  return problem;
}

// Searches at any depth below the dialog. A control that is hidden or disabled is a failure,
// because a user could not work it, though messages would still reach it. Callers must look at the
// returned text before they use `control`.
std::wstring ToolRun::FindControl(int id, HWND& control) const {
  control = nullptr;
  if (dialog_ == nullptr || !IsWindow(dialog_)) {
    return L"the dialog is not open";
  }
  // Looked up on each call and not remembered, so a control that was created anew is found under
  // its current handle.
  control = FindWindowWhere(dialog_, [id](HWND window) { return GetDlgCtrlID(window) == id; });
  if (control == nullptr) {
    return L"the dialog has no control " + std::to_wstring(id);
  }
  if (!IsWindowVisible(control) || !IsWindowEnabled(control)) {
    return L"control " + std::to_wstring(id) + L" is hidden or disabled";
  }
  return {};
}

// Controls tell their parent what the user did, as WM_COMMAND with a notification code.
std::wstring ToolRun::Notify(HWND control, WORD code) const {
  const auto id = static_cast<WORD>(GetDlgCtrlID(control));
  return Send(GetParent(control), WM_COMMAND, MAKEWPARAM(id, code),
              reinterpret_cast<LPARAM>(control));
}

// CB_SETCURSEL changes the selection without telling the parent, so CBN_SELCHANGE has to follow;
// otherwise the dialog would show the new item but not act on it.
std::wstring ToolRun::SelectItem(int id, int index) {
  HWND combo = nullptr;
  LRESULT count = 0;
  std::wstring problem = FindControl(id, combo);
  if (problem.empty()) {
    problem = Send(combo, CB_GETCOUNT, 0, 0, &count);
  }
  // With 3 items the valid indexes are 0 to 2. A negative index is refused here because
  // CB_SETCURSEL would take -1 as a wish to clear the selection.
  if (problem.empty() && (index < 0 || index >= count)) {
    problem = L"combo box " + std::to_wstring(id) + L" has " + std::to_wstring(count) +
              L" items, no item " + std::to_wstring(index);
  }
  if (problem.empty()) {
    problem = Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  return problem.empty() ? Notify(combo, CBN_SELCHANGE) : problem;
}

std::wstring ToolRun::TypeText(int id, const std::wstring& text) {
  HWND edit = nullptr;
  LRESULT limit = 0;
  std::wstring problem = FindControl(id, edit);
  // WM_SETTEXT ignores the edit's limit, which holds only for typing. Without this check a script
  // could enter a text that no user can.
  if (problem.empty()) {
    problem = Send(edit, EM_GETLIMITTEXT, 0, 0, &limit);
  }
  if (problem.empty() && static_cast<LRESULT>(text.size()) > limit) {
    problem = L"edit " + std::to_wstring(id) + L" takes at most " + std::to_wstring(limit) +
              L" characters from the keyboard";
  }
  // The edit tells its parent of the change itself (EN_CHANGE), as after typing.
  return problem.empty() ? Send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()))
                         : problem;
}

std::wstring ToolRun::SetChecked(int id, bool checked) {
  HWND box = nullptr;
  LRESULT state = 0;
  std::wstring problem = FindControl(id, box);
  if (problem.empty()) {
    problem = Send(box, BM_GETCHECK, 0, 0, &state);
  }
  if (!problem.empty() || (state == BST_CHECKED) == checked) {
    return problem;  // a user clicks only a box that is not as wanted
  }
  // BM_SETCHECK changes only the mark, so the click is reported to the parent separately and after
  // it: a handler that reads the box then finds the new state.
  problem = Send(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  return problem.empty() ? Notify(box, BN_CLICKED) : problem;
}

// Sets both buttons and then reports one click, on the chosen button. For index 1, button 0 is
// cleared, button 1 is checked, and only button 1 sends BN_CLICKED. The report comes last so that
// the handler never sees two checked buttons or none.
std::wstring ToolRun::SelectRadio(int group_id, int index) {
  constexpr int kButtons = 2;
  if (index < 0 || index >= kButtons) {
    return L"radio group " + std::to_wstring(group_id) + L" has no button " +
           std::to_wstring(index);
  }
  const auto group = static_cast<ControlId>(group_id);
  HWND chosen = nullptr;
  for (int i = 0; i < kButtons; ++i) {
    HWND button = nullptr;
    std::wstring problem = FindControl(RadioButtonId(group, i), button);
    if (problem.empty()) {
      problem = Send(button, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    if (!problem.empty()) {
      return problem;
    }
    chosen = i == index ? button : chosen;
  }
  return Notify(chosen, BN_CLICKED);
}

// Posted, not sent: the click may open a modal message box, which would hold a sent
// message until the box is closed.
std::wstring ToolRun::Click(int button_id) {
  HWND button = nullptr;
  std::wstring problem = FindControl(button_id, button);
  if (problem.empty() && !PostMessageW(button, BM_CLICK, 0, 0)) {
    problem = L"cannot click button " + std::to_wstring(button_id);
  }
  return problem;
}

std::wstring ToolRun::PressKey(WORD virtual_key) {
  if (dialog_ == nullptr || !IsWindow(dialog_)) {
    return L"the dialog is not open";
  }
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // The focus belongs to the tool's thread, and GetFocus would see only the driver's own. If no
  // control has it, or the question fails, the zeroed structure leaves a null handle and the key
  // goes to the dialog.
  GetGUIThreadInfo(GetWindowThreadProcessId(dialog_, nullptr), &info);
  PostKey(info.hwndFocus != nullptr ? info.hwndFocus : dialog_, virtual_key);
  return {};
}

// Sends the command that the title bar's close button gives, so the tool goes through its own
// closing steps, unlike in Kill. It does not wait for the end; WaitExit does.
std::wstring ToolRun::ClickCloseBox() {
  if (dialog_ == nullptr || !PostMessageW(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0)) {
    return L"the dialog is not open";
  }
  return {};
}

std::wstring ToolRun::MoveTo(int x, int y) {
  if (dialog_ == nullptr || !IsWindow(dialog_)) {
    return L"the dialog is not open";
  }
  // Asynchronous, so that a tool that does not answer cannot hold the driver.
  SetWindowPos(dialog_, nullptr, x, y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
  return ExpectPosition(x, y);
}

// Compares the upper left corner of the whole window, frame included, in screen coordinates. It
// polls because a move asked for by MoveTo may not have been carried out yet.
std::wstring ToolRun::ExpectPosition(int x, int y) {
  RECT rect{};
  if (dialog_ == nullptr || !IsWindow(dialog_)) {
    return L"the dialog is not open";
  }
  if (!PollUntil(timeout_ms_, [&] {
        return GetWindowRect(dialog_, &rect) && rect.left == x && rect.top == y;
      })) {
    return L"the dialog is at " + std::to_wstring(rect.left) + L", " + std::to_wstring(rect.top) +
           L", not at " + std::to_wstring(x) + L", " + std::to_wstring(y);
  }
  // Recorded only after the check has held, and cleared by Kill, so it is a place the dialog was
  // really seen at.
  last_place_ = POINT{rect.left, rect.top};
  return {};
}

std::wstring ToolRun::ExpectVisible() {
  RECT rect{};
  if (dialog_ == nullptr || !IsWindow(dialog_)) {
    return L"the dialog is not open";
  }
  const std::vector<RECT> areas = WorkAreas();
  // The whole window must fit in one work area, and touching its edges is allowed. In an area of
  // (0, 0)-(1920, 1040) a right edge of 1920 passes and 1921 fails, even if a second monitor
  // continues there.
  const auto inside = [&](const RECT& area) {
    return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
           rect.bottom <= area.bottom;
  };
  if (!PollUntil(timeout_ms_, [&] {
        return GetWindowRect(dialog_, &rect) && std::any_of(areas.begin(), areas.end(), inside);
      })) {
    std::wstring text = L"the dialog spans " + Span(rect) + L", outside every work area:";
    for (const RECT& area : areas) {
      text += L" " + Span(area);
    }
    return text;
  }
  last_place_ = POINT{rect.left, rect.top};
  return {};
}

std::wstring ToolRun::ExpectForeground() {
  if (dialog_ == nullptr || !IsWindow(dialog_)) {
    return L"the dialog is not open";
  }
  HWND front = nullptr;
  // Keeps the last window seen, so that a failure can name the one that was in front instead.
  if (!PollUntil(timeout_ms_, [&] { return (front = GetForegroundWindow()) == dialog_; })) {
    return front == nullptr
               ? L"no window is in the foreground"
               : L"the foreground window is " + Quoted(CaptionOf(front)) + L" (" + ClassOf(front) +
                     L") of process " + std::to_wstring(ProcessOf(front));
  }
  return {};
}

std::wstring ToolRun::ExpectClientSize(int width, int height) {
  RECT client{};
  if (dialog_ == nullptr || !GetClientRect(dialog_, &client)) {
    return L"the dialog is not open";
  }
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
  if (client.right != width || client.bottom != height) {
    return L"the client area is " + std::to_wstring(client.right) + L" x " +
           std::to_wstring(client.bottom);
  }
  return {};
}

// Does its own search, because FindControl reports missing, hidden and disabled controls alike as
// problems. Here a missing or hidden control is the wanted result, while a disabled one that can
// be seen is not.
std::wstring ToolRun::ExpectNoControl(int id) const {
  if (dialog_ == nullptr || !IsWindow(dialog_)) {
    return L"the dialog is not open";
  }
  const HWND control =
      FindWindowWhere(dialog_, [id](HWND window) { return GetDlgCtrlID(window) == id; });
  if (control != nullptr && IsWindowVisible(control)) {
    return L"the dialog shows control " + std::to_wstring(id);
  }
  return {};
}

// `place` is in the client coordinates of the control's parent, with right and bottom edges and
// not a size; the failure text gives the size.
std::wstring ToolRun::ExpectPlace(int id, const RECT& place) {
  HWND control = nullptr;
  std::wstring problem = FindControl(id, control);
  if (!problem.empty()) {
    return problem;
  }
  RECT rect{};
  GetWindowRect(control, &rect);
  // Takes the rectangle as two points and maps both from the screen to the parent. With the
  // parent's client area at 100, 200, a control at (110, 220)-(190, 243) becomes (10, 20)-(90,
  // 43), reported as 10, 20, 80 x 23.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  if (!EqualRect(&rect, &place)) {
    return L"control " + std::to_wstring(id) + L" is at " + std::to_wstring(rect.left) + L", " +
           std::to_wstring(rect.top) + L", " + std::to_wstring(rect.right - rect.left) + L" x " +
           std::to_wstring(rect.bottom - rect.top);
  }
  return {};
}

// A message box is a dialog of the standard class of the tool's process, besides the
// tool's own window.
HWND ToolRun::FindMessageBox() const {
  return FindTopLevel([this](HWND window) {
    return window != dialog_ && ProcessOf(window) == pid_ && ClassOf(window) == L"#32770";
  });
}

// Leaves the box open and remembers it in `box_`, so that AnswerMessage closes the same box whose
// text was checked.
std::wstring ToolRun::ExpectMessage(const std::wstring& text) {
  box_ = nullptr;
  PollUntil(timeout_ms_, [&] {
    box_ = FindMessageBox();
    // A tool that has ended can show no box any more, so the wait is cut short.
    return box_ != nullptr || Ended(process_);
  });
  if (box_ == nullptr) {
    const std::wstring ended = EndedText();
    return ended.empty() ? L"no message box came up " + Within(timeout_ms_)
                         : ended + L" without a message box";
  }
  HWND label = GetDlgItem(box_, kMessageTextId);
  std::wstring shown;
  std::wstring problem = label != nullptr ? GetText(label, shown) : L"the message box has no text";
  if (problem.empty() && shown != text) {
    problem = L"the message box says " + Quoted(shown) + L", expected " + Quoted(text);
  }
  if (problem.empty() && CaptionOf(box_) != kCaption) {
    problem = L"the message box's title is " + Quoted(CaptionOf(box_));
  }
  return problem;
}

// Works without ExpectMessage before it: if no box is remembered, or the remembered one is gone,
// it looks for one now.
std::wstring ToolRun::AnswerMessage() {
  HWND box = box_ != nullptr && IsWindow(box_) ? box_ : FindMessageBox();
  box_ = nullptr;
  HWND ok = box != nullptr ? GetDlgItem(box, IDOK) : nullptr;
  if (ok == nullptr) {
    return L"there is no message box with an OK button to answer";
  }
  PostMessageW(ok, BM_CLICK, 0, 0);
  // Waits until the box is gone or hidden, so that the next step does not find the old box and
  // take it for a new one.
  if (!PollUntil(timeout_ms_, [&] { return !IsWindow(box) || !IsWindowVisible(box); })) {
    return L"the message box did not close " + Within(timeout_ms_);
  }
  return {};
}

// Looks once, without waiting, so it speaks only for the moment of the call. Message boxes have
// the class left out here and do not count. A tool that has already ended passes, as its handle is
// kept until Kill.
std::wstring ToolRun::ExpectNoDialog() const {
  if (process_ == nullptr) {
    return L"the tool was not started";
  }
  const HWND window =
      FindTopLevel([this](HWND w) { return ProcessOf(w) == pid_ && ClassOf(w) != L"#32770"; });
  return window == nullptr ? std::wstring()
                           : L"the tool shows the window " + Quoted(CaptionOf(window));
}

std::wstring ToolRun::ExpectFocus(int id) {
  HWND control = nullptr;
  std::wstring problem = FindControl(id, control);
  if (!problem.empty()) {
    return problem;
  }
  const bool is_group = id == static_cast<int>(ControlId::RadioGroup1) ||
                        id == static_cast<int>(ControlId::RadioGroup2);
  const DWORD thread = GetWindowThreadProcessId(dialog_, nullptr);
  HWND focus = nullptr;
  const auto on_control = [&] {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the structure's size is filled in.
    info.cbSize = sizeof info;
    focus = GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
    if (focus == nullptr) {
      return false;
    }
    const int focus_id = GetDlgCtrlID(focus);
    // A radio group takes the focus on one of its buttons.
    return focus == control || IsChild(control, focus) ||
           (is_group && (focus_id == RadioButtonId(static_cast<ControlId>(id), 0) ||
                         focus_id == RadioButtonId(static_cast<ControlId>(id), 1)));
  };
  if (PollUntil(timeout_ms_, on_control)) {
    return {};
  }
  return focus == nullptr ? L"no control has the focus"
                          : L"the focus is on control " + std::to_wstring(GetDlgCtrlID(focus)) +
                                L" (" + ClassOf(focus) + L")";
}

// Reads the text once, without polling, so the change must already have been handled. Texts set
// with TypeText have been, since that message is sent and answered.
std::wstring ToolRun::ExpectText(int id, const std::wstring& text) {
  HWND control = nullptr;
  std::wstring shown;
  std::wstring problem = FindControl(id, control);
  if (problem.empty()) {
    problem = GetText(control, shown);
  }
  if (problem.empty() && shown != text) {
    problem = L"control " + std::to_wstring(id) + L" shows " + Quoted(shown) + L", expected " +
              Quoted(text);
  }
  return problem;
}

// A message box ends the wait as well: the tool would stay open until somebody answered it, and
// its text says more than a timeout. If the tool has ended, that takes precedence over a box seen
// in the same look.
std::wstring ToolRun::WaitExit(DWORD status) {
  if (process_ == nullptr) {
    return L"the tool was not started";
  }
  HWND box = nullptr;
  PollUntil(timeout_ms_, [&] {
    box = FindMessageBox();
    return Ended(process_) || box != nullptr;
  });
  if (!Ended(process_)) {
    // Stands in the report when the box has no text control to read.
    std::wstring shown = L"?";
    HWND label = box != nullptr ? GetDlgItem(box, kMessageTextId) : nullptr;
    if (label != nullptr) {
      GetText(label, shown);
    }
    return box != nullptr ? L"a message box came up instead: " + Quoted(shown)
                          : L"the tool did not end " + Within(timeout_ms_);
  }
  // Jw_cad waits for the batch file, not for the tool.
  if (launcher_ != nullptr && WaitForSingleObject(launcher_, timeout_ms_) != WAIT_OBJECT_0) {
    return L"the batch file did not end " + Within(timeout_ms_) + L" after the tool";
  }
  // Read only now, when the tool is known to have ended, and still available because the handle
  // stays open until Kill.
  const DWORD code = ExitCode(process_);
  return code == status ? std::wstring()
                        : L"the tool ended with status " + std::to_wstring(code) + L", expected " +
                              std::to_wstring(status);
}

}  // namespace vesk::wine
