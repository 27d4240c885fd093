// Battle levels 9 to 20: the swarm bosses' ships and what each takes from
// the shared health, the squadrons and their final ships, and boss 17.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/bosses/swarm_bosses.h"
#include "game/player/craft.h"
#include "game/player/missile.h"
#include "level_run.h"

namespace vx {
namespace {

using Swarm = test::LevelRun;

TEST(Swarm, EachLevelBringsItsBoss) {
  struct Case {
    int level;
    const char* boss;
    double stage, health;
  } cases[] = {{9, "obj_batalla_boss_09", 9, 100},   {10, "obj_batalla_boss_10", 10, 100},
               {11, "obj_batalla_boss_11", 11, 100}, {12, "obj_batalla_boss_12", 12, 100},
               {13, "obj_batalla_boss_13", 13, 100}, {14, "obj_batalla_boss_14", 14, 100},
               {15, "obj_batalla_boss_15", 15, 100}, {16, "obj_batalla_boss_16", 16, 100},
               {17, "obj_batalla_boss_17", 17, 42},  {20, "obj_batalla_boss_17", 20, 45},
               {17, "obj_batalla_boss_17", 37, 62}};
  for (const Case& c : cases) {
    Swarm s;
    s.battle(c.level, c.stage);
    EXPECT_EQ(s.count(c.boss), 1u) << c.level;
    EXPECT_EQ(s.h.st().health, c.health) << c.level;
    EXPECT_EQ(s.count("obj_jugador"), 1u);
  }
}

TEST(Swarm, StreamShipsTakeTheirShareAndTheEdgeIsNotBelowOne) {
  struct Case {
    int level;
    const char* ship;
    double health;
    bool survives;
  } cases[] = {{9, "obj_batalla_boss_09_nave_01", 8, true},
               {9, "obj_batalla_boss_09_nave_01", 7.5, false},
               {10, "obj_batalla_boss_10_nave_01", 2.5, true},  // exactly 1 left
               {11, "obj_batalla_boss_11_nave_01", 2.4, false}};
  for (const Case& c : cases) {
    Swarm s;
    s.battle(c.level);
    s.h.st().health = c.health;
    Entity* ship = s.h.rt->spawn(s.h.kinds.find(c.ship)->id, 600, 200);
    ship->destroy();
    s.step(2);
    char boss[32];
    std::snprintf(boss, sizeof boss, "obj_batalla_boss_%02d", c.level);
    EXPECT_EQ(s.count(boss) == 1, c.survives) << c.ship << " at " << c.health;
  }
}

TEST(Swarm, SquadronsComeInTheirColumns) {
  struct Case {
    int level;
    const char* kind;
    std::size_t ships;
    double x, gap;
  } cases[] = {{13, "obj_batalla_boss_13_nave_01", 37, 32, 60},  {14, "obj_batalla_boss_14_nave_01", 8, 32, 50},
               {14, "obj_batalla_boss_14_nave_02", 8, 752, 50},  {15, "obj_batalla_boss_15_nave_01", 11, 32, 60},
               {15, "obj_batalla_boss_15_nave_02", 11, 736, 60}, {16, "obj_batalla_boss_16_nave_01", 24, -144, 50}};
  for (const Case& c : cases) {
    Swarm s;
    s.battle(c.level);
    EXPECT_EQ(s.count(c.kind), c.ships) << c.kind;
    std::set<double> ys;
    for (Entity* e : s.h.rt->entities())
      if (e->kind_name() == c.kind) {
        EXPECT_EQ(e->xstart, c.x);
        ys.insert(e->ystart);
      }
    EXPECT_EQ(*ys.rbegin(), 0);
    EXPECT_EQ(*ys.begin(), -c.gap * static_cast<double>(c.ships - 1));
  }
  Swarm s;
  s.battle(13);
  auto* boss = dynamic_cast<SquadronBoss*>(s.first("obj_batalla_boss_13"));
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->numero_naves, 37);
  EXPECT_DOUBLE_EQ(boss->vida_total, 100.0 / 37);
}

TEST(Swarm, BossTwelveSendsOneBigShipAtATime) {
  Swarm s;
  s.battle(12);
  for (int i = 0; i < 600; ++i) {
    s.step();
    ASSERT_LE(s.count("obj_batalla_boss_12_nave_01"), 1u);
  }
  // A destroyed big ship takes 20 and the next comes a second later.
  s.first("obj_batalla_boss_12_nave_01")->destroy();
  EXPECT_EQ(s.h.st().health, 80);
  s.step(59);
  EXPECT_EQ(s.count("obj_batalla_boss_12_nave_01"), 0u);
  s.step(2);
  EXPECT_EQ(s.count("obj_batalla_boss_12_nave_01"), 1u);
}

// The squadron of boss 15 is shot down; its final ship comes where the last
// one fell, and missiles on it end the fight.
TEST(Swarm, BossFifteensFightEndsByMissilesOnItsFinalShip) {
  Swarm s;
  s.battle(15, 15);
  for (int i = 0; i < 22; ++i) {
    Entity* ship = s.first("obj_batalla_boss_15_nave_01");
    if (!ship) ship = s.first("obj_batalla_boss_15_nave_02");
    ASSERT_NE(ship, nullptr) << i;
    ship->destroy();
    s.step();
  }
  EXPECT_NEAR(s.h.st().health, 100 - 21 * 100.0 / 22, 1e-9);
  ASSERT_EQ(s.count("obj_batalla_boss_15_nave_03"), 1u);
  int hits = 0;
  while (s.h.st().health >= 1) {
    Entity* final_ship = s.first("obj_batalla_boss_15_nave_03");
    ASSERT_NE(final_ship, nullptr) << hits;
    final_ship->x = 400;  // where missiles reach it
    final_ship->y = 200;
    s.hit(*final_ship);
    ASSERT_LT(++hits, 20);
  }
  EXPECT_EQ(hits, 4);  // 4.55 - 4 = 0.55: below 1
  s.step(2);
  EXPECT_EQ(s.count("obj_batalla_boss_15_nave_03"), 0u);
  EXPECT_EQ(s.count("obj_batalla_boss_15"), 0u);
  for (int i = 0; i < 300 && s.h.rt->scene_name() == "room_nivel"; ++i) s.step();
  EXPECT_EQ(s.h.rt->scene_name(), "nivel_terminado");
  EXPECT_EQ(s.h.st().batalla_stage, 16);
  EXPECT_EQ(s.h.st().batalla_nivel, 16);
}

TEST(Swarm, BossSeventeensRocksSurviveEveryMissile) {
  Swarm s;
  s.battle(17, 17);
  s.step();
  for (const char* rock : {"obj_batalla_boss_17_roca_a", "obj_batalla_boss_17_roca_b", "obj_batalla_boss_17_roca_c"}) {
    Entity* r = s.first(rock);
    ASSERT_NE(r, nullptr);
    const std::uint64_t id = r->id();
    for (int i = 0; i < 50; ++i) {
      s.hit(*s.h.rt->find(id));
      ASSERT_EQ(s.count("obj_clasico_misil"), 0u) << rock << ": the missile is spent on it";
    }
    EXPECT_NE(s.h.rt->find(id), nullptr) << rock;
  }
}

}  // namespace
}  // namespace vx
