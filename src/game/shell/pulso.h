#pragma once
// The slow pulse of buttons and pickups: the scale shrinks by `paso` down to
// `minimo`, then grows back to 1, and again.
#include "engine/core.h"
#include "engine/entity.h"

namespace vx {

// `control`: 1 while shrinking, 0 while growing; set on the first call.
inline void pulso(Entity& e, double& control, double paso, double minimo) {
  if (approx_eq(e.xscale, 1)) control = 1;
  if (approx_eq(e.xscale, minimo)) control = 0;
  const double d = control == 1 ? -paso : paso;
  e.xscale += d;
  e.yscale += d;
}

}  // namespace vx
