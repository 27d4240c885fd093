#pragma once
// Where the 800 x 480 screen sits in the renderer's output: the largest
// 5 : 3 rectangle centred in the part of it that no notch, rounded corner or
// system bar covers. The drawing and the input both place it with this, so
// a touch lands on what was drawn under it.
#include "platform/sdl/sdl_web.h"

namespace vx::sdl {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;  // output pixels
  double scale = 0;                // output pixels per logical pixel
  bool empty() const { return w <= 0 || h <= 0; }
};

// The view in an output of out_w x out_h pixels, `safe` kept clear. Insets
// that would leave less than half the output either way are a bad report,
// and ignored, as is any share outside 0..1. Empty when the output is.
ViewRect view_rect(int out_w, int out_h, const web::SafeArea& safe);

struct LogicalPoint {
  double x = 0, y = 0;
};
// An output position in logical pixels: outside 0..800 x 0..480 when it
// lies outside the view, in the bars.
LogicalPoint logical_at(const ViewRect& view, double px, double py);

}  // namespace vx::sdl
