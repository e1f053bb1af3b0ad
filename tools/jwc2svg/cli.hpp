// The command line: jwc2svg [--base JWFILE] [--png] [--boxes] IN OUT.svg
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vesk::svg {

inline constexpr const char* kUsage =
    "usage: jwc2svg [--base JWFILE] [--png] [--boxes] IN OUT.svg\n"
    "Draws the entities of the exchange file IN into the picture OUT.svg.\n"
    "  --base JWFILE  the exchange file Jw_cad wrote before the tool ran: its scales and\n"
    "                 text types size IN's entities; its entities are drawn faintly and\n"
    "                 its indicated points as numbered crosses under IN's\n"
    "  --png          also write OUT with the extension .png (needs rsvg-convert)\n"
    "  --boxes        outline every text box\n"
    "Exit status: 0 written; 1 a file could not be read or written; 2 bad arguments.\n";

struct CliOptions {
  std::string base;  // empty: none
  bool png = false;
  bool boxes = false;
  bool help = false;  // --help alone: usage on standard output
  std::string in;
  std::string out;
};

// The options (in any order, before IN), then IN and OUT; "--" ends the options.
// nullopt with the reason in error for an unknown option, a missing --base name, a
// repeated --base, or not exactly two names.
std::optional<CliOptions> ParseCommandLine(const std::vector<std::string>& args,
                                           std::string& error);

}  // namespace vesk::svg
