// The floors the exchange benchmarks measure against: the least work that reading or
// writing an exchange file of the same size must do, written plainly with the
// standard library (std::from_chars, std::to_chars, one synced write).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::bench {

// The number of lines of bytes split at CR LF, LF and CR (the read + split floor).
size_t CountLines(std::string_view bytes);

// The lean byte reader: splits the bytes into lines and each line into tokens at
// spaces and tabs up to its first double quote, and reads every token that is a
// number with std::from_chars. Returns their sum, so that nothing is optimised away.
double LeanRead(std::string_view bytes);

// Every number LeanRead reads, in order.
std::vector<double> NumbersIn(std::string_view bytes);

// Formats the numbers with std::to_chars (shortest form), a space after each, into
// buffer, which grows only when it is too small for them; returns the bytes written.
size_t ToChars(const std::vector<double>& numbers, std::vector<char>& buffer);

// Writes bytes with one fwrite to a temporary file beside path, forces it to the disk
// and renames it over path: the steps of the atomic save. False when it fails.
bool SyncedWrite(std::string_view bytes, const std::filesystem::path& path);

// Writes bytes with one fwrite to path, without a sync.
bool PlainWrite(std::string_view bytes, const std::filesystem::path& path);

}  // namespace vesk::bench
