#pragma once
// The slow pulse of buttons and pickups: the scale shrinks by `step` down to
// `minimum`, then grows back to 1, and again.
#include "engine/core.h"
#include "engine/entity.h"

namespace vx {

// `control`: 1 while shrinking, 0 while growing; set on the first call.
inline void pulse(Entity& e, double& control, double step, double minimum) {
  if (approx_eq(e.xscale, 1)) control = 1;
  if (approx_eq(e.xscale, minimum)) control = 0;
  const double d = control == 1 ? -step : step;
  e.xscale += d;
  e.yscale += d;
}

}  // namespace vx
