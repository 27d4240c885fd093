// The Rookie level controller, the level-start panel and the result screens.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "game/hazards/hazards.h"
#include "game/modes/novato.h"
#include "game/player/craft.h"
#include "game/screens/level_screens.h"
#include "harness.h"

namespace vx {
namespace {

// Keeps what was drawn, to read the level display and the titles.
struct Canvas final : Draw {
  struct Rect {
    double x1, y1, x2, y2;
    Colour c;
    bool outline;
  };
  std::vector<Rect> rects;
  std::vector<std::string> texts;
  // Starting a frame empties both lists, so a check after a run sees the latest frame alone. The
  // tests that expect a text to be gone rely on this.
  void begin(Colour) override {
    rects.clear();
    texts.clear();
  }
  void end() override {}
  void sprite(const Picture&, int, double, double, double, double, double, Colour, double) override {}
  void sprite_tiled_v(const Picture&, int, double, double) override {}
  void rect(double x1, double y1, double x2, double y2, Colour c, double, bool o) override {
    rects.push_back({x1, y1, x2, y2, c, o});
  }
  void bar(double, double, double, double, double, Colour, Colour, bool, bool) override {}
  void text(double, double, std::string_view s, const TextStyle& st) override {
    // Text in other colours is dropped, so drew can't tell whether it was there.
    if (st.colour == kWhite) texts.emplace_back(s);
  }
  void glow(double, double, double, Colour, double) override {}
  // The whole string must match: "7" is not found in ":  7", nor ":  7" in "Nivel:  7".
  bool drew(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
};

struct LevelSetup {
  test::Harness h;
  Canvas canvas;
  LevelSetup() {
    h.start();
    h.run();
    h.rt->set_draw(&canvas);
  }
  // Spawns the controller directly, without the start panel and its tap. The state is set before
  // the spawn because the controller takes its timers and goal from the stage as it is created;
  // tests read both with no frame run in between.
  obj_novato_nivel* rookie(double stage) {
    h.rt->enter_scene("room_nivel");
    h.st().novato_nivel = 1;
    h.st().novato_stage = stage;
    h.st().clasico_velocidad = 5;
    return h.rt->spawn<obj_novato_nivel>(400, 240);
  }
};

TEST(Rookie, TimersUnlockedByStageAndTheGoal) {
  // The timers running equal the stage up to nine. The goals in these rows fit 5 plus a tenth of
  // the stage, rounded: stage 4 gives 5 + 0, stage 5 gives 5 + 1, stage 16 gives 5 + 2 = 7.
  struct Case {
    double stage;
    int timers;
    double goal;
  } cases[] = {{1, 1, 5}, {4, 4, 5}, {5, 5, 6}, {6, 6, 6}, {9, 9, 6}, {16, 9, 7}, {100, 9, 15}};
  for (const Case& c : cases) {
    LevelSetup n;
    auto* ctl = n.rookie(c.stage);
    int running = 0;
    // A timer above zero is running. Timers count from 1, so slot 0 is left out.
    for (int k = 1; k <= 9; ++k) running += ctl->timer[static_cast<std::size_t>(k)] > 0;
    EXPECT_EQ(running, c.timers) << c.stage;
    EXPECT_EQ(n.h.st().clasico_reloj, c.goal) << c.stage;
    EXPECT_EQ(n.h.st().clasico_reloj_total, c.goal) << c.stage;
    EXPECT_EQ(ctl->timer[1], 284) << c.stage;  // 4.73 s, to the nearest frame
    EXPECT_TRUE(n.h.rt->exists<obj_jugador>());
    EXPECT_EQ(n.h.rt->count<obj_bomba>(), 1u);  // the first bomb falls at once
  }
}

TEST(Rookie, LaterIntervalsByStageWithFloors) {
  struct Case {
    // Stages 375 and 1000 expect the same intervals, so the floors are reached by 375: timer 1
    // drops from 210 frames at stage 100 to 45 and stays there.
    double stage;
    int t1, t2, t3, t4;
  } cases[] = {{100, 210, 300, 390, 400}, {375, 45, 165, 225, 400}, {1000, 45, 165, 225, 400}};
  for (const Case& c : cases) {
    LevelSetup n;
    auto* ctl = n.rookie(c.stage);
    for (int k = 1; k <= 4; ++k) ctl->on_timer(k);  // each fires once and re-arms
    EXPECT_EQ(ctl->timer[1], c.t1) << c.stage;
    EXPECT_EQ(ctl->timer[2], c.t2) << c.stage;
    EXPECT_EQ(ctl->timer[3], c.t3) << c.stage;
    EXPECT_EQ(ctl->timer[4], c.t4) << c.stage;  // timer 4 keeps its first interval
  }
}

TEST(Rookie, HighStagesAddAPlaneAndAnAreaBomb) {
  // The two sides of the threshold: 64 itself still gets the smaller counts, and 65 is the first
  // whole stage with the extra plane and area bomb.
  for (double stage : {64.0, 65.0}) {
    LevelSetup n;
    auto* ctl = n.rookie(stage);
    // Fired by hand with no frame run, so nothing has moved or been hit before the counts are
    // read.
    ctl->on_timer(1);
    ctl->on_timer(5);
    EXPECT_EQ(n.h.rt->count<obj_clasico_enemigo_aviones>(), stage > 64 ? 3u : 2u);
    EXPECT_EQ(n.h.rt->count<obj_clasico_bomba_area>(), stage > 64 ? 2u : 1u);
  }
}

TEST(Rookie, CollectingTheGoalWinsAndRaisesTheStage) {
  LevelSetup n;
  n.rookie(3);
  n.h.run();
  // The win must be taken at zero or below; a test for exactly 0 would miss this and the level
  // would go on.
  n.h.st().clasico_reloj = -1;  // two clocks in one frame with one left
  n.h.run();
  EXPECT_EQ(n.h.rt->scene_name(), "nivel_terminado");
  EXPECT_EQ(n.h.st().novato_stage, 4);
  const auto ev = n.h.events();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "NOVATO NIVEL COMPLETADO 4"), ev.end());
  // The newline ends the match, so a saved stage of 40 would not pass for 4.
  EXPECT_NE(test::read_file(n.h.save_path()).find("global.novato_stage=4\n"), std::string::npos);
  int achievements = 0;
  for (const auto& r : n.h.sound.requests()) achievements += r.sound == "sound_achievements";
  EXPECT_EQ(achievements, 1);
}

TEST(Rookie, LevelDisplay) {
  LevelSetup n;
  n.rookie(7);
  n.h.run();
  const double goal = n.h.st().clasico_reloj_total;
  n.h.st().clasico_reloj = goal - 2;
  n.h.run();
  // The black part, anchored at the right, is what is still to collect.
  const Canvas::Rect* black = nullptr;
  for (const auto& r : n.canvas.rects)
    if (r.c == kBlack && !r.outline && r.y2 == 22) black = &r;
  // The pointer leads into the canvas's list, which the next frame clears, so it is read before
  // another run.
  ASSERT_NE(black, nullptr);
  // With a goal of 6 and 4 left, the black part is 800 * 4 / 6 = 533.33 wide and starts at 266.67.
  EXPECT_NEAR(black->x2 - black->x1, 800 * (goal - 2) / goal, 1e-6);
  EXPECT_EQ(black->x2, 800);
  n.h.st().language = 2;
  n.h.run();
  EXPECT_TRUE(n.canvas.drew("Nivel:  7"));
  EXPECT_TRUE(n.canvas.drew("Novato"));
  // Language 0 has no words: the label shrinks to the colon and number, from the next frame on.
  n.h.st().language = 0;
  n.h.run();
  EXPECT_TRUE(n.canvas.drew(":  7"));
  // The craft lost: the controller goes with it, and so does the display.
  n.h.rt->first<obj_jugador>()->vida = 0;
  n.h.run();
  EXPECT_FALSE(n.h.rt->exists<obj_novato_nivel>());
  // One more frame, as the one that removed the controller may already have drawn its display.
  n.h.run();
  EXPECT_FALSE(n.canvas.drew(":  7"));
}

TEST(LevelStart, ReleaseAnywhereStartsTheChosenMode) {
  LevelSetup n;
  // No controller is spawned here by hand: the panel has to create it, and the craft, from the
  // chosen mode.
  n.h.st().novato_nivel = 1;
  n.h.rt->enter_scene("room_nivel");
  n.h.run([](Input& in) {
    in.pointer_move(100, 100);
    in.pointer_button(true);
  });
  n.h.run_frames(10);  // held: nothing yet
  EXPECT_TRUE(n.h.rt->exists<obj_tocar_para_empezar>());
  EXPECT_EQ(n.h.st().health, 100);
  // The release closes the panel and starts the level within this same frame.
  n.h.run([](Input& in) { in.pointer_button(false); });
  EXPECT_FALSE(n.h.rt->exists<obj_tocar_para_empezar>());
  EXPECT_TRUE(n.h.rt->exists<obj_novato_nivel>());
  EXPECT_TRUE(n.h.rt->exists<obj_jugador>());

  // With no mode chosen the panel still closes on release, but no craft appears.
  LevelSetup none;
  none.h.rt->enter_scene("room_nivel");
  none.h.run([](Input& in) { in.pointer_button(true); });
  none.h.run([](Input& in) { in.pointer_button(false); });
  EXPECT_FALSE(none.h.rt->exists<obj_tocar_para_empezar>());
  EXPECT_FALSE(none.h.rt->exists<obj_jugador>());
}

TEST(LevelStart, PanelTextsWithoutALanguage) {
  LevelSetup n;
  n.h.st().language = 0;
  n.h.rt->enter_scene("room_nivel");
  n.h.run();
  // Without a language the wording is empty and just this ending is drawn.
  EXPECT_TRUE(n.canvas.drew(" !!!"));
  n.h.run_frames(30);
  EXPECT_FALSE(n.canvas.drew(" !!!"));  // blinking: hidden for the next half second
}

TEST(Results, ScoreModesKeepTheirBest) {
  struct Case {
    double run, best, after;
  } cases[] = {{30, 42, 42}, {50, 42, 50}};
  for (const Case& c : cases) {
    LevelSetup n;
    n.h.st().competicion_nivel = 1;
    n.h.st().competicion_reloj = c.run;
    n.h.st().competicion_stage = c.best;
    n.h.st().language = 1;
    n.h.rt->enter_scene("avion_destruido");
    // Entering the scene settles the best at once, before any frame is run.
    EXPECT_EQ(n.h.st().competicion_stage, c.after);
    const auto ev = n.h.events();
    // The event carries the best, not the run's score: a run of 30 against 42 sends 42. The cast
    // keeps decimals out of the text.
    EXPECT_EQ(ev.back(), "COMPETICION PUNTOS " + std::to_string(static_cast<int>(c.after)));
    n.h.run();
    EXPECT_TRUE(n.canvas.drew("My record " + std::to_string(static_cast<int>(c.after))));
  }
}

TEST(Results, BattleLevelNumbers) {
  LevelSetup lost;
  // In Battle this field holds the level number as well as choosing the mode, and the loss event
  // reports it.
  lost.h.st().batalla_nivel = 3;
  lost.h.rt->enter_scene("avion_destruido");
  EXPECT_EQ(lost.h.events().back(), "MUERTES BATALLA 3");
  LevelSetup won;
  won.h.st().batalla_nivel = 3;
  won.h.st().batalla_stage = 3;
  won.h.rt->enter_scene("nivel_terminado");
  // A win raises the level being played and the stored stage together, and the event gives the new
  // number.
  EXPECT_EQ(won.h.st().batalla_nivel, 4);
  EXPECT_EQ(won.h.st().batalla_stage, 4);
  EXPECT_EQ(won.h.events().back(), "BATALLA NIVEL COMPLETADO 4");
  LevelSetup rookie;
  rookie.h.st().novato_nivel = 1;
  rookie.h.rt->enter_scene("avion_destruido");
  EXPECT_EQ(rookie.h.events().back(), "MUERTES NOVATO 1");
  rookie.h.run();
  // Set after the screen has already run a frame: the title follows the language as it is drawn.
  rookie.h.st().language = 1;
  rookie.h.run();
  EXPECT_TRUE(rookie.canvas.drew("Game over"));
}

}  // namespace
}  // namespace vx
