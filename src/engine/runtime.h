#pragma once
// The 2D runtime: one scene at a time, its entities, and the frame.
//
// A frame runs these phases, in this order:
//   1. timers that ran down fire;
//   2. every entity's per-frame update;
//   3. every entity moves by its velocity and along its path, then its
//      animation advances (an animation that passes its last frame fires the
//      end-of-animation handler);
//   4. touch handlers of overlapping entities;
//   5. everything is drawn, backgrounds first, then by depth.
// A phase visits the entities that existed when it began, in creation order;
// one spawned during a phase joins from the next phase. Spawning runs the
// spawn handler at once; removing runs the destroy handler at once and the
// removed entity takes part in nothing further. A scene change asked for
// during a frame happens after the frame: the old scene's entities end
// without their destroy handlers and the new scene's layout spawns its own.
// A touch handler that moves either of its two entities is seen at once by the
// rest of the touch phase; one that moves a third entity is seen next frame.
// When two entities have handlers for each other, both run for their touch,
// the older's first, even if the first removed its own entity.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/entity.h"
#include "engine/kind.h"
#include "engine/path.h"
#include "engine/rng.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace vx {

class Runtime {
 public:
  Runtime(const KindRegistry& kinds, const SpriteCatalog& sprites, const PathCatalog& paths);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  const KindRegistry& kinds() const { return kinds_; }
  const SpriteCatalog& sprites() const { return sprites_; }
  const PathCatalog& paths() const { return paths_; }
  // A sprite by name; a missing one is reported once and gives null.
  const SpriteDef* sprite(const std::string& name) const;
  // Every name sprite() was asked for that the catalogue lacks, so far.
  const std::set<std::string>& missing_sprites() const { return missing_sprites_; }
  const Path* path(const std::string& name) const;

  Rng& rng() { return rng_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Draw& draw() { return *draw_; }
  void set_draw(Draw* d) { draw_ = d ? d : &null_draw_; }

  // Scenes.
  void add_scene(SceneDef def);
  bool has_scene(const std::string& name) const { return scenes_.count(name) != 0; }
  // Opens a scene at once (start-up and tests); inside a frame use goto_scene.
  bool enter_scene(const std::string& name);
  void goto_scene(const std::string& name) { pending_scene_ = name; }
  const std::string& scene_name() const { return scene_; }
  const std::string& pending_scene() const { return pending_scene_; }
  std::array<BackgroundLayer, 3>& backgrounds() { return backgrounds_; }

  // A short-lived glow drawn beneath the entities that fades out by itself
  // over `life` frames. Effects end with their scene.
  void flare(double x, double y, double radius, Colour colour, int life);
  std::size_t flares() const { return flares_.size(); }

  // The program's end, asked for by the game.
  void request_quit() { quit_ = true; }
  // Withdraws a request where there is nothing to quit to (a browser page).
  void cancel_quit() { quit_ = false; }
  bool quit_requested() const { return quit_; }

  // One whole frame; the caller ends the drawing (draw().end()) itself so it
  // can add overlays.
  void run_frame();
  // While held, a frame only draws: no timer, update, motion, animation,
  // effect, background or touch moves, so the scene stands exactly where it
  // was (a pause). A scene change still happens, and ends the hold.
  void hold(bool on) { held_ = on; }
  bool held() const { return held_; }
  long frame() const { return frame_; }

  // Entities.
  Entity* spawn(KindId kind, double x, double y);
  Entity* spawn(const std::string& kind_name, double x, double y);
  template <class T>
  T* spawn(double x, double y) {
    return static_cast<T*>(spawn(kinds_.template id<T>(), x, y));
  }
  Entity* find(std::uint64_t id) const;
  template <class T>
  T* get(Handle<T> h) const {
    Entity* e = find(h.id);
    return e ? e->template as<T>() : nullptr;
  }
  template <class T>
  Handle<T> handle(T* e) const {
    return Handle<T>{e ? e->id() : 0};
  }

  // Per-kind queries; a kind includes its children. Safe while entities are
  // spawned and removed: removed ones are skipped, new ones are seen by
  // count/exists/first at once and by each() from its next call.
  std::size_t count(KindId kind) const;
  bool exists(KindId kind) const { return first(kind) != nullptr; }
  Entity* first(KindId kind) const;
  template <class T>
  std::size_t count() const {
    return count(kinds_.template id<T>());
  }
  template <class T>
  bool exists() const {
    return exists(kinds_.template id<T>());
  }
  template <class T>
  T* first() const {
    return static_cast<T*>(first(kinds_.template id<T>()));
  }
  template <class T, class F>
  void each(F&& fn) {
    const KindId kind = kinds_.template id<T>();
    if (kind < 0) return;
    auto& list = by_kind_[static_cast<std::size_t>(kind)];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i)
      if (list[i]->alive()) fn(*static_cast<T*>(list[i]));
  }
  // Every live entity in creation order.
  std::vector<Entity*> entities() const;

  // Touch phase without the broad phase: every pair tested (benchmarks and
  // tests compare both).
  void set_brute_force_touch(bool on) { brute_force_ = on; }

  // An opaque pointer for the game's own context.
  void* owner = nullptr;

 private:
  friend class Entity;
  void remove(Entity* e);
  void phase_timers();
  void phase_update();
  void phase_motion();
  void phase_touch();
  void phase_draw();
  bool touch_pair(const KindInfo::Touch& t, Entity& a, Entity& b);
  bool answered(const Entity& a, const Entity& b) const;
  void phase_touch_all_pairs();
  // Bit i of wants(a)[k]: a's i-th touch handler is for kind k.
  const std::vector<std::uint64_t>& wants(KindId toucher);
  void list_timed(Entity* e);
  void compact();
  void clear_scene();

  const KindRegistry& kinds_;
  const SpriteCatalog& sprites_;
  const PathCatalog& paths_;
  mutable std::set<std::string> missing_sprites_;
  Rng rng_;
  Input input_;
  NullDraw null_draw_;
  Draw* draw_ = &null_draw_;

  std::map<std::string, SceneDef> scenes_;
  std::vector<const SpriteDef*> ahead_;  // the scene's pictures to have ready
  std::string scene_, pending_scene_;
  std::array<BackgroundLayer, 3> backgrounds_{};
  struct Flare {
    double x, y, radius;
    Colour colour;
    int life, age;
  };
  std::vector<Flare> flares_;
  bool quit_ = false;
  bool held_ = false;
  long frame_ = 0;
  std::uint64_t next_id_ = 1;

  std::vector<std::unique_ptr<Entity>> all_;   // creation order
  std::vector<std::vector<Entity*>> by_kind_;  // per kind, children included
  std::unordered_map<std::uint64_t, Entity*> by_id_;
  std::vector<std::unique_ptr<Entity>> graveyard_;  // removed during the frame, freed after it
  bool dirty_ = false;
  bool brute_force_ = false;
  // Pairs whose later side already ran this touch phase: (toucher, partner).
  std::vector<std::pair<std::uint64_t, std::uint64_t>> answered_;
  std::vector<std::vector<std::uint64_t>> wants_;  // per toucher kind, filled when first needed

  // Entities with a running timer, in creation order; the timer phase visits only these.
  std::vector<Entity*> timed_;
  std::size_t timed_inserts_ = 0;

  // Last frame's draw order (depth, then creation order), kept while depths
  // stay put so most frames need no sort; and the newest entity it holds.
  std::vector<Entity*> draw_order_;
  std::uint64_t drawn_upto_ = 0;

  // Broad phase scratch.
  struct Grid;
  std::unique_ptr<Grid> grid_;
};

template <class T>
bool Entity::is() const {
  return rt_ && rt_->kinds().is_a(kind_, rt_->kinds().template id<T>());
}

}  // namespace vx
