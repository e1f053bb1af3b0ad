// The vesk program without its entry point: the arguments decide between the dialog
// (Windows, no arguments), batch mode, quick mode and the usage text.
#pragma once

#include <string>
#include <vector>

namespace vesk::app {

// Runs the program on its arguments (without the program's name) and returns the exit
// status (RunOutcome): 0 drawn; 1 an entry was rejected (quick mode: also no whole
// dorn.dat); 2 nothing to draw, no JWC_TEMP.TXT or a usage error; 3 the dimension could
// not be written.
int RunVesk(const std::vector<std::u16string>& args);

}  // namespace vesk::app
