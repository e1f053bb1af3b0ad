// The tool's dialog as data, in ui's layout record: every control with its place,
// caption, items, design default, font, colour and tab position. The native view builds
// the window from this design and TForm1 takes its captions, items and defaults from
// it, so each text of the dialog is written once.
#pragma once

#include <span>

#include "tool/control_id.hpp"
#include "ui/layout.hpp"

namespace vesk {

using ui::ControlKind;
using ui::ControlLayout;
using ui::FontCharset;
using ui::FontDesign;
using ui::FormLayout;
using ui::Rgb;
using ui::TextAlign;

// The whole design, as the native view takes it.
const ui::DialogDesign& Form1Design();
// The same dialog in chain mode: the preview pane shorter, and below it in its column
// the overall dimension's check box and distance.
const ui::DialogDesign& Form1ChainDesign();

const FormLayout& DialogForm();

// Every control, each panel before its children.
std::span<const ControlLayout> DialogControls();

// The row of id: the plain design's, or for a control only chain mode has the chain
// design's; nullptr when the dialog has no such control.
const ControlLayout* FindControl(ui::ControlId id);

// The controls that Tab visits, in order. Memo1 and the labels are skipped.
std::span<const ui::ControlId> DialogTabOrder();

}  // namespace vesk
