#include "game/bosses/ladders.h"

#include <array>

namespace vx {

double ladder_value(Ladder ladder, double health, double otherwise) {
  double v = otherwise;
  for (const Rung& r : ladder)
    if (health < r.below) v = r.value;
  return v;
}

namespace ladders {
namespace {
constexpr Rung kFireA[] = {{kAnyHealth, 5}, {80, 4.5}, {60, 4}, {40, 3.5}, {30, 3}, {20, 2.5}, {10, 2}};
constexpr Rung kFireB[] = {{kAnyHealth, 6.5}, {80, 6}, {60, 5.5}, {40, 5}, {30, 4.5}, {20, 4}, {10, 3}};
// The swarm fights start at 100, so their first rung (below 110) always holds.
constexpr Rung kShipS1[] = {{110, 3}, {80, 3.2}, {60, 3.4}, {40, 3.6}, {30, 3.8}, {20, 4}};
constexpr Rung kShipS2[] = {{110, 3.5}, {80, 4}, {60, 4.5}, {40, 5}, {30, 5}, {20, 5}};
constexpr Rung kShipS3[] = {{110, 1}, {80, 1.5}, {60, 1.5}, {40, 2}, {30, 2}, {20, 3}};
// P1 falls back to 3 between 60 and 40, as the game has always flown it.
constexpr Rung kPathP1[] = {{110, 3}, {80, 3.5}, {60, 3}, {40, 4.5}, {30, 5}, {20, 5.5}};
constexpr Rung kPathP2[] = {{110, 3}, {80, 3.5}, {60, 4}, {40, 4.5}, {30, 5}, {20, 5.5}};
constexpr Rung kTimerT1[] = {{110, 2.5}, {80, 2.25}, {60, 2}, {40, 1.75}, {30, 1.5}, {20, 1.25}};
constexpr Rung kTimerT2[] = {{110, 1}, {80, 0.8}, {60, 0.6}, {40, 0.4}, {30, 0.2}, {20, 0.1}};
constexpr Rung kTimerT3[] = {{kAnyHealth, 3}, {80, 2.8}, {60, 2.6}, {40, 2.4}, {30, 2}, {20, 1.5}, {10, 1}};
}  // namespace

const Ladder fire_a{kFireA}, fire_b{kFireB};
const Ladder ship_s1{kShipS1}, ship_s2{kShipS2}, ship_s3{kShipS3};
const Ladder path_p1{kPathP1}, path_p2{kPathP2};
const Ladder timer_t1{kTimerT1}, timer_t2{kTimerT2}, timer_t3{kTimerT3};
}  // namespace ladders

}  // namespace vx
