// The part of the drawing a picture shows, and how it lands on a surface of pixels.
#pragma once

#include "draw/bounds.hpp"
#include "draw/point.hpp"

namespace vesk::draw {

// A rectangle of the drawing: left, bottom, width, height in drawing units, y up.
struct Frame {
  double left = 0.0;
  double bottom = 0.0;
  double width = 1.0;
  double height = 1.0;
  friend bool operator==(const Frame&, const Frame&) = default;
};

// The frame around bounds with a margin of 5 % of its long side on every side; a
// drawing without extent gets a frame of 10 units about its point.
Frame FrameAround(const Bounds& bounds);

// A frame placed on a surface of pixels (y down): scaled to fit inside it less a margin
// on every side, its aspect kept, centred.
struct Viewport {
  Frame frame;
  double pixels_per_unit = 1.0;
  DPoint origin;  // where the frame's top-left corner lands, in pixels
  DPoint ToPixels(DPoint p) const {
    return {origin.x + (p.x - frame.left) * pixels_per_unit,
            origin.y + (frame.bottom + frame.height - p.y) * pixels_per_unit};
  }
};

// The viewport of frame on a surface width x height pixels with margin pixels kept free
// on each side; a surface smaller than its margins, or a frame without a finite positive
// size, gives a scale of 0.
Viewport FitFrame(const Frame& frame, double width, double height, double margin);

// True when frame has a finite position and a finite, positive size: what a picture
// can be fitted to.
bool IsDrawable(const Frame& frame);

}  // namespace vesk::draw
