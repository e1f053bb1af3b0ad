#include "common/keyboard.hpp"

#include <utility>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace vesk {
namespace {

std::function<bool()>& TestProbe() {
  static std::function<bool()> probe;
  return probe;
}

bool AskKeyboard() {
#ifdef _WIN32
  // The asynchronous state, not the message queue: a long loop polls it without
  // pumping messages. The high bit means "down now".
  return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
#else
  return false;
#endif
}

}  // namespace

bool EscPressed() {
  const std::function<bool()>& probe = TestProbe();
  return probe ? probe() : AskKeyboard();
}

void SetEscPressedForTesting(std::function<bool()> probe) { TestProbe() = std::move(probe); }

}  // namespace vesk
