// dorn.dat: the dialog's last confirmed settings and window position, one value a
// line, then nine values of the drawing that are written for the reader's interest
// and never read back, then whether the preview pane is shown. Which control keeps
// which line is its row in tool/control_bindings.hpp. Builds without the pane read
// lines 1 to 22 only, so the pane's line after the nine leaves them undisturbed.
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/overloaded.hpp"
#include "common/text.hpp"
#include "common/textfile.hpp"
#include "tool/control_bindings.hpp"
#include "tool/form1.hpp"

namespace vesk {
namespace {

// Lines 1 and 2: the dialog's left and top edge.
constexpr int32_t TForm1::*kWindowLines[] = {&TForm1::Fmx, &TForm1::Fmy};
// Lines 23 to 31: the layer group, its scale, the axis angle and points 1 to 3.
constexpr size_t kFirstDrawingLine = 23;
constexpr size_t kDrawingLines = 9;

constexpr size_t kDatLines = [] {
  size_t last = kFirstDrawingLine + kDrawingLines - 1;
  for (const ControlBinding& binding : kForm1Bindings) {
    last = std::max(last, binding.dat_line);
  }
  return last;
}();

// How many of the window, the drawing and the controls keep `line` (1-based).
constexpr size_t Keepers(size_t line) {
  size_t keepers = (line <= std::size(kWindowLines) ? 1 : 0) +
                   (line >= kFirstDrawingLine && line < kFirstDrawingLine + kDrawingLines ? 1 : 0);
  for (const ControlBinding& binding : kForm1Bindings) {
    keepers += binding.dat_line == line ? 1 : 0;
  }
  return keepers;
}

constexpr bool EveryLineKeptOnce() {
  for (size_t line = 1; line <= kDatLines; ++line) {
    if (Keepers(line) != 1) {
      return false;
    }
  }
  return true;
}

// A file without gaps, so that every line written is read back from the same place.
static_assert(EveryLineKeptOnce());
// The lines quick mode needs before it trusts the file are the dialog's own.
static_assert(kFirstDrawingLine == TForm1::kDatDialogLines + 1);

// A stored index below 0 selects the first entry; an index past the end leaves a list
// without selection and a radio group at its last button (the models do that part).
int32_t StoredIndex(const std::u16string& line) { return std::max(0, TextToInt(line)); }

void ApplyLine(TForm1& form, const FormModel& model, const std::u16string& line) {
  std::visit(
      Overloaded{
          [&](ui::TComboBox Form1Controls::*box) { (form.*box).SetItemIndex(StoredIndex(line)); },
          [&](ui::TRadioGroup Form1Controls::*group) {
            (form.*group).SetItemIndex(StoredIndex(line));
          },
          [&](ui::TEdit Form1Controls::*edit) { (form.*edit).Text = line; },
          [&](ui::TCheckBox Form1Controls::*box) { (form.*box).Checked = TextToInt(line) != 0; },
          [](ui::TLabel Form1Controls::*) {},  // kept in no line
          [](ui::TMemo Form1Controls::*) {},
      },
      model);
}

// A line break or NUL inside a value would split it over two lines and shift every
// line after it, so a value is written up to the first of them. The dialog's edits
// never hold one; only a program setting the text could put it there.
std::u16string OneLine(const std::u16string& text) {
  return text.substr(0, text.find_first_of(std::u16string_view(u"\r\n\0", 3)));
}

std::u16string LineOf(const TForm1& form, const FormModel& model) {
  return std::visit(
      Overloaded{
          [&](ui::TComboBox Form1Controls::*box) { return IntToText((form.*box).ItemIndex()); },
          [&](ui::TRadioGroup Form1Controls::*group) {
            return IntToText((form.*group).ItemIndex());
          },
          [&](ui::TEdit Form1Controls::*edit) { return OneLine((form.*edit).Text); },
          [&](ui::TCheckBox Form1Controls::*box) { return BoolToText((form.*box).Checked); },
          [](ui::TLabel Form1Controls::*) { return std::u16string(); },  // kept in no line
          [](ui::TMemo Form1Controls::*) { return std::u16string(); },
      },
      model);
}

// The drawing's lines, in file order.
void DrawingLines(const TJGdata& jg, std::span<std::u16string, kDrawingLines> lines) {
  const bool known_group =
      jg.CurLGrp >= 0 && jg.CurLGrp < static_cast<int32_t>(jg.LGrpScale.size());
  lines[0] = IntToText(jg.CurLGrp);
  lines[1] = FloatToText(known_group ? jg.LGrpScale[static_cast<size_t>(jg.CurLGrp)] : 1.0);
  lines[2] = FloatToText(jg.Jikukaku);
  for (size_t no = 1; no <= 3; ++no) {
    const bool given = no < jg.IPoints.size();
    lines[2 * no + 1] = FloatToText(given ? jg.IPoints[no].x : 0.0);
    lines[2 * no + 2] = FloatToText(given ? jg.IPoints[no].y : 0.0);
  }
}

}  // namespace

void TForm1::OpenDatFile() {
  RestoreSettings(FileExistsText(DatFile) ? LoadTextLines(DatFile) : std::nullopt);
}

// A short file (from an older build, or cut off) restores what it holds; the rest keeps
// its design default, and so does everything without a file (or one that cannot be read).
void TForm1::RestoreSettings(const std::optional<TextLines>& file) {
  Fmx = 50;
  Fmy = 50;
  if (!file) {
    return;
  }
  const std::vector<std::u16string>& lines = file->lines;
  for (size_t i = 0; i < std::min(lines.size(), std::size(kWindowLines)); ++i) {
    this->*kWindowLines[i] = TextToInt(lines[i]);
  }
  for (const ControlBinding& binding : kForm1Bindings) {
    if (binding.dat_line != 0 && binding.dat_line <= lines.size()) {
      ApplyLine(*this, binding.model, lines[binding.dat_line - 1]);
    }
  }
}

// The file is replaced whole through a temporary file, so a failed save leaves the
// previous settings as they were instead of no settings at all.
bool TForm1::SaveDatFile() {
  std::vector<std::u16string> lines(kDatLines);
  for (size_t i = 0; i < std::size(kWindowLines); ++i) {
    lines[i] = IntToText(this->*kWindowLines[i]);
  }
  for (const ControlBinding& binding : kForm1Bindings) {
    if (binding.dat_line != 0) {
      lines[binding.dat_line - 1] = LineOf(*this, binding.model);
    }
  }
  const std::span<std::u16string, kDrawingLines> drawing(lines.data() + kFirstDrawingLine - 1,
                                                         kDrawingLines);
  if (JG) {
    DrawingLines(*JG, drawing);
  } else {
    DrawingLines(TJGdata(), drawing);
  }
  return SaveTextLines(DatFile, lines, lines.size(), TextEncoding::kUtf8);
}

}  // namespace vesk
