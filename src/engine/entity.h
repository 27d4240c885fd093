#pragma once
// The base of every entity kind. A kind overrides the handlers it needs;
// everything else (motion, timers, paths, animation, drawing its sprite) is
// done here once.
#include <array>
#include <cstdint>
#include <string>

#include "engine/kind.h"
#include "engine/shape.h"
#include "platform/draw.h"

namespace vx {

class Runtime;
struct Path;

constexpr int kTimers = 12;

// What a kind reports of its own fields, by the names the game uses.
class FieldSink {
 public:
  virtual ~FieldSink() = default;
  virtual void num(const char* name, double value) = 0;
  virtual void text(const char* name, const std::string& value) = 0;
};

class Entity {
 public:
  virtual ~Entity() = default;

  // Handlers.
  virtual void on_spawn() {}
  virtual void on_step() {}
  virtual void on_draw() { draw_self(); }
  virtual void on_destroy() {}
  virtual void on_timer(int /*k*/) {}
  virtual void on_animation_end() {}
  virtual void fields(FieldSink& /*out*/) const {}

  // Identity.
  std::uint64_t id() const { return id_; }
  KindId kind() const { return kind_; }
  const std::string& kind_name() const;
  bool alive() const { return alive_; }
  Runtime& rt() const { return *rt_; }
  template <class T>
  bool is() const;
  template <class T>
  T* as() {
    return is<T>() ? static_cast<T*>(this) : nullptr;
  }

  // Removes the entity now: its destroy handler runs at once, and it takes
  // part in nothing further. Removing twice does nothing.
  void destroy();

  // Position and motion. hspeed/vspeed and speed/direction are two views of
  // one velocity; each setter keeps the other view in step.
  double x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
  double hspeed() const { return hspeed_; }
  double vspeed() const { return vspeed_; }
  double speed() const { return speed_; }
  double direction() const { return direction_; }
  void set_hspeed(double v);
  void set_vspeed(double v);
  void set_speed(double v);
  void set_direction(double degrees);
  void motion_set(double direction, double speed);

  // Paths: follow a named track at a speed, restarting from its start when
  // it ends. Relative: the track is moved so that it starts at the entity's
  // position when it starts following; absolute: the points are screen points.
  void path_start(const Path* path, double speed, bool relative);
  void path_end() { path_ = nullptr; }
  const Path* path() const { return path_; }
  double path_speed = 0;
  double path_position() const;  // 0 to 1 along the path
  double path_direction() const { return path_dir_; }

  // Sprite and its drawing.
  const SpriteDef* sprite = nullptr;
  const SpriteDef* mask = nullptr;  // collision shape from another sprite; null: the sprite's own
  double image_index = 0, image_speed = 1, xscale = 1, yscale = 1, angle = 0, alpha = 1;
  Colour colour = kWhite;
  int depth = 0;  // drawn from the highest depth down
  bool visible = true;
  void draw_self() const;
  int frame() const;  // image_index as a frame of the sprite

  // Collision.
  WorldShape shape() const;
  bool overlaps(const Entity& other) const;
  bool contains_point(double px, double py) const;

  // Timers count frames down; a timer set to 0 is off. They are read here and
  // set only through set_timer, so the runtime visits only the entities that
  // have one running.
  class Timers {
   public:
    int operator[](std::size_t k) const { return frames_[k]; }
    bool running() const { return running_ != 0; }

   private:
    friend class Entity;
    friend class Runtime;
    std::array<int, kTimers> frames_{};
    std::uint32_t running_ = 0;  // bit k: timer k is above 0
    bool listed_ = false;        // in the runtime's list of entities with running timers
  };
  Timers timer;
  void set_timer(int k, double n_frames);

 private:
  friend class Runtime;
  void advance_motion();
  void advance_animation();

  Runtime* rt_ = nullptr;
  std::uint64_t id_ = 0;
  KindId kind_ = -1;
  bool alive_ = false;
  double hspeed_ = 0, vspeed_ = 0, speed_ = 0, direction_ = 0;
  const Path* path_ = nullptr;
  double path_dist_ = 0, path_ox_ = 0, path_oy_ = 0, path_dir_ = 0;
};

// A reference to an entity that may be removed: it turns into "none" then.
template <class T>
struct Handle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace vx
