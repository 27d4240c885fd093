// Formations, the classic hazards and enemy craft, and the mode-specific
// enemies: the rules that are easy to get wrong.
#include <gtest/gtest.h>

#include <set>

#include "engine/core.h"
#include "game/hazards/hazards.h"
#include "game/player/craft.h"
#include "game/player/missile.h"
#include "game/player/power_ups.h"
#include "game/player/weapon.h"
#include "harness.h"

namespace vx {
namespace {

// Shared fixture: each test builds its own, so entities, mode flags and random draws from one case
// don't leak into the next. Call start() before using the rest.
struct PlayField {
  test::Harness h;
  obj_jugador* craft = nullptr;

  // Enters the room first, then raises the mode's flag by its field name, so whatever a test
  // spawns afterwards finds the mode already set. With with_craft false, craft stays null and must
  // not be touched.
  void start(const char* flag, bool with_craft = true) {
    h.start();
    h.run();
    h.rt->enter_scene("room_nivel");
    set_state_field(h.st(), flag, "1");
    h.st().clasico_velocidad = 5;
    if (with_craft) {
      h.rt->spawn<obj_clasico_objeto_aleatorio>(0, 0);
      craft = h.rt->spawn<obj_jugador>(400, 400);
    }
  }
  // Looks up by id because a pointer to a removed entity may dangle; tests save the id before
  // running the frame that may remove it.
  bool alive(std::uint64_t id) const { return h.rt->find(id) != nullptr; }
  template <class T>
  std::size_t n() const {
    // Counts by type, so tests that add entities in several rounds compare the count before and
    // after.
    return h.rt->count<T>();
  }
};

TEST(Formations, WhatEachModeGets) {
  struct Case {
    const char* flag;
    std::size_t rocks, bombs, moving;  // members per call; 99: drawn anew
  } cases[] = {{"novato_nivel", 1, 1, 1},    {"meteorito_nivel", 1, 1, 1}, {"snake_nivel", 1, 1, 1},
               {"divozurir_nivel", 1, 1, 1}, {"clasico_nivel", 1, 1, 1},   {"spaceinvaders_nivel", 0, 0, 0},
               {"esquivar_nivel", 0, 0, 0},  {"batalla_nivel", 0, 0, 0},   {"racing_nivel", 0, 0, 0}};
  for (const Case& c : cases) {
    PlayField f;
    f.start(c.flag, false);
    for (int i = 0; i < 10; ++i) {
      // Earlier rounds leave their entities in place and no frame runs here, so the difference is
      // exactly what this one call spawned.
      const std::size_t r = f.n<obj_roca>(), b = f.n<obj_bomba>(), m = f.n<obj_bomba_movimiento>();
      script_crear_roca(*f.h.game);
      script_crear_bombas(*f.h.game);
      script_crear_bombas_movimiento(*f.h.game);
      EXPECT_EQ(f.n<obj_roca>() - r, c.rocks) << c.flag;
      EXPECT_EQ(f.n<obj_bomba>() - b, c.bombs) << c.flag;
      EXPECT_EQ(f.n<obj_bomba_movimiento>() - m, c.moving) << c.flag;
    }
  }
}

// Bands are five points wide: scores 1 and 5 give one bomb, 6 and 10 give two, 11 gives three.
// Zero gives none, and from 55 on the count here stays at five.
TEST(Formations, RacingBombsByScoreBandAndRandomModes) {
  struct Case {
    double score;
    std::size_t bombs;
  } cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {55, 5}, {56, 5}, {900, 5}};
  for (const Case& c : cases) {
    PlayField f;
    f.start("racing_nivel", false);
    f.h.st().racing_reloj = c.score;
    script_crear_bombas(*f.h.game);
    EXPECT_EQ(f.n<obj_bomba>(), c.bombs) << c.score;
  }
  EXPECT_EQ(formation_for_band(56), 12);
  EXPECT_EQ(formation_for_band(51), 11);
  for (const char* flag : {"bomber_nivel", "competicion_nivel", "destruccion_nivel"}) {
    PlayField f;
    f.start(flag, false);
    // Collects the distinct group sizes over 60 calls. The comparison fails both when a size from
    // 1 to 5 never turns up and when another one does, such as an empty call giving 0.
    std::set<std::size_t> sizes;
    for (int i = 0; i < 60; ++i) {
      const std::size_t before = f.n<obj_roca>();
      script_crear_roca(*f.h.game);
      sizes.insert(f.n<obj_roca>() - before);
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{1, 2, 3, 4, 5})) << flag;
  }
}

TEST(Formations, EveryMemberHasItsOwnPlace) {
  for (const auto& form : formations()) {
    std::set<std::pair<double, double>> at;
    // Equal offsets collapse in the set, so two members sharing a place would make it smaller than
    // the formation: five members with one repeat would leave four.
    for (const FormationMember& m : form) at.insert({m.dx, m.dy});
    EXPECT_EQ(at.size(), form.size());
  }
  EXPECT_EQ(formations()[10].size(), 5u);
}

// The bomb starts just inside the right margin, moving 2 a frame. The speed is read after each
// frame: it turns once, and a bomb that flipped again while still beyond the margin would show a
// second sign change in the last two readings.
TEST(Formations, MovingBombBouncesOnceOffTheMargin) {
  PlayField f;
  f.start("novato_nivel", false);
  auto* b = f.h.rt->spawn<obj_bomba_movimiento>(779, 100);
  std::vector<double> hs;
  for (int i = 0; i < 4; ++i) {
    f.h.run();
    hs.push_back(b->hspeed());
  }
  EXPECT_EQ(hs, (std::vector<double>{2, -2, -2, -2}));
}

TEST(ClassicHazards, RayStrikesThreeSecondsAfterItsWarning) {
  PlayField f;
  f.start("novato_nivel", false);
  f.h.rt->spawn<obj_clasico_advertencia_rayo>(300, 60);
  // Stays -1 if no ray appears. The loop's limit of 200 frames has to remain above 3 * FRAME_RATE
  // for the test to be able to pass.
  int struck = -1;
  for (int frame = 1; frame <= 200 && struck < 0; ++frame) {
    f.h.run();
    if (f.n<obj_clasico_rayo>() > 0) struck = frame;
  }
  EXPECT_EQ(struck, 3 * FRAME_RATE);
  // The loop stopped in the very frame the ray appeared, so the latest sound request is still the
  // ray's own.
  EXPECT_EQ(f.h.sound.requests().back().sound, "sound_rayo");
  EXPECT_EQ(f.h.sound.requests().back().priority, 100);
}

TEST(ClassicHazards, MissileOverlappingAMeteorTakesALifePointEachFrame) {
  PlayField f;
  f.start("novato_nivel", false);
  auto* m = f.h.rt->spawn<obj_meteorito_random>(300, 200);
  EXPECT_EQ(m->vida, 2);
  m->set_hspeed(0);
  // A missile that stays on the meteor for two frames.
  auto* missile = f.h.rt->spawn<obj_clasico_misil>(300, 200);
  // Ending the path and zeroing the speed are both needed to hold the missile in place; otherwise
  // it would fly off the meteor before the second hit.
  missile->path_end();
  missile->motion_set(0, 0);
  f.h.run();
  EXPECT_EQ(m->vida, 1);
  const std::uint64_t id = m->id();
  f.h.run();
  // Passes only while the meteor can still be found: its life went 2, 1, 0 over two frames, but
  // removal waits for the third.
  EXPECT_EQ(f.h.rt->find(id) ? 0.0 : -1.0, 0.0);  // worn down now; removed by its next update
  f.h.run();
  EXPECT_FALSE(f.alive(id));
}

TEST(ClassicHazards, AreaBombNearTheTopNeitherLosesLifeNorStopsMissiles) {
  PlayField f;
  f.start("novato_nivel", false);
  auto* bomb = f.h.rt->spawn<obj_clasico_bomba_area>(300, 40);
  const std::uint64_t missile = f.h.rt->spawn<obj_clasico_misil>(300, 60)->id();
  f.h.run();
  EXPECT_EQ(bomb->vida, 3);
  EXPECT_TRUE(f.alive(missile));
  // Same bomb, now further down. The second missile sits 20 pixels below it, as the first one did,
  // so height is the one thing that differs between the two halves.
  bomb->y = 200;
  const std::uint64_t second = f.h.rt->spawn<obj_clasico_misil>(300, 220)->id();
  f.h.run();
  EXPECT_EQ(bomb->vida, 2);
  EXPECT_FALSE(f.alive(second));
}

TEST(ClassicHazards, ClimbingPlaneIgnoresAllButTheBlast) {
  PlayField f;
  f.start("novato_nivel");
  auto* plane = f.h.rt->spawn<obj_clasico_enemigo_aviones>(0, 700);
  plane->x = f.craft->x;
  plane->y = f.craft->y;
  // Position and scale are overwritten after the spawn to force an overlap with both craft and
  // missile; without it the unchanged life values would prove nothing.
  plane->xscale = plane->yscale = 1;  // full size, so it overlaps
  const std::uint64_t missile = f.h.rt->spawn<obj_clasico_misil>(plane->x, plane->y + 10)->id();
  f.h.run();
  EXPECT_EQ(f.craft->vida, 3);
  EXPECT_EQ(plane->vida, 2);
  EXPECT_TRUE(f.alive(missile));
  const std::uint64_t id = plane->id();
  f.h.rt->spawn<obj_power_up_bomba_expansion>(plane->x, plane->y);
  // A drop roll may yield no item, so the test watches the generator's draw count instead of
  // looking for a power-up.
  const std::uint64_t rolls = f.h.rt->rng().draws();
  f.h.run_frames(3);
  EXPECT_FALSE(f.alive(id));
  EXPECT_GT(f.h.rt->rng().draws(), rolls);
}

TEST(ClassicHazards, WhatLeavingAtTheBottomLeaves) {
  struct Case {
    const char* kind;  // by name: kind ids exist only once a registry does
    bool rolls;
  } cases[] = {{"obj_clasico_misil_enemigo", true},
               {"obj_clasico_enemigo_aviones", true},
               {"obj_meteorito_random", false},
               {"obj_clasico_bomba_area", false},
               {"obj_clasico_rayo", false}};
  for (const Case& c : cases) {
    PlayField f;
    f.start("novato_nivel", false);
    Entity* e = f.h.rt->spawn(std::string(c.kind), 400, 1490);
    e->y = 1499;
    const std::uint64_t id = e->id();
    // Read after the spawn, so draws made while creating the entity don't count. For the cases
    // with rolls false, even a single draw on the way out fails the test.
    const std::uint64_t rolls = f.h.rt->rng().draws();
    for (int i = 0; i < 200 && f.alive(id); ++i) f.h.run();
    EXPECT_FALSE(f.alive(id)) << c.kind;
    EXPECT_EQ(f.h.rt->rng().draws() > rolls, c.rolls) << c.kind;
  }
  // The chasing helicopter leaves below 550, and explodes there too.
  PlayField f;
  f.start("clasico_nivel");
  auto* heli = f.h.rt->spawn<obj_clasico_helicoptero_01>(400, 549);
  // Spawned on the near side of 550 and then moved past it, so one frame is enough to trigger the
  // exit.
  heli->y = 551;
  const std::uint64_t rolls = f.h.rt->rng().draws();
  f.h.run();
  EXPECT_GT(f.h.rt->rng().draws(), rolls);
}

TEST(ClassicHazards, ShieldRemovingAMeteorCountsTwiceInDestruction) {
  PlayField f;
  f.start("destruccion_nivel");
  f.h.rt->spawn<obj_clasico_escudo>(f.craft->x, f.craft->y);
  f.h.rt->spawn<obj_meteorito_random>(f.craft->x + 40, f.craft->y - 40);
  f.h.run();
  // One meteor and one frame, yet the counter ends at 2. The double count is expected behaviour
  // here, so merging the two would break this test.
  EXPECT_EQ(f.h.st().destruccion_reloj, 2);
}

TEST(ClassicHazards, TwoWebsHoldUntilTheSecondOnesSecondHasPassed) {
  PlayField f;
  f.start("novato_nivel");
  auto* w1 = f.h.rt->spawn<obj_clasico_web>(f.craft->x, f.craft->y);
  f.h.run_frames(30);
  f.h.rt->spawn<obj_clasico_web>(f.craft->x, f.craft->y);
  const std::uint64_t first = w1->id();
  // Now 61 frames have passed for the first web but 31 for the second. Both share one flag, so the
  // second has to raise it again after the first clears it.
  f.h.run_frames(31);  // the first web's second is up: it clears the flag, the second sets it again
  EXPECT_FALSE(f.alive(first));
  EXPECT_EQ(f.h.st().clasico_web, 1);
  f.h.run_frames(30);
  EXPECT_EQ(f.h.st().clasico_web, 0);
}

TEST(ClassicHazards, HelicopterHoversInSnakeMode) {
  PlayField f;
  f.start("snake_nivel");
  auto* heli = f.h.rt->spawn<obj_clasico_helicoptero_01>(400, -50);
  f.h.run_frames(200);
  EXPECT_EQ(heli->y, 80);  // came into view and sweeps at its hover height
  EXPECT_GE(heli->x, 28);
  EXPECT_LE(heli->x, 772);
}

// Fourteen fits two, four and eight balls of the three smaller sizes, and eight rolls fits one for
// each of the smallest. In draws that makes 14 headings + 8 rolls = 22.
TEST(ModeEnemies, LargestBallBringsFourteenMoreAndEightRolls) {
  PlayField f;
  f.start("divozurir_nivel", false);
  auto* ball = f.h.rt->spawn<obj_divozurir_bola_400>(400, 200);
  const std::uint64_t rolls = f.h.rt->rng().draws();
  std::size_t balls_seen = 0;
  std::set<std::uint64_t> seen;
  ball->destroy();
  // Remove every ball as it appears, as missiles would.
  for (int i = 0; i < 20; ++i) {
    // Gathers the balls before destroying them, because destroying one can spawn more and so
    // change the list being walked.
    std::vector<Entity*> now;
    for (Entity* e : f.h.rt->entities())
      if (e->is<obj_divozurir_bola_100>() || e->is<obj_divozurir_bola_50>() || e->is<obj_divozurir_bola_25>())
        now.push_back(e);
    for (Entity* e : now) {
      // The id set keeps a ball from being counted twice if it is met again in a later round.
      if (seen.insert(e->id()).second) ++balls_seen;
      e->destroy();
    }
    f.h.run();
  }
  EXPECT_EQ(balls_seen, 14u);
  // Each piece draws its heading once; the other draws are the drop rolls.
  EXPECT_EQ(f.h.rt->rng().draws() - rolls - balls_seen, 8u);
}

TEST(ModeEnemies, SnakeAlwaysComesBackFromTheTop) {
  PlayField f;
  f.start("snake_nivel");
  auto* snake = f.h.rt->spawn<obj_snake_01>(400, -100);
  std::set<double> xs;
  for (int i = 0; i < 5; ++i) {
    snake->destroy();
    // Looked up with no frame run in between: the successor must exist as soon as destroy()
    // returns, and the lookup must not give back the destroyed snake.
    auto* next = f.h.rt->first<obj_snake_01>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->y, -200);
    EXPECT_GE(next->x, 60);
    EXPECT_LE(next->x, 740);
    xs.insert(next->x);
    snake = next;
    f.h.run();
  }
  // Five returns at one identical x would mean the place is fixed rather than drawn.
  EXPECT_GT(xs.size(), 1u);
  f.h.run();
  EXPECT_GT(f.h.rt->flares(), 0u);  // its trail
}

TEST(ModeEnemies, MissedCoinCostsALifeEvenToAFadedCraft) {
  PlayField f;
  f.start("racing_nivel");
  f.h.st().clasico_skill_ojo = 1;
  f.h.run_frames(10);
  // Confirms the precondition: the craft really has begun to fade, so the lost life below isn't
  // taken from a fully visible one.
  ASSERT_LT(f.craft->alpha, 1);
  f.h.rt->spawn<obj_racing_moneda>(100, 495);
  f.h.run_frames(5);
  EXPECT_EQ(f.craft->vida, 2);
  EXPECT_EQ(f.n<obj_racing_moneda>(), 0u);
  bool achievement = false;
  // Searches all the requests, since other sounds may have been asked for after this one.
  for (const auto& r : f.h.sound.requests()) achievement |= r.sound == "sound_achievements";
  EXPECT_TRUE(achievement);
}

TEST(ModeEnemies, DodgeRockCrossesFromItsEdge) {
  struct Case {
    double x, y;
    bool right, down;  // the way it heads
  } cases[] = {{-100, 200, true, false}, {900, 200, false, false}, {400, -100, false, true}, {400, 580, false, false}};
  for (const Case& c : cases) {
    PlayField f;
    f.start("esquivar_nivel", false);
    auto* r = f.h.rt->spawn<obj_esquivar_roca>(c.x, c.y);
    // No frame is run, so speed and heading must already be set by the spawn, chosen from the
    // starting position.
    EXPECT_NEAR(r->speed(), 3, 1e-9);
    // Only the axis on which the rock starts outside the room is checked. For (-100, 200) that is
    // x, which must head right; y = 200 lies inside, so the vertical speed is left open.
    if (c.x < 0) {
      EXPECT_GT(r->hspeed(), 0);
    }
    if (c.x > 800) {
      EXPECT_LT(r->hspeed(), 0);
    }
    if (c.y < 0) {
      EXPECT_GT(r->vspeed(), 0);
    }
    if (c.y > 480) {
      EXPECT_LT(r->vspeed(), 0);
    }
  }
}

}  // namespace
}  // namespace vx
