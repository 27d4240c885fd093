// What the bosses share: the ladders and the two Battle touch rules.
#include <gtest/gtest.h>

#include "game/bosses/boss.h"
#include "game/player/craft.h"
#include "harness.h"

namespace vx {
namespace {

// Checks the shared boss rules on their own, without playing a fight. Ladders are asked for the
// value at a given health, and the two touch rules are called directly with a toucher and a craft
// instead of waiting for an overlap. Each touch case builds a fresh Fight, because a rule may cost
// the craft a life or remove it.
TEST(Bosses, LaddersTakeTheLastRungThatHolds) {
  struct Case {
    Ladder ladder;
    const char* name;
    double health, value;
  } cases[] = {
      {ladders::fire_a, "A", 80, 5},     {ladders::fire_a, "A", 79, 4.5},     {ladders::fire_a, "A", 26, 3},
      {ladders::fire_a, "A", 19, 2.5},   {ladders::fire_a, "A", 9, 2},        {ladders::fire_b, "B", 26, 4.5},
      {ladders::fire_b, "B", 9.5, 3},    {ladders::path_p1, "P1", 50, 3},     {ladders::path_p1, "P1", 70, 3.5},
      {ladders::path_p1, "P1", 39, 4.5}, {ladders::path_p2, "P2", 50, 4},     {ladders::ship_s3, "S3", 6.25, 3},
      {ladders::timer_t2, "T2", 1, 0.1}, {ladders::timer_t1, "T1", 100, 2.5}, {ladders::timer_t3, "T3", 0.5, 1},
  };
  // Values need not fall with health: P1 gives 4.5 at 39, 3 at 50 and 3.5 at 70. A limit can be
  // strict to the point, as A gives 5 at 80 but 4.5 at 79.
  for (const Case& c : cases) EXPECT_EQ(ladder_value(c.ladder, c.health), c.value) << c.name << " at " << c.health;
}

struct Fight {
  test::Harness h;
  obj_jugador* craft = nullptr;
  // The level and the craft's picture name are set before the spawn, since spawning runs the
  // craft's spawn handler at once.
  Fight() {
    h.start();
    h.run();
    h.rt->enter_scene("room_nivel");
    h.st().batalla_nivel = 1;
    h.st().clasico_spr_clasico_avion = "spr_clasico_player_01";
    craft = h.rt->spawn<obj_jugador>(400, 400);
  }
};

TEST(Bosses, TheShotRuleCostsALifeAndTheBodyRuleEndsTheRun) {
  Fight shot;
  Entity* s = shot.h.rt->spawn<obj_explosion_enemigo>(400, 420);  // any entity stands in for a shot
  // Ids are taken before the rule runs, so that removal can be checked without touching a removed
  // entity.
  const std::uint64_t shot_id = s->id(), craft_id = shot.craft->id();
  script_jugador_COLISION_BATALLA_DISPARO(*s, *shot.craft);
  EXPECT_EQ(shot.craft->vida, 2);
  EXPECT_EQ(shot.h.rt->find(shot_id), nullptr);
  EXPECT_NE(shot.h.rt->find(craft_id), nullptr);

  Fight body;
  Entity* b = body.h.rt->spawn<obj_explosion_enemigo>(400, 420);
  const std::uint64_t body_id = b->id(), body_craft = body.craft->id();
  script_jugador_COLISION_BATALLA_BOSS(*b, *body.craft);
  EXPECT_EQ(body.h.rt->find(body_craft), nullptr);  // three lives or not
  EXPECT_NE(body.h.rt->find(body_id), nullptr);     // the toucher is not harmed
  EXPECT_TRUE(body.h.rt->exists<obj_jugador_explosion>());

  // A craft that is not fully opaque is not touched by either rule.
  Fight faded;
  // Both rules run on the same half-faded craft, which must keep its three lives.
  faded.craft->alpha = 0.5;
  Entity* f = faded.h.rt->spawn<obj_explosion_enemigo>(400, 420);
  script_jugador_COLISION_BATALLA_BOSS(*f, *faded.craft);
  script_jugador_COLISION_BATALLA_DISPARO(*f, *faded.craft);
  EXPECT_EQ(faded.craft->vida, 3);
  EXPECT_TRUE(faded.craft->alive());
}

}  // namespace
}  // namespace vx
