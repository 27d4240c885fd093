#include "engine/runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/log.h"

namespace vx {

// Uniform grid over the play area and a margin around it; anything beyond
// the margin is clamped into the border cells, which keeps the test correct
// (the exact overlap test still decides) while the common case stays local.
// Each member's kind and shape are kept here, so candidates are turned down
// by kind and by bounds without reading the entities themselves. The cells
// are one array sorted by kind, then cell (a counting sort each phase), so a
// search reads only the kinds its handlers want: a rock looking for the craft
// does not walk past every other rock beside it.
struct Runtime::Grid {
  static constexpr double kCell = 64;
  static constexpr double kLeft = -512, kTop = -512;
  static constexpr int kCols = 29, kRows = 24;
  static constexpr int kCells = kCols * kRows;

  // What a shape was placed from: when none of it changed, the shape stands.
  struct Pose {
    double x, y, xscale, yscale, angle;
    const SpriteDef* mask;
    bool operator==(const Pose&) const = default;
  };
  // What the candidate search reads, packed together.
  struct Entry {
    Aabb bounds;
    KindId kind;
  };
  std::vector<Entry> entries;
  std::vector<WorldShape> shapes;
  std::vector<Pose> poses;
  std::vector<Entity*> entities;
  std::vector<std::uint32_t> stamp;
  std::uint32_t query = 0;
  long moves = 0;  // members placed again this phase

  // The kinds among the members, each with its run of the sorted cells:
  // items[start[slot] .. start[slot + 1]) for slot = place * kCells + cell.
  std::vector<int> place_of_kind;  // by kind; -1: no member of it
  std::vector<KindId> kinds_here;
  std::vector<std::uint32_t> start, fill, items;
  // Members placed again this phase, searched by every query (there are few).
  std::vector<std::uint32_t> moved;
  // Pairs answered this phase, by the member that answered: the partners' ids.
  std::vector<std::uint32_t> answered_head;
  struct Answer {
    std::uint64_t partner;
    std::uint32_t next;
  };
  std::vector<Answer> answers;

  // Clamped before the conversion, so a position of any size (or none) lands in a border cell.
  static int cell(double v, double origin, int count) {
    const double c = std::floor((v - origin) / kCell);
    if (!(c > 0)) return 0;
    return c < count - 1 ? static_cast<int>(c) : count - 1;
  }
  static int col(double x) { return cell(x, kLeft, kCols); }
  static int row(double y) { return cell(y, kTop, kRows); }
  static Pose pose_of(const Entity& e) { return {e.x, e.y, e.xscale, e.yscale, e.angle, e.mask ? e.mask : e.sprite}; }

  std::size_t size() const { return entries.size(); }
  void clear() {
    for (KindId k : kinds_here) place_of_kind[static_cast<std::size_t>(k)] = -1;
    kinds_here.clear();
    entries.clear();
    shapes.clear();
    poses.clear();
    entities.clear();
    answers.clear();
    moved.clear();
    moves = 0;
  }
  void insert(Entity* e, const WorldShape& s) {
    const auto k = static_cast<std::size_t>(e->kind());
    if (place_of_kind.size() <= k) place_of_kind.resize(k + 1, -1);
    if (place_of_kind[k] < 0) {
      place_of_kind[k] = static_cast<int>(kinds_here.size());
      kinds_here.push_back(e->kind());
    }
    entries.push_back({s.bounds, e->kind()});
    shapes.push_back(s);
    poses.push_back(pose_of(*e));
    entities.push_back(e);
  }
  template <class F>
  void each_cell(const Aabb& b, F&& f) const {
    const int r0 = row(b.top), r1 = row(b.bottom), c0 = col(b.left), c1 = col(b.right);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) f(r * kCols + c);
  }
  std::size_t slot(std::uint32_t idx, int cell) const {
    return static_cast<std::size_t>(place_of_kind[static_cast<std::size_t>(entries[idx].kind)]) * kCells +
           static_cast<std::size_t>(cell);
  }
  // Sorts the members into their kinds' cells, in creation order within each.
  void ready() {
    if (stamp.size() < entries.size()) stamp.resize(entries.size(), 0);
    answered_head.assign(entries.size(), UINT32_MAX);
    start.assign(kinds_here.size() * kCells + 1, 0);
    const auto n = static_cast<std::uint32_t>(entries.size());
    for (std::uint32_t i = 0; i < n; ++i) each_cell(entries[i].bounds, [&](int c) { ++start[slot(i, c) + 1]; });
    for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    items.resize(start.back());
    fill.assign(start.begin(), start.end() - 1);
    for (std::uint32_t i = 0; i < n; ++i) each_cell(entries[i].bounds, [&](int c) { items[fill[slot(i, c)]++] = i; });
  }
  // The member's shape now: one moved by a handler is placed again, so later
  // tests of this phase find it where it is (its old cells only give
  // candidates that the bounds turn down).
  const WorldShape& refresh(std::uint32_t idx) {
    const Pose now = pose_of(*entities[idx]);
    if (!(now == poses[idx])) {
      poses[idx] = now;
      shapes[idx] = entities[idx]->shape();
      entries[idx].bounds = shapes[idx].bounds;
      moved.push_back(idx);
      ++moves;
    }
    return shapes[idx];
  }
  // Members that one of the toucher's handlers wants and whose bounds meet
  // the box, each once, in creation order; with `after`, only later members.
  void candidates(const Aabb& b, const std::vector<std::uint64_t>& wants, std::uint64_t mask,
                  std::vector<std::uint32_t>& out, std::uint32_t after = UINT32_MAX) {
    out.clear();
    const std::uint32_t q = ++query;
    // Raw pointers: the compiler cannot tell that out's growth leaves these arrays be.
    std::uint32_t* const seen = stamp.data();
    const Entry* const all = entries.data();
    const std::uint32_t* const sorted = items.data();
    const std::uint32_t* const starts = start.data();
    auto consider = [&](std::uint32_t i) {
      if (seen[i] == q) return;
      seen[i] = q;
      const Aabb& e = all[i].bounds;
      if (e.right < b.left || b.right < e.left || e.bottom < b.top || b.bottom < e.top) return;
      if (after != UINT32_MAX && i <= after) return;
      out.push_back(i);
    };
    const int r0 = row(b.top), r1 = row(b.bottom), c0 = col(b.left), c1 = col(b.right);
    for (std::size_t k = 0; k < kinds_here.size(); ++k) {
      if (!(wants[static_cast<std::size_t>(kinds_here[k])] & mask)) continue;
      for (int r = r0; r <= r1; ++r) {
        // A row's cells of one kind lie next to each other in the sorted array.
        const std::size_t from = k * kCells + static_cast<std::size_t>(r * kCols + c0);
        const std::size_t to = k * kCells + static_cast<std::size_t>(r * kCols + c1) + 1;
        for (std::uint32_t j = starts[from]; j < starts[to]; ++j) consider(sorted[j]);
      }
    }
    for (std::uint32_t i : moved)
      if (wants[static_cast<std::size_t>(entries[i].kind)] & mask) consider(i);
    if (out.size() > 1) std::sort(out.begin(), out.end());
  }
  bool answered(std::uint32_t self, std::uint64_t partner) const {
    if (self == UINT32_MAX) return false;  // not a member: never touched as a partner
    for (std::uint32_t a = answered_head[self]; a != UINT32_MAX; a = answers[a].next)
      if (answers[a].partner == partner) return true;
    return false;
  }
  void answer(std::uint32_t self, std::uint64_t partner) {
    answers.push_back({partner, answered_head[self]});
    answered_head[self] = static_cast<std::uint32_t>(answers.size() - 1);
  }
};

Runtime::Runtime(const KindRegistry& kinds, const SpriteCatalog& sprites, const PathCatalog& paths)
    : kinds_(kinds), sprites_(sprites), paths_(paths), grid_(std::make_unique<Grid>()) {
  by_kind_.resize(static_cast<std::size_t>(kinds.size()));
}

Runtime::~Runtime() = default;

const SpriteDef* Runtime::sprite(const std::string& name) const {
  const SpriteDef* s = sprites_.find(name);
  if (!s && missing_sprites_.insert(name).second)
    log_once("sprite " + name + " is not in the sprite catalogue " + sprites_.base_dir() + "/sprites.ini");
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
  held_ = false;
  scene_ = name;
  backgrounds_ = {};
  flares_.clear();
  ahead_.clear();
  for (const std::string& picture : it->second.ahead)
    if (const SpriteDef* s = sprite(picture)) ahead_.push_back(s);
  if (it->second.layout) it->second.layout(*this);
  return true;
}

Entity* Runtime::spawn(KindId kind, double x, double y) {
  if (kind < 0 || kind >= kinds_.size()) {
    log_once("a spawn asked for a kind this game does not register");
    return nullptr;
  }
  const KindInfo& info = kinds_.info(kind);
  if (!info.make) {
    log_once("a spawn asked for a family of kinds, which only its members are");
    return nullptr;
  }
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

void Runtime::list_timed(Entity* e) {
  // Nearly always the newest entity: it goes at the end.
  auto at = timed_.end();
  if (!timed_.empty() && timed_.back()->id() > e->id())
    at = std::upper_bound(timed_.begin(), timed_.end(), e->id(),
                          [](std::uint64_t id, const Entity* t) { return id < t->id(); });
  timed_.insert(at, e);
  e->timer.listed_ = true;
  ++timed_inserts_;
}

void Runtime::phase_timers() {
  // Entities spawned during the phase join from the next one.
  const std::uint64_t limit = next_id_;
  std::size_t i = 0;
  while (i < timed_.size()) {
    Entity* e = timed_[i];
    if (e->id() >= limit) break;
    const std::size_t inserts = timed_inserts_;
    Entity::Timers& t = e->timer;
    for (int k = 0; k < kTimers && e->alive(); ++k) {
      if (!(t.running_ >> k & 1u)) continue;
      if (--t.frames_[static_cast<std::size_t>(k)] == 0) {
        t.running_ &= ~(1u << k);
        e->on_timer(k);
      }
    }
    if (timed_inserts_ == inserts) {
      ++i;
    } else {  // a handler listed another entity: find our place again
      const std::uint64_t id = e->id();
      i = static_cast<std::size_t>(std::upper_bound(timed_.begin(), timed_.end(), id,
                                                    [](std::uint64_t v, const Entity* x) { return v < x->id(); }) -
                                   timed_.begin());
    }
  }
  std::erase_if(timed_, [](Entity* e) {
    const bool off = !e->alive() || !e->timer.running();
    if (off) e->timer.listed_ = false;
    return off;
  });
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

const std::vector<std::uint64_t>& Runtime::wants(KindId toucher) {
  auto& w = wants_[static_cast<std::size_t>(toucher)];
  if (w.empty()) {
    const auto& touches = kinds_.info(toucher).touches;
    if (touches.size() > 64)
      throw std::logic_error("kind " + kinds_.info(toucher).name + " has more than 64 touch handlers");
    w.assign(static_cast<std::size_t>(kinds_.size()), 0);
    for (KindId k = 0; k < kinds_.size(); ++k)
      for (std::size_t i = 0; i < touches.size(); ++i)
        if (kinds_.is_a(k, touches[i].target)) w[static_cast<std::size_t>(k)] |= std::uint64_t{1} << i;
  }
  return w;
}

void Runtime::phase_touch_all_pairs() {
  const std::size_t n = all_.size();
  answered_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    Entity* a = all_[i].get();
    const auto& touches = kinds_.info(a->kind()).touches;
    for (const auto& t : touches) {
      for (std::size_t j = 0; j < n && a->alive(); ++j) {
        Entity* b = all_[j].get();
        if (b == a || !b->alive() || !kinds_.is_a(b->kind(), t.target) || answered(*a, *b)) continue;
        if (a->overlaps(*b) && touch_pair(t, *a, *b)) answered_.emplace_back(b->id(), a->id());
      }
      if (!a->alive()) break;
    }
  }
}

void Runtime::phase_touch() {
  if (brute_force_) return phase_touch_all_pairs();
  const std::size_t n = all_.size();
  if (wants_.size() != static_cast<std::size_t>(kinds_.size()))
    wants_.assign(static_cast<std::size_t>(kinds_.size()), {});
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
    member_of[i] = static_cast<std::uint32_t>(g.size());
    g.insert(e, s);
  }
  if (!any || g.size() == 0) return;
  g.ready();
  // One search per toucher finds the candidates of all its handlers; it is
  // searched again only when a handler moved something.
  std::vector<std::uint32_t> cand, more;
  for (std::size_t i = 0; i < n; ++i) {
    Entity* a = all_[i].get();
    if (!a->alive()) continue;
    const auto& touches = kinds_.info(a->kind()).touches;
    if (touches.empty()) continue;
    const std::vector<std::uint64_t>& want = wants(a->kind());
    const std::uint64_t all_mask = touches.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << touches.size()) - 1;
    const std::uint32_t self = member_of[i];
    WorldShape own;
    auto shape_of_a = [&]() -> const WorldShape& {
      if (self != UINT32_MAX) return g.refresh(self);
      own = a->shape();
      return own;
    };
    WorldShape sa = shape_of_a();
    if (sa.kind == ShapeKind::none) continue;
    g.candidates(sa.bounds, want, all_mask, cand);
    long gathered_moves = g.moves;
    Aabb gathered = sa.bounds;
    bool stale = false;  // cand holds one handler's list, not all handlers'
    for (std::size_t ti = 0; ti < touches.size(); ++ti) {
      const auto& t = touches[ti];
      const std::uint64_t bit = std::uint64_t{1} << ti;
      if (ti > 0) {
        sa = shape_of_a();
        if (sa.kind == ShapeKind::none) break;
        const Aabb& b = sa.bounds;
        if (stale || g.moves != gathered_moves || b.left != gathered.left || b.top != gathered.top ||
            b.right != gathered.right || b.bottom != gathered.bottom) {
          g.candidates(b, want, all_mask, cand);
          gathered_moves = g.moves;
          gathered = b;
          stale = false;
        }
      }
      for (std::size_t c = 0; c < cand.size(); ++c) {
        const std::uint32_t idx = cand[c];
        if (!(want[static_cast<std::size_t>(g.entries[idx].kind)] & bit)) continue;
        Entity* b = g.entities[idx];
        if (b == a || !b->alive() || g.answered(self, b->id())) continue;
        if (!overlap(sa, g.shapes[idx])) continue;
        const double ax = a->x, ay = a->y, aang = a->angle, axs = a->xscale, ays = a->yscale;
        if (touch_pair(t, *a, *b)) g.answer(idx, a->id());
        if (!a->alive()) break;
        if (b->alive()) g.refresh(idx);  // place it again if the handler moved it
        if (a->x != ax || a->y != ay || a->angle != aang || a->xscale != axs || a->yscale != ays) {
          // It moved: look around its new place, going on after the one just touched.
          sa = shape_of_a();
          if (sa.kind == ShapeKind::none) break;
          g.candidates(sa.bounds, want, bit, more, idx);
          cand.resize(c + 1);
          cand.insert(cand.end(), more.begin(), more.end());
          stale = true;
        } else if (self != UINT32_MAX) {
          g.refresh(self);  // a new picture or mask, say, is seen at once too
        }
      }
      if (!a->alive()) break;
    }
  }
}

// Both sides of a touch run, whichever entity is older: when the other one
// also has a handler for this one, it runs at once after this one's, even if
// this one's handler removed its own entity (a spent missile still hits the
// ball it met). A handler never runs for an entity already removed. True
// when the other side had a handler: the pair is answered for this phase.
bool Runtime::touch_pair(const KindInfo::Touch& t, Entity& a, Entity& b) {
  t.handler(a, b);
  if (!b.alive()) return false;
  bool mutual = false;
  for (const auto& back : kinds_.info(b.kind()).touches) {
    if (!kinds_.is_a(a.kind(), back.target)) continue;
    mutual = true;
    back.handler(b, a);
    if (!b.alive()) break;
  }
  return mutual;
}

bool Runtime::answered(const Entity& a, const Entity& b) const {
  for (const auto& p : answered_)
    if (p.first == a.id() && p.second == b.id()) return true;
  return false;
}

void Runtime::phase_draw() {
  for (const SpriteDef* s : ahead_) draw_->prepare(*s);
  for (const auto& b : backgrounds_) {
    if (!b.visible || !b.picture) continue;
    if (b.tile_v)
      draw_->sprite_tiled_v(*b.picture, 0, b.x, b.y);
    else
      draw_->sprite(*b.picture, 0, b.x, b.y, 1, 1, 0, kWhite, 1);
  }
  for (const Flare& f : flares_) draw_->glow(f.x, f.y, f.radius, f.colour, 1.0 - static_cast<double>(f.age) / f.life);
  // Last frame's order less the removed, with the new ones (the newest in
  // creation order) after it; sorted again only when that is out of order.
  std::erase_if(draw_order_, [](const Entity* e) { return !e->alive(); });
  std::size_t first_new = all_.size();
  while (first_new > 0 && all_[first_new - 1]->id() > drawn_upto_) --first_new;
  for (std::size_t i = first_new; i < all_.size(); ++i)
    if (all_[i]->alive()) draw_order_.push_back(all_[i].get());
  if (!all_.empty()) drawn_upto_ = std::max(drawn_upto_, all_.back()->id());
  // Highest depth first; equal depths in creation order.
  auto before = [](const Entity* a, const Entity* b) {
    return a->depth != b->depth ? a->depth > b->depth : a->id() < b->id();
  };
  if (!std::is_sorted(draw_order_.begin(), draw_order_.end(), before))
    std::sort(draw_order_.begin(), draw_order_.end(), before);
  const std::size_t n = draw_order_.size();  // those spawned while drawing wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    Entity* e = draw_order_[i];
    if (e->alive() && e->visible) e->on_draw();
  }
}

void Runtime::compact() {
  if (!dirty_) {
    graveyard_.clear();
    return;
  }
  auto gone = [](Entity* e) { return !e->alive(); };
  std::erase_if(draw_order_, gone);
  std::erase_if(timed_, [](Entity* e) {
    if (!e->alive()) e->timer.listed_ = false;
    return !e->alive();
  });
  for (auto& list : by_kind_) std::erase_if(list, gone);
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
  draw_order_.clear();
  for (Entity* e : timed_) e->timer.listed_ = false;
  timed_.clear();
  for (auto& list : by_kind_) list.clear();
  by_id_.clear();
  input_.clear_key_regions();
  dirty_ = false;
}

void Runtime::run_frame() {
  ++frame_;
  compact();
  if (!held_) {
    phase_timers();
    phase_update();
    phase_motion();
    phase_touch();
  }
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
