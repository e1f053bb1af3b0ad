// One judgement of the dialog's values and the drawing, asked by the preview, OK, batch
// mode and quick mode alike: the first entry check that fails (in OK's order), a zero
// dimension, a figure that cannot be drawn, or a drawable figure. The figure is built
// here once; the confirmed run writes this very figure.
#pragma once

#include <optional>
#include <string_view>

#include "exchange/jgdata.hpp"
#include "tool/chain.hpp"
#include "tool/dim_settings.hpp"
#include "tool/figure.hpp"
#include "ui/control_id.hpp"

namespace vesk {

// An entry OK refuses: its message and the control that gets the focus.
struct EntryFault {
  std::u16string_view message;
  ui::ControlId focus;
};

enum class VerdictKind {
  kNoDrawing,      // no exchange file was read: nothing to measure
  kEntryFault,     // an entry check failed
  kZeroDimension,  // the measured points are level
  kTooLarge,       // a number of the figure is beyond a double's range
  kDrawable,
};

struct Verdict {
  VerdictKind kind = VerdictKind::kNoDrawing;
  std::u16string_view message;  // what the user is told; empty when drawable
  ui::ControlId focus{};        // an entry fault's control
  DimFigure figure;             // built for every kind from kZeroDimension on
  bool IsChain = false;         // a chain of heights: the figure is `chain`
  ChainFigure chain;

  // OK closes the dialog: a drawable figure, and a zero dimension, which the run after
  // the close reports.
  bool Confirms() const {
    return kind == VerdictKind::kDrawable || kind == VerdictKind::kZeroDimension;
  }
};

// The verdict on the settings and the drawing jg (none: no exchange file), given the
// first failed entry check of the controls the settings were read from.
Verdict Judge(const std::optional<EntryFault>& fault, const DimSettings& settings,
              const TJGdata* jg);

// The same for a chain of heights: fewer than two distinct levels are a zero dimension.
Verdict JudgeChain(const std::optional<EntryFault>& fault, const DimSettings& settings,
                   const ChainSettings& chain, const TJGdata* jg);

}  // namespace vesk
