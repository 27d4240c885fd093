// The missile paths. Each starts at the missile's spawn point (they are
// followed relative to it) and climbs at least 720 pixels, so a missile fired
// from the craft's row always leaves the play area before its path would
// start over. An A path serves the missile left of the craft; its B twin is
// the mirror image. Craft 5's C and D are its outer pair.
#include <cmath>
#include <vector>

#include "engine/path.h"
#include "game/player/missile.h"

namespace vx {

namespace {

struct Curve {
  const char* a;  // the left path's name
  const char* b;  // its mirrored twin
  // Cubic Bezier control points from (0, 0), or, with waves > 0, a climb of
  // `height` with `waves` sideways swings of `width` around a drift to `drift`.
  PathPoint c1, c2, to;
  double waves = 0, width = 0, drift = 0, height = 0;
};

const Curve kCurves[] = {
    {"path_disparo_avion_04_A", "path_disparo_avion_04_B", {-10, -150}, {-60, -350}, {-90, -720}},
    {"path_disparo_avion_05_A", "path_disparo_avion_05_B", {-5, -200}, {-25, -400}, {-45, -720}},
    {"path_disparo_avion_05_C", "path_disparo_avion_05_D", {-40, -120}, {-120, -300}, {-220, -720}},
    {"path_disparo_avion_06_A", "path_disparo_avion_06_B", {}, {}, {}, 1.5, 26, -20, 740},
    {"path_disparo_avion_08_A", "path_disparo_avion_08_B", {-60, -60}, {-200, -250}, {-330, -720}},
    // Craft 9's pair cross over each other on the way up.
    {"path_disparo_avion_09_A", "path_disparo_avion_09_B", {-45, -150}, {40, -350}, {95, -720}},
    {"path_disparo_avion_11_A", "path_disparo_avion_11_B", {-130, -80}, {-120, -330}, {-20, -720}},
    {"path_disparo_avion_12_A", "path_disparo_avion_12_B", {}, {}, {}, 2, 22, -70, 740},
    {"path_disparo_avion_13_A", "path_disparo_avion_13_B", {}, {}, {}, 4, 14, -10, 740},
};

std::vector<PathPoint> sample(const Curve& c) {
  constexpr int kSamples = 24;
  std::vector<PathPoint> pts;
  for (int i = 0; i <= kSamples; ++i) {
    const double t = static_cast<double>(i) / kSamples;
    if (c.waves > 0) {
      pts.push_back({c.drift * t + c.width * std::sin(2 * M_PI * c.waves * t), -c.height * t});
    } else {
      const double u = 1 - t;
      const double b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
      pts.push_back({b1 * c.c1.x + b2 * c.c2.x + b3 * c.to.x, b1 * c.c1.y + b2 * c.c2.y + b3 * c.to.y});
    }
  }
  return pts;
}

}  // namespace

void register_missile_paths(PathCatalog& paths) {
  paths.add("path_disparo_avion_RECTO", {{0, 0}, {0, -720}});
  for (const Curve& c : kCurves) {
    std::vector<PathPoint> a = sample(c);
    std::vector<PathPoint> b = a;
    for (PathPoint& p : b) p.x = -p.x;
    paths.add(c.a, std::move(a));
    paths.add(c.b, std::move(b));
  }
}

}  // namespace vx
