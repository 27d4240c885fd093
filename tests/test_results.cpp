// What the level-start panel, the result screens and the level display tell without words: each
// mode's signs, the result's numbers against the game state, and the new-best moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/modes/level_display.h"
#include "game/screens/level_screens.h"
#include "game/screens/mode_goals.h"
#include "harness.h"

namespace vx {
namespace {

// One frame's pictures (name and frame) and texts, in the order drawn.
class RecordingDraw final : public Draw {
 public:
  struct Item {
    std::string name;  // the picture's name, or the text
    int frame = -1;    // -1 for a text
    double x = 0, y = 0;
  };
  std::vector<Item> items;

  void begin(Colour) override { items.clear(); }
  void end() override {}
  void sprite(const Picture& s, int frame, double x, double y, double, double, double, Colour, double) override {
    items.push_back({s.name, frame, x, y});
  }
  void sprite_tiled_v(const Picture& s, int frame, double x, double y) override {
    items.push_back({s.name, frame, x, y});
  }
  void rect(double, double, double, double, Colour, double, bool) override {}
  void bar(double x1, double y1, double, double, double, Colour, Colour, bool, bool) override {
    items.push_back({"bar", 0, x1, y1});
  }
  void text(double x, double y, std::string_view s, const TextStyle& st) override {
    if (st.colour == kWhite) items.push_back({std::string(s), -1, x, y});  // not the shadow
  }
  void glow(double, double, double, Colour, double) override {}

  bool has_picture(const std::string& name, int frame = -1) const {
    return std::any_of(items.begin(), items.end(), [&](const Item& i) {
      return i.name == name && i.frame >= 0 && (frame < 0 || i.frame == frame);
    });
  }
  bool has_sign(GoalIcon icon) const { return has_picture("spr_goal_icons", static_cast<int>(icon)); }
  bool has_text(const std::string& s) const {
    return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.frame < 0 && i.name == s; });
  }
};

struct Fixture {
  test::Harness h;
  RecordingDraw draw;
  Fixture() {
    h.start();
    h.run();
  }
  void choose(const Mode& m, double stage) {
    for (const Mode& other : modes()) h.st().*(other.flag) = 0;
    h.st().*(m.flag) = 1;
    h.st().*(m.stage) = stage;
  }
  // The next frame, drawn into the recorder.
  const RecordingDraw& frame() {
    h.rt->set_draw(&draw);
    draw.begin(0);
    h.run();
    h.rt->set_draw(nullptr);
    return draw;
  }
  void tap() {
    h.run([](Input& in) { in.pointer_button(true); });
    h.run([](Input& in) { in.pointer_button(false); });
  }
  int fanfares() const {
    const auto& r = h.sound.requests();
    return static_cast<int>(
        std::count_if(r.begin(), r.end(), [](const auto& q) { return q.sound == "sound_achievements"; }));
  }
};

TEST(ModeGoals, RowsAreInTheOrderOfTheModes) {
  for (const Mode& m : modes()) EXPECT_EQ(goals_of(m.id).mode, m.id) << m.prefix;
}

// Each mode's panel at stage (or best) 7: the signs it must show, and the clocks of the goal the
// level then really asks for.
TEST(ModeGoals, EveryPanelTellsItsModesGoalAndWhatEndsTheRun) {
  struct Case {
    ModeId mode;
    std::vector<GoalIcon> signs;
    bool clock_goal;   // shows the clock and the goal, which the level then sets
    const char* also;  // another picture the strip must show, or null
  };
  using G = GoalIcon;
  const Case cases[] = {
      {ModeId::clasico, {G::crosshair, G::flag}, false, nullptr},
      {ModeId::novato, {G::times, G::flag}, true, nullptr},
      {ModeId::batalla, {G::crosshair, G::skull, G::flag}, false, nullptr},
      {ModeId::bomber, {G::times, G::flag}, true, nullptr},
      {ModeId::meteorito, {G::times, G::flag}, true, nullptr},
      {ModeId::divozurir, {G::times, G::flag}, true, nullptr},
      {ModeId::snake, {G::times, G::flag}, true, nullptr},
      {ModeId::competicion, {G::hourglass, G::star, G::trophy}, false, nullptr},
      {ModeId::racing, {G::coin_missed, G::heart_broken, G::star, G::trophy}, false, "spr_racing_coin"},
      {ModeId::destruccion, {G::crosshair, G::star, G::trophy}, false, nullptr},
      {ModeId::spaceinvaders, {G::trophy}, false, "spr_medallas"},
      {ModeId::esquivar, {G::hourglass, G::star, G::trophy}, false, nullptr},
  };
  ASSERT_EQ(std::size(cases), kModes);
  for (const Case& c : cases) {
    const Mode& m = mode(c.mode);
    Fixture f;
    f.choose(m, 7);
    f.h.rt->enter_scene("room_nivel");
    const RecordingDraw& panel = f.frame();
    EXPECT_TRUE(panel.has_picture("back_level_0")) << m.prefix << ": the space backdrop";
    for (GoalIcon g : c.signs) EXPECT_TRUE(panel.has_sign(g)) << m.prefix << ": sign " << static_cast<int>(g);
    EXPECT_EQ(panel.has_sign(G::skull), c.mode == ModeId::batalla) << m.prefix << ": a fatal touch";
    if (c.also) {
      EXPECT_TRUE(panel.has_picture(c.also)) << m.prefix;
    }
    EXPECT_TRUE(panel.has_text("7")) << m.prefix << ": the stage or the best to beat";
    EXPECT_EQ(panel.has_picture("spr_time_clock") && panel.has_sign(G::times), c.clock_goal) << m.prefix;
    if (!c.clock_goal) continue;
    std::vector<std::string> numbers;
    for (const auto& i : panel.items)
      if (i.frame < 0 && !i.name.empty() && std::all_of(i.name.begin(), i.name.end(), ::isdigit))
        numbers.push_back(i.name);
    f.tap();
    ASSERT_GT(f.h.st().clasico_reloj, 0) << m.prefix << ": the level started";
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), std::to_string(static_cast<int>(f.h.st().clasico_reloj))),
              numbers.end())
        << m.prefix << ": the panel's goal is the level's";
  }
}

// What the result screens write under their title is the game state's.
TEST(Results, NumbersAreTheGameStates) {
  {
    Fixture f;
    f.choose(mode(ModeId::novato), 4);
    f.h.rt->enter_scene("nivel_terminado");
    const RecordingDraw& won = f.frame();
    ASSERT_EQ(f.h.st().novato_stage, 5);
    EXPECT_TRUE(won.has_sign(GoalIcon::flag));
    EXPECT_TRUE(won.has_text("4")) << "the stage just won";
  }
  {
    Fixture f;
    f.choose(mode(ModeId::snake), 9);
    f.h.rt->enter_scene("avion_destruido");
    EXPECT_TRUE(f.frame().has_text("9")) << "the stage reached";
  }
  for (const Mode& m : modes()) {
    if (!m.score) continue;
    Fixture f;
    f.choose(m, 40);
    f.h.st().*(m.score) = 23;
    f.h.rt->enter_scene("avion_destruido");
    const RecordingDraw& lost = f.frame();
    EXPECT_TRUE(lost.has_sign(GoalIcon::star) && lost.has_text("23")) << m.prefix << ": the run's score";
    EXPECT_TRUE(lost.has_sign(GoalIcon::trophy) && lost.has_text("40")) << m.prefix << ": the best";
  }
}

// The new-best moment comes only for a best beaten in this run: the best the panel saw at the
// tap, then the score and best as the run left them.
TEST(Results, NewBestOnlyWhenBeatenInThisRun) {
  struct Case {
    const char* what;
    double best_at_start, score, best_at_end;
    bool new_best;
  };
  const Case cases[] = {
      {"a first run that scores", 0, 5, 5, true},
      {"beaten, the best raised during the run", 40, 50, 50, true},
      {"beaten, the best left to the game over", 40, 50, 40, true},
      {"only matched", 40, 40, 40, false},
      {"below the best", 40, 30, 40, false},
      {"nothing scored", 0, 0, 0, false},
  };
  for (const ModeId id : {ModeId::competicion, ModeId::racing, ModeId::esquivar}) {
    const Mode& m = mode(id);
    for (const Case& c : cases) {
      Fixture f;
      f.choose(m, c.best_at_start);
      f.h.rt->enter_scene("room_nivel");
      f.h.run();
      f.tap();
      f.h.st().*(m.score) = c.score;
      f.h.st().*(m.stage) = c.best_at_end;
      f.h.rt->enter_scene("avion_destruido");
      f.h.run_frames(30);
      const RecordingDraw& shown = f.frame();
      const auto* screen = f.h.rt->first<obj_avion_destruido>();
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->new_best, c.new_best) << m.prefix << ", " << c.what;
      EXPECT_EQ(shown.has_picture("spr_star_burst"), c.new_best) << m.prefix << ", " << c.what;
      EXPECT_EQ(f.fanfares(), c.new_best ? 1 : 0) << m.prefix << ", " << c.what;
    }
  }
  // A stage mode has no best to beat.
  Fixture f;
  f.choose(mode(ModeId::novato), 3);
  f.h.rt->enter_scene("avion_destruido");
  EXPECT_FALSE(f.frame().has_picture("spr_star_burst"));
  EXPECT_EQ(f.fanfares(), 0);
}

// In play: the stage modes' counter stands beside the clock they collect, the bosses' health is a
// bar too, and a Battle level marks the boss's touch as fatal beside the lives.
TEST(LevelDisplay, ClockHealthBarAndFatalTouch) {
  struct Case {
    ModeId mode;
    bool clock, bar, skull;
  };
  const Case cases[] = {
      {ModeId::novato, true, false, false},
      {ModeId::clasico, false, true, false},
      {ModeId::batalla, false, true, true},
      {ModeId::racing, false, false, false},
  };
  for (const Case& c : cases) {
    const Mode& m = mode(c.mode);
    Fixture f;
    f.choose(m, 3);
    f.h.st().clasico_velocidad = 5;
    f.h.rt->enter_scene("room_nivel");
    f.h.run();
    f.tap();
    f.h.run_frames(30);
    const RecordingDraw& d = f.frame();
    // The clock beside the count: drawn at the counter's place at the top.
    const bool clock = std::any_of(d.items.begin(), d.items.end(),
                                   [](const auto& i) { return i.name == "spr_time_clock" && i.y < 22; });
    EXPECT_EQ(clock, c.clock) << m.prefix;
    EXPECT_FALSE(d.has_picture("spr_medallas")) << m.prefix;
    EXPECT_EQ(d.has_picture("bar"), c.bar) << m.prefix;
    EXPECT_EQ(d.has_sign(GoalIcon::skull), c.skull) << m.prefix;
  }
}

}  // namespace
}  // namespace vx
