// The Escape key, asked asynchronously so that a long loop can be aborted.
#pragma once

#include <functional>

namespace vesk {

// True when Escape is held down now (Windows: the asynchronous key state); false
// where there is no keyboard to ask.
bool EscPressed();

// Tests press Escape through this; an empty function restores the real keyboard.
void SetEscPressedForTesting(std::function<bool()> probe);

}  // namespace vesk
