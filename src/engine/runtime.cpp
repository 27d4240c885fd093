#include "engine/runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace vx {

// Uniform grid over the play area and a margin around it; anything beyond
// the margin is clamped into the border cells, which keeps the test correct
// (the exact overlap test still decides) while the common case stays local.
struct Runtime::Grid {
  static constexpr double kCell = 64;
  static constexpr double kLeft = -512, kTop = -512;
  static constexpr int kCols = 29, kRows = 24;

  // What a shape was placed from: when none of it changed, the shape stands.
  struct Pose {
    double x, y, xscale, yscale, angle;
    const SpriteDef* mask;
    bool operator==(const Pose&) const = default;
  };
  struct Member {
    Entity* e;
    KindId kind;
    WorldShape shape;
    Pose pose;
  };
  std::vector<std::vector<std::uint32_t>> cells = std::vector<std::vector<std::uint32_t>>(kCols * kRows);
  std::vector<Member> members;
  std::vector<std::uint32_t> stamp;
  std::uint32_t query = 0;

  static int col(double x) { return std::clamp(static_cast<int>(std::floor((x - kLeft) / kCell)), 0, kCols - 1); }
  static int row(double y) { return std::clamp(static_cast<int>(std::floor((y - kTop) / kCell)), 0, kRows - 1); }
  static Pose pose_of(const Entity& e) { return {e.x, e.y, e.xscale, e.yscale, e.angle, e.mask ? e.mask : e.sprite}; }

  void clear() {
    for (auto& c : cells) c.clear();
    members.clear();
  }
  void place(std::uint32_t idx) {
    const Aabb& b = members[idx].shape.bounds;
    for (int r = row(b.top); r <= row(b.bottom); ++r)
      for (int c = col(b.left); c <= col(b.right); ++c) cells[r * kCols + c].push_back(idx);
  }
  void insert(Entity* e, const WorldShape& s) {
    members.push_back({e, e->kind(), s, pose_of(*e)});
    place(static_cast<std::uint32_t>(members.size() - 1));
  }
  // The member's shape now. One moved by an earlier handler is placed again,
  // so later tests of this phase find it where it is (its old cells only
  // give candidates that the exact test turns down).
  const WorldShape& shape(std::uint32_t idx) {
    Member& m = members[idx];
    const Pose now = pose_of(*m.e);
    if (!(now == m.pose)) {
      m.pose = now;
      m.shape = m.e->shape();
      place(idx);
    }
    return m.shape;
  }
  // Members of the target kind whose cells meet the box, each once, in creation order.
  void candidates(const Aabb& b, KindId target, const KindRegistry& kinds, std::vector<std::uint32_t>& out) {
    out.clear();
    if (stamp.size() < members.size()) stamp.resize(members.size(), 0);
    ++query;
    for (int r = row(b.top); r <= row(b.bottom); ++r)
      for (int c = col(b.left); c <= col(b.right); ++c)
        for (std::uint32_t i : cells[r * kCols + c])
          if (stamp[i] != query) {
            stamp[i] = query;
            if (kinds.is_a(members[i].kind, target)) out.push_back(i);
          }
    std::sort(out.begin(), out.end());
  }
};

Runtime::Runtime(const KindRegistry& kinds, const SpriteCatalog& sprites, const PathCatalog& paths)
    : kinds_(kinds), sprites_(sprites), paths_(paths), grid_(std::make_unique<Grid>()) {
  by_kind_.resize(static_cast<std::size_t>(kinds.size()));
}

Runtime::~Runtime() = default;

const SpriteDef* Runtime::sprite(const std::string& name) const {
  const SpriteDef* s = sprites_.find(name);
  if (!s) log_once("sprite " + name + " is not in the sprite catalogue " + sprites_.base_dir() + "/sprites.ini");
  return s;
}

const Path* Runtime::path(const std::string& name) const {
  const Path* p = paths_.find(name);
  if (!p) log_once("path " + name + " is not defined");
  return p;
}

void Runtime::add_scene(SceneDef def) {
  std::string name = def.name;
  scenes_[name] = std::move(def);
}

bool Runtime::enter_scene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log_message("no scene named " + name);
    return false;
  }
  clear_scene();
  scene_ = name;
  backgrounds_ = {};
  flares_.clear();
  if (it->second.layout) it->second.layout(*this);
  return true;
}

Entity* Runtime::spawn(KindId kind, double x, double y) {
  if (kind < 0 || kind >= kinds_.size()) {
    log_once("a spawn asked for a kind this game does not register");
    return nullptr;
  }
  const KindInfo& info = kinds_.info(kind);
  std::unique_ptr<Entity> owned = info.make();
  Entity* e = owned.get();
  e->rt_ = this;
  e->id_ = next_id_++;
  e->kind_ = kind;
  e->alive_ = true;
  e->x = e->xstart = e->xprevious = x;
  e->y = e->ystart = e->yprevious = y;
  all_.push_back(std::move(owned));
  by_id_[e->id_] = e;
  for (KindId k = kind; k >= 0; k = kinds_.info(k).parent) by_kind_[static_cast<std::size_t>(k)].push_back(e);
  e->on_spawn();
  return e;
}

Entity* Runtime::spawn(const std::string& kind_name, double x, double y) {
  const KindInfo* k = kinds_.find(kind_name);
  return k ? spawn(k->id, x, y) : nullptr;
}

Entity* Runtime::find(std::uint64_t id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

void Runtime::remove(Entity* e) {
  by_id_.erase(e->id_);
  dirty_ = true;
}

std::size_t Runtime::count(KindId kind) const {
  if (kind < 0 || kind >= kinds_.size()) return 0;
  const auto& list = by_kind_[static_cast<std::size_t>(kind)];
  if (!dirty_) return list.size();
  return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](Entity* e) { return e->alive(); }));
}

Entity* Runtime::first(KindId kind) const {
  if (kind < 0 || kind >= kinds_.size()) return nullptr;
  for (Entity* e : by_kind_[static_cast<std::size_t>(kind)])
    if (e->alive()) return e;
  return nullptr;
}

std::vector<Entity*> Runtime::entities() const {
  std::vector<Entity*> out;
  out.reserve(all_.size());
  for (const auto& e : all_)
    if (e->alive()) out.push_back(e.get());
  return out;
}

void Runtime::flare(double x, double y, double radius, Colour colour, int life) {
  if (life > 0) flares_.push_back({x, y, radius, colour, life, 0});
}

void Runtime::phase_timers() {
  const std::size_t n = all_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entity* e = all_[i].get();
    for (int k = 0; k < kTimers && e->alive(); ++k) {
      int& t = e->timer[static_cast<std::size_t>(k)];
      if (t > 0 && --t == 0) e->on_timer(k);
    }
  }
}

void Runtime::phase_update() {
  const std::size_t n = all_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (all_[i]->alive()) all_[i]->on_step();
}

void Runtime::phase_motion() {
  const std::size_t n = all_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entity* e = all_[i].get();
    if (!e->alive()) continue;
    e->advance_motion();
    e->advance_animation();
  }
  for (Flare& f : flares_) ++f.age;
  std::erase_if(flares_, [](const Flare& f) { return f.age >= f.life; });
  for (auto& b : backgrounds_) {
    if (!b.visible) continue;
    b.x += b.hspeed;
    b.y += b.vspeed;
    if (b.picture && b.tile_v && b.picture->height > 0) {
      b.y = std::fmod(b.y, b.picture->height);
      if (b.y > 0) b.y -= b.picture->height;
    }
  }
}

void Runtime::phase_touch() {
  const std::size_t n = all_.size();
  answered_.clear();
  if (brute_force_) {
    for (std::size_t i = 0; i < n; ++i) {
      Entity* a = all_[i].get();
      const auto& touches = kinds_.info(a->kind()).touches;
      for (const auto& t : touches) {
        for (std::size_t j = 0; j < n && a->alive(); ++j) {
          Entity* b = all_[j].get();
          if (b == a || !b->alive() || !kinds_.is_a(b->kind(), t.target) || answered(*a, *b)) continue;
          if (a->overlaps(*b)) touch_pair(t, *a, *b);
        }
        if (!a->alive()) break;
      }
    }
    return;
  }
  Grid& g = *grid_;
  g.clear();
  bool any = false;
  std::vector<std::uint32_t> member_of(n, UINT32_MAX);
  for (std::size_t i = 0; i < n; ++i) {
    Entity* e = all_[i].get();
    if (!e->alive()) continue;
    const KindInfo& k = kinds_.info(e->kind());
    if (!k.touches.empty()) any = true;
    if (!k.is_touch_target) continue;
    WorldShape s = e->shape();
    if (s.kind == ShapeKind::none) continue;
    member_of[i] = static_cast<std::uint32_t>(g.members.size());
    g.insert(e, s);
  }
  if (!any || g.members.empty()) return;
  std::vector<std::uint32_t> cand;
  for (std::size_t i = 0; i < n; ++i) {
    Entity* a = all_[i].get();
    if (!a->alive()) continue;
    const auto& touches = kinds_.info(a->kind()).touches;
    if (touches.empty()) continue;
    const std::uint32_t self = member_of[i];
    for (const auto& t : touches) {
      WorldShape sa = self != UINT32_MAX ? g.shape(self) : a->shape();
      if (sa.kind == ShapeKind::none) break;
      g.candidates(sa.bounds, t.target, kinds_, cand);
      for (std::size_t c = 0; c < cand.size(); ++c) {
        const std::uint32_t idx = cand[c];
        Entity* b = g.members[idx].e;
        if (b == a || !b->alive() || answered(*a, *b)) continue;
        if (!overlap(sa, g.shape(idx))) continue;
        const double ax = a->x, ay = a->y, aang = a->angle, axs = a->xscale, ays = a->yscale;
        touch_pair(t, *a, *b);
        if (!a->alive()) break;
        if (b->alive()) g.shape(idx);  // place it again if the handler moved it
        if (a->x != ax || a->y != ay || a->angle != aang || a->xscale != axs || a->yscale != ays) {
          // It moved: look around its new place, going on after the one just touched.
          sa = self != UINT32_MAX ? g.shape(self) : a->shape();
          if (sa.kind == ShapeKind::none) break;
          std::vector<std::uint32_t> more;
          g.candidates(sa.bounds, t.target, kinds_, more);
          std::erase_if(more, [idx](std::uint32_t m) { return m <= idx; });
          cand.resize(c + 1);
          cand.insert(cand.end(), more.begin(), more.end());
        }
      }
      if (!a->alive()) break;
    }
  }
}

// Both sides of a touch run, whichever entity is older: when the other one
// also has a handler for this one, it runs at once after this one's, even if
// this one's handler removed its own entity (a spent missile still hits the
// ball it met). A handler never runs for an entity already removed.
void Runtime::touch_pair(const KindInfo::Touch& t, Entity& a, Entity& b) {
  t.handler(a, b);
  if (!b.alive()) return;
  bool mutual = false;
  for (const auto& back : kinds_.info(b.kind()).touches) {
    if (!kinds_.is_a(a.kind(), back.target)) continue;
    mutual = true;
    back.handler(b, a);
    if (!b.alive()) break;
  }
  if (mutual) answered_.push_back({b.id(), a.id()});
}

bool Runtime::answered(const Entity& a, const Entity& b) const {
  for (const auto& p : answered_)
    if (p.first == a.id() && p.second == b.id()) return true;
  return false;
}

void Runtime::phase_draw() {
  for (const auto& b : backgrounds_) {
    if (!b.visible || !b.picture) continue;
    if (b.tile_v)
      draw_->sprite_tiled_v(*b.picture, 0, b.x, b.y);
    else
      draw_->sprite(*b.picture, 0, b.x, b.y, 1, 1, 0, kWhite, 1);
  }
  for (const Flare& f : flares_)
    draw_->glow(f.x, f.y, f.radius, f.colour, 1.0 - static_cast<double>(f.age) / f.life);
  std::vector<Entity*> order;
  order.reserve(all_.size());
  for (const auto& e : all_)
    if (e->alive()) order.push_back(e.get());
  std::stable_sort(order.begin(), order.end(), [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
  for (Entity* e : order)
    if (e->alive() && e->visible) e->on_draw();
}

void Runtime::compact() {
  if (!dirty_) {
    graveyard_.clear();
    return;
  }
  for (auto& list : by_kind_) std::erase_if(list, [](Entity* e) { return !e->alive(); });
  std::erase_if(all_, [](const std::unique_ptr<Entity>& e) { return !e->alive(); });
  graveyard_.clear();
  dirty_ = false;
}

void Runtime::clear_scene() {
  // A scene's entities end without their destroy handlers.
  for (auto& e : all_) {
    e->alive_ = false;
    graveyard_.push_back(std::move(e));
  }
  all_.clear();
  for (auto& list : by_kind_) list.clear();
  by_id_.clear();
  input_.clear_key_regions();
  dirty_ = false;
}

void Runtime::run_frame() {
  ++frame_;
  compact();
  phase_timers();
  phase_update();
  phase_motion();
  phase_touch();
  draw_->begin(scenes_.count(scene_) ? scenes_[scene_].clear : 0);
  phase_draw();
  if (!pending_scene_.empty()) {
    std::string next = std::move(pending_scene_);
    pending_scene_.clear();
    enter_scene(next);
  }
  compact();
}

}  // namespace vx
