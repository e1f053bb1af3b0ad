/*
 * Chooses the part of the drawing to show and fits it to a pixel surface: FrameAround makes a
 * Frame from the bounds, and FitFrame scales and centres it for Viewport::ToPixels.
 */
#include "draw/frame.hpp"

#include <algorithm>
#include <cmath>

namespace vesk::draw {

namespace {

constexpr double kMarginShare = 0.05;
constexpr double kEmptyExtent = 10.0;

}  // namespace

Frame FrameAround(const Bounds& bounds) {
  const Bounds b = bounds.empty ? Bounds{false, 0, 0, 0, 0} : bounds;
  const double extent = std::max(b.x2 - b.x1, b.y2 - b.y1);
  // Written as a negation so that a NaN extent also lands here; a single point at (3, 4) gives the
  // frame -2, -1, 10, 10.
  if (!(extent > 0.0) || !std::isfinite(extent)) {
    return {b.x1 - kEmptyExtent / 2, b.y1 - kEmptyExtent / 2, kEmptyExtent, kEmptyExtent};
  }
  // Bounds of 100 x 40 give a margin of 5 on every side, so a frame of 110 x 50.
  const double margin = extent * kMarginShare;
  return {b.x1 - margin, b.y1 - margin, b.x2 - b.x1 + 2 * margin, b.y2 - b.y1 + 2 * margin};
}

bool IsDrawable(const Frame& frame) {
  // The far edges are tested too, since two finite numbers can add up to infinity.
  return std::isfinite(frame.left) && std::isfinite(frame.bottom) && std::isfinite(frame.width) &&
         std::isfinite(frame.height) && frame.width > 0.0 && frame.height > 0.0 &&
         std::isfinite(frame.left + frame.width) && std::isfinite(frame.bottom + frame.height);
}

Viewport FitFrame(const Frame& frame, double width, double height, double margin) {
  Viewport view;
  view.frame = frame;
  const double room_x = width - 2 * margin;
  const double room_y = height - 2 * margin;
  if (!IsDrawable(frame) || !(room_x > 0.0) || !(room_y > 0.0)) {
    view.pixels_per_unit = 0.0;
    view.origin = {width / 2, height / 2};
    return view;
  }
  // The tighter direction sets the scale.
  view.pixels_per_unit = std::min(room_x / frame.width, room_y / frame.height);
  view.origin = {(width - frame.width * view.pixels_per_unit) / 2,
                 (height - frame.height * view.pixels_per_unit) / 2};
  return view;
}

}  // namespace vesk::draw
