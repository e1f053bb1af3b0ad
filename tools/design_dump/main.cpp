// design_dump FILE: writes the tool's dialog design (tool/layout.cpp) to FILE as text.
// The committed copy is docs/dialog-design.txt; the test dialog_design_is_current
// fails while it differs from what this program writes. After a change of the design:
//   cmake --build --preset default --target design_dump
//   build/default/tools/design_dump/design_dump docs/dialog-design.txt
#include <cstdio>
#include <fstream>
#include <string>

#include "tool/control_id.hpp"
#include "tool/layout.hpp"
#include "tools/design_dump/design_dump.hpp"

namespace {

constexpr char kHeader[] =
    "# The tool's dialog as designed, at 96 DPI: tool/layout.cpp written out by\n"
    "# tools/design_dump (places are x y, w x h within the parent; a label of size 0 x 0\n"
    "# takes its caption's size). Regenerate it after a change of the design:\n"
    "#   build/default/tools/design_dump/design_dump docs/dialog-design.txt\n"
    "\n";

constexpr char kChainHeader[] =
    "\n"
    "# In chain mode (vesk --chain) the same dialog with these controls changed or added,\n"
    "# and this tab order:\n"
    "\n";

std::string_view Name(vesk::ui::ControlId id) {
  return vesk::ControlName(static_cast<vesk::ControlId>(id.value()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: design_dump FILE\n", stderr);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << kHeader << vesk::design_dump::DumpDesign(vesk::Form1Design(), Name) << kChainHeader
      << vesk::design_dump::DumpChanges(vesk::Form1Design(), vesk::Form1ChainDesign(), Name);
  out.close();
  if (!out) {
    std::fprintf(stderr, "design_dump: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
