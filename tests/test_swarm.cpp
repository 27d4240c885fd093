// Battle levels 9 to 20: the swarm bosses' ships and what each takes from
// the shared health, the squadrons and their final ships, and boss 17.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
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
  } cases[] = {
      {9, "obj_batalla_boss_09", 9, 100},   {10, "obj_batalla_boss_10", 10, 100}, {11, "obj_batalla_boss_11", 11, 100},
      {12, "obj_batalla_boss_12", 12, 100}, {13, "obj_batalla_boss_13", 13, 100}, {14, "obj_batalla_boss_14", 14, 100},
      {15, "obj_batalla_boss_15", 15, 100}, {16, "obj_batalla_boss_16", 16, 100}, {17, "obj_batalla_boss_17", 17, 42},
      {20, "obj_batalla_boss_17", 20, 45},  {17, "obj_batalla_boss_17", 37, 62}};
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

// The part of the screen a picture covers: none, some, or all of it.
enum class Seen { none, part, whole };
Seen on_screen(const Entity& e) {
  if (!e.sprite) return Seen::none;
  const double left = e.x - e.sprite->origin_x * e.xscale, right = left + e.sprite->width * e.xscale;
  const double top = e.y - e.sprite->origin_y * e.yscale, bottom = top + e.sprite->height * e.yscale;
  if (right <= 0 || left >= 800 || bottom <= 0 || top >= 480) return Seen::none;
  return left >= 0 && right <= 800 && top >= 0 && bottom <= 480 ? Seen::whole : Seen::part;
}

// Ships that take the swarm's health, where a missile reaches them.
Entity* ship_in_sight(Swarm& s) {
  for (Entity* e : s.h.rt->entities())
    if (dynamic_cast<EscortShip*>(e) && !dynamic_cast<BossRock*>(e) && e->kind_name() != "obj_batalla_boss_12_add" &&
        e->x >= 0 && e->x <= 800 && e->y >= 0 && e->y <= 480)
      return e;
  return nullptr;
}

// The boss stands above the screen; its explosion must not. It goes where the
// player shot the last ship down, kept whole below the health bar.
TEST(Swarm, TheExplosionIsBornWhereTheLastShipWasLost) {
  struct Place {
    double x, y;
  };
  auto ships = [](Swarm& s) {
    std::map<std::uint64_t, Place> out;
    for (Entity* e : s.h.rt->entities())
      if (dynamic_cast<EscortShip*>(e)) out[e->id()] = {e->x, e->y};
    return out;
  };
  for (int level = 9; level <= 16; ++level) {
    Swarm s;
    s.battle(level, level);
    // The ships gone in the last two frames, where they stood before going:
    // the fatal loss is among them (a ship goes in the step after its last hit).
    std::vector<Place> lost, lost_before;
    Entity* blast = nullptr;
    for (int f = 0; f < 60 * 120 && !blast; ++f) {
      if (Entity* ship = ship_in_sight(s)) s.missile_at(*ship);
      const std::map<std::uint64_t, Place> before = ships(s);
      s.step();
      const std::map<std::uint64_t, Place> after = ships(s);
      lost_before = std::move(lost);
      lost.clear();
      for (const auto& [id, at] : before)
        if (!after.count(id)) lost.push_back(at);
      blast = s.first("obj_batalla_explosion_boss");
    }
    ASSERT_NE(blast, nullptr) << "level " << level;
    bool at_a_loss = false;
    for (const std::vector<Place>* places : {&lost, &lost_before})
      for (const Place& p : *places)
        at_a_loss = at_a_loss || (std::abs(blast->x - std::clamp(p.x, 110.0, 690.0)) < 1 &&
                                  std::abs(blast->y - std::clamp(p.y, 130.0, 330.0)) < 1);
    EXPECT_TRUE(at_a_loss) << "level " << level << ": born at " << blast->x << "," << blast->y;
    EXPECT_EQ(on_screen(*blast), Seen::whole) << "level " << level;
    EXPECT_GE(blast->y - blast->sprite->origin_y * blast->yscale, 22) << "below the health bar, level " << level;
  }
  // Lost at the screen's corner, or none lost at all: still whole in sight.
  struct Case {
    bool lose_ship;
    double x, y, blast_x, blast_y;
  } cases[] = {{true, 795, 5, 690, 130}, {true, 4, 470, 110, 330}, {false, 0, 0, 400, 160}};
  for (const Case& c : cases) {
    Swarm s;
    s.battle(9, 9);
    s.h.st().health = c.lose_ship ? 5 : 0;
    if (c.lose_ship) s.h.rt->spawn(s.h.kinds.find("obj_batalla_boss_09_nave_01")->id, c.x, c.y)->destroy();
    s.step(2);
    Entity* blast = s.first("obj_batalla_explosion_boss");
    ASSERT_NE(blast, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(blast->x, c.blast_x);
    EXPECT_EQ(blast->y, c.blast_y);
  }
}

// Boss 16's ships come in from the left edge; once a ship has been wholly in
// sight it stays so, lap after lap, down to the squadron's last ship.
TEST(Swarm, BossSixteensSquadronStaysInSight) {
  Swarm s;
  s.battle(16, 16);
  std::set<std::uint64_t> shown;
  bool any_shown = false;
  auto check = [&](int f) {
    bool some = false;
    for (Entity* e : s.h.rt->entities()) {
      if (e->kind_name() != "obj_batalla_boss_16_nave_01") continue;
      const Seen seen = on_screen(*e);
      some = some || seen != Seen::none;
      if (seen == Seen::whole)
        shown.insert(e->id());
      else
        ASSERT_EQ(shown.count(e->id()), 0u)
            << "ship " << e->id() << " left the screen at frame " << f << " at " << e->x << "," << e->y;
    }
    any_shown = any_shown || some;
    if (any_shown) {
      ASSERT_TRUE(some) << "no ship in sight at frame " << f;
    }
  };
  for (int f = 0; f < 60 * 40; ++f) {  // two laps at the starting speed
    s.step();
    check(f);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(shown.size(), 24u);
  // Down to one ship, which flies the round at its fastest.
  std::vector<Entity*> ships;
  for (Entity* e : s.h.rt->entities())
    if (e->kind_name() == "obj_batalla_boss_16_nave_01") ships.push_back(e);
  ASSERT_EQ(ships.size(), 24u);
  for (std::size_t i = 1; i < ships.size(); ++i) ships[i]->destroy();
  ASSERT_GE(s.h.st().health, 1);
  for (int f = 0; f < 60 * 20; ++f) {
    s.step();
    check(f);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(s.count("obj_batalla_boss_16_nave_01"), 1u);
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
