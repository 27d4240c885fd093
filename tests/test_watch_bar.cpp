// A run watched in a window: the bar over it (its buttons, keys and fading),
// and the frame loop that plays the run from its script alone while the
// watcher clicks, types, pauses, hurries, restarts and leaves the window.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/dump.h"
#include "app/frame_loop.h"
#include "app/script.h"
#include "app/watch.h"
#include "app/watch_bar.h"
#include "harness.h"
#include "platform/sdl/sdl_window.h"

namespace vx {
namespace {

using Button = WatchBar::Button;
using Action = WatchBar::Action;

ScreenBox centre_of(Button b, bool ended) { return WatchBar::box_of(b, ended); }
double mid_x(const ScreenBox& b) { return (b.l + b.r) / 2; }
double mid_y(const ScreenBox& b) { return (b.t + b.b) / 2; }

// One pass's input: a pointer pressed and let go at (x, y), or a key pressed.
struct Pass {
  std::optional<Button> tap;  // at the button's centre
  int key = -1;
  int digit = 0;
};

// The bar given passes 0.1 s apart through the watcher's input; the action of the last.
Action feed(WatchBar& bar, Input& in, const std::vector<Pass>& passes, double& now, bool ended = false) {
  Action last = Action::none;
  for (const Pass& p : passes) {
    if (p.tap) {
      const ScreenBox b = centre_of(*p.tap, ended);
      in.begin_frame();
      in.pointer_move(mid_x(b), mid_y(b));
      in.pointer_button(true);
      in.latch();
      bar.read(in, 0, now, ended);
      now += 0.05;
    }
    in.begin_frame();
    if (p.tap) in.pointer_button(false);
    if (p.key >= 0) in.key_event(p.key, true);
    in.latch();
    last = bar.read(in, p.digit, now, ended);
    now += 0.05;
  }
  return last;
}

TEST(WatchBar, EachButtonIsHitInsideItsBoxAndNowhereElse) {
  for (bool ended : {false, true}) {
    const std::vector<Button> row = WatchBar::buttons(ended);
    EXPECT_EQ(row.size(), ended ? 2u : 4u);
    const ScreenBox strip = WatchBar::strip(ended);
    EXPECT_NEAR((strip.l + strip.r) / 2, 400, 0.01);  // centred along the bottom
    EXPECT_LE(strip.b, 480);
    for (std::size_t i = 0; i < row.size(); ++i) {
      const ScreenBox b = WatchBar::box_of(row[i], ended);
      EXPECT_EQ(WatchBar::button_at(mid_x(b), mid_y(b), ended), row[i]);
      EXPECT_EQ(WatchBar::button_at(b.l, b.t, ended), row[i]);  // its top left is inside
      EXPECT_NE(WatchBar::button_at(b.r, mid_y(b), ended), row[i]);
      if (i + 1 < row.size()) {  // the gap between two buttons is neither
        const ScreenBox next = WatchBar::box_of(row[i + 1], ended);
        EXPECT_EQ(WatchBar::button_at((b.r + next.l) / 2, mid_y(b), ended), std::nullopt);
      }
    }
    EXPECT_EQ(WatchBar::button_at(400, 200, ended), std::nullopt);
    EXPECT_EQ(WatchBar::button_at(strip.l - 1, mid_y(strip), ended), std::nullopt);
  }
  // At the end there is nothing to pause or hurry: neither button is shown.
  EXPECT_EQ(WatchBar::box_of(Button::play_pause, true).width(), 0);
  EXPECT_EQ(WatchBar::box_of(Button::speed, true).width(), 0);
}

TEST(WatchBar, TapsAndKeysGiveTheStateTheySay) {
  struct Case {
    const char* what;
    std::vector<Pass> passes;
    bool paused;
    int speed;
    Action action;
  };
  const int R = 'R';
  const std::vector<Case> cases = {
      {"nothing", {{}}, false, 1, Action::none},
      {"pause", {{Button::play_pause}}, true, 1, Action::none},
      {"pause and play", {{Button::play_pause}, {Button::play_pause}}, false, 1, Action::none},
      {"speed once", {{Button::speed}}, false, 2, Action::none},
      {"speed twice", {{Button::speed}, {Button::speed}}, false, 4, Action::none},
      {"speed round", {{Button::speed}, {Button::speed}, {Button::speed}}, false, 1, Action::none},
      {"paused keeps the speed", {{Button::speed}, {Button::play_pause}}, true, 2, Action::none},
      {"restart plays on", {{Button::speed}, {Button::play_pause}, {Button::restart}}, false, 2, Action::restart},
      {"home", {{Button::home}}, false, 1, Action::home},
      {"Space", {{std::nullopt, keys::Space}}, true, 1, Action::none},
      {"P and Space", {{std::nullopt, keys::P}, {std::nullopt, keys::Space}}, false, 1, Action::none},
      {"4 then 2", {{std::nullopt, -1, 4}, {std::nullopt, -1, 2}}, false, 2, Action::none},
      {"3 is no speed", {{std::nullopt, -1, 4}, {std::nullopt, -1, 3}}, false, 4, Action::none},
      {"R", {{std::nullopt, R}}, false, 1, Action::restart},
      {"Escape", {{std::nullopt, keys::Escape}}, false, 1, Action::home},
      {"Backspace", {{std::nullopt, keys::Backspace}}, false, 1, Action::home},
      {"H", {{std::nullopt, keys::H}}, false, 1, Action::home},
  };
  for (const Case& c : cases) {
    WatchBar bar;
    Input in;
    double now = 100;
    EXPECT_EQ(feed(bar, in, c.passes, now), c.action) << c.what;
    EXPECT_EQ(bar.paused(), c.paused) << c.what;
    EXPECT_EQ(bar.speed(), c.speed) << c.what;
    EXPECT_EQ(bar.rate(false), c.paused ? 0 : c.speed) << c.what;
    EXPECT_EQ(bar.rate(true), 0) << c.what;  // an ended run runs no frames
  }
}

// Three seconds after the last move it fades out; a tap then only brings it
// back, and the next tap presses. Paused, it stays.
TEST(WatchBar, FadesAfterThreeSecondsAndATapBringsItBack) {
  WatchBar bar;
  Input in;
  double now = 50;
  feed(bar, in, {{}}, now);
  EXPECT_EQ(bar.shown(now + 2.5, false), 1);
  EXPECT_GT(bar.shown(now + WatchBar::kStays + 0.1, false), 0);
  EXPECT_LT(bar.shown(now + WatchBar::kStays + 0.1, false), 1);
  now += WatchBar::kStays + WatchBar::kFades + 1;
  EXPECT_EQ(bar.shown(now, false), 0);
  EXPECT_EQ(bar.shown(now, true), 1);  // at the end it stays up
  EXPECT_EQ(feed(bar, in, {{Button::home}}, now), Action::none);
  EXPECT_EQ(bar.shown(now, false), 1);
  EXPECT_EQ(feed(bar, in, {{Button::home}}, now), Action::home);
  // A key acts even when the bar has faded.
  now += 10;
  EXPECT_EQ(feed(bar, in, {{std::nullopt, keys::Space}}, now), Action::none);
  EXPECT_TRUE(bar.paused());
  EXPECT_EQ(bar.shown(now + 60, false), 1);
}

TEST(WatchBar, AtTheEndOnlyRestartAndHomeAnswer) {
  WatchBar bar;
  Input in;
  double now = 0;
  EXPECT_EQ(feed(bar, in, {{std::nullopt, keys::Space}, {std::nullopt, -1, 4}}, now, true), Action::none);
  EXPECT_FALSE(bar.paused());
  EXPECT_EQ(bar.speed(), 1);
  EXPECT_EQ(feed(bar, in, {{Button::restart}}, now, true), Action::restart);
  EXPECT_EQ(feed(bar, in, {{Button::home}}, now, true), Action::home);
}

// ---- The frame loop watching in a (dummy) window.

const std::string kRun = std::string(VEXTREL_SOURCE_ASSETS) + "/../tests/replays/rookie_won.txt";

SDL_Event key_event(SDL_Keycode k, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = k;
  return e;
}

void push_key(SDL_Keycode k) {
  SDL_Event down = key_event(k, true), up = key_event(k, false);
  SDL_PushEvent(&down);
  SDL_PushEvent(&up);
}

void push_click(int x, int y) {
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = x;
  m.motion.y = y;
  SDL_PushEvent(&m);
  for (bool down : {true, false}) {
    SDL_Event b{};
    b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    b.button.x = x;
    b.button.y = y;
    SDL_PushEvent(&b);
  }
}

void push_focus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

struct Watching : ::testing::Test {
  std::string dir = test::temp_dir();
  Script script;
  ~Watching() override { std::filesystem::remove_all(dir); }

  void SetUp() override {
    RuntimeSetup probe(VEXTREL_SOURCE_ASSETS);
    std::string error;
    ASSERT_TRUE(parse_script(test::read_file(kRun), probe.kinds, script, error)) << error;
    ASSERT_TRUE(script.seed);
  }
  // A watch's game: nothing saved, so a restart starts from the same state.
  GameOptions options() const {
    GameOptions o = test::harness_options(dir, {});
    o.save_path.clear();
    return o;
  }
  std::string dump_of(GameSetup& g, const std::string& name) {
    const std::string file = dir + "/" + name + ".json";
    EXPECT_TRUE(write_dump(*g.game, g.frame, file));
    return test::read_file(file);
  }
  // The run played headless to `frames`, as --watch plays it without a window.
  std::string headless(long frames) {
    RuntimeSetup world(VEXTREL_SOURCE_ASSETS, *script.seed);
    GameSetup g(*world.rt, options());
    g.game->start_scene = "menu";
    Options o;
    o.frames = frames;
    FrameLoop loop(g, world.sprites, o, script.events, nullptr);
    g.start();
    loop.run();
    EXPECT_EQ(g.frame, frames);
    return dump_of(g, "headless");
  }
};

// The watch in a window under a fake clock, pass by pass: `each` is called
// before each pass with its number and the game; the passes end with the loop.
struct WindowWatch {
  RuntimeSetup world;
  GameSetup g;
  Options o;
  sdl::SdlWindow window;
  double now = 1000;
  std::unique_ptr<FrameLoop> loop;

  WindowWatch(const Script& script, GameOptions options, long frames, long end_frame)
      : world(VEXTREL_SOURCE_ASSETS, *script.seed), g(*world.rt, copy_watch_options(options)) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    EXPECT_TRUE(window.open(800, 480)) << SDL_GetError();
    g.game->start_scene = "menu";
    o.frames = frames;
    loop = std::make_unique<FrameLoop>(g, world.sprites, o, script.events, &window);
    loop->set_watching(end_frame);
    loop->set_watch_clock([this] { return now; });
    const auto again = std::make_shared<GameOptions>(copy_watch_options(options));
    loop->set_restart_handler([this, again, seed = *script.seed] {
      remake_watched_game(world, g, seed, *again);
      g.game->start_scene = "menu";
    });
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own opening events
    g.start();
  }
  ~WindowWatch() { loop.reset(); }

  // Passes a 60th of a second apart until the loop ends or `most` passes.
  template <class Each>
  long run(long most, Each each) {
    long p = 0;
    for (; p < most; ++p) {
      each(p, g.frame);
      now += 1.0 / 60;
      if (loop->pass() < 0) break;
    }
    return p;
  }
};

// Clicks and keys of the game's own all over the window, F3, the window
// losing its focus, pause and the speeds: the game is the script's alone and
// ends as it does headless; 2x and 4x run the same frames, pause none.
TEST_F(Watching, TheWatchersInputNeverReachesTheGameAtAnySpeed) {
  constexpr long kFrames = 1300;
  WindowWatch w(script, options(), kFrames, -1);
  unsigned state = 7;
  auto next = [&state](int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
  };
  const SDL_Keycode game_keys[] = {SDLK_RETURN, SDLK_j, SDLK_k, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_m, SDLK_PAUSE};
  long still_from = -1, frame_then = -1;
  bool paused_seen = false, away_seen = false, fast_seen = false;
  w.run(20000, [&](long p, long frame) {
    // The bar lies along the bottom centre: the clicks fall above it.
    if (p % 5 == 0) push_click(next(800), next(360));
    if (p % 7 == 0) push_key(game_keys[next(8)]);
    if (p == 40) push_key(SDLK_F3);
    if (p == 60) push_key(SDLK_4);
    if (p == 150) {
      push_key(SDLK_SPACE);  // pause: no frames
      still_from = p + 1;
    }
    if (p == 190) push_key(SDLK_SPACE);
    if (p == 230) push_focus(false);  // away: no frames, and no Pause key for the game
    if (p == 270) push_focus(true);
    if (p == 300) push_key(SDLK_2);
    if (p == 400) push_key(SDLK_4);
    if (p == still_from) frame_then = frame;
    if ((still_from >= 0 && p > still_from && p <= 190) || (p > 231 && p <= 270)) {
      EXPECT_EQ(frame, frame_then) << "pass " << p;
      paused_seen = paused_seen || p == 190;
      away_seen = away_seen || p == 270;
    }
    if (p == 231) frame_then = frame;
    if (p == 140) {
      fast_seen = frame > 4 * 60;  // about four frames a pass since pass 60
      EXPECT_GT(frame, 4 * 70);
    }
  });
  EXPECT_TRUE(paused_seen && away_seen && fast_seen);
  EXPECT_EQ(w.loop->watch_bar().speed(), 4);
  ASSERT_EQ(w.g.frame, kFrames);
  const std::string watched = dump_of(w.g, "watched");
  EXPECT_TRUE(watched == headless(kFrames)) << "the watched run differs from the headless one";
}

// Restart plays the run again from its first frame: it ends as a run that
// never restarted does.
TEST_F(Watching, RestartPlaysTheSameRunFromItsFirstFrame) {
  constexpr long kFrames = 700;
  WindowWatch w(script, options(), kFrames, -1);
  long before = 0, after = 0;
  w.run(20000, [&](long p, long frame) {
    if (p == 10) push_key(SDLK_4);
    if (p == 150) {
      before = frame;
      push_key(SDLK_r);
    }
    if (p == 151) after = frame;
  });
  EXPECT_GT(before, 400);
  EXPECT_LT(after, 10);
  ASSERT_EQ(w.g.frame, kFrames);
  EXPECT_TRUE(dump_of(w.g, "restarted") == headless(kFrames)) << "the restarted run differs from the headless one";
}

// At its end the run stands still under the bar until home; the page's back
// ends a watch at once.
TEST_F(Watching, AtItsEndTheRunStandsStillUntilHomeAndTheBackEndsIt) {
  {
    WindowWatch w(script, options(), -1, 200);
    long passes = w.run(600, [&](long p, long) {
      if (p == 5) push_key(SDLK_4);
      if (p == 500) push_key(SDLK_ESCAPE);
    });
    EXPECT_EQ(passes, 500);  // the loop ended at the pass that heard Escape
    EXPECT_EQ(w.g.frame, 200);
  }
  {
    WindowWatch w(script, options(), -1, 200);
    const long passes = w.run(600, [&](long p, long) {
      if (p == 30) {
        EXPECT_TRUE(w.loop->request_back());
      }
    });
    EXPECT_EQ(passes, 30);
    EXPECT_LT(w.g.frame, 40);
  }
}

}  // namespace
}  // namespace vx
