#pragma once
// The bosses' ladders: values that step with the boss's health. The last
// rung whose condition holds wins, so a ladder is read from its top (any
// health) down to its lowest rung.
#include <limits>
#include <span>

namespace vx {

struct Rung {
  double below;  // the rung holds while health is below this; infinity: any health
  double value;
};
using Ladder = std::span<const Rung>;

constexpr double kAnyHealth = std::numeric_limits<double>::infinity();

// The value of the last rung that holds; `otherwise` when none does.
double ladder_value(Ladder ladder, double health, double otherwise = 0);

namespace ladders {
// Seconds between shots of the aimed-shot bosses (A) and of the homing-shot boss (B).
extern const Ladder fire_a, fire_b;
// Escort ship speeds in pixels per frame, read when a ship spawns.
extern const Ladder ship_s1, ship_s2, ship_s3;
// Squadron path speeds, read every frame.
extern const Ladder path_p1, path_p2;
// Seconds between ships (T1, T2) and between boss 17's shots (T3).
extern const Ladder timer_t1, timer_t2, timer_t3;
}  // namespace ladders

}  // namespace vx
