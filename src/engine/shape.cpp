/*
 * Turns a sprite's collision shape into world coordinates and tests such shapes against each other
 * or against a point. place_shape scales, turns and moves the shape, then stores its bounds.
 * overlap and contains reject by kind and bounds first, and only then run the exact test. They
 * read stored corners, so an entity that moves, scales or turns needs its shape placed again.
 * Touching edges count as a hit throughout.
 */
#include "engine/shape.h"

#include <algorithm>
#include <cmath>

#include "engine/core.h"

namespace vx {

namespace {

void finish_bounds(WorldShape& w) {
  if (w.kind == ShapeKind::circle) {
    w.bounds = {w.cx[0] - w.r, w.cy[0] - w.r, w.cx[0] + w.r, w.cy[0] + w.r};
    return;
  }
  w.bounds = {w.cx[0], w.cy[0], w.cx[0], w.cy[0]};
  for (int i = 1; i < 4; ++i) {
    w.bounds.left = std::min(w.bounds.left, w.cx[i]);
    w.bounds.right = std::max(w.bounds.right, w.cx[i]);
    w.bounds.top = std::min(w.bounds.top, w.cy[i]);
    w.bounds.bottom = std::max(w.bounds.bottom, w.cy[i]);
  }
}

// Projects the box's corners on an axis.
void project(const WorldShape& b, double ax, double ay, double& lo, double& hi) {
  lo = hi = b.cx[0] * ax + b.cy[0] * ay;
  for (int i = 1; i < 4; ++i) {
    const double p = b.cx[i] * ax + b.cy[i] * ay;
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
}

// Separating axis test: two boxes are apart exactly when their projections on some edge normal
// leave a gap. Opposite edges are parallel, so two edges per box are enough. The normals stay
// unnormalised because both boxes are measured on the same axis.
bool box_box(const WorldShape& a, const WorldShape& b) {
  const WorldShape* boxes[2] = {&a, &b};
  for (const WorldShape* s : boxes) {
    for (int e = 0; e < 2; ++e) {
      const double ex = s->cx[e + 1] - s->cx[e], ey = s->cy[e + 1] - s->cy[e];
      const double ax = -ey, ay = ex;  // the edge's normal
      if (ax == 0 && ay == 0) continue;
      double alo, ahi, blo, bhi;
      project(a, ax, ay, alo, ahi);
      project(b, ax, ay, blo, bhi);
      if (ahi < blo || bhi < alo) return false;
    }
  }
  return true;
}

// Squared distance from a point to a segment.
double seg_dist2(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double len2 = dx * dx + dy * dy;
  // A segment of zero length would divide by zero, so its start point is used. For (5, 3) and the
  // segment (0, 0) to (10, 0), t is 50 / 100 = 0.5 and the result is 9.
  double t = len2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double qx = x1 + t * dx - px, qy = y1 + t * dy - py;
  return qx * qx + qy * qy;
}

bool in_quad(const WorldShape& b, double px, double py) {
  // Inside when on the same side of all four edges.
  int pos = 0, neg = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    const double cross = (b.cx[j] - b.cx[i]) * (py - b.cy[i]) - (b.cy[j] - b.cy[i]) * (px - b.cx[i]);
    if (cross > 0) ++pos;
    if (cross < 0) ++neg;
  }
  // Either sign will do, because a negative scale mirrors the box and reverses its corner order. A
  // point on an edge gives zero and counts for neither side.
  return pos == 0 || neg == 0;
}

bool box_circle(const WorldShape& b, const WorldShape& c) {
  // A small circle wholly inside the box may reach no edge, so the edge distances alone would miss
  // it.
  if (in_quad(b, c.cx[0], c.cy[0])) return true;
  const double r2 = c.r * c.r;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    if (seg_dist2(c.cx[0], c.cy[0], b.cx[i], b.cy[i], b.cx[j], b.cy[j]) <= r2) return true;
  }
  return false;
}

}  // namespace

WorldShape place_shape(const SpriteDef& s, double x, double y, double xscale, double yscale, double angle) {
  WorldShape w;
  w.kind = s.shape;
  if (s.shape == ShapeKind::none) return w;
  // A circle centred on its origin stays where it is whatever the angle: no turn to work out.
  const bool turns = angle != 0 && (s.shape == ShapeKind::box || s.s_left != s.origin_x || s.s_top != s.origin_y);
  double ca = 1, sa = 0;
  if (turns) {
    const double a = deg2rad(angle);
    ca = std::cos(a);
    sa = std::sin(a);
  }
  auto place = [&](double px, double py, double& ox, double& oy) {
    // Scaling comes before the turn, about the sprite's origin. With y growing downwards, a turn
    // of 90 degrees takes the offset (10, 0) to (0, -10), which is up on screen.
    const double lx = (px - s.origin_x) * xscale, ly = (py - s.origin_y) * yscale;
    ox = x + lx * ca + ly * sa;
    oy = y - lx * sa + ly * ca;
  };
  if (s.shape == ShapeKind::circle) {
    place(s.s_left, s.s_top, w.cx[0], w.cy[0]);
    // For a circle, s_right holds the radius. The larger absolute scale keeps it round and
    // positive: radius 8 at scales -2 and 1 becomes 16.
    w.r = s.s_right * std::max(std::fabs(xscale), std::fabs(yscale));
  } else {
    place(s.s_left, s.s_top, w.cx[0], w.cy[0]);
    place(s.s_right, s.s_top, w.cx[1], w.cy[1]);
    place(s.s_right, s.s_bottom, w.cx[2], w.cy[2]);
    place(s.s_left, s.s_bottom, w.cx[3], w.cy[3]);
  }
  finish_bounds(w);
  return w;
}

bool overlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::none || b.kind == ShapeKind::none) return false;
  if (a.bounds.right < b.bounds.left || b.bounds.right < a.bounds.left || a.bounds.bottom < b.bounds.top ||
      b.bounds.bottom < a.bounds.top)
    return false;
  if (a.kind == ShapeKind::circle && b.kind == ShapeKind::circle) {
    // Comparing squares avoids a square root: radii 3 and 2 with centres (3, 4) apart give 25 <=
    // 25, a hit.
    const double dx = a.cx[0] - b.cx[0], dy = a.cy[0] - b.cy[0], rr = a.r + b.r;
    return dx * dx + dy * dy <= rr * rr;
  }
  if (a.kind == ShapeKind::box && b.kind == ShapeKind::box) return box_box(a, b);
  // box_circle takes the box first, so the arguments are swapped when a is the circle.
  return a.kind == ShapeKind::box ? box_circle(a, b) : box_circle(b, a);
}

bool contains(const WorldShape& s, double px, double py) {
  if (s.kind == ShapeKind::none) return false;
  if (px < s.bounds.left || px > s.bounds.right || py < s.bounds.top || py > s.bounds.bottom) return false;
  if (s.kind == ShapeKind::circle) {
    const double dx = px - s.cx[0], dy = py - s.cy[0];
    return dx * dx + dy * dy <= s.r * s.r;
  }
  return in_quad(s, px, py);
}

}  // namespace vx
