// The Windows headers as the native view uses them, and the bridge between the tool's
// UTF-16 text and the wide-character API.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace vesk::ui::win32 {

// On Windows wchar_t is a UTF-16 code unit, so the tool's text passes through unchanged.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The text of a window or control, whatever its length.
std::u16string WindowText(HWND window);

// Sets the text of a window or control; a view's text need not end in a NUL.
void SetWindowTextView(HWND window, std::u16string_view text);

}  // namespace vesk::ui::win32
