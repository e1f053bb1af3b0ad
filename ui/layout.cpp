/*
 * Searches a dialog's rows in order; the first match wins.
 */
#include "ui/layout.hpp"

#include <algorithm>

namespace vesk::ui {

const ControlLayout* DialogDesign::Find(ControlId id) const {
  const auto found = std::ranges::find(controls, id, &ControlLayout::id);
  // Id 0 gives nullptr even if a row carries it.
  return found == controls.end() || id.none() ? nullptr : &*found;
}

}  // namespace vesk::ui
