// The atomic save behind every file the tool writes: the bytes go to a temporary file
// beside the target, which is flushed, closed and renamed over the target only when it
// is complete. Internal to common/; textfile.hpp holds the public saves built on it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/save_failure.hpp"

namespace vesk::detail {

// Where a save's bytes go, a piece at a time.
class ByteSink {
 public:
  // Writes the pieces one after another; false when they were refused: then the save
  // stops.
  virtual bool Write(std::span<const std::string_view> pieces) = 0;
  bool Write(std::string_view bytes) { return Write(std::span(&bytes, 1)); }

 protected:
  ~ByteSink() = default;
};

// What a save writes.
class ByteSource {
 public:
  // Hands the file's bytes to sink piece by piece and stops as soon as sink refuses one;
  // true when every piece was taken. May throw when memory runs out.
  virtual bool WriteTo(ByteSink& sink) = 0;

 protected:
  ~ByteSource() = default;
};

// Saves what source hands over to path: through a symbolic link to the file it ends at
// (the link stays; see FinalTarget in file_calls.hpp), never over a read-only file
// (kNoPermission). On any failure the old
// file is untouched and no temporary file remains; a rename refused because another
// program holds a file is retried for about two seconds (save_retry.hpp). Honours the
// test seams of textfile.hpp. Returns kNone or why it failed; never throws.
SaveFailure SaveAtomically(const std::u16string& path, ByteSource& source);

}  // namespace vesk::detail
