/*
 * Runs a row of buttons over a watched run, and keeps a frame's drawing calls for drawing it
 * again. Each read turns the watcher's input into a change of pause or speed, or into a restart or
 * home action that the caller must carry out. The time of the last input drives the fade, and each
 * draw notes the look it gave so that a later check can tell whether another is due. Tap boxes and
 * pictures share one layout, which depends only on whether the run has ended.
 */
#include "app/watch_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vx {

namespace {

// Square buttons in a row, centred along the bottom, on a strip a little larger.
constexpr double kButton = 52, kGap = 6, kPad = 6, kBottom = 472;
// A fade of 0.5 seconds in 32 steps changes the look about every 16 ms, so smaller changes ask for
// no new drawing.
constexpr int kFadeSteps = 32;

constexpr int kR = 'R';  // the game's key codes for letters are the letters

}  // namespace

std::vector<WatchBar::Button> WatchBar::buttons(bool ended) {
  if (ended) return {Button::restart, Button::home};
  return {Button::play_pause, Button::speed, Button::restart, Button::home};
}

// Four buttons take 4 * 52 + 3 * 6 + 2 * 6 = 238, so the strip runs from 281 to 519 across and
// from 408 to 472 down; two take 122, from 339 to 461.
ScreenBox WatchBar::strip(bool ended) {
  const double n = static_cast<double>(buttons(ended).size());
  const double w = n * kButton + (n - 1) * kGap + 2 * kPad;
  return {400 - w / 2, kBottom - kButton - 2 * kPad, 400 + w / 2, kBottom};
}

ScreenBox WatchBar::box_of(Button b, bool ended) {
  const std::vector<Button> row = buttons(ended);
  const auto at = std::find(row.begin(), row.end(), b);
  // A button not in the row, such as speed after the end, gets a default box.
  if (at == row.end()) return {};
  const ScreenBox s = strip(ended);
  const double l = s.l + kPad + static_cast<double>(at - row.begin()) * (kButton + kGap);
  return {l, s.t + kPad, l + kButton, s.t + kPad + kButton};
}

std::optional<WatchBar::Button> WatchBar::button_at(double x, double y, bool ended) {
  for (Button b : buttons(ended))
    if (box_of(b, ended).contains(x, y)) return b;
  return std::nullopt;
}

WatchBar::Action WatchBar::press(Button b) {
  switch (b) {
    case Button::play_pause: paused_ = !paused_; return Action::none;
    case Button::speed: speed_ = speed_ == 1 ? 2 : speed_ == 2 ? 4 : 1; return Action::none;
    case Button::restart: paused_ = false; return Action::restart;
    case Button::home: return Action::home;
  }
  return Action::none;
}

WatchBar::Action WatchBar::read(const Input& in, int digit, double now, bool ended) {
  // The first read counts as a sign of the watcher; otherwise a clock already past 3.5 seconds
  // would start with the bar faded out.
  if (!started_) {
    started_ = true;
    woken_at_ = now;
  }
  // Faded out, the bar is not there to be tapped: the tap only brings it back.
  // Presses that came down while it was not there never press its buttons.
  if (shown(now, ended) <= 0) live_from_ = in.presses();
  bool woken = in.pointer_held() || in.pointer_released() || digit != 0;
  if (in.pointer_x() != pointer_x_ || in.pointer_y() != pointer_y_) {
    woken = true;
    pointer_x_ = in.pointer_x();
    pointer_y_ = in.pointer_y();
  }
  for (int k = 0; k < keys::kCount && !woken; ++k) woken = in.key_pressed(k);
  // Set only after the faded test above, so the tap that wakes the bar still counts as made while
  // it was gone.
  if (woken) woken_at_ = now;

  Action action = Action::none;
  // The first restart or home wins and later buttons are then ignored. Pause and speed return
  // none, so they do not block: Space with R in one pass toggles the pause, then restarts
  // unpaused.
  auto act = [&](Button b) {
    if (action == Action::none) action = press(b);
  };
  for (Button b : buttons(ended))
    if (in.tapped(box_of(b, ended), live_from_)) act(b);
  if (!ended && (in.key_pressed(keys::Space) || in.key_pressed(keys::P))) act(Button::play_pause);
  // Sets the speed without ending a pause; other digits only wake the bar.
  if (!ended && (digit == 1 || digit == 2 || digit == 4)) speed_ = digit;
  // Keys are not held back by live_from_, so they work even while the bar is faded out.
  if (in.key_pressed(kR)) act(Button::restart);
  if (in.key_pressed(keys::H) || in.key_pressed(keys::Escape) || in.key_pressed(keys::Backspace)) act(Button::home);
  return action;
}

double WatchBar::shown(double now, bool ended) const {
  if (paused_ || ended) return 1;
  // At 3.25 seconds since the last input this gives 1 - 0.25 / 0.5 = 0.5, and from 3.5 on 0.
  const double since = now - woken_at_;
  if (since <= kStays) return 1;
  return std::clamp(1 - (since - kStays) / kFades, 0.0, 1.0);
}

WatchBar::Look WatchBar::look(double now, bool ended) const {
  return {static_cast<int>(std::lround(shown(now, ended) * kFadeSteps)), paused_, ended, speed_};
}

// drawn_ starts with step -1, which no real look has, so a bar never drawn yet counts as changed.
bool WatchBar::look_changed(double now, bool ended) const { return look(now, ended) != drawn_; }

void WatchBar::draw(Draw& d, const Picture* picture, double now, bool ended) const {
  // Noted before the early return, so that a bar faded to nothing also counts as drawn and asks
  // for no more frames.
  drawn_ = look(now, ended);
  const double a = shown(now, ended);
  if (a <= 0) return;
  const ScreenBox s = strip(ended);
  d.rect(s.l, s.t, s.r, s.b, 0x0A0E18, 0.55 * a, false);
  d.rect(s.l, s.t, s.r, s.b, 0x8C96AA, 0.5 * a, true);
  if (!picture) return;
  for (Button b : buttons(ended)) {
    int frame = restart_frame;
    switch (b) {
      case Button::play_pause: frame = paused_ ? play : pause; break;
      case Button::speed: frame = speed_ == 4 ? speed4 : speed_ == 2 ? speed2 : speed1; break;
      case Button::restart: frame = restart_frame; break;
      case Button::home: frame = home_frame; break;
    }
    const ScreenBox box = box_of(b, ended);
    d.sprite(*picture, frame, (box.l + box.r) / 2, (box.t + box.b) / 2, 1, 1, 0, kWhite, a);
  }
}

// The calls stay kept, so this can be repeated. d must not be this same frame: its begin would
// clear the list being walked.
void DrawnFrame::replay(Draw& d) const {
  for (const auto& call : calls_) call(d);
}

void DrawnFrame::begin(Colour clear) {
  calls_.clear();
  calls_.emplace_back([clear](Draw& d) { d.begin(clear); });
}

void DrawnFrame::sprite(const Picture& s, int frame, double x, double y, double xscale, double yscale, double angle,
                        Colour colour, double alpha) {
  // The picture is held by reference and must outlive the kept frame; the other arguments are
  // copied.
  calls_.emplace_back([&s, frame, x, y, xscale, yscale, angle, colour, alpha](Draw& d) {
    d.sprite(s, frame, x, y, xscale, yscale, angle, colour, alpha);
  });
}

void DrawnFrame::sprite_tiled_v(const Picture& s, int frame, double x, double y) {
  calls_.emplace_back([&s, frame, x, y](Draw& d) { d.sprite_tiled_v(s, frame, x, y); });
}

void DrawnFrame::rect(double x1, double y1, double x2, double y2, Colour c, double alpha, bool outline) {
  calls_.emplace_back([=](Draw& d) { d.rect(x1, y1, x2, y2, c, alpha, outline); });
}

void DrawnFrame::bar(double x1, double y1, double x2, double y2, double amount, Colour back, Colour fill,
                     bool show_back, bool show_border) {
  calls_.emplace_back([=](Draw& d) { d.bar(x1, y1, x2, y2, amount, back, fill, show_back, show_border); });
}

void DrawnFrame::text(double x, double y, std::string_view utf8, const TextStyle& style) {
  // The text is copied into a string of its own, since the caller's view may be gone by the
  // replay.
  calls_.emplace_back([x, y, t = std::string(utf8), style](Draw& d) { d.text(x, y, t, style); });
}

void DrawnFrame::glow(double x, double y, double radius, Colour c, double alpha) {
  calls_.emplace_back([=](Draw& d) { d.glow(x, y, radius, c, alpha); });
}

}  // namespace vx
