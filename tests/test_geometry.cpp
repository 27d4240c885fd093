// Collision shapes, the broad phase against the all-pairs test, and the
// seeded generator.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/rng.h"
#include "engine/runtime.h"
#include "engine/shape.h"

namespace vx {
namespace {

SpriteDef box_sprite(double w, double h, double ox, double oy) {
  SpriteDef s;
  s.name = "box";
  s.width = w;
  s.height = h;
  s.origin_x = ox;
  s.origin_y = oy;
  s.shape = ShapeKind::box;
  s.s_right = w;
  s.s_bottom = h;
  return s;
}

SpriteDef circle_sprite(double r) {
  SpriteDef s;
  s.name = "circle";
  s.width = s.height = 2 * r;
  s.origin_x = s.origin_y = r;
  s.shape = ShapeKind::circle;
  s.s_left = s.s_top = s.s_right = r;
  return s;
}

TEST(Shapes, RotatedAndScaledBoxes) {
  const SpriteDef bar = box_sprite(100, 10, 50, 5);
  // Flat, the bar reaches 50 to each side; turned 90 degrees it stands upright.
  const WorldShape flat = place_shape(bar, 0, 0, 1, 1, 0);
  const WorldShape up = place_shape(bar, 0, 0, 1, 1, 90);
  EXPECT_TRUE(contains(flat, 45, 0));
  EXPECT_FALSE(contains(flat, 0, 45));
  EXPECT_TRUE(contains(up, 0, 45));
  EXPECT_FALSE(contains(up, 45, 0));
  EXPECT_NEAR(up.bounds.top, -50, 1e-9);
  // Scale grows the shape about the origin; a negative scale mirrors it.
  const WorldShape big = place_shape(bar, 0, 0, 2, 1, 0);
  EXPECT_TRUE(contains(big, 95, 0));
  const SpriteDef left_origin = box_sprite(100, 10, 0, 5);
  EXPECT_TRUE(contains(place_shape(left_origin, 0, 0, -1, 1, 0), -50, 0));
  EXPECT_FALSE(contains(place_shape(left_origin, 0, 0, -1, 1, 0), 50, 0));
  // Two bars crossing at 45 degrees overlap; a bar rotated away from a corner does not.
  const SpriteDef square = box_sprite(10, 10, 5, 5);
  EXPECT_TRUE(overlap(place_shape(bar, 0, 0, 1, 1, 45), place_shape(bar, 0, 0, 1, 1, -45)));
  // Axis-aligned bounds of these touch, but the turned square's corner stays clear.
  EXPECT_FALSE(overlap(place_shape(square, 0, 0, 1, 1, 45), place_shape(square, 11, 11, 1, 1, 0)));
  EXPECT_TRUE(overlap(place_shape(square, 0, 0, 1, 1, 0), place_shape(square, 9, 9, 1, 1, 0)));
}

TEST(Shapes, CirclesAgainstBoxesAndPoints) {
  const SpriteDef c = circle_sprite(10);
  const SpriteDef square = box_sprite(10, 10, 5, 5);
  const WorldShape ball = place_shape(c, 0, 0, 1, 1, 0);
  EXPECT_TRUE(contains(ball, 7, 7));
  EXPECT_FALSE(contains(ball, 8, 8));  // inside the bounds, outside the circle
  EXPECT_TRUE(overlap(ball, place_shape(square, 14, 0, 1, 1, 0)));
  EXPECT_FALSE(overlap(ball, place_shape(square, 13, 13, 1, 1, 0)));  // the box's corner is 11.3 away
  EXPECT_TRUE(overlap(ball, place_shape(c, 19, 0, 1, 1, 0)));
  EXPECT_FALSE(overlap(ball, place_shape(c, 15, 15, 1, 1, 0)));
  EXPECT_TRUE(contains(place_shape(c, 0, 0, 2, 2, 0), 18, 0));
  SpriteDef none = c;
  none.shape = ShapeKind::none;
  EXPECT_FALSE(overlap(ball, place_shape(none, 0, 0, 1, 1, 0)));
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> g_touches;

struct Mover : Entity {
  void on_step() override {
    if (x < -60) x += 920;
    if (x > 860) x -= 920;
    if (y < -60) y += 600;
    if (y > 540) y -= 600;
  }
};
struct Rock : Mover {};
struct Shot : Mover {
  void hit(Rock& r) {
    g_touches.emplace_back(id(), r.id());
    if (r.id() % 7 == 0) r.destroy();  // some removals on the way
    if (r.id() % 5 == 0) r.x += 40;    // and some pushed aside, into other cells
    if (id() % 11 == 0) y -= 25;       // and some shots knocked back
  }
  static void describe(KindRegistry& k) { k.touch(&Shot::hit); }
};

std::vector<std::pair<std::uint64_t, std::uint64_t>> play(bool brute) {
  KindRegistry kinds;
  kinds.add<Rock>("rock");
  kinds.add<Shot>("shot");
  kinds.finish();
  SpriteCatalog sprites;
  const SpriteDef& rock = sprites.add(box_sprite(40, 30, 20, 15));
  SpriteDef ball = circle_sprite(6);
  ball.name = "ball";
  const SpriteDef& shot = sprites.add(ball);
  PathCatalog paths;
  Runtime rt(kinds, sprites, paths);
  rt.add_scene({"s", 0, nullptr, {}});
  rt.enter_scene("s");
  rt.set_brute_force_touch(brute);
  Rng rng(99);
  for (int i = 0; i < 400; ++i) {
    Entity* e = i % 3 ? static_cast<Entity*>(rt.spawn<Rock>(rng.real(-100, 900), rng.real(-100, 580)))
                      : static_cast<Entity*>(rt.spawn<Shot>(rng.real(-100, 900), rng.real(-100, 580)));
    e->sprite = i % 3 ? &rock : &shot;
    e->angle = rng.real(0, 360);
    e->xscale = rng.real(0.5, 3);
    e->motion_set(rng.real(0, 360), rng.real(0, 9));
  }
  g_touches.clear();
  for (int f = 0; f < 30; ++f) rt.run_frame();
  return g_touches;
}

TEST(BroadPhase, GivesTheSameTouchesInTheSameOrderAsAllPairs) {
  const auto grid = play(false);
  const auto brute = play(true);
  EXPECT_GT(grid.size(), 100u);
  EXPECT_EQ(grid, brute);
}

TEST(Random, SameSeedSameSequenceAndWholeRangeInclusive) {
  Rng a(5), b(5), c(6);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const long long va = a.irandom(0, 1000000);
    EXPECT_EQ(va, b.irandom(0, 1000000));
    differs |= va != c.irandom(0, 1000000);
  }
  EXPECT_TRUE(differs);
  std::map<long long, int> seen;
  for (int i = 0; i < 6000; ++i) {
    const long long v = a.irandom(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (auto& [v, n] : seen) EXPECT_NEAR(n, 1000, 150) << v;  // a fair die
  EXPECT_EQ(a.irandom(4, 4), 4);
  EXPECT_GE(a.irandom(9, 3), 3);  // swapped bounds still give the range
  for (int i = 0; i < 1000; ++i) {
    const double r = a.real(2, 3);
    ASSERT_GE(r, 2);
    ASSERT_LT(r, 3);
  }
}

}  // namespace
}  // namespace vx
