/*
 * Measures a list of points by distance, so that followers move at an even speed however the
 * points are spaced. finish() stores the running length at each point and point_at() searches
 * those lengths, so finish() must run again whenever points change.
 */
#include "engine/path.h"

#include <algorithm>
#include <cmath>

#include "engine/core.h"

namespace vx {

void Path::finish() {
  at.assign(points.size(), 0.0);
  length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    at[i] = length;
  }
}

PathPoint Path::point_at(double dist, double* direction) const {
  if (points.empty()) return {};
  if (points.size() == 1 || length <= 0) {
    if (direction) *direction = 0;
    return points.front();
  }
  dist = std::clamp(dist, 0.0, length);
  // With lengths 0, 10 and 30, distance 15 finds index 2 and t = 5/20 = 0.25. Distance 10 also
  // finds index 2, so a corner already takes the next segment's heading.
  auto it = std::upper_bound(at.begin(), at.end(), dist);
  std::size_t i = it == at.end() ? at.size() - 1 : static_cast<std::size_t>(it - at.begin());
  if (i == 0) i = 1;
  const PathPoint& a = points[i - 1];
  const PathPoint& b = points[i];
  const double seg = at[i] - at[i - 1];
  const double t = seg > 0 ? (dist - at[i - 1]) / seg : 0;
  if (direction) *direction = rad2deg(std::atan2(-(b.y - a.y), b.x - a.x));
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

const Path& PathCatalog::add(std::string name, std::vector<PathPoint> points) {
  Path p;
  p.name = name;
  p.points = std::move(points);
  p.finish();
  return paths_[std::move(name)] = std::move(p);
}

const Path* PathCatalog::find(const std::string& name) const {
  auto it = paths_.find(name);
  return it == paths_.end() ? nullptr : &it->second;
}

}  // namespace vx
