#include "platform/input.h"

#include <algorithm>
#include <limits>

namespace vx {

void Input::begin_frame() {
  pressed_.fill(false);
  released_.fill(false);
  pointer_released_ = false;
  lifted_.clear();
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
  if (held == pointer_down_) return;
  pointer_down_ = held;
  if (held) pointer_press_ = presses_++;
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

bool Input::tapped(const ScreenBox& area, long since) const {
  if (pointer_released_ && pointer_press_ >= since && area.contains(px_, py_)) return true;
  return std::any_of(lifted_.begin(), lifted_.end(), [&](const Followed& f) {
    return f.press >= since && area.contains(f.x0, f.y0) && area.contains(f.x, f.y);
  });
}

// Contacts carry no names, so each frame's are matched to the last frame's by
// their order alone, the same in a window and in a replay of its recording.
// As many or more: the first ones are the old ones, moved, and the rest are
// new. Fewer: the ones that stay are, in their order, those nearest where the
// old ones were, and the others lifted where they were last.
void Input::follow(std::vector<Followed>& was, const std::vector<Contact>& now) {
  const std::size_t n = was.size(), m = now.size();
  std::vector<Followed> next;
  next.reserve(m);
  if (m >= n) {
    for (std::size_t i = 0; i < n; ++i) next.push_back({was[i].x0, was[i].y0, now[i].x, now[i].y, was[i].press});
    for (std::size_t j = n; j < m; ++j) next.push_back({now[j].x, now[j].y, now[j].x, now[j].y, presses_++});
    was = std::move(next);
    return;
  }
  // cost(i, j): the least sum of squared moves that matches, in order, j of the
  // first i old contacts to the first j new ones; kept(i, j): old contact i - 1 is one of them.
  const std::size_t w = m + 1;
  std::vector<double> cost((n + 1) * w, std::numeric_limits<double>::infinity());
  std::vector<char> kept((n + 1) * w, 0);
  cost[0] = 0;
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 0; j <= std::min(i, m); ++j) {
      cost[i * w + j] = cost[(i - 1) * w + j];
      if (j == 0) continue;
      const double dx = was[i - 1].x - now[j - 1].x, dy = was[i - 1].y - now[j - 1].y;
      const double moved = cost[(i - 1) * w + j - 1] + dx * dx + dy * dy;
      if (moved < cost[i * w + j]) {
        cost[i * w + j] = moved;
        kept[i * w + j] = 1;
      }
    }
  std::vector<char> stays(n, 0);
  for (std::size_t i = n, j = m; i > 0; --i)
    if (j > 0 && kept[i * w + j]) {
      stays[i - 1] = 1;
      --j;
    }
  for (std::size_t i = 0, j = 0; i < n; ++i) {
    if (!stays[i]) {
      lifted_.push_back(was[i]);
      continue;
    }
    next.push_back({was[i].x0, was[i].y0, now[j].x, now[j].y, was[i].press});
    ++j;
  }
  was = std::move(next);
}

void Input::latch() {
  const std::size_t before = lifted_.size();
  for (std::size_t s = 0; s < contacts_.size(); ++s) follow(followed_[s], contacts_[s]);
  // The pointer's release stands for its own contact (the mouse held, the first
  // finger, a script's pointer line): that lift, the one nearest the pointer, is no second tap.
  if (pointer_released_ && lifted_.size() > before) {
    auto gap = [&](const Followed& f) { return (f.x - px_) * (f.x - px_) + (f.y - py_) * (f.y - py_); };
    lifted_.erase(std::min_element(lifted_.begin() + static_cast<std::ptrdiff_t>(before), lifted_.end(),
                                   [&](const Followed& a, const Followed& b) { return gap(a) < gap(b); }));
  }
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
    if (held && !held_[k]) pressed_[k] = true;
    if (!held && held_[k]) released_[k] = true;
    held_[k] = held;
  }
}

}  // namespace vx
