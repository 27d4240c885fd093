#pragma once
// Small shared facts of the runtime: the frame rate, frame rounding and the
// game's tolerant equality.
#include <cmath>

namespace vx {

constexpr int FRAME_RATE = 60;

// Two numbers are equal when they differ by less than this; pulses, fades and
// countdowns built from repeated small steps rely on it.
constexpr double kEpsilon = 0.00001;

inline bool approx_eq(double a, double b) { return std::fabs(a - b) < kEpsilon; }

// Frames for a duration given in frames (usually seconds * FRAME_RATE).
// A duration that is a fraction of a frame is rounded to the nearest whole
// frame, and never below 1 so that a positive duration always fires; 0 or
// less means "off".
inline int frames(double n) {
  if (!(n > 0)) return 0;
  const double r = std::round(n);
  if (r < 1) return 1;
  if (r > 1e9) return 1000000000;
  return static_cast<int>(r);
}

inline double deg2rad(double d) { return d * (M_PI / 180.0); }
inline double rad2deg(double r) { return r * (180.0 / M_PI); }

}  // namespace vx
