#include "platform/input.h"

namespace vx {

void Input::begin_frame() {
  pressed_.fill(false);
  released_.fill(false);
  pointer_released_ = false;
}

void Input::key_event(int code, bool down, From from) {
  if (journal_) journal_->push_back({InputCall::Type::key, code, down, 0, 0, {}, 0});
  if (!ok(code) || key_down_[index(from)][code] == down) return;
  key_down_[index(from)][code] = down;
  const bool physical = key_down_[0][code] || key_down_[1][code];
  // Marks come from the events themselves, so a tap shorter than a frame
  // still reads as pressed and released.
  if (down && !held_[code]) pressed_[code] = true;
  if (!physical && !region_down_[code]) released_[code] = true;
  held_[code] = physical || region_down_[code];
}

void Input::pointer_move(double x, double y) {
  if (journal_) journal_->push_back({InputCall::Type::move, 0, false, x, y, {}, 0});
  px_ = x;
  py_ = y;
}

void Input::pointer_button(bool down, From from) {
  if (journal_) journal_->push_back({InputCall::Type::button, 0, down, 0, 0, {}, 0});
  pointer_by_[index(from)] = down;
  const bool held = pointer_by_[0] || pointer_by_[1];
  if (held == pointer_down_) return;
  pointer_down_ = held;
  if (!held) pointer_released_ = true;
}

void Input::set_contacts(std::vector<Contact> contacts, From from) {
  if (journal_) journal_->push_back({InputCall::Type::contacts, 0, false, 0, 0, contacts, 0});
  contacts_[index(from)] = std::move(contacts);
}

void Input::set_tilt(int sign, From from) {
  const int t = sign > 0 ? 1 : sign < 0 ? -1 : 0;
  tilt_[index(from)] = t;
  if (journal_) journal_->push_back({InputCall::Type::tilt, 0, false, 0, 0, {}, t});
}

void Input::set_key_region(int code, double left, double top, double right, double bottom) {
  if (!ok(code)) return;
  // Declared every frame by their owners: once is enough.
  for (const Region& r : regions_)
    if (r.code == code && r.l == left && r.t == top && r.r == right && r.b == bottom) return;
  regions_.push_back({code, left, top, right, bottom});
}

void Input::latch() {
  std::array<bool, keys::kCount> now{};
  for (const Region& r : regions_)
    for (const auto& from : contacts_)
      for (const Contact& c : from)
        if (c.x >= r.l && c.x < r.r && c.y >= r.t && c.y < r.b) now[r.code] = true;
  for (int k = 0; k < keys::kCount; ++k) {
    if (now[k] == region_down_[k]) continue;
    region_down_[k] = now[k];
    const bool held = key_down_[0][k] || key_down_[1][k] || now[k];
    if (held && !held_[k]) pressed_[k] = true;
    if (!held && held_[k]) released_[k] = true;
    held_[k] = held;
  }
}

}  // namespace vx
