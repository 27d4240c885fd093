/*
 * Handles one entity's velocity, path following, animation, timers and collision shape. Velocity
 * is held twice, as hspeed_/vspeed_ and as speed_/direction_, and each setter recomputes the other
 * pair. In the motion phase the runtime calls advance_motion() and then advance_animation().
 * destroy() only marks the entity dead and drops its id; the runtime frees the object later, so
 * pointers held during the frame still point at an object.
 */
#include "engine/entity.h"

#include <cmath>

#include "engine/core.h"
#include "engine/path.h"
#include "engine/runtime.h"

namespace vx {

const std::string& Entity::kind_name() const { return rt_->kinds().info(kind_).name; }

void Entity::destroy() {
  if (!alive_) return;
  // Cleared before on_destroy() runs, so a handler that calls destroy() again returns at once.
  alive_ = false;
  rt_->remove(this);
  on_destroy();
}

void Entity::set_hspeed(double v) {
  hspeed_ = v;
  speed_ = std::hypot(hspeed_, vspeed_);
  // y grows downward, hence the minus: hspeed 0 and vspeed -3 give 90 degrees. At zero speed the
  // old direction stays, so a later set_speed() resumes that heading.
  if (speed_ != 0) direction_ = std::fmod(rad2deg(std::atan2(-vspeed_, hspeed_)) + 360.0, 360.0);
}

void Entity::set_vspeed(double v) {
  vspeed_ = v;
  speed_ = std::hypot(hspeed_, vspeed_);
  if (speed_ != 0) direction_ = std::fmod(rad2deg(std::atan2(-vspeed_, hspeed_)) + 360.0, 360.0);
}

void Entity::set_speed(double v) { motion_set(direction_, v); }

void Entity::set_direction(double degrees) { motion_set(degrees, speed_); }

void Entity::motion_set(double dir, double spd) {
  dir = std::fmod(dir, 360.0);
  // fmod keeps the sign of its input, so -90 has to be shifted to 270.
  if (dir < 0) dir += 360.0;
  direction_ = dir;
  speed_ = spd;
  const double a = deg2rad(dir);
  hspeed_ = spd * std::cos(a);
  vspeed_ = -spd * std::sin(a);
  // Keep the axis-aligned directions exact: 90 degrees is straight up, not 6e-17 to the side.
  if (std::fabs(hspeed_) < 1e-12) hspeed_ = 0;
  if (std::fabs(vspeed_) < 1e-12) vspeed_ = 0;
}

void Entity::path_start(const Path* p, double spd, bool relative) {
  path_ = p;
  path_speed = spd;
  path_dist_ = 0;
  if (!p || p->points.empty()) {
    path_ = nullptr;
    return;
  }
  if (relative) {
    path_ox_ = x - p->points.front().x;
    path_oy_ = y - p->points.front().y;
  } else {
    path_ox_ = path_oy_ = 0;
    x = p->points.front().x;
    y = p->points.front().y;
  }
  p->point_at(0, &path_dir_);
}

double Entity::path_position() const {
  if (!path_ || path_->length <= 0) return 0;
  return path_dist_ / path_->length;
}

void Entity::advance_motion() {
  xprevious = x;
  yprevious = y;
  x += hspeed_;
  y += vspeed_;
  if (path_) {
    path_dist_ += path_speed;
    if (path_->length <= 0) {
      path_dist_ = 0;
    } else if (path_dist_ >= path_->length) {
      // With length 100, a distance of 98 and speed 5 reach 103, which wraps to 3, so the
      // overshoot is kept.
      path_dist_ = std::fmod(path_dist_, path_->length);  // restart from the start point
    } else if (path_dist_ < 0) {
      path_dist_ = 0;
    }
    const PathPoint p = path_->point_at(path_dist_, &path_dir_);
    // Overwrites the position the velocity has just moved, so while a path is followed hspeed_ and
    // vspeed_ do not displace the entity.
    x = p.x + path_ox_;
    y = p.y + path_oy_;
  }
}

void Entity::advance_animation() {
  if (!sprite) return;
  image_index += image_speed;
  const double n = sprite->frames;
  if (image_speed > 0 && image_index >= n) {
    image_index = std::fmod(image_index, n);
    on_animation_end();
  } else if (image_speed < 0 && image_index < 0) {
    image_index = std::fmod(image_index, n) + n;
    on_animation_end();
  }
}

int Entity::frame() const {
  if (!sprite || sprite->frames <= 0) return 0;
  // Wrapped as a double first, so that no image index, however large (or NaN), meets a conversion it overflows.
  const double n = sprite->frames;
  // Floored before wrapping: with 4 frames, index -0.5 becomes -1 and then frame 3.
  const double f = std::fmod(std::floor(image_index), n);
  if (!std::isfinite(f)) return 0;
  return static_cast<int>(f < 0 ? f + n : f);
}

void Entity::draw_self() const {
  if (sprite) rt_->draw().sprite(*sprite, frame(), x, y, xscale, yscale, angle, colour, alpha);
}

WorldShape Entity::shape() const {
  const SpriteDef* m = mask ? mask : sprite;
  if (!m) return {};
  return place_shape(*m, x, y, xscale, yscale, angle);
}

bool Entity::overlaps(const Entity& other) const { return overlap(shape(), other.shape()); }

bool Entity::contains_point(double px, double py) const { return contains(shape(), px, py); }

void Entity::set_timer(int k, double n_frames) {
  if (k < 0 || k >= kTimers) return;
  const int n = frames(n_frames);
  timer.frames_[static_cast<std::size_t>(k)] = n;
  if (n > 0)
    timer.running_ |= 1u << k;
  else
    timer.running_ &= ~(1u << k);
  // A timer switched off leaves the entity listed until the runtime's sweep, so listed_ is what
  // prevents a second entry when it is set again.
  if (n > 0 && !timer.listed_ && alive_ && rt_) rt_->list_timed(this);
}

}  // namespace vx
