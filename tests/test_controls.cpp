// The desktop's controls as the game's keys: the keyboard's extra keys, a game controller plugged
// in and out while the game runs (SDL's virtual controller stands in for a real one), and the
// browser the store buttons open.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/input.h"
#include "platform/sdl/sdl_controls.h"
#include "platform/sdl/sdl_window.h"

namespace vx::sdl {
namespace {

SDL_Event key(SDL_Keycode k, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(Controls, KeyboardKeysHoldTheGamesKeys) {
  struct Step {
    SDL_Keycode key;
    bool down;
    bool repeat = false;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int code;
    bool held, released;
  };
  const Case cases[] = {
      {"the Left arrow steers as V", {{SDLK_LEFT, true}}, keys::V, true, false},
      {"the Right arrow steers as B", {{SDLK_RIGHT, true}}, keys::B, true, false},
      // Esc pauses a running level and goes back everywhere else, so it is a key of its own.
      {"Esc is Escape", {{SDLK_ESCAPE, true}, {SDLK_ESCAPE, false}}, keys::Escape, false, true},
      {"a phone's back button is the back key", {{SDLK_AC_BACK, true}}, keys::Backspace, true, false},
      {"the Pause key is Pause", {{SDLK_PAUSE, true}}, keys::Pause, true, false},
      {"Return is Enter", {{SDLK_RETURN, true}, {SDLK_RETURN, false}}, keys::Enter, false, true},
      {"so is the keypad's Enter", {{SDLK_KP_ENTER, true}}, keys::Enter, true, false},
      {"the letters stay themselves", {{SDLK_j, true}}, keys::J, true, false},
      {"Up still steps the language", {{SDLK_UP, true}, {SDLK_UP, false}}, keys::Up, false, true},
      // Two keys on one game key: it goes up only with the last of them.
      {"V held on after the arrow is let go",
       {{SDLK_LEFT, true}, {SDLK_v, true}, {SDLK_LEFT, false}},
       keys::V,
       true,
       false},
      {"both let go", {{SDLK_LEFT, true}, {SDLK_v, true}, {SDLK_LEFT, false}, {SDLK_v, false}}, keys::V, false, true},
      {"a key's repeats change nothing", {{SDLK_b, true}, {SDLK_b, true, true}, {SDLK_b, false}}, keys::B, false, true},
  };
  for (const Case& c : cases) {
    Controls controls;
    Input in;
    in.begin_frame();
    for (const Step& s : c.steps) EXPECT_TRUE(controls.handle(key(s.key, s.down, s.repeat), in)) << c.what;
    in.latch();
    EXPECT_EQ(in.key_held(c.code), c.held) << c.what;
    EXPECT_EQ(in.key_released(c.code), c.released) << c.what;
  }
  // A key the game has no use for holds nothing.
  Controls controls;
  Input in;
  in.begin_frame();
  controls.handle(key(SDLK_F7, true), in);
  for (int code = 0; code < keys::kCount; ++code) EXPECT_FALSE(in.key_held(code)) << code;
}

class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(controls_.open());
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    stick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(stick_, nullptr) << SDL_GetError();
    frame();
  }
  void TearDown() override {
    if (stick_) SDL_JoystickClose(stick_);
    if (index_ >= 0 && attached_) SDL_JoystickDetachVirtual(index_);
  }
  // One frame of the window's event loop.
  void frame() {
    in_.begin_frame();
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) controls_.handle(e, in_);
    in_.latch();
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(stick_, b, down ? 1 : 0);
    frame();
  }
  void axis(SDL_GameControllerAxis a, int value) {
    SDL_JoystickSetVirtualAxis(stick_, a, static_cast<Sint16>(value));
    frame();
  }

  Controls controls_;
  Input in_;
  int index_ = -1;
  bool attached_ = true;
  SDL_Joystick* stick_ = nullptr;
};

TEST_F(Gamepad, ButtonsAreTheGamesKeys) {
  EXPECT_EQ(controls_.pads(), 1);
  struct Case {
    SDL_GameControllerButton button;
    int code;
    const char* what;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, keys::J, "A fires"},
      {SDL_CONTROLLER_BUTTON_X, keys::K, "X boosts"},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, keys::V, "the d-pad steers left"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, keys::B, "and right"},
      {SDL_CONTROLLER_BUTTON_START, keys::Enter, "Start goes on"},
      {SDL_CONTROLLER_BUTTON_BACK, keys::Backspace, "Back goes back"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, keys::Down, "the left shoulder steps the language down"},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, keys::Up, "the right one up"},
  };
  for (const Case& c : cases) {
    button(c.button, true);
    EXPECT_TRUE(in_.key_held(c.code)) << c.what;
    EXPECT_TRUE(in_.key_pressed(c.code)) << c.what;
    button(c.button, false);
    EXPECT_FALSE(in_.key_held(c.code)) << c.what;
    EXPECT_TRUE(in_.key_released(c.code)) << c.what;
  }
}

TEST_F(Gamepad, StickAndTriggersHoldKeysPastAMark) {
  struct Case {
    SDL_GameControllerAxis axis;
    int value;
    int code;
    bool held;
    const char* what;
  };
  // In order: each row moves on from the one before.
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, -8000, keys::V, false, "a stick near the middle steers nothing"},
      {SDL_CONTROLLER_AXIS_LEFTX, -20000, keys::V, true, "pushed left it steers left"},
      {SDL_CONTROLLER_AXIS_LEFTX, -12000, keys::V, true, "and goes on steering while it eases back"},
      {SDL_CONTROLLER_AXIS_LEFTX, -5000, keys::V, false, "until it is nearly back in the middle"},
      {SDL_CONTROLLER_AXIS_LEFTX, 20000, keys::B, true, "pushed right it steers right"},
      {SDL_CONTROLLER_AXIS_LEFTX, 20000, keys::V, false, "and not left"},
      {SDL_CONTROLLER_AXIS_LEFTX, 0, keys::B, false, "let go it steers nothing"},
      // The virtual pad's triggers are whole-range axes, at rest at their lowest.
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, keys::J, true, "the right trigger fires"},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768, keys::J, false, "until let go"},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, keys::K, true, "the left trigger boosts"},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768, keys::K, false, "until let go"},
  };
  for (const Case& c : cases) {
    axis(c.axis, c.value);
    EXPECT_EQ(in_.key_held(c.code), c.held) << c.what;
  }
}

TEST_F(Gamepad, UnpluggedPadLetsGoOfItsKeys) {
  button(SDL_CONTROLLER_BUTTON_A, true);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  ASSERT_TRUE(in_.key_held(keys::J));
  ASSERT_TRUE(in_.key_held(keys::B));
  SDL_JoystickClose(stick_);
  stick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0);
  attached_ = false;
  frame();
  EXPECT_EQ(controls_.pads(), 0);
  EXPECT_FALSE(in_.key_held(keys::J));
  EXPECT_FALSE(in_.key_held(keys::B));
  // A pad plugged in again plays at once.
  index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index_, 0);
  attached_ = true;
  stick_ = SDL_JoystickOpen(index_);
  frame();
  EXPECT_EQ(controls_.pads(), 1);
  button(SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_TRUE(in_.key_held(keys::K));
}

// The window's own loop hands the keyboard and a pad plugged in while it runs to the game.
TEST(Window, PassesKeysAndPadsToTheGame) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  // A window without the focus (as the dummy one always is) hears no pad otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SdlWindow window;
  ASSERT_TRUE(window.open(800, 480)) << SDL_GetError();
  Input in;
  SDL_Event left = key(SDLK_LEFT, true);
  SDL_PushEvent(&left);
  in.begin_frame();
  ASSERT_TRUE(window.pump(in));
  EXPECT_TRUE(in.key_held(keys::V));
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  in.begin_frame();
  window.pump(in);  // the pad arrives
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  in.begin_frame();
  window.pump(in);
  EXPECT_TRUE(in.key_pressed(keys::Enter));
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  in.begin_frame();
  window.pump(in);
  EXPECT_FALSE(in.key_held(keys::Enter));  // gone with its pad
  EXPECT_TRUE(in.key_held(keys::V));       // the keyboard's key stays held
}

// A window reports its devices every frame (no finger, the mouse up, the
// tilt level); what a script holds through the same input stays held.
TEST(Window, TheRealDevicesNeverUndoWhatAScriptHolds) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  SdlWindow window;
  ASSERT_TRUE(window.open(800, 480)) << SDL_GetError();
  Input in;
  in.set_key_region(keys::J, 400, 0, 800, 480);
  in.begin_frame();
  in.set_contacts({{700, 300}}, From::script);
  in.pointer_button(true, From::script);
  in.key_event(keys::K, true, From::script);
  in.set_tilt(1, From::script);
  in.latch();
  for (int frame = 0; frame < 5; ++frame) {
    in.begin_frame();
    ASSERT_TRUE(window.pump(in));
    in.latch();
    EXPECT_TRUE(in.key_held(keys::J)) << frame;  // the scripted touch on the fire half
    EXPECT_TRUE(in.key_held(keys::K)) << frame;
    EXPECT_TRUE(in.pointer_held()) << frame;
    EXPECT_EQ(in.tilt(), 1) << frame;
    EXPECT_FALSE(in.key_released(keys::J) || in.pointer_released()) << frame;
  }
  // A real key released while the script holds the same key lets go of neither's hold.
  SDL_Event k_down = key(SDLK_k, true), k_up = key(SDLK_k, false);
  SDL_PushEvent(&k_down);
  SDL_PushEvent(&k_up);
  in.begin_frame();
  window.pump(in);
  in.latch();
  EXPECT_TRUE(in.key_held(keys::K));
  // The script lets go: now the hold ends, once.
  in.begin_frame();
  in.set_contacts({}, From::script);
  in.pointer_button(false, From::script);
  in.key_event(keys::K, false, From::script);
  in.latch();
  EXPECT_TRUE(in.key_released(keys::J) && in.key_released(keys::K) && in.pointer_released());
  EXPECT_FALSE(in.key_held(keys::J) || in.key_held(keys::K) || in.pointer_held());
}

// The window opens where the player left it, while a display still shows
// that place; otherwise as large as the display allows, in the game's shape.
TEST(Window, OpensWhereThePlayerLeftItOrFitsTheDisplay) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  const std::string dir = test::temp_dir(), file = dir + "/window.ini";
  auto size_of = [](SdlWindow& w) {
    int width = 0, height = 0;
    SDL_GetWindowSize(SDL_RenderGetWindow(w.renderer()), &width, &height);
    return std::make_pair(width, height);
  };
  {
    test::write_file(file, "[window]\nx=40\ny=30\nwidth=700\nheight=420\n");
    SdlWindow window;
    window.keep_place_in(file);
    ASSERT_TRUE(window.open(1200, 720)) << SDL_GetError();
    EXPECT_EQ(size_of(window), std::make_pair(700, 420));
    // The player resizes it: the new size is what the next run finds.
    SDL_SetWindowSize(SDL_RenderGetWindow(window.renderer()), 500, 300);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    SDL_PushEvent(&e);
    Input in;
    window.pump(in);
  }
  EXPECT_NE(test::read_file(file).find("width=500\nheight=300"), std::string::npos) << test::read_file(file);
  for (const char* kept : {"[window]\nx=90000\ny=90000\nwidth=700\nheight=420\n", "[window]\nwidth=-5\n", "\xff\xfe",
                           "[window]\nx=1e300\ny=-1e300\nwidth=1e300\nheight=3e9\n"}) {
    test::write_file(file, kept);
    SdlWindow window;
    window.keep_place_in(file);
    ASSERT_TRUE(window.open(1200, 720));
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const auto [w, h] = size_of(window);
    EXPECT_LE(w, usable.w) << kept;
    EXPECT_LE(h, usable.h) << kept;
    EXPECT_NEAR(w * 3.0 / h, 5.0, 0.05) << kept;
  }
  std::filesystem::remove_all(dir);
}

// The store buttons' addresses go to the system's opener; without one the log says why nothing opened.
TEST(SystemBrowser, HandsTheAddressToTheOpenerOrSaysWhyNot) {
  const std::string dir = test::temp_dir(), empty = test::temp_dir();
  const std::string opened = dir + "/opened";
  test::write_file(dir + "/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + "'\n");
  ::chmod((dir + "/xdg-open").c_str(), 0755);
  const char* old = std::getenv("PATH");
  const std::string saved = old ? old : "";
  const std::string address = "https://store.example.com/android/app/vextrel";
  SdlBrowser browser;

  ::setenv("PATH", dir.c_str(), 1);
  testing::internal::CaptureStderr();
  browser.open(address);
  const std::string said = testing::internal::GetCapturedStderr();
  // The opener runs in a process of its own; give it a moment to write.
  for (int i = 0; i < 500 && test::read_file(opened).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(test::read_file(opened), address);
  EXPECT_NE(said.find(address), std::string::npos) << said;

  ::setenv("PATH", empty.c_str(), 1);
  testing::internal::CaptureStderr();
  browser.open(address);
  const std::string missing = testing::internal::GetCapturedStderr();
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_NE(missing.find("cannot open " + address), std::string::npos) << missing;
  EXPECT_NE(missing.find("xdg-open was not found"), std::string::npos) << missing;
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace vx::sdl
