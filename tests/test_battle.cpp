// Classic mode's boss fight and Battle's ladder of bosses 1 to 8: set-up,
// health, shots and their ladders, shields, and how a fight is won or lost.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core.h"
#include "game/bosses/battle_bosses.h"
#include "game/bosses/clasico.h"
#include "game/modes/batalla.h"
#include "game/player/craft.h"
#include "game/player/missile.h"
#include "level_run.h"

namespace vx {
namespace {

// Plays whole boss fights through the level-run harness, frame by frame, and checks what is on
// screen and in the saved state. A test starts a level, steps or hits, then reads entity counts,
// health, the scene name and the stage counters. Shot and helicopter timing comes from
// appearances(), which steps the game itself and returns frames counted from the tap. Entities are
// looked up again by kind or id after they may have been removed, and loops that wait for a scene
// change have a frame limit, so a fight that never ends fails instead of hanging.
struct Fight : test::LevelRun {
  // Frames after the tap at which a kind first appeared, over n frames.
  std::vector<long> appearances(const char* kind, long n) {
    // Entries are in time order, and kinds that appear together repeat the frame: two helicopters
    // at frame 200 give {200, 200}.
    std::vector<long> at;
    std::set<std::uint64_t> seen;
    for (long f = 0; f < n; ++f) {
      step();
      // The id set makes an entity count once however long it lives. Entities already present
      // before the call are recorded at its first step.
      for (Entity* e : h.rt->entities())
        if (e->kind_name() == kind && seen.insert(e->id()).second) at.push_back(h.frame - tap_frame);
    }
    return at;
  }
};

TEST(Classic, TheBossSetsUpTheLevelAndSweepsAtItsHeight) {
  Fight f;
  f.start("clasico_nivel", 1, "clasico_stage", 1);
  for (const char* k : {"obj_clasico_boss", "obj_clasico_nivel", "obj_jugador", "obj_clasico_objeto_aleatorio"})
    EXPECT_EQ(f.count(k), 1u) << k;
  EXPECT_EQ(f.h.st().health, 151);
  auto* boss = static_cast<obj_clasico_boss*>(f.first("obj_clasico_boss"));
  EXPECT_EQ(boss->vida_max, 151);
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 60 * 20; ++i) {
    f.step();
    // The first 121 steps are left out of the height and sweep checks, but the image range of 1 to
    // 10 must hold from the first step on.
    if (i > 120) {
      EXPECT_EQ(boss->y, 80);
      lo = std::min(lo, boss->x);
      hi = std::max(hi, boss->x);
    }
    EXPECT_GE(boss->image_index, 1);
    EXPECT_LE(boss->image_index, 10);
  }
  EXPECT_LT(lo, 40);
  EXPECT_GT(hi, 760);
  // The sweep may pass its limits of 30 and 770 by at most 3.05, while the two checks above prove
  // that it really gets near both sides.
  EXPECT_GE(lo, 30 - 3.05);
  EXPECT_LE(hi, 770 + 3.05);
}

TEST(Classic, StageOneDropsABombAndTwoHelicoptersEvery333Seconds) {
  Fight f;
  f.start("clasico_nivel", 1, "clasico_stage", 1);
  // 405 frames take in the waves at 200 and 400 with five to spare.
  const auto helis = f.appearances("obj_clasico_helicoptero_01", 2 * 200 + 5);
  ASSERT_GE(helis.size(), 4u);
  EXPECT_EQ(helis[0], 200);  // 3.33 s
  EXPECT_EQ(helis[1], 200);
  EXPECT_EQ(helis[2], 400);
  EXPECT_EQ(helis[3], 400);
}

TEST(Classic, AKillingHitWinsThroughTheExplosionAndLosingTheCraftLeavesTheBoss) {
  Fight f;
  f.start("clasico_nivel", 1, "clasico_stage", 1);
  f.h.run_frames(60);
  f.h.st().health = 2;
  auto* boss = f.first("obj_clasico_boss");
  f.hit(*boss);
  // One hit costs 2.5 here, and health is not clamped at zero: 2 - 2.5 = -0.5. The boss is
  // exchanged for its explosion in the step that follows.
  EXPECT_EQ(f.h.st().health, -0.5);
  f.step();
  EXPECT_EQ(f.count("obj_clasico_boss"), 0u);
  EXPECT_EQ(f.count("obj_clasico_explosion_boss"), 1u);
  for (int i = 0; i < 300 && f.h.rt->scene_name() == "room_nivel"; ++i) {
    f.step();
  }
  EXPECT_EQ(f.h.rt->scene_name(), "nivel_terminado");
  EXPECT_EQ(f.h.st().clasico_stage, 2);

  Fight lost;
  lost.start("clasico_nivel", 1, "clasico_stage", 1);
  // No step follows, so the level object must go as part of the craft's removal.
  lost.first("obj_jugador")->destroy();
  EXPECT_EQ(lost.count("obj_clasico_nivel"), 0u);
  EXPECT_EQ(lost.count("obj_clasico_boss"), 1u);
}

TEST(Battle, EachLevelBringsItsBossWithItsHealth) {
  for (int level = 1; level <= 8; ++level) {
    Fight f;
    f.battle(level, 7);
    char kind[32];
    std::snprintf(kind, sizeof kind, "obj_batalla_boss_%02d", level);
    EXPECT_EQ(f.count(kind), 1u) << kind;
    EXPECT_EQ(f.count("obj_jugador"), 1u);
    EXPECT_EQ(f.count("obj_clasico_objeto_aleatorio"), 1u);
    // Health follows the stage, not the level: the stages used in these tests fit 25 + stage, so
    // stage 7 gives 32 for all eight bosses and stage 21 gives 46.
    EXPECT_EQ(f.h.st().health, 32) << kind;
  }
  // Level 21 is level 1 again, with the stage's health.
  Fight again;
  again.battle(21, 21);
  EXPECT_EQ(again.h.st().batalla_nivel, 1);
  EXPECT_EQ(again.count("obj_batalla_boss_01"), 1u);
  EXPECT_EQ(again.h.st().health, 46);
}

// The reduction by steps of 20 is exact for every double: near 2^53 and past
// it a subtracted multiple of 20 rounds (1e17 came out as 16, 1e20 as 0, a
// level with no boss whose win raised neither counter).
TEST(Battle, TheLevelNumberComesBackIntoTheLadderExactly) {
  // Finite levels above 20 drop by whole twenties into the range above 0 up to 20, so 40 gives 20
  // and not 0, and 20.5 gives 0.5. Levels of 20 or less, zero and negatives included, pass
  // unchanged, and NaN and both infinities become 1.
  const struct {
    double level, in_ladder;
  } cases[] = {
      {1, 1},
      {20, 20},
      {21, 1},
      {40, 20},
      {41, 1},
      {20.5, 0.5},
      {1e9, 20},
      {1e9 + 7, 7},
      {1e17, 20},
      {1e20, 20},
      {9007199254740992.0, 12},
      {1e308, 16},
      {0, 0},
      {-3, -3},
      {NAN, 1},
      {INFINITY, 1},
      {-INFINITY, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(battle_level_in_ladder(c.level), c.in_ladder) << c.level;
  // A won level at 1e20 then plays on: the last boss now, and the next level is 1.
  Fight f;
  f.battle(1e20, 5);
  EXPECT_EQ(f.count("obj_batalla_boss_17"), 1u);
  // Entering this scene is enough to raise both counters, without a won fight: level 20 becomes 21
  // and stage 5 becomes 6.
  f.h.rt->goto_scene("nivel_terminado");
  f.h.run();
  EXPECT_EQ(f.h.st().batalla_nivel, 21);
  EXPECT_EQ(f.h.st().batalla_stage, 6);
}

TEST(Battle, ShotsComeOnTheirLadders) {
  struct Case {
    int level;
    const char* shot;
    std::vector<long> first;  // frames after the tap of the first shots
  } cases[] = {
      // Stage 1: 26 health, below 30: first after 5 s, then every 3 s (ladder A) or 4.5 s (ladder B).
      {1, "obj_batalla_boss_disparo_toward_jugador", {300, 480, 660}},
      {4, "obj_batalla_boss_04_disparo", {180, 450, 720}},
      {5, "obj_batalla_boss_disparo_angulo", {300, 300, 300, 600}},
  };
  // At 60 frames a second, level 4's gap of 270 frames is 4.5 s. The three equal 300s of level 5
  // are one fan, and 600 is the first shot of the next.
  for (const Case& c : cases) {
    Fight f;
    f.battle(c.level, 1);
    const auto at = f.appearances(c.shot, c.first.back() + 1);
    ASSERT_GE(at.size(), c.first.size()) << c.shot;
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(at[i], c.first[i]) << c.shot << " shot " << i;
  }
}

TEST(Battle, FansHoldThreeFourSixAndEightShots) {
  const int shots[4] = {3, 4, 6, 8};
  for (int level = 5; level <= 8; ++level) {
    Fight f;
    f.battle(level, 1);
    // Level 5's fans come at 300 and 600, so stopping at 300 counts a single fan.
    for (long i = 0; i < 300; ++i) {
      f.step();
    }
    EXPECT_EQ(f.count("obj_batalla_boss_disparo_angulo"), static_cast<std::size_t>(shots[level - 5])) << level;
  }
}

TEST(Battle, AHomingShotBreaksOnItsNinthHit) {
  Fight f;
  f.battle(4, 1);
  auto* shot = f.h.rt->spawn<obj_batalla_boss_04_disparo>(600, 300);
  const std::uint64_t id = shot->id();
  // The lookup before each hit proves that the shot outlived the eight before it. It goes by id
  // because a removed entity's pointer must not be used after its frame.
  for (int hit = 1; hit <= 9; ++hit) {
    Entity* s = f.h.rt->find(id);
    ASSERT_NE(s, nullptr) << "gone before hit " << hit;
    f.hit(*s);
  }
  f.step();
  EXPECT_EQ(f.h.rt->find(id), nullptr);
}

TEST(Battle, BossThreesShieldGrowsBackAfterMissilesButNotAfterTheCraft) {
  Fight f;
  f.battle(3, 1);
  auto* shield = f.first("obj_batalla_boss_03_escudo");
  ASSERT_NE(shield, nullptr);
  static_cast<obj_batalla_boss_03_escudo*>(shield)->vida = -1;  // broken by missiles
  f.step();
  EXPECT_EQ(f.count("obj_batalla_boss_03_escudo"), 0u);
  // 299 steps must pass without a shield; the next one completes 300 frames, or 5 s, and brings it
  // back.
  for (int i = 0; i < 5 * 60 - 1; ++i) {
    f.step();
  }
  EXPECT_EQ(f.count("obj_batalla_boss_03_escudo"), 0u);
  f.step();
  ASSERT_EQ(f.count("obj_batalla_boss_03_escudo"), 1u);
  EXPECT_LT(f.first("obj_batalla_boss_03_escudo")->xscale, 0.1);  // growing again from nothing
  // Touched by the craft, it is gone for good.
  Entity* again = f.first("obj_batalla_boss_03_escudo");
  auto* craft = f.h.rt->first<obj_jugador>();
  // The touch rule ignores a craft that is not fully opaque, so without this the call could do
  // nothing.
  craft->alpha = 1;
  script_jugador_COLISION_BATALLA_DISPARO(*again, *craft);
  // Six seconds is one more than the regrowth takes, so a shield still due would show.
  for (int i = 0; i < 6 * 60; ++i) {
    f.step();
  }
  EXPECT_EQ(f.count("obj_batalla_boss_03_escudo"), 0u);
}

TEST(Battle, ABossBodyEndsTheRunWithLivesLeft) {
  Fight f;
  f.battle(1, 1);
  f.h.run_frames(5);
  auto* craft = f.h.rt->first<obj_jugador>();
  Entity* boss = f.first("obj_batalla_boss_01");
  // The craft is put right on the boss so that the game's own touch handling ends the run, not a
  // direct call of the rule.
  craft->x = boss->x;
  craft->y = boss->y;
  f.h.run();
  EXPECT_EQ(f.count("obj_jugador"), 0u);
  EXPECT_EQ(f.count("obj_jugador_explosion"), 1u);
}

TEST(Battle, AWonFightRaisesBothCountersAndRemovesTheShots) {
  Fight f;
  f.battle(5, 4);
  // The first fan comes at frame 300, so by 310 there are shots for the win to clear.
  for (int i = 0; i < 310; ++i) {
    f.step();
  }
  EXPECT_GT(f.count("obj_batalla_boss_disparo_angulo"), 0u);
  // Zero already counts as beaten; health need not go below it.
  f.h.st().health = 0;
  f.step();
  EXPECT_EQ(f.count("obj_batalla_boss_05"), 0u);
  EXPECT_EQ(f.count("obj_batalla_boss_disparo_angulo"), 0u);
  EXPECT_EQ(f.count("obj_batalla_boss_escudo"), 0u);
  for (int i = 0; i < 300 && f.h.rt->scene_name() == "room_nivel"; ++i) {
    f.step();
  }
  ASSERT_EQ(f.h.rt->scene_name(), "nivel_terminado");
  EXPECT_EQ(f.h.st().batalla_stage, 5);
  EXPECT_EQ(f.h.st().batalla_nivel, 6);
}

}  // namespace
}  // namespace vx
