// A dialog's design written out as text, one block per control and the tab order at the
// end: what a reviewer reads to see what a change of the design changed.
#pragma once

#include <string>
#include <string_view>

#include "ui/layout.hpp"

namespace vesk::design_dump {

// The application's name of a control («Edit7»).
using ControlNamer = std::string_view (*)(ui::ControlId);

// The whole design in UTF-8 with LF line ends, every field that the design sets. Texts
// are quoted, with «"», «\» and control characters escaped (\", \\, \u000A).
std::string DumpDesign(const ui::DialogDesign& design, ControlNamer name);

}  // namespace vesk::design_dump
