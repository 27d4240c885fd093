// Where the screen sits in a window or a phone's canvas: the largest 5 : 3
// rectangle in the safe area, and touches and clicks mapped through it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/input.h"
#include "platform/sdl/sdl_window.h"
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

// A touch and a click at the view's corners are the screen's corners; one
// in a bar lies outside the screen and is not pulled onto its edge. In a
// window the shape of a 16:9 phone with a notch each side, and in a 2:1 one
// without insets (where SDL's own mapping of touches to its letterbox once
// came on top of the game's).
TEST(ViewRect, TouchesAndClicksGoThroughTheSameRectangleAsTheDrawing) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  struct Point {
    int px, py;
    double lx, ly;
  };
  struct Shape {
    int w, h;
    web::SafeArea safe;
    std::vector<Point> points;
  };
  const Shape shapes[] = {
      {640,
       360,
       {0.0625, 0, 0.0625, 0},
       {{40, 12, 0, 0}, {600, 348, 800, 480}, {320, 180, 400, 240}, {20, 180, -20 / 0.7, 240}}},
      {1200, 600, {}, {{100, 0, 0, 0}, {1100, 600, 800, 480}, {600, 300, 400, 240}, {50, 300, -40, 240}}},
  };
  for (const Shape& shape : shapes) {
    SdlWindow window;
    ASSERT_TRUE(window.open(shape.w, shape.h)) << SDL_GetError();
    SDL_Window* sdl_window = SDL_RenderGetWindow(window.renderer());
    SDL_SetWindowSize(sdl_window, shape.w, shape.h);
    window.fix_safe_area(shape.safe);
    Input in;
    std::vector<InputCall> journal;
    in.set_journal(&journal);
    window.pump(in);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(window.renderer(), &w, &h), 0);
    ASSERT_EQ(w, shape.w);
    ASSERT_EQ(h, shape.h);
    for (const Point& c : shape.points) {
      SDL_Event e{};
      e.type = SDL_FINGERDOWN;
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 7;
      e.tfinger.x = static_cast<float>(c.px / static_cast<double>(w));
      e.tfinger.y = static_cast<float>(c.py / static_cast<double>(h));
      SDL_PushEvent(&e);
      journal.clear();
      in.begin_frame();
      window.pump(in);
      const InputCall* contacts = nullptr;
      for (const InputCall& call : journal)
        if (call.type == InputCall::Type::contacts) contacts = &call;
      ASSERT_NE(contacts, nullptr);
      ASSERT_EQ(contacts->contacts.size(), 1u) << c.px << "," << c.py;
      EXPECT_NEAR(contacts->contacts[0].x, c.lx, 0.01) << w << "x" << h << " at " << c.px << "," << c.py;
      EXPECT_NEAR(contacts->contacts[0].y, c.ly, 0.01) << w << "x" << h << " at " << c.px << "," << c.py;
      e.type = SDL_FINGERUP;
      SDL_PushEvent(&e);
      window.pump(in);
      // The mouse comes in window points, here one to an output pixel.
      SDL_Event m{};
      m.type = SDL_MOUSEBUTTONDOWN;
      m.button.windowID = SDL_GetWindowID(sdl_window);
      m.button.button = SDL_BUTTON_LEFT;
      m.button.x = c.px;
      m.button.y = c.py;
      SDL_PushEvent(&m);
      window.pump(in);
      EXPECT_NEAR(in.pointer_x(), c.lx, 0.01) << "mouse, " << w << "x" << h << " at " << c.px << "," << c.py;
      EXPECT_NEAR(in.pointer_y(), c.ly, 0.01) << "mouse, " << w << "x" << h << " at " << c.px << "," << c.py;
      m.type = SDL_MOUSEBUTTONUP;
      SDL_PushEvent(&m);
      window.pump(in);
    }
  }
}

}  // namespace
}  // namespace vx::sdl
