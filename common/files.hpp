// File-system queries on UTF-16 names.
#pragma once

#include <filesystem>
#include <string>

namespace vesk {

// True when a file (not a folder) of that name exists, also when it is locked or
// open elsewhere; a symbolic link counts when its target is a file. False for "".
bool FileExistsText(const std::u16string& name);

// Deletes the file; true when it was deleted, false for "" and every failure.
bool DeleteFileSafe(const std::u16string& name);

// The native path of a UTF-16 name (UTF-8 on Linux, wide on Windows).
std::filesystem::path NativePath(const std::u16string& name);

// The UTF-16 name of a native path.
std::u16string PathText(const std::filesystem::path& path);

}  // namespace vesk
