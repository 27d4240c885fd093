// Cost of one whole runtime frame with a crowded screen: falling rocks (boxes,
// some turning), missiles going up, a few bubbles (circles) and a few ships,
// all wrapping round the screen so the crowd stays as dense as it started.
//
// Each size runs three ways side by side:
//   none  - the same crowd with no touch handlers (the frame without touches);
//   grid  - touch phase through the broad-phase grid (what the game uses);
//   brute - touch phase testing every pair;
//   floor - the same crowd and touches in flat arrays with the same grid and
//           nothing else: the yardstick for grid (grid / floor is the price
//           of the general runtime).
// grid minus none is what the touch phase costs. The handlers only count, so
// both touch variants see the same world and must report the same calls; the
// label says whether they did on a fresh world's first frame.
//
// On the screen the crowd gets denser with its size, so each entity has more
// neighbours and the touch phase grows faster than the count. BM_Spread keeps
// the entities per area of the 200-on-screen case and widens the area instead
// (staying inside the grid's extent): there the touch phase should grow with
// the count alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime.h"

namespace vx {
namespace {

constexpr double kScreenW = 800, kScreenH = 480, kMargin = 64;

// Where the crowd lives and wraps.
struct Area {
  double left, top, right, bottom;
};
constexpr Area kScreenArea{-kMargin, -kMargin, kScreenW + kMargin, kScreenH + kMargin};

// An area round the screen's centre, of the screen's shape, holding n at the
// density of 200 on the screen.
Area spread_area(int n) {
  const double k = std::sqrt(n / 200.0);
  const double hw = (kScreenArea.right - kScreenArea.left) * k / 2;
  const double hh = (kScreenArea.bottom - kScreenArea.top) * k / 2;
  return {kScreenW / 2 - hw, kScreenH / 2 - hh, kScreenW / 2 + hw, kScreenH / 2 + hh};
}
constexpr std::uint64_t kSeed = 0x7e57ba5e;

long g_touches = 0;  // touch handler calls, all kinds together

// Shared motion: turn, and wrap round the crowd's area.
struct Mover : Entity {
  double spin = 0;
  Area area = kScreenArea;
  void on_step() override {
    angle += spin;
    const double w = area.right - area.left, h = area.bottom - area.top;
    if (x < area.left) x += w;
    if (x >= area.right) x -= w;
    if (y < area.top) y += h;
    if (y >= area.bottom) y -= h;
  }
};

// Touching: the same kinds with or without touch handlers, so the frame
// without the touch phase can be measured on the very same crowd.
template <bool Touching>
struct Ship : Mover {};

template <bool Touching>
struct Rock : Mover {
  void touch_ship(Ship<Touching>&) { ++g_touches; }
  static void describe(KindRegistry& r) requires Touching { r.touch(&Rock::touch_ship); }
};

template <bool Touching>
struct Missile : Mover {
  void touch_rock(Rock<Touching>&) { ++g_touches; }
  static void describe(KindRegistry& r) requires Touching { r.touch(&Missile::touch_rock); }
};

template <bool Touching>
struct Bubble : Mover {
  void touch_rock(Rock<Touching>&) { ++g_touches; }
  void touch_bubble(Bubble&) { ++g_touches; }
  static void describe(KindRegistry& r) requires Touching {
    r.touch(&Bubble::touch_rock);
    r.touch(&Bubble::touch_bubble);
  }
};

SpriteDef box_sprite(const char* name, double w, double h) {
  SpriteDef s;
  s.name = name;
  s.width = w;
  s.height = h;
  s.origin_x = w / 2;
  s.origin_y = h / 2;
  s.shape = ShapeKind::box;
  s.s_right = w;
  s.s_bottom = h;
  s.frames = 4;
  return s;
}

struct Catalogues {
  SpriteCatalog sprites;
  PathCatalog paths;
  Catalogues() {
    sprites.add(box_sprite("spr_bench_rock", 24, 24));
    sprites.add(box_sprite("spr_bench_missile", 4, 12));
    sprites.add(box_sprite("spr_bench_ship", 32, 24));
    SpriteDef c;
    c.name = "spr_bench_bubble";
    c.width = c.height = 20;
    c.origin_x = c.origin_y = 10;
    c.shape = ShapeKind::circle;
    c.s_left = c.s_top = c.s_right = 10;  // centre (10, 10), radius 10
    sprites.add(c);
  }
};

const Catalogues& catalogues() {
  static const Catalogues c;
  return c;
}

template <bool Touching>
const KindRegistry& kinds() {
  static const KindRegistry r = [] {
    KindRegistry k;
    k.add<Ship<Touching>>("bench_ship");
    k.add<Rock<Touching>>("bench_rock");
    k.add<Missile<Touching>>("bench_missile");
    k.add<Bubble<Touching>>("bench_bubble");
    k.finish();
    return k;
  }();
  return r;
}

// A crowd of n over an area, mixed in creation order:
// about 60% rocks, 30% missiles, 6% bubbles, 2% ships. Every draw comes
// from the runtime's own generator with a fixed seed.
template <bool Touching>
std::unique_ptr<Runtime> make_world(int n, bool brute, const Area& area = kScreenArea) {
  const Catalogues& c = catalogues();
  std::unique_ptr<Runtime> rt = std::make_unique<Runtime>(kinds<Touching>(), c.sprites, c.paths);
  rt->add_scene({"bench", 0, nullptr, {}});
  rt->enter_scene("bench");
  rt->set_brute_force_touch(brute);
  Rng& rng = rt->rng();
  rng.seed_with(kSeed);
  const SpriteDef* rock = c.sprites.find("spr_bench_rock");
  const SpriteDef* missile = c.sprites.find("spr_bench_missile");
  const SpriteDef* ship = c.sprites.find("spr_bench_ship");
  const SpriteDef* bubble = c.sprites.find("spr_bench_bubble");
  for (int i = 0; i < n; ++i) {
    const double x = rng.real(area.left, area.right);
    const double y = rng.real(area.top, area.bottom);
    const long long pick = rng.irandom(0, 99);
    Mover* e;
    if (pick < 2) {
      e = rt->spawn<Ship<Touching>>(x, y);
      e->sprite = ship;
      e->set_hspeed(rng.real(-2, 2));
    } else if (pick < 8) {
      e = rt->spawn<Bubble<Touching>>(x, y);
      e->sprite = bubble;
      e->motion_set(rng.real(0, 360), rng.real(1, 3));
    } else if (pick < 38) {
      e = rt->spawn<Missile<Touching>>(x, y);
      e->sprite = missile;
      e->set_vspeed(-rng.real(6, 10));
    } else {
      e = rt->spawn<Rock<Touching>>(x, y);
      e->sprite = rock;
      e->set_hspeed(rng.real(-1, 1));
      e->set_vspeed(rng.real(1, 4));
      if (rng.irandom(0, 1) == 1) {  // half of them turn as they fall
        e->angle = rng.real(0, 360);
        e->spin = rng.real(-3, 3);
      }
    }
    e->area = area;
    e->depth = static_cast<int>(rng.irandom(-2, 2));
    e->image_speed = 0.25;
  }
  return rt;
}

// Touch calls of each variant on a fresh world's first frame, per size.
std::string agreement(int n) {
  static std::map<int, std::string> done;
  auto it = done.find(n);
  if (it != done.end()) return it->second;
  long calls[2];
  for (int brute = 0; brute < 2; ++brute) {
    auto rt = make_world<true>(n, brute == 1);
    const long before = g_touches;
    rt->run_frame();
    calls[brute] = g_touches - before;
  }
  char buf[96];
  if (calls[0] == calls[1])
    std::snprintf(buf, sizeof buf, "touches %ld, grid = brute", calls[0]);
  else
    std::snprintf(buf, sizeof buf, "MISMATCH grid %ld brute %ld", calls[0], calls[1]);
  return done.emplace(n, buf).first->second;
}

// The floor: the same crowd, the same motion and the same touches counted,
// in flat arrays with uniform grids of the runtime's cells and nothing else
// (no entity objects, no handlers, no draw list). The runtime's grid frame is
// measured against it: grid / floor is the cost of being a general runtime.
class FlatCrowd {
 public:
  FlatCrowd(int n, const Area& area) : area_(area) {
    const Catalogues& c = catalogues();
    sprite_[kShip] = c.sprites.find("spr_bench_ship");
    sprite_[kBubble] = c.sprites.find("spr_bench_bubble");
    sprite_[kMissile] = c.sprites.find("spr_bench_missile");
    sprite_[kRock] = c.sprites.find("spr_bench_rock");
    // The same draws in the same order as make_world, so the crowd is the same.
    Rng rng;
    rng.seed_with(kSeed);
    for (int i = 0; i < n; ++i) {
      Body b;
      b.x = rng.real(area.left, area.right);
      b.y = rng.real(area.top, area.bottom);
      const long long pick = rng.irandom(0, 99);
      if (pick < 2) {
        b.kind = kShip;
        b.hs = rng.real(-2, 2);
      } else if (pick < 8) {
        b.kind = kBubble;
        const double dir = rng.real(0, 360), spd = rng.real(1, 3);
        b.hs = spd * std::cos(dir * M_PI / 180);
        b.vs = -spd * std::sin(dir * M_PI / 180);
      } else if (pick < 38) {
        b.kind = kMissile;
        b.vs = -rng.real(6, 10);
      } else {
        b.kind = kRock;
        b.hs = rng.real(-1, 1);
        b.vs = rng.real(1, 4);
        if (rng.irandom(0, 1) == 1) {
          b.angle = rng.real(0, 360);
          b.spin = rng.real(-3, 3);
        }
      }
      rng.irandom(-2, 2);  // the depth, which the floor does not draw by
      bodies_.push_back(b);
    }
    shapes_.resize(bodies_.size());
    entries_.resize(bodies_.size());
    stamp_.resize(bodies_.size(), 0);
  }

  long frame() {
    const double w = area_.right - area_.left, h = area_.bottom - area_.top;
    for (Body& b : bodies_) {
      b.angle += b.spin;
      if (b.x < area_.left) b.x += w;
      if (b.x >= area_.right) b.x -= w;
      if (b.y < area_.top) b.y += h;
      if (b.y >= area_.bottom) b.y -= h;
      b.x += b.hs;
      b.y += b.vs;
      b.image += 0.25;
      if (b.image >= 4) b.image = std::fmod(b.image, 4);
    }
    // Shapes, then one grid per kind, each one array sorted by cell (a
    // counting sort), so a search reads only the kinds it looks for.
    std::fill(cell_count_.begin(), cell_count_.end(), 0);
    const auto n = static_cast<std::uint32_t>(bodies_.size());
    for (std::uint32_t i = 0; i < n; ++i) {
      const Body& b = bodies_[i];
      shapes_[i] = place_shape(*sprite_[b.kind], b.x, b.y, 1, 1, b.angle);
      const Aabb& r = shapes_[i].bounds;
      entries_[i] = {r.left, r.top, r.right, r.bottom, b.kind};
      for (int row = cell_row(r.top); row <= cell_row(r.bottom); ++row)
        for (int col = cell_col(r.left); col <= cell_col(r.right); ++col)
          ++cell_count_[slot(b.kind, row * kCols + col) + 1];
    }
    for (std::size_t c = 1; c < cell_count_.size(); ++c) cell_count_[c] += cell_count_[c - 1];
    cell_items_.resize(cell_count_.back());
    fill_.assign(cell_count_.begin(), cell_count_.end() - 1);
    for (std::uint32_t i = 0; i < n; ++i) {
      const Aabb& r = shapes_[i].bounds;
      for (int row = cell_row(r.top); row <= cell_row(r.bottom); ++row)
        for (int col = cell_col(r.left); col <= cell_col(r.right); ++col)
          cell_items_[fill_[slot(bodies_[i].kind, row * kCols + col)]++] = i;
    }
    // Rocks look for ships, missiles for rocks, bubbles for rocks and bubbles;
    // a bubble pair counts twice (both sides run) and is seen once.
    static constexpr unsigned kWants[4] = {0, 1u << kRock | 1u << kBubble, 1u << kRock, 1u << kShip};
    long touches = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      const unsigned wants = kWants[bodies_[i].kind];
      if (!wants) continue;
      ++query_;
      const WorldShape& a = shapes_[i];
      for (int kind = 0; kind < 4; ++kind) {
        if (!(wants >> kind & 1)) continue;
        for (int row = cell_row(a.bounds.top); row <= cell_row(a.bounds.bottom); ++row)
          for (int col = cell_col(a.bounds.left); col <= cell_col(a.bounds.right); ++col) {
            const std::size_t cell = slot(kind, row * kCols + col);
            for (std::uint32_t k = cell_count_[cell]; k < cell_count_[cell + 1]; ++k) {
              const std::uint32_t j = cell_items_[k];
              if (stamp_[j] == query_) continue;
              stamp_[j] = query_;
              if (j == i || (kind == kBubble && j < i)) continue;
              const Entry& r = entries_[j];
              if (r.right < a.bounds.left || a.bounds.right < r.left || r.bottom < a.bounds.top ||
                  a.bounds.bottom < r.top)
                continue;
              if (overlap(a, shapes_[j])) touches += kind == kBubble ? 2 : 1;
            }
          }
      }
    }
    return touches;
  }

 private:
  enum Kind : std::uint8_t { kShip, kBubble, kMissile, kRock };
  struct Body {
    double x = 0, y = 0, hs = 0, vs = 0, angle = 0, spin = 0, image = 0;
    Kind kind = kRock;
  };
  static constexpr double kCell = 64, kLeft = -512, kTop = -512;
  static constexpr int kCols = 29, kRows = 24;
  static int cell_col(double x) { return std::clamp(static_cast<int>(std::floor((x - kLeft) / kCell)), 0, kCols - 1); }
  static int cell_row(double y) { return std::clamp(static_cast<int>(std::floor((y - kTop) / kCell)), 0, kRows - 1); }

  Area area_;
  const SpriteDef* sprite_[4]{};
  std::vector<Body> bodies_;
  std::vector<WorldShape> shapes_;
  // Bounds and kind packed together, so the common rejection reads one small record.
  struct Entry {
    double left, top, right, bottom;
    Kind kind;
  };
  std::vector<Entry> entries_;
  static std::size_t slot(int kind, int cell) { return static_cast<std::size_t>(kind) * kCols * kRows + cell; }
  std::vector<std::uint32_t> cell_count_ = std::vector<std::uint32_t>(4 * kCols * kRows + 1);
  std::vector<std::uint32_t> cell_items_, fill_;
  std::vector<std::uint32_t> stamp_;
  std::uint32_t query_ = 0;
};

void BM_Floor(benchmark::State& state, int n) {
  FlatCrowd crowd(n, kScreenArea);
  long touches = 0;
  for (auto _ : state) touches += crowd.frame();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["touches/frame"] =
      benchmark::Counter(static_cast<double>(touches), benchmark::Counter::kAvgIterations);
}

enum class Mode { none, grid, brute };

// On the screen the label compares both touch variants; spread out it does not.
void BM_Frame(benchmark::State& state, Mode mode, int n, bool on_screen) {
  const Area area = on_screen ? kScreenArea : spread_area(n);
  auto rt = mode == Mode::none ? make_world<false>(n, false, area) : make_world<true>(n, mode == Mode::brute, area);
  const long before = g_touches;
  for (auto _ : state) rt->run_frame();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["touches/frame"] =
      benchmark::Counter(static_cast<double>(g_touches - before), benchmark::Counter::kAvgIterations);
  if (on_screen && mode != Mode::none) state.SetLabel(agreement(n));
}

void add(const char* group, const char* mode_name, Mode mode, int n, bool on_screen) {
  const std::string name = std::string(group) + "/" + mode_name + "/" + std::to_string(n);
  benchmark::RegisterBenchmark(name.c_str(), BM_Frame, mode, n, on_screen)->Unit(benchmark::kMicrosecond);
}

[[maybe_unused]] const bool registered = [] {
  for (int n : {200, 1000, 5000}) {
    add("BM_Frame", "none", Mode::none, n, true);
    add("BM_Frame", "grid", Mode::grid, n, true);
    add("BM_Frame", "brute", Mode::brute, n, true);
    const std::string floor = "BM_Frame/floor/" + std::to_string(n);
    benchmark::RegisterBenchmark(floor.c_str(), BM_Floor, n)->Unit(benchmark::kMicrosecond);
  }
  // 750 is about the most whose area stays inside the grid's extent.
  for (int n : {50, 200, 750}) {
    add("BM_Spread", "none", Mode::none, n, false);
    add("BM_Spread", "grid", Mode::grid, n, false);
  }
  return true;
}();

}  // namespace
}  // namespace vx
