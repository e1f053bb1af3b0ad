/*
 * Copies window text to and from UTF-16 strings, handling the terminating NUL.
 */
#include "ui/win32/win32.hpp"

namespace vesk::ui::win32 {

std::u16string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  const int copied = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  // Drops the NUL and any overestimate in the reported length.
  text.resize(static_cast<size_t>(copied));
  return text;
}

void SetWindowTextView(HWND window, std::u16string_view text) {
  // The temporary copy supplies the NUL and outlives the call.
  SetWindowTextW(window, Wide(std::u16string(text)));
}

}  // namespace vesk::ui::win32
