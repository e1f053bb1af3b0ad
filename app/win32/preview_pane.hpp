// The preview pane of the tool's dialog: keeps the latest preview of the form's values
// and paints it, the figure fitted into the pane on a white ground, or in its place the
// message that says why there is none, in grey; a chain's note in grey at the pane's
// bottom edge, below the figure.
#pragma once

#include <string>

#include "tool/form1.hpp"
#include "tool/preview.hpp"
#include "ui/win32/win32.hpp"

namespace vesk::app {

class PreviewPane {
 public:
  // Builds the preview of the form's values as they are now.
  void Update(const TForm1& form) { preview_ = builder_.Build(form); }
  // What the pane shows, in words: the message, or for a figure its note (most often
  // nothing).
  std::u16string Words() const {
    return preview_.HasFigure() ? preview_.note : std::u16string(preview_.message);
  }
  const Preview& preview() const { return preview_; }

  // Paints the whole pane, size pixels at dpi, into dc; a message in the font selected
  // into dc.
  void Paint(HDC dc, SIZE size, int32_t dpi) const;

 private:
  void PaintFigure(HDC dc, const RECT& inside, double scale) const;
  void PaintMessage(HDC dc, const RECT& inside) const;
  void PaintNote(HDC dc, RECT& inside) const;

  PreviewBuilder builder_;
  Preview preview_;
};

}  // namespace vesk::app
