// The stage and score modes beyond Rookie: what the level-start tap makes,
// when the first drops come, the goals, the scores and bests, and the rules
// each mode keeps for the whole level.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core.h"
#include "game/player/craft.h"
#include "game/shell/save_file.h"
#include "level_run.h"

namespace vx {
namespace {

using Level = test::LevelRun;

struct ModeCase {
  const char* flag;
  const char* controller;
};
const ModeCase kModes[] = {
    {"meteorito_nivel", "obj_meteorito_nivel"},     {"snake_nivel", "obj_snake_nivel"},
    {"bomber_nivel", "obj_bomber_nivel"},           {"divozurir_nivel", "obj_divozurir_nivel"},
    {"competicion_nivel", "obj_competicion_nivel"}, {"spaceinvaders_nivel", "obj_spaceinvaders_nivel"},
    {"esquivar_nivel", "obj_esquivar_nivel"},       {"destruccion_nivel", "obj_destruccion_nivel"},
    {"racing_nivel", "obj_racing_nivel"},
};

TEST(Modes, TheTapMakesOneControllerOneCraftAndOneWeaponController) {
  for (const ModeCase& c : kModes) {
    Level l;
    l.start(c.flag);
    EXPECT_EQ(l.count(c.controller), 1u) << c.flag;
    EXPECT_EQ(l.count("obj_jugador"), 1u) << c.flag;
    EXPECT_EQ(l.count("obj_clasico_objeto_aleatorio"), 1u) << c.flag;
    EXPECT_EQ(l.count("obj_tocar_para_empezar"), 0u) << c.flag;
  }
}

TEST(Modes, FirstDropsComeAtTheTimesOfTheirTables) {
  struct Case {
    const char* flag;
    const char* kind;
    long frames;  // after the tap
    std::size_t count;
  } cases[] = {
      {"meteorito_nivel", "obj_meteorito_random", 164, 2},  // 2.73 s
      {"esquivar_nivel", "obj_esquivar_roca", 120, 1},      // 2 s
      {"spaceinvaders_nivel", "obj_clasico_reloj_tiempo", 180, 1},
      {"racing_nivel", "obj_racing_moneda", 30, 1},
      {"snake_nivel", "obj_clasico_enemigo_aviones", 404, 1},  // 6.73 s
      {"bomber_nivel", "obj_clasico_helicoptero_01", 164, 1},
  };
  for (const Case& c : cases) {
    Level l;
    l.start(c.flag);
    l.until(c.frames - 1);
    EXPECT_EQ(l.count(c.kind), 0u) << c.flag << " " << c.kind << " before its time";
    l.until(c.frames);
    EXPECT_EQ(l.count(c.kind), c.count) << c.flag << " " << c.kind << " at its time";
  }
  // Meteorite drops nothing at spawn: no formation, unlike Rookie.
  Level m;
  m.start("meteorito_nivel");
  EXPECT_EQ(m.count("obj_bomba") + m.count("obj_roca"), 0u);
  // The first coin falls on the lane's start, x 400.
  Level r;
  r.start("racing_nivel");
  r.until(30);
  EXPECT_EQ(r.first("obj_racing_moneda")->x, 400);
}

TEST(Modes, GoalsByStage) {
  struct Case {
    const char* flag;
    const char* stage;
    double at;
    double goal;
  } cases[] = {{"bomber_nivel", "bomber_stage", 1, 9},        {"bomber_nivel", "bomber_stage", 2, 9},
               {"bomber_nivel", "bomber_stage", 3, 10},       {"bomber_nivel", "bomber_stage", 7, 10},
               {"bomber_nivel", "bomber_stage", 50, 19},      {"meteorito_nivel", "meteorito_stage", 2, 5},
               {"snake_nivel", "snake_stage", 3, 6},          {"divozurir_nivel", "divozurir_stage", 7, 6},
               {"meteorito_nivel", "meteorito_stage", 50, 15}};
  for (const Case& c : cases) {
    Level l;
    l.start(c.flag, 1, c.stage, c.at);
    EXPECT_EQ(l.h.st().clasico_reloj, c.goal) << c.flag << " at stage " << c.at;
    EXPECT_EQ(l.h.st().clasico_reloj_total, c.goal);
  }
}

TEST(Modes, OneSnakeAtEveryMoment) {
  Level l;
  l.start("snake_nivel");
  for (int f = 0; f < 600 && l.h.rt->scene_name() == "room_nivel"; ++f) {
    if (f == 200) l.first("obj_snake_01")->destroy();  // shot: a new one falls in at once
    if (f == 200) {
      EXPECT_EQ(l.count("obj_snake_01"), 1u);
    }
    if (Entity* craft = l.first("obj_jugador")) static_cast<obj_jugador*>(craft)->vida = 3;
    l.h.run();
    ASSERT_EQ(l.count("obj_snake_01"), 1u) << "frame " << f;
  }
}

TEST(Modes, DivozUrirKeepsABallFamilyAndIsWonByClocksOnly) {
  Level l;
  l.start("divozurir_nivel");
  EXPECT_EQ(l.count("obj_divozurir_bola_400"), 0u);
  l.h.run();
  EXPECT_EQ(l.count("obj_divozurir_bola_400"), 1u);  // in the controller's first frame
  // Removing the last pieces brings a new family the frame after.
  for (const char* k : {"obj_divozurir_bola_400", "obj_divozurir_bola_100", "obj_divozurir_bola_50"})
    while (Entity* b = l.first(k)) b->destroy();
  while (Entity* b = l.first("obj_divozurir_bola_25")) b->destroy();
  EXPECT_EQ(l.count("obj_divozurir_bola_400"), 0u);
  l.h.run();
  EXPECT_EQ(l.count("obj_divozurir_bola_400"), 1u);
  EXPECT_EQ(l.h.rt->pending_scene(), "");
  l.h.st().clasico_reloj = 0;
  l.h.run();
  EXPECT_EQ(l.h.rt->scene_name(), "nivel_terminado");
}

TEST(Modes, CompetitionCountsSecondsAndSavesTheBestTheMomentItIsPassed) {
  Level l;
  l.h.st().competicion_stage = 35;
  l.start("competicion_nivel");
  l.h.st().competicion_stage = 35;
  l.until(36 * FRAME_RATE);
  EXPECT_EQ(l.h.st().competicion_reloj, 36);
  EXPECT_EQ(l.h.st().competicion_stage, 36);
  GameState saved;
  script_cargar_datos(saved, l.h.save_path());
  EXPECT_EQ(saved.competicion_stage, 36);  // before the run ends
  l.until(40 * FRAME_RATE);
  EXPECT_EQ(l.h.st().competicion_reloj, 40);
}

TEST(Modes, ScoreModesNeverWinAndShowTheirRecord) {
  for (const char* flag :
       {"competicion_nivel", "spaceinvaders_nivel", "esquivar_nivel", "destruccion_nivel", "racing_nivel"}) {
    Level l;
    l.start(flag);
    l.h.st().clasico_reloj = -3;
    l.h.run_frames(3);
    EXPECT_EQ(l.h.rt->scene_name(), "room_nivel") << flag;
  }
}

// The count rises in the touch phase and the controller takes the best from
// it in its own update, so the best is one frame behind. Kept as the game has
// always played: only the display shows it a frame late, and the game-over
// screen raises the best from the score itself.
TEST(Modes, DestructionBestFollowsTheScoreOneFrameLater) {
  Level l;
  l.start("destruccion_nivel");
  l.h.st().destruccion_stage = 0;
  Entity* bomb = l.h.rt->spawn(l.h.kinds.find("obj_bomba")->id, 300, 200);
  bomb->motion_set(0, 0);
  Entity* m = l.h.rt->spawn(l.h.kinds.find("obj_clasico_misil")->id, 300, 220);
  m->motion_set(90, 0);
  l.h.run();  // the missile meets the bomb
  EXPECT_EQ(l.h.st().destruccion_reloj, 1);
  EXPECT_EQ(l.h.st().destruccion_stage, 0);
  l.h.run();
  EXPECT_EQ(l.h.st().destruccion_reloj, 1);
  EXPECT_EQ(l.h.st().destruccion_stage, 1);
}

TEST(Modes, DodgeScoreRisesThroughTheExplosionAndGameOverRecordsIt) {
  Level l;
  l.start("esquivar_nivel");
  l.until(10 * FRAME_RATE + 45);  // the next second falls within the explosion
  l.first("obj_jugador")->destroy();
  EXPECT_EQ(l.count("obj_esquivar_nivel"), 1u);  // runs on through the explosion
  const double at_loss = l.h.st().esquivar_reloj;
  for (int i = 0; i < 600 && l.h.rt->scene_name() == "room_nivel"; ++i) l.h.run();
  ASSERT_EQ(l.h.rt->scene_name(), "avion_destruido");
  EXPECT_GT(l.h.st().esquivar_reloj, at_loss);
  EXPECT_EQ(l.h.st().esquivar_stage, l.h.st().esquivar_reloj);
  const auto ev = l.h.events();
  EXPECT_EQ(ev.back(), "ESQUIVAR PUNTOS " + std::to_string(static_cast<int>(l.h.st().esquivar_stage)));
}

TEST(Modes, RacingLaneStaysInBoundsAndBombsWaitForAScore) {
  Level l;
  l.start("racing_nivel");
  std::set<std::uint64_t> seen;
  double lo = 1e9, hi = -1e9;
  for (int f = 0; f < 60 * 120; ++f) {
    if (Entity* craft = l.first("obj_jugador")) {
      craft->x = -500;  // misses every coin, and lives on
      static_cast<obj_jugador*>(craft)->vida = 3;
    }
    for (Entity* e : l.h.rt->entities())
      if (e->kind_name() == "obj_racing_moneda" && seen.insert(e->id()).second) {
        lo = std::min(lo, e->x);
        hi = std::max(hi, e->x);
      }
    EXPECT_EQ(l.count("obj_bomba"), 0u);
    l.h.run();
    if (l.h.rt->scene_name() != "room_nivel") break;
  }
  EXPECT_GT(seen.size(), 3u);
  EXPECT_GE(lo, 71);
  EXPECT_LE(hi, 729);
}

TEST(Modes, ThreeMissedCoinsEndARacingRun) {
  Level l;
  l.start("racing_nivel");
  int frames = 0;
  while (l.h.rt->scene_name() == "room_nivel" && frames < 60 * 30) {
    if (Entity* craft = l.first("obj_jugador")) craft->x = 30;  // far from the lane's start
    l.h.run();
    ++frames;
  }
  EXPECT_EQ(l.h.rt->scene_name(), "avion_destruido");
  EXPECT_EQ(l.h.st().racing_reloj, 0);
}

// A missile that is older than a middle ball and meets it above y 50 is
// spent, and the ball still loses its life point: the outcome does not depend
// on which of the two came first.
TEST(Modes, AMissileMeetsABallTheSameWayWhicheverIsOlder) {
  for (const char* ball : {"obj_divozurir_bola_100", "obj_divozurir_bola_50", "obj_divozurir_bola_25"})
    for (bool missile_first : {true, false}) {
      Level l;
      l.start("divozurir_nivel");
      for (Entity* b : l.h.rt->entities())
        if (b->kind_name().rfind("obj_divozurir_bola", 0) == 0) b->destroy();
      auto spawn = [&](const char* kind) {
        Entity* e = l.h.rt->spawn(l.h.kinds.find(kind)->id, 400, 40);
        e->path_end();
        e->motion_set(0, 0);
        return e->id();
      };
      const std::uint64_t m = missile_first ? spawn("obj_clasico_misil") : 0;
      const std::uint64_t b = spawn(ball);
      const std::uint64_t m2 = missile_first ? m : spawn("obj_clasico_misil");
      l.h.run();
      EXPECT_EQ(l.h.rt->find(m2), nullptr) << ball << (missile_first ? " after" : " before") << " the missile";
      l.h.run();  // its life point gone, it splits (or, the smallest, rolls a drop) a frame later
      EXPECT_EQ(l.h.rt->find(b), nullptr) << ball << (missile_first ? " after" : " before") << " the missile";
    }
}

}  // namespace
}  // namespace vx
