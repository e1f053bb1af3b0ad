/*
 * Reads the arguments once from the left: options up to the first name or «--», then exactly two
 * names.
 */
#include "tools/jwc2svg/cli.hpp"

namespace vesk::svg {

namespace {

// A lone «-» counts as a name.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

}  // namespace

std::optional<CliOptions> ParseCommandLine(const std::vector<std::string>& args,
                                           std::string& error) {
  CliOptions options;
  size_t i = 0;
  bool base_given = false;
  for (; i < args.size() && IsOption(args[i]); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--png") {
      options.png = true;
    } else if (arg == "--boxes") {
      options.boxes = true;
    } else if (arg == "--help" && args.size() == 1) {
      // Beside other arguments --help ends up as an unknown option.
      options.help = true;
      return options;
    } else if (arg == "--base") {
      // The index is tested before the name is read.
      if (base_given || i + 1 >= args.size() || args[i + 1].empty()) {
        error = base_given ? "--base given twice" : "--base needs a file name";
        return std::nullopt;
      }
      base_given = true;
      options.base = args[++i];
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  // i never passes args.size(), so the subtraction cannot wrap. An option after IN counts as a
  // name: «a b.svg --png» leaves three and is refused.
  if (args.size() - i != 2 || args[i].empty() || args[i + 1].empty()) {
    error = "expected IN and OUT.svg";
    return std::nullopt;
  }
  options.in = args[i];
  options.out = args[i + 1];
  return options;
}

}  // namespace vesk::svg
