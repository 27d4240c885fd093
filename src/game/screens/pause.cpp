#include "game/screens/pause.h"

#include <utility>

#include "engine/core.h"
#include "game/game.h"
#include "game/screens/level_screens.h"
#include "game/shell/mode_table.h"
#include "game/shell/navigation.h"

namespace vx {

namespace {

// Pause key frames of spr_pause_keys.
enum class PauseKey { p = 0, escape = 1, h = 2 };

double middle_x(const PauseBox& b) { return (b.l + b.r) / 2; }
double middle_y(const PauseBox& b) { return (b.t + b.b) / 2; }

// True while an entity of the level runs the per-frame navigation step: the
// mode's controller, or what the level-start tap made (Classic's boss).
bool level_navigates(Runtime& rt) {
  for (const Mode& m : modes())
    for (KindRef kind : {m.starts_with, m.controller})
      if (rt.exists(rt.kinds().id(kind))) return true;
  return false;
}

}  // namespace

bool level_running(Runtime& rt) { return rt.scene_name() == "room_nivel" && !rt.exists<obj_tocar_para_empezar>(); }

void Pause::set_paused(Game& g, bool on) {
  paused_ = on;
  if (on) fresh_press_ = g.rt.input().presses();
  g.rt.hold(on);
  g.sound().hold(on);
}

void Pause::before_frame(Game& g) {
  Runtime& rt = g.rt;
  Input& in = rt.input();
  if (!level_running(rt)) {
    // Any way out of the level (a navigation key, home) ends the pause with it.
    if (paused_ || g.sound().held()) set_paused(g, false);
    shown_ = Shown::nothing;
    return;
  }
  // While a level runs these keys are the pause's alone: Esc stops the level
  // here instead of leaving it, and Enter does not reach a screen behind.
  bool toggle = false;
  for (int k : {keys::P, keys::Escape, keys::Enter}) {
    toggle = toggle || in.key_pressed(k);
    in.take(k);
  }
  const bool away = in.key_pressed(keys::Pause);
  in.take(keys::Pause);
  if (!paused_) {
    in.set_key_hole(kPauseTouch.l, kPauseTouch.t, kPauseTouch.r, kPauseTouch.b);
    if (toggle || away || in.tapped(kPauseTouch)) set_paused(g, true);
  } else if (toggle || in.tapped(kResumeButton, fresh_press_)) {
    set_paused(g, false);
  } else if (in.tapped(kHomeButton, fresh_press_)) {
    // The level keeps still for its last frame; the click is heard.
    g.sound().hold(false);
    leave_scene(rt);
  }
  shown_ = paused_ ? Shown::overlay : Shown::button;
  // The navigation keys are answered here where no entity answers them: while
  // paused, and in a level left without its controller (a tap that chose no
  // mode, the craft's explosion after a controller that went with it).
  if (!rt.pending_scene().empty() || (!paused_ && level_navigates(rt))) return;
  navigation_keys(rt);
  if (!rt.pending_scene().empty() || rt.quit_requested()) g.sound().hold(false);
}

void Pause::draw(Game& g) const {
  if (shown_ == Shown::nothing) return;
  Runtime& rt = g.rt;
  Draw& d = rt.draw();
  const Input& in = rt.input();
  // Dimmed while the pointer holds it down, as the tap buttons are; on the
  // overlay only by a press it would take.
  auto button = [&](const char* picture, const PauseBox& b, const PauseBox& touch, long since) {
    const SpriteDef* s = rt.sprite(picture);
    if (!s) return;
    const bool held =
        in.pointer_held() && in.pointer_press() >= since && touch.contains(in.pointer_x(), in.pointer_y());
    d.sprite(*s, 0, middle_x(b), middle_y(b), 1, 1, 0, kWhite, held ? 0.5 : 1);
  };
  if (shown_ == Shown::button) {
    button("spr_pause_button", kPauseButton, kPauseTouch, 0);
    return;
  }
  d.rect(0, 0, 800, 480, kBlack, 0.6, false);
  // The pause sign over the buttons, with the shadow the game's texts have.
  for (const auto& [dx, colour] : {std::pair{2.0, kBlack}, std::pair{0.0, kWhite}}) {
    d.rect(374 + dx, 94 + dx, 390 + dx, 150 + dx, colour, 1, false);
    d.rect(410 + dx, 94 + dx, 426 + dx, 150 + dx, colour, 1, false);
  }
  button("spr_pause_resume", kResumeButton, kResumeButton, fresh_press_);
  button("spr_pause_home", kHomeButton, kHomeButton, fresh_press_);
  if (g.device().touch_screen) return;
  // Without a touch screen, the keys under the buttons.
  const SpriteDef* caps = rt.sprite("spr_pause_keys");
  if (!caps) return;
  const double y = kResumeButton.b + 6 + caps->height / 2, half = caps->width / 2 + 3;
  const std::pair<PauseKey, double> row[] = {{PauseKey::p, middle_x(kResumeButton) - half},
                                             {PauseKey::escape, middle_x(kResumeButton) + half},
                                             {PauseKey::h, middle_x(kHomeButton)}};
  for (const auto& [key, x] : row) d.sprite(*caps, static_cast<int>(key), x, y, 1, 1, 0, kWhite, 1);
}

}  // namespace vx
