/*
 * Scans byte buffers for lines and numbers, formats numbers back to text, and writes files through
 * C stdio. Counting, summing and collecting share the same two scanners, which pass views into the
 * caller's bytes to a callback and copy no text. Both saves go through one write routine and
 * differ in the sync and the final rename.
 */
#include "bench/floors.hpp"

#include <charconv>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vesk::bench {

namespace {

// Calls take(line) for each line of bytes.
template <typename Take>
void ForEachLine(std::string_view bytes, Take take) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p != end) {
    const char* q = p;
    while (q != end && *q != '\n' && *q != '\r') {
      ++q;
    }
    take(std::string_view(p, static_cast<size_t>(q - p)));
    if (q == end) {
      break;
    }
    // CR LF is one break, so "a\r\n\nb" gives "a", "" and "b"; a break at the very end adds no
    // empty line. Testing q + 1 against end first keeps a final CR from reading past the view.
    p = q + (*q == '\r' && q + 1 != end && q[1] == '\n' ? 2 : 1);
  }
}

// Calls take(value) for each token of line, up to its first double quote, that is a
// number.
template <typename Take>
void ForEachNumber(std::string_view line, Take take) {
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p != end) {
    while (p != end && (*p == ' ' || *p == '\t')) {
      ++p;
    }
    const char* q = p;
    while (q != end && *q != ' ' && *q != '\t' && *q != '"') {
      ++q;
    }
    double v = 0;
    // The whole token must parse: "-0.5" is taken, "3x" is not.
    if (q != p && std::from_chars(p, q, v).ptr == q) {
      take(v);
    }
    // Tested after the parse, so 5"a 7 still gives 5 but not 7.
    if (q != end && *q == '"') {
      return;
    }
    p = q;
  }
}

bool WriteFile(std::string_view bytes, const std::filesystem::path& target, bool sync) {
  std::FILE* f = std::fopen(target.string().c_str(), "wb");
  if (!f) {
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The call stands before ok, so it runs even after a short write; fclose below likewise.
  ok = std::fflush(f) == 0 && ok;
#ifndef _WIN32
  if (sync) {
    // Needs the fflush first: fsync does not see bytes still in stdio's buffer.
    ok = fsync(fileno(f)) == 0 && ok;
  }
#endif
  return std::fclose(f) == 0 && ok;
}

}  // namespace

size_t CountLines(std::string_view bytes) {
  size_t n = 0;
  ForEachLine(bytes, [&](std::string_view) { ++n; });
  return n;
}

double LeanRead(std::string_view bytes) {
  double sum = 0;
  ForEachLine(bytes,
              [&](std::string_view line) { ForEachNumber(line, [&](double v) { sum += v; }); });
  return sum;
}

std::vector<double> NumbersIn(std::string_view bytes) {
  std::vector<double> numbers;
  ForEachLine(bytes, [&](std::string_view line) {
    ForEachNumber(line, [&](double v) { numbers.push_back(v); });
  });
  return numbers;
}

size_t ToChars(const std::vector<double>& numbers, std::vector<char>& buffer) {
  const size_t most = numbers.size() * 25;  // the shortest form needs at most 24 bytes
  // The buffer never shrinks, so only the returned count tells where the text ends.
  if (buffer.size() < most) {
    buffer.resize(most);
  }
  char* p = buffer.data();
  char* const end = p + buffer.size();
  for (const double v : numbers) {
    p = std::to_chars(p, end, v).ptr;
    *p++ = ' ';
  }
  return static_cast<size_t>(p - buffer.data());
}

bool SyncedWrite(std::string_view bytes, const std::filesystem::path& path) {
  const std::filesystem::path temp = path.string() + ".tmp";
  if (!WriteFile(bytes, temp, true)) {
    return false;
  }
  std::error_code error;
  // Comes after the synced write, so path never names a half-written file.
  std::filesystem::rename(temp, path, error);
  return !error;
}

bool PlainWrite(std::string_view bytes, const std::filesystem::path& path) {
  return WriteFile(bytes, path, false);
}

}  // namespace vesk::bench
