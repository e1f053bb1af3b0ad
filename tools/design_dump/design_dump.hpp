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

// What `changed` has that `base` has not, in the same text: the blocks of its dump
// (the form, a control, the tab order) that differ from each of base's, in its order.
std::string DumpChanges(const ui::DialogDesign& base, const ui::DialogDesign& changed,
                        ControlNamer name);

}  // namespace vesk::design_dump
