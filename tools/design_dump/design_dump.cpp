/*
 * Writes a dialog design as text blocks parted by blank lines, and compares two designs block by
 * block. DumpDesign drives a Dump, which gathers everything in one string: the form, the controls
 * in the design's order, then the tab order. DumpChanges dumps both designs and lets Blocks cut
 * them at the blank lines. The cutting relies on Control and TabOrder starting with an empty line
 * and on no block holding one inside, which is why line feeds in captions and items must stay
 * escaped.
 */
#include "tools/design_dump/design_dump.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/utf.hpp"

namespace vesk::design_dump {
namespace {

using ui::ControlKind;
using ui::ControlLayout;

std::string Number(int32_t value) { return std::to_string(value); }

std::string Quoted(std::u16string_view text) {
  std::string out = "\"";
  // The escaping works on UTF-8 bytes. Those of a multi-byte character are 0x80 or above, so they
  // pass through unchanged; without the cast to unsigned char they would be negative where char is
  // signed and be taken for control characters.
  for (const char c : Utf16ToUtf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string_view KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPanel:
      return "panel";
    case ControlKind::kButton:
      return "button";
    case ControlKind::kLabel:
      return "label";
    case ControlKind::kEdit:
      return "edit";
    case ControlKind::kComboBox:
      return "combo box";
    case ControlKind::kCheckBox:
      return "check box";
    case ControlKind::kRadioGroup:
      return "radio group";
    case ControlKind::kMemo:
      return "memo";
    case ControlKind::kPaintBox:
      return "paint box";
  }
  // Reached only by a value that none of the cases names.
  return "?";
}

std::string Font(const ui::FontDesign& font) {
  return Quoted(font.face) + " " + Number(font.height_px) + " px" +
         (font.charset == ui::FontCharset::kShiftJis ? ", Shift JIS" : "");
}

std::string Colour(const ui::Rgb& c) { return Number(c.r) + " " + Number(c.g) + " " + Number(c.b); }

// The dereferenced value selects the overload for a plain Rgb, so this does not call itself.
std::string Colour(const std::optional<ui::Rgb>& c) { return c ? Colour(*c) : "the system's"; }

std::string_view YesNo(bool value) { return value ? "yes" : "no"; }

class Dump {
 public:
  explicit Dump(ControlNamer name) : name_(name) {}

  void Line(std::string_view text) {
    out_ += text;
    out_ += '\n';
  }
  void Field(std::string_view key, std::string_view value) {
    Line("  " + std::string(key) + ": " + std::string(value));
  }

  std::string_view Named(ui::ControlId id) const {
    const std::string_view name = name_(id);
    return name.empty() ? "?" : name;
  }
  // With the native ID, where a control's block begins.
  std::string Name(ui::ControlId id) const {
    return std::string(Named(id)) + " (" + Number(id.value()) + ")";
  }

  void Form(const ui::FormLayout& form) {
    Line("form");
    Field("caption", Quoted(form.caption));
    Field("client", Number(form.client_w) + " x " + Number(form.client_h));
    Field("font", Font(form.font));
    Field("colour", Colour(form.colour));
    Field("resizable", YesNo(form.resizable));
    Field("minimise box", YesNo(form.minimize_box));
    Field("maximise box", YesNo(form.maximize_box));
  }

  // A field at its default is left out unless the control's kind makes it worth stating: a single
  // column is printed for a radio group but not for a button. A value set on a kind that does not
  // normally have it is still printed, so it cannot go unnoticed in the dump.
  void Control(const ControlLayout& c) {
    const ControlKind kind = c.kind;
    const bool edit = kind == ControlKind::kEdit;
    const bool listed = kind == ControlKind::kComboBox || kind == ControlKind::kRadioGroup;
    const bool radio = kind == ControlKind::kRadioGroup;
    Line("");
    Line(Name(c.id) + ": " + std::string(KindName(kind)));
    Field("in", c.parent.none() ? "the form" : std::string(Named(c.parent)));
    Field("place", Number(c.x) + " " + Number(c.y) + ", " + Number(c.w) + " x " + Number(c.h));
    if (c.align != ui::TextAlign::kLeft) {
      Field("align", "centre");
    }
    if (!c.caption.empty() || edit) {
      Field(edit ? "text" : "caption", Quoted(c.caption));
    }
    if (!c.items.empty() || listed) {
      Items(kind == ControlKind::kMemo ? "lines" : "items", c.items);
    }
    // An index of -1 gives "none" for a combo box or radio group and no line at all for other
    // kinds.
    if (c.item_index != -1 || listed) {
      Field("selected", c.item_index < 0 ? "none" : Number(c.item_index));
    }
    if (c.checked || kind == ControlKind::kCheckBox) {
      Field("checked", YesNo(c.checked));
    }
    if (c.columns != 1 || radio) {
      Field("columns", Number(c.columns));
    }
    if (c.first_item_id != 0 || radio) {
      Field("first button ID", Number(c.first_item_id));
    }
    if (c.max_length != 0 || edit) {
      Field("max length", c.max_length == 0 ? "none" : Number(c.max_length));
    }
    if (c.ime_off || edit || kind == ControlKind::kComboBox) {
      Field("input method", c.ime_off ? "off" : "on");
    }
    Field("colour", Colour(c.colour));
    Field("font", Font(c.font));
    if (c.default_button) {
      Field("Enter presses it", "yes");
    }
    if (c.cancel_button) {
      Field("Escape presses it", "yes");
    }
  }

  void TabOrder(std::span<const ui::ControlId> order) {
    Line("");
    Line("tab order");
    // Positions count from 1 here, while Items numbers from 0 to match the index printed as
    // "selected".
    for (size_t i = 0; i < order.size(); ++i) {
      Field(Number(static_cast<int32_t>(i + 1)), Named(order[i]));
    }
  }

  // Moves the text out, so this must be the last call on a Dump.
  std::string Take() { return std::move(out_); }

 private:
  void Items(std::string_view key, std::span<const std::u16string_view> items) {
    // The count comes first, so an empty list still shows, as 0.
    Field(key, Number(static_cast<int32_t>(items.size())));
    for (size_t i = 0; i < items.size(); ++i) {
      Line("    " + Number(static_cast<int32_t>(i)) + " " + Quoted(items[i]));
    }
  }

  ControlNamer name_;
  std::string out_;
};

}  // namespace

std::string DumpDesign(const ui::DialogDesign& design, ControlNamer name) {
  Dump dump(name);
  dump.Form(design.form);
  for (const ControlLayout& c : design.controls) {
    dump.Control(c);
  }
  dump.TabOrder(design.tab_order);
  return dump.Take();
}

namespace {

// A dump's blocks: the form, each control, the tab order, each without its blank line.
std::vector<std::string> Blocks(const std::string& dump) {
  std::vector<std::string> blocks;
  size_t at = 0;
  while (at < dump.size()) {
    const size_t end = dump.find("\n\n", at);
    // Keeps the block's own line end and drops the blank line. In "a\n\nb\n" the pair is found at
    // 1, so the first block is the 2 characters "a\n" and the search goes on at 3. The last block
    // has no pair after it and runs to the end, so it too ends in one line feed and compares equal
    // wherever it stands in a dump.
    blocks.push_back(dump.substr(at, end == std::string::npos ? end : end + 1 - at));
    at = end == std::string::npos ? dump.size() : end + 2;
  }
  return blocks;
}

}  // namespace

// Blocks are compared whole, so one changed field brings out the entire control. A control that
// only base has gives no block of its own, and controls that merely change places in the list are
// not reported.
std::string DumpChanges(const ui::DialogDesign& base, const ui::DialogDesign& changed,
                        ControlNamer name) {
  const std::vector<std::string> before = Blocks(DumpDesign(base, name));
  std::string out;
  for (const std::string& block : Blocks(DumpDesign(changed, name))) {
    if (std::find(before.begin(), before.end(), block) == before.end()) {
      // The blank line goes between blocks only; equal designs give an empty string.
      out += (out.empty() ? "" : "\n") + block;
    }
  }
  return out;
}

}  // namespace vesk::design_dump
