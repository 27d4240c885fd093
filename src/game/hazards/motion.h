#pragma once
// Motion shared by the hazards.
#include <cmath>

#include "engine/core.h"
#include "engine/entity.h"

namespace vx {

// Sets off toward a point at a speed, once; the entity then flies straight on.
inline void head_toward(Entity& e, double px, double py, double speed) {
  e.motion_set(rad2deg(std::atan2(-(py - e.y), px - e.x)), speed);
}

// The bounce rule of the balls and the snake: outside the band x 30 to 770,
// y 30 to 450, the velocity on that axis changes sign. Only the position is
// tested, so an entity still outside one frame after turning turns again.
inline void bounce(Entity& e) {
  if (e.y < 30 || e.y > 450) e.set_vspeed(-e.vspeed());
  if (e.x < 30 || e.x > 770) e.set_hspeed(-e.hspeed());
}

// A spin of `step` degrees a frame, up when `increasing`, down otherwise.
inline void spin(Entity& e, bool increasing, double step) { e.angle += increasing ? step : -step; }

}  // namespace vx
