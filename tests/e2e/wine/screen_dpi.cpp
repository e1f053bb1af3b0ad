/*
 * Writes the per-user LogPixels value and puts the registry back when the object goes away. Set
 * saves the earlier state once, and the destructor acts only if a Set succeeded.
 */
#include "screen_dpi.hpp"

namespace vesk::wine {
namespace {

constexpr wchar_t kDesktop[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";

}  // namespace

ScreenDpi::~ScreenDpi() {
  if (!changed_) {
    return;
  }
  // A value that was absent is deleted again, not written as 0.
  if (had_value_) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kDesktop, kLogPixels, REG_DWORD, &previous_,
                    sizeof(previous_));
  } else {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktop, kLogPixels);
  }
}

std::wstring ScreenDpi::Set(int dpi) {
  if (dpi <= 0) {
    return L"not a DPI: " + std::to_wstring(dpi);
  }
  // After a success the stored value is our own, so it must not be saved as the previous one.
  if (!changed_) {
    DWORD size = sizeof(previous_);
    had_value_ = RegGetValueW(HKEY_CURRENT_USER, kDesktop, kLogPixels, RRF_RT_REG_DWORD, nullptr,
                              &previous_, &size) == ERROR_SUCCESS;
  }
  const auto value = static_cast<DWORD>(dpi);
  const LSTATUS status =
      RegSetKeyValueW(HKEY_CURRENT_USER, kDesktop, kLogPixels, REG_DWORD, &value, sizeof(value));
  if (status != ERROR_SUCCESS) {
    return L"cannot set LogPixels (error " + std::to_wstring(status) + L")";
  }
  changed_ = true;
  return {};
}

}  // namespace vesk::wine
