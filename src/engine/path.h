#pragma once
// Named paths: tracks of points that entities follow at a speed.
#include <map>
#include <string>
#include <vector>

namespace vx {

struct PathPoint {
  double x = 0, y = 0;
};

struct Path {
  std::string name;
  std::vector<PathPoint> points;
  // Total length and the length at each point, filled by finish().
  std::vector<double> at;
  double length = 0;
  void finish();
  // Point and heading (degrees, counter-clockwise) at a distance along the path.
  PathPoint point_at(double dist, double* direction = nullptr) const;
};

class PathCatalog {
 public:
  const Path& add(std::string name, std::vector<PathPoint> points);
  const Path* find(const std::string& name) const;

 private:
  std::map<std::string, Path, std::less<>> paths_;
};

}  // namespace vx
