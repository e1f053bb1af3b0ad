// A throw-away tool folder: the files Jw_cad and earlier runs left there, and the
// program beside them, as a user's folder looks. Its name has a space and Japanese
// characters in it, as users' folders often do.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vesk::wine {

std::optional<std::string> ReadBytes(const std::filesystem::path& path);
bool WriteBytes(const std::filesystem::path& path, const std::string& bytes);

class ScratchFolder {
 public:
  ScratchFolder() = default;
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Each function below returns what went wrong, or an empty text.

  // Replaces the folder by a new one inside `parent` (the temporary folder when empty)
  // holding the regular files of `fixture` (only `names` when given) and, as the
  // driver's own, `program`.
  std::wstring Create(const std::filesystem::path& parent, const std::filesystem::path& fixture,
                      const std::vector<std::wstring>& names, const std::filesystem::path& program);
  // Copies a file of the driver's own into the folder; it is not compared afterwards.
  std::wstring AddOwn(const std::filesystem::path& file);
  // Deletes a file of the driver's own, as when a batch file is copied away from the
  // program.
  std::wstring RemoveOwn(const std::wstring& name);
  // Line `number` (from 1, after a byte-order mark) of the folder's file `name` becomes
  // `text` as UTF-8; its line end and every other byte stay as they were.
  std::wstring ChangeLine(const std::wstring& name, int number, const std::wstring& text);
  // Checks that line `number` (counted the same way) of the folder's file `name` is
  // `text` as UTF-8.
  std::wstring ExpectLine(const std::wstring& name, int number, const std::wstring& text) const;
  // Marks a file of the folder read-only, as a user can in its properties.
  std::wstring MakeReadOnly(const std::wstring& name) const;
  // The folder must hold exactly the regular files of `expected` besides the driver's
  // own, byte for byte. "status" and "stderr" there describe batch runs and are skipped.
  // With `names`, only those files are compared, and the others are not looked at.
  std::wstring Compare(const std::filesystem::path& expected,
                       const std::vector<std::wstring>& names = {}) const;

  bool empty() const { return folder_.empty(); }
  const std::filesystem::path& path() const { return folder_; }
  // Leaves the folder in place when the driver ends, for a look after a failure.
  void Keep() { keep_ = true; }

 private:
  void Remove();

  std::filesystem::path root_;    // the folder created in the temporary folder
  std::filesystem::path folder_;  // the tool's folder inside it
  std::set<std::wstring> own_;    // names of the files the driver put there
  bool keep_ = false;
};

}  // namespace vesk::wine
