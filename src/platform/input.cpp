/*
 * Merges keys, pointer, contacts and tilt from two sources into one state per frame. begin_frame()
 * clears the marks, the feeding calls update what each source holds, and latch() turns contacts
 * inside regions into held keys. Both key_event() and latch() work out held_ from the two sources
 * and the regions together, so a key goes up only when none of them holds it.
 */
#include "platform/input.h"

#include <algorithm>

namespace vx {

void Input::begin_frame() {
  pressed_.fill(false);
  released_.fill(false);
  pointer_released_ = false;
}

void Input::key_event(int code, bool down, From from) {
  // Recorded before the checks below, so repeated and out-of-range calls reach the journal too.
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
  // While both sources hold the pointer, the first to let go stops here; the release mark comes
  // with the second.
  if (held == pointer_down_) return;
  pointer_down_ = held;
  if (!held) pointer_released_ = true;
}

void Input::set_contacts(std::vector<Contact> contacts, From from) {
  // The journal takes a copy, so this must come before the move below.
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

void Input::set_key_hole(double left, double top, double right, double bottom) {
  for (const Region& h : holes_)
    if (h.l == left && h.t == top && h.r == right && h.b == bottom) return;
  holes_.push_back({-1, left, top, right, bottom});
}

void Input::take(int code) {
  if (!ok(code)) return;
  pressed_[code] = false;
  released_[code] = false;
}

void Input::latch() {
  // Left and top edges count, right and bottom ones do not: with regions from 0 to 100 and 100 to
  // 200, a contact at x = 100 holds just the second.
  auto inside = [](const Region& r, const Contact& c) { return c.x >= r.l && c.x < r.r && c.y >= r.t && c.y < r.b; };
  std::array<bool, keys::kCount> now{};
  for (const auto& from : contacts_)
    for (const Contact& c : from) {
      if (std::any_of(holes_.begin(), holes_.end(), [&](const Region& h) { return inside(h, c); })) continue;
      for (const Region& r : regions_)
        if (inside(r, c)) now[r.code] = true;
    }
  for (int k = 0; k < keys::kCount; ++k) {
    if (now[k] == region_down_[k]) continue;
    region_down_[k] = now[k];
    const bool held = key_down_[0][k] || key_down_[1][k] || now[k];
    // Compared with held_, not the region's old state, so a finger landing on a region whose key
    // is already down marks no second press.
    if (held && !held_[k]) pressed_[k] = true;
    if (!held && held_[k]) released_[k] = true;
    held_[k] = held;
  }
}

}  // namespace vx
