// Where the running program lives: the tool keeps both of its files beside itself.
#pragma once

#include <string>

namespace vesk {

// The folder of the running program's file, ending with a path separator
// ("/opt/vesk/" or "C:\jww\vesk\"). The empty text when the system does not tell,
// so that the files are then looked for in the current folder.
std::u16string ProgramFolder();

}  // namespace vesk
