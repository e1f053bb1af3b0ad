// Every control of the tool's dialog by the name the form gives it. The numbers are the
// native control IDs, which automation and tests use to find a control. One list makes
// both the enum and the names (ControlName), so a control's name is written once.
#pragma once

#include <cstdint>
#include <string_view>

namespace vesk {

// X(name, native ID), in the order of the IDs.
#define VESK_FORM1_CONTROLS(X)                                                       \
  X(Button1, 1) /* OK: the same ID as the standard OK button */                      \
  X(Button2, 2) /* Cancel: the same ID as the standard Cancel button */              \
  X(ComboBox1, 101)                                                                  \
  X(ComboBox2, 102)                                                                  \
  X(ComboBox3, 103)                                                                  \
  X(ComboBox4, 104)                                                                  \
  X(ComboBox5, 105)                                                                  \
  X(Edit1, 201)                                                                      \
  X(Edit2, 202)                                                                      \
  X(Edit3, 203)                                                                      \
  X(Edit4, 204)                                                                      \
  X(Edit5, 205)                                                                      \
  X(Edit6, 206)                                                                      \
  X(Edit7, 207)                                                                      \
  X(Edit8, 208)                                                                      \
  X(Edit9, 209)                                                                      \
  X(EditOverall, 210) /* chain mode: the overall dimension's distance */             \
  X(CheckBox1, 301)                                                                  \
  X(CheckBox2, 302)                                                                  \
  X(CheckBox3, 303)                                                                  \
  X(CheckBox4, 304)                                                                  \
  X(CheckBoxPreview, 311) /* in the bottom panel: shows or hides the preview */      \
  X(CheckBoxOverall, 312) /* chain mode: draws the overall dimension */              \
  X(RadioGroup1, 401)     /* its buttons are 411, 412 */                             \
  X(RadioGroup2, 402)     /* its buttons are 421, 422 */                             \
  X(Memo1, 501)                                                                      \
  X(LabelM, 601)                                                                     \
  X(Label1, 611)                                                                     \
  X(Label2, 612)                                                                     \
  X(Label3, 613)                                                                     \
  X(Label4, 614)                                                                     \
  X(Label5, 615)                                                                     \
  X(Label6, 616)                                                                     \
  X(Label7, 617)                                                                     \
  X(Label8, 618)                                                                     \
  X(Label9, 619)                                                                     \
  X(Label10, 620)                                                                    \
  X(Label11, 621)                                                                    \
  X(Label12, 622)                                                                    \
  X(Label13, 623)                                                                    \
  X(Label14, 624)                                                                    \
  X(Label15, 625)                                                                    \
  X(Label16, 626)                                                                    \
  X(Label17, 627)                                                                    \
  X(Label18, 628)                                                                    \
  X(Label19, 629)                                                                    \
  X(Label20, 630)                                                                    \
  X(Label21, 631)                                                                    \
  X(Label22, 632)                                                                    \
  X(LabelOverall, 633)                                                               \
  X(LabelOverallUnit, 634)                                                           \
  X(PanelBottom, 701)                                                                \
  X(PanelClient, 702)                                                                \
  X(PanelPreview, 703)    /* beside the design, holding the preview */               \
  X(PanelChain, 704)      /* chain mode: below the preview, the overall dimension */ \
  X(PaintBoxPreview, 801) /* the figure OK would draw, or why there is none */

#define VESK_CONTROL_ENUMERATOR(name, id) name = (id),
enum class ControlId : int32_t { kNone = 0, VESK_FORM1_CONTROLS(VESK_CONTROL_ENUMERATOR) };
#undef VESK_CONTROL_ENUMERATOR

#define VESK_CONTROL_ID(name, id) ControlId::name,
// Every control, in the order of their IDs.
inline constexpr ControlId kEveryControlId[] = {VESK_FORM1_CONTROLS(VESK_CONTROL_ID)};
#undef VESK_CONTROL_ID

// The form's name of id («Edit7»); empty for kNone and numbers the dialog does not use.
constexpr std::string_view ControlName(ControlId id) {
#define VESK_CONTROL_CASE(name, id) \
  case ControlId::name:             \
    return #name;
  switch (id) {
    VESK_FORM1_CONTROLS(VESK_CONTROL_CASE)
    case ControlId::kNone:
      break;
  }
#undef VESK_CONTROL_CASE
  return {};
}

// The native ID of button `index` (0-based) of a radio group: the layout gives each
// group's buttons these IDs.
constexpr int32_t RadioButtonId(ControlId group, int32_t index) {
  return group == ControlId::RadioGroup1 ? 411 + index : 421 + index;
}

}  // namespace vesk
