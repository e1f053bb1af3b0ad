// dorn.dat: the dialog's last confirmed settings and window position, one value a
// line, then nine values of the drawing that are written for the reader's interest
// and never read back, then whether the preview pane is shown. Builds without the pane
// read lines 1 to 22 only, so the pane's line after the nine leaves them undisturbed.
#include <algorithm>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "common/files.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"
#include "common/textfile.hpp"
#include "tool/form1.hpp"

namespace vesk {
namespace {

// Where one line of the file comes from and goes to.
using DatSlot = std::variant<int32_t TForm1::*, ui::TComboBox TForm1::*, ui::TRadioGroup TForm1::*,
                             ui::TEdit TForm1::*, ui::TCheckBox TForm1::*>;

// Lines 1 to 22, in file order.
const DatSlot kDatSlots[] = {
    &TForm1::Fmx,         &TForm1::Fmy,         &TForm1::ComboBox1, &TForm1::ComboBox2,
    &TForm1::ComboBox3,   &TForm1::ComboBox4,   &TForm1::ComboBox5, &TForm1::Edit1,
    &TForm1::Edit2,       &TForm1::Edit3,       &TForm1::Edit4,     &TForm1::Edit5,
    &TForm1::Edit6,       &TForm1::Edit7,       &TForm1::Edit8,     &TForm1::Edit9,
    &TForm1::RadioGroup1, &TForm1::RadioGroup2, &TForm1::CheckBox1, &TForm1::CheckBox2,
    &TForm1::CheckBox3,   &TForm1::CheckBox4,
};

static_assert(std::size(kDatSlots) == TForm1::kDatDialogLines);

// Line 32 (0-based 31): the preview pane shown ("1") or hidden ("0"); a file without it
// (from a build before the pane) leaves the pane shown.
constexpr size_t kPreviewLine = 31;

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A stored index below 0 selects the first entry; an index past the end leaves a list
// without selection and a radio group at its last button (the models do that part).
int32_t StoredIndex(const std::u16string& line) { return std::max(0, TextToInt(line)); }

void ApplyLine(TForm1& form, const DatSlot& slot, const std::u16string& line) {
  std::visit(
      Overloaded{
          [&](int32_t TForm1::*number) { form.*number = TextToInt(line); },
          [&](ui::TComboBox TForm1::*box) { (form.*box).SetItemIndex(StoredIndex(line)); },
          [&](ui::TRadioGroup TForm1::*group) { (form.*group).SetItemIndex(StoredIndex(line)); },
          [&](ui::TEdit TForm1::*edit) { (form.*edit).Text = line; },
          [&](ui::TCheckBox TForm1::*box) { (form.*box).Checked = TextToInt(line) != 0; },
      },
      slot);
}

// A line break or NUL inside a value would split it over two lines and shift every
// line after it, so a value is written up to the first of them. The dialog's edits
// never hold one; only a program setting the text could put it there.
std::u16string OneLine(const std::u16string& text) {
  return text.substr(0, text.find_first_of(std::u16string_view(u"\r\n\0", 3)));
}

std::u16string LineOf(const TForm1& form, const DatSlot& slot) {
  return std::visit(
      Overloaded{
          [&](int32_t TForm1::*number) { return IntToText(form.*number); },
          [&](ui::TComboBox TForm1::*box) { return IntToText((form.*box).ItemIndex()); },
          [&](ui::TRadioGroup TForm1::*group) { return IntToText((form.*group).ItemIndex()); },
          [&](ui::TEdit TForm1::*edit) { return OneLine((form.*edit).Text); },
          [&](ui::TCheckBox TForm1::*box) { return BoolToText((form.*box).Checked); },
      },
      slot);
}

// Lines 23 to 31: the layer group, its scale, the axis angle and points 1 to 3.
void AppendDrawingLines(const TJGdata& jg, std::vector<std::u16string>& lines) {
  const bool known_group =
      jg.CurLGrp >= 0 && jg.CurLGrp < static_cast<int32_t>(jg.LGrpScale.size());
  lines.push_back(IntToText(jg.CurLGrp));
  lines.push_back(FloatToText(known_group ? jg.LGrpScale[static_cast<size_t>(jg.CurLGrp)] : 1.0));
  lines.push_back(FloatToText(jg.Jikukaku));
  for (size_t no = 1; no <= 3; ++no) {
    const bool given = no < jg.IPoints.size();
    lines.push_back(FloatToText(given ? jg.IPoints[no].x : 0.0));
    lines.push_back(FloatToText(given ? jg.IPoints[no].y : 0.0));
  }
}

}  // namespace

void TForm1::OpenDatFile() {
  RestoreSettings(FileExistsText(DatFile) ? LoadTextLines(DatFile) : std::nullopt);
}

// Without a file (or one that cannot be read) the controls keep their design defaults.
void TForm1::RestoreSettings(const std::optional<TextLines>& file) {
  Fmx = 50;
  Fmy = 50;
  if (!file) {
    return;
  }
  const size_t count = std::min(file->lines.size(), std::size(kDatSlots));
  for (size_t i = 0; i < count; ++i) {
    ApplyLine(*this, kDatSlots[i], file->lines[i]);
  }
  if (file->lines.size() > kPreviewLine) {
    ApplyLine(*this, &TForm1::CheckBoxPreview, file->lines[kPreviewLine]);
  }
}

// The file is replaced whole through a temporary file, so a failed save leaves the
// previous settings as they were instead of no settings at all.
bool TForm1::SaveDatFile() {
  std::vector<std::u16string> lines;
  for (const DatSlot& slot : kDatSlots) {
    lines.push_back(LineOf(*this, slot));
  }
  if (JG) {
    AppendDrawingLines(*JG, lines);
  } else {
    AppendDrawingLines(TJGdata(), lines);
  }
  lines.push_back(LineOf(*this, &TForm1::CheckBoxPreview));
  return SaveTextLines(DatFile, lines, lines.size(), TextEncoding::kUtf8);
}

}  // namespace vesk
