// Where the screen sits in a window or a phone's canvas: the largest 5 : 3
// rectangle in the safe area, and positions mapped through it.
#include <gtest/gtest.h>

#include <limits>

#include "platform/sdl/view_rect.h"

namespace vx::sdl {
namespace {

TEST(ViewRect, IsTheLargestScreenCentredInTheSafeArea) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    int out_w, out_h;
    web::SafeArea safe;
    ViewRect want;
  };
  const Case cases[] = {
      {"the screen's shape", 1200, 720, {}, {0, 0, 1200, 720, 1.5}},
      {"2:1, bars at the sides", 1600, 800, {}, {133, 0, 1333, 800, 800 / 480.0}},
      {"a notch each side of a 16:9 phone", 640, 360, {0.0625, 0, 0.0625, 0}, {40, 12, 560, 336, 0.7}},
      {"a notch on the left only", 640, 360, {0.0625, 0, 0, 0}, {40, 0, 600, 360, 0.75}},
      {"portrait", 360, 640, {}, {0, 212, 360, 216, 0.45}},
      {"portrait, a bar at the top", 360, 640, {0, 0.05, 0, 0}, {0, 228, 360, 216, 0.45}},
      {"a bar at the bottom of a wide window", 1600, 800, {0, 0, 0, 0.1}, {200, 0, 1200, 720, 1.5}},
      {"insets that leave nothing", 640, 360, {0.5, 0, 0.5, 0}, {20, 0, 600, 360, 0.75}},
      {"insets that leave too little", 640, 360, {0, 0.3, 0, 0.3}, {20, 0, 600, 360, 0.75}},
      {"shares no page means", 640, 360, {-0.2, nan, 2, 0}, {20, 0, 600, 360, 0.75}},
      {"the window fitted to a display", 1720, 1032, {}, {0, 0, 1720, 1032, 2.15}},
      {"no output", 0, 0, {}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ViewRect v = view_rect(c.out_w, c.out_h, c.safe);
    EXPECT_EQ(v.x, c.want.x) << c.what;
    EXPECT_EQ(v.y, c.want.y) << c.what;
    EXPECT_EQ(v.w, c.want.w) << c.what;
    EXPECT_EQ(v.h, c.want.h) << c.what;
    EXPECT_NEAR(v.scale, c.want.scale, 1e-9) << c.what;
    EXPECT_EQ(v.empty(), c.out_w == 0) << c.what;
  }
}

// The logical point under each of a few output pixels, with side insets.
TEST(ViewRect, MapsTheViewsCornersToTheScreensAndTheBarsOutsideIt) {
  const ViewRect v = view_rect(640, 360, {0.0625, 0, 0.0625, 0});
  struct Case {
    double px, py, lx, ly;
  };
  for (const Case c : {Case{40, 12, 0, 0},
                       {600, 348, 800, 480},
                       {320, 180, 400, 240},
                       {20, 180, -20 / 0.7, 240},
                       {630, 5, 590 / 0.7, -10}}) {
    const LogicalPoint p = logical_at(v, c.px, c.py);
    EXPECT_NEAR(p.x, c.lx, 1e-6) << c.px << "," << c.py;
    EXPECT_NEAR(p.y, c.ly, 1e-6) << c.px << "," << c.py;
  }
}

}  // namespace
}  // namespace vx::sdl
