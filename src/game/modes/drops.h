#pragma once
// What the level controllers drop, written once for all their tables.
#include <initializer_list>

#include "game/game_entity.h"
#include "game/hazards/hazards.h"

namespace vx {

// [a, b]: a uniform whole number, drawn afresh for each entity.
inline double random_int(Game& g, long long a, long long b) {
  return static_cast<double>(runtime_of(g).rng().irandom(a, b));
}

// One entity at ([xmin, xmax], y).
template <class T>
void drop_at(Game& g, long long xmin, long long xmax, double y) {
  const double x = random_int(g, xmin, xmax);
  runtime_of(g).spawn<T>(x, y);
}

// Enemy planes at these heights; each plane chooses its own x.
inline void drop_planes(Game& g, std::initializer_list<double> heights) {
  for (double y : heights) drop_at<obj_clasico_enemigo_aviones>(g, 100, 700, y);
}

}  // namespace vx
