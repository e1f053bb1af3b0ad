// The dialog's preview: what OK would write, drawn. The form's current values get OK's
// own verdict; its figure is written as OK writes it, onto an answer of the preview's
// own, read back as entities by the exchange reader, from memory, and turned into the
// same shapes jwc2svg draws. No geometry of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "draw/frame.hpp"
#include "draw/scene.hpp"
#include "tool/form1.hpp"

namespace vesk {

struct Preview {
  // Why there is no figure (the message OK or the construction would show), in place of
  // the figure; empty when there is one. Every message is a constant of the tool.
  std::u16string_view message;
  draw::Scene scene;  // the figure's entities and the indicated points 1 to 4
  draw::Frame frame;  // around the scene, with a margin
  // Told beside the figure: how many of a chain's points are left out as level with
  // another; empty when nothing is.
  std::u16string note;
  bool HasFigure() const { return message.empty(); }
};

// The indicated points of the preview: small numbered crosses in a faint blue-grey; 1 to
// 4 for the single dimension, every point given for a chain.
inline constexpr draw::PointStyle kPreviewPoints{0xC8A096, 4.0, 9.0, 4};
inline constexpr size_t kChainPreviewLastPoint = 99;

// Builds previews one after the other, as the dialog does on every change. The answer
// it writes and the drawing it reads the figure back into are kept from one preview to
// the next: their arrays grow in blocks of 1000 records, and allocating them anew for
// every keystroke would cost more than everything else together.
class PreviewBuilder {
 public:
  // The preview of form's controls as they are now. Never throws; a failure of any
  // kind comes back as a message.
  Preview Build(const TForm1& form);

 private:
  TJGdata answer_;
  TJGdata read_back_;
};

// One preview, with a builder of its own.
Preview BuildPreview(const TForm1& form);

}  // namespace vesk
