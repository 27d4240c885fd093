#include "platform/sdl/view_rect.h"

#include <algorithm>
#include <cmath>

namespace vx::sdl {

namespace {

constexpr double kScreenW = 800, kScreenH = 480;

// A side's share, 0 for one no page could mean.
double share(double s) { return std::isfinite(s) ? std::clamp(s, 0.0, 1.0) : 0.0; }

int pixels(double s, int side) { return static_cast<int>(std::lround(share(s) * side)); }

}  // namespace

ViewRect view_rect(int out_w, int out_h, const web::SafeArea& safe) {
  if (out_w <= 0 || out_h <= 0) return {};
  int left = pixels(safe.left, out_w), top = pixels(safe.top, out_h);
  int room_w = out_w - left - pixels(safe.right, out_w), room_h = out_h - top - pixels(safe.bottom, out_h);
  if (room_w * 2 < out_w || room_h * 2 < out_h) {
    left = top = 0;
    room_w = out_w;
    room_h = out_h;
  }
  ViewRect v;
  const double kw = room_w / kScreenW, kh = room_h / kScreenH;
  // The side that limits keeps its pixels exactly, so that an output of the
  // screen's own shape has no bar of a pixel from a rounding.
  if (kw <= kh) {
    v.scale = kw;
    v.w = room_w;
    v.h = std::clamp(static_cast<int>(std::floor(kScreenH * kw + 1e-6)), 1, room_h);
  } else {
    v.scale = kh;
    v.h = room_h;
    v.w = std::clamp(static_cast<int>(std::floor(kScreenW * kh + 1e-6)), 1, room_w);
  }
  v.x = left + (room_w - v.w) / 2;
  v.y = top + (room_h - v.h) / 2;
  return v;
}

LogicalPoint logical_at(const ViewRect& view, double px, double py) {
  if (view.scale <= 0) return {-1, -1};
  return {(px - view.x) / view.scale, (py - view.y) / view.scale};
}

}  // namespace vx::sdl
