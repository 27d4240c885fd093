// The craft's explosion clears the helicopters, enemy missiles and bombs it
// touches, with the real pictures' shapes, and leaves everything else.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace vx {
namespace {

TEST(CraftExplosion, ClearsTheHazardsItTouchesOnly) {
  struct Case {
    const char* kind;
    double dx, dy;  // from the explosion's centre
    bool removed;
  } cases[] = {
      {"obj_clasico_helicoptero_01", 0, 0, true},
      {"obj_clasico_misil_enemigo", 25, 0, true},
      {"obj_bomba", 0, 25, true},
      {"obj_bomba_movimiento", -25, -10, true},
      {"obj_roca", 0, 0, false},                      // not among what it clears
      {"obj_clasico_helicoptero_01", 150, 0, false},  // well clear of the burst
  };
  // High on the screen, where the helicopter hovers: it drops to its height in its first step.
  const double x = 400, y = 60;
  for (const Case& c : cases) {
    test::Harness h;
    h.start();
    h.run();
    h.rt->enter_scene("room_nivel");
    h.st().novato_nivel = 1;
    const KindInfo* explosion = h.kinds.find("obj_jugador_explosion");
    const KindInfo* kind = h.kinds.find(c.kind);
    ASSERT_TRUE(explosion && kind) << c.kind;
    // The hazard is there first, as in play when the craft blows up beside it.
    Entity* hazard = h.rt->spawn(kind->id, x + c.dx, y + c.dy);
    ASSERT_NE(hazard, nullptr) << c.kind;
    const std::uint64_t id = hazard->id();
    ASSERT_NE(h.rt->spawn(explosion->id, x, y), nullptr);
    h.run();
    // Removed entities are freed after their frame: asked by id.
    EXPECT_EQ(h.rt->find(id) == nullptr, c.removed) << c.kind << " at " << c.dx << ", " << c.dy;
  }
}

}  // namespace
}  // namespace vx
