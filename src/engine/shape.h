#pragma once
// Collision shapes placed in the world: rotated boxes and circles, with the
// overlap tests used both between entities and for the pointer.
#include "engine/sprite.h"

namespace vx {

struct Aabb {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct WorldShape {
  ShapeKind kind = ShapeKind::none;
  // box: four corners in order; circle: centre in c[0], radius r.
  double cx[4]{}, cy[4]{};
  double r = 0;
  Aabb bounds;
};

// The sprite's collision shape for an entity at (x, y) with its scales and
// rotation (degrees, counter-clockwise on screen).
WorldShape place_shape(const SpriteDef& s, double x, double y, double xscale, double yscale, double angle);

bool overlap(const WorldShape& a, const WorldShape& b);
bool contains(const WorldShape& s, double px, double py);

}  // namespace vx
