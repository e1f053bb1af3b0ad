#include "tools/jwc2svg/png.hpp"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace vesk::svg {

namespace {

std::string& Converter() {
  static std::string program = "rsvg-convert";
  return program;
}

// A name that starts with "-" would be read as an option.
std::string AsOperand(const std::string& path) {
  return !path.empty() && path[0] == '-' ? "./" + path : path;
}

// Runs argv (argv[0] looked up in PATH); the exit status, -1 when it did not run or
// was killed, with errno of the spawn in spawn_errno.
int Run(std::vector<std::string> args, int& spawn_errno) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  spawn_errno = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (spawn_errno != 0) {
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A new empty file beside target; its name, or "" when none could be made.
std::string MakeTemporary(const std::string& target) {
  std::string pattern = target + ".tmp-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    return "";
  }
  // mkstemp makes the file private; a picture is as readable as any file written here.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  return pattern;
}

}  // namespace

std::string PngPathFor(const std::string& svg_path) {
  std::filesystem::path path(svg_path);
  path.replace_extension(".png");
  return path.string();
}

bool ConvertToPng(const std::string& svg_path, const std::string& png_path, int pixels,
                  std::string& error) {
  const std::string temporary = MakeTemporary(png_path);
  if (temporary.empty()) {
    error = "cannot write " + png_path;
    return false;
  }
  const std::string size = std::to_string(pixels);
  int spawn_errno = 0;
  const int status = Run({Converter(), "--width=" + size, "--height=" + size, "--keep-aspect-ratio",
                          "--output=" + temporary, AsOperand(svg_path)},
                         spawn_errno);
  if (status != 0) {
    std::remove(temporary.c_str());
    error = spawn_errno == ENOENT ? Converter() + " not found (install the package librsvg2-bin)"
                                  : Converter() + " failed on " + svg_path;
    return false;
  }
  if (std::rename(temporary.c_str(), png_path.c_str()) != 0) {
    std::remove(temporary.c_str());
    error = "cannot write " + png_path;
    return false;
  }
  return true;
}

void SetConverterForTesting(const std::string& program) { Converter() = program; }

}  // namespace vesk::svg
