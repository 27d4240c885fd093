/*
 * Runs every tap button through one shared step: pulse, a per-kind hook, the pointer and Enter
 * test, the action, then a second hook. Each concrete button brings a style constant and its own
 * act(), and overrides a hook only where it needs more. The base spawn starts the timer that arms
 * the button, so an override of the spawn or timer handler has to call the base one. Actions
 * change and save the shared game state, open a page, switch scene, or replace the button with its
 * explosion.
 */
#include "game/screens/buttons.h"

#include <algorithm>

#include "engine/core.h"
#include "game/game.h"
#include "game/shell/ads.h"
#include "game/shell/drawing.h"
#include "game/shell/explosions.h"
#include "game/shell/pulse.h"
#include "game/text/texts.h"

namespace vx {

namespace {
// The Enter key cap sits under "Tap to start", clear of the version line.
const ButtonStyle kPlayStyle{"spr_button_menu_play", 0.001, 0.97, false, "Tap to start", Font::f20, 0, 70, 800, 1, 112};
// TapButton keeps a reference to its style, so these constants must outlive every button. Values
// left off the end fall back to size 1 and key_dy 82.
const ButtonStyle kLanguagesStyle{"spr_button_languages", 0.005, 0.95, true, "Languages", Font::f12, 0, -65, 100};
const ButtonStyle kSoundsStyle{"spr_button_music", 0.005, 0.95, true, "Sounds", Font::f12, 0, -65, 110};
const ButtonStyle kRateStyle{"spr_button_rate", 0.005, 0.95, true, "Rate", Font::f12, 0, -65, 110};
const ButtonStyle kMoreGamesStyle{"spr_button_more_games", 0.005, 0.95, true, "More Games", Font::f12, 0, -65, 200};
// On the result screens home stands in one row with repeat and next level: as large, its label
// on their labels' line.
const ButtonStyle kHomeStyle{"spr_button_home", 0.005, 0.95, true, "Home", Font::f20, 0, -100, 150, 130.0 / 96};
const ButtonStyle kRepeatStyle{"spr_button_repeat", 0.005, 0.95, false, "Repeat", Font::f20, 0, -100, 800};
const ButtonStyle kNextLevelStyle{"spr_button_next_level", 0.005, 0.95, false, "Next Level", Font::f20, 0, -100, 800};

// Returns one of its own arguments by reference, so a temporary passed here lasts only to the end
// of the calling expression.
const std::string& store_url(Game& g, const std::string& ios, const std::string& other) {
  return g.device().os == Os::ios ? ios : other;
}
}  // namespace

// The mask wins over the sprite when both exist; with neither, the box is a default one.
ScreenBox thumb_area(const Entity& e, double size) {
  const SpriteDef* m = e.mask ? e.mask : e.sprite;
  if (!m) return {};
  const Aabb a = place_shape(*m, e.x, e.y, e.xscale * size, e.yscale * size, e.angle).bounds;
  auto span = [](double lo, double hi, double& from, double& to) {
    // A shape 40 wide gains (70 - 40) / 2 = 15 on each side; one of 70 or more gains 0.
    const double grow = std::max(0.0, kThumbSize - (hi - lo)) / 2;
    from = lo - grow;
    to = hi + grow;
  };
  ScreenBox b;
  span(a.left, a.right, b.l, b.r);
  span(a.top, a.bottom, b.t, b.b);
  return b;
}

void TapButton::fields(FieldSink& out) const {
  out.num("control_tiempo", control_tiempo);
  out.num("control", control);
}

void TapButton::on_spawn() {
  sprite = rt().sprite(style_.sprite);
  image_speed = 0;
  // Slot 5 is taken by arming, so a derived button needs another slot for its own timer.
  set_timer(5, 1 * FRAME_RATE);
}

void TapButton::on_timer(int k) {
  if (k == 5) control_tiempo = 1;
}

void TapButton::on_step() {
  pulse(*this, control, style_.step, style_.minimum);
  before_pointer();
  const Input& in = rt().input();
  const ScreenBox area = touch_area();
  // Dims only once armed, so a button that would not answer yet does not look pressed.
  alpha = in.pointer_held() && area.contains(in.pointer_x(), in.pointer_y()) && control_tiempo == 1 ? 0.5 : 1;
  const bool pressed = in.tapped(area) || (answers_enter() && in.key_released(keys::Enter));
  if (pressed && control_tiempo == 1) {
    // Sent before act(), which may destroy the button.
    game().send_event(kind_name());
    if (style_.click) play_sound("sound_click");
    act();
    // Buttons that destroy themselves in act() stop here, so after_pointer() never runs on a dead
    // one.
    if (!alive()) return;
  }
  after_pointer();
}

void TapButton::on_draw() {
  // The style's size multiplies the pulse scale: home at 0.95 is drawn at 0.95 * 130 / 96, about
  // 1.29, the same factor touch_area() uses.
  if (style_.size == 1 || !sprite)
    draw_self();
  else
    rt().draw().sprite(*sprite, frame(), x, y, xscale * style_.size, yscale * style_.size, angle, colour, alpha);
  draw_label();
  if (answers_enter() && !game().device().touch_screen) draw_enter_key();
}

// Without a touch screen the button that Enter presses wears the Enter key, as the level-start
// panel shows its keys.
void TapButton::draw_enter_key() {
  // Drawn at a fixed scale, so the cap does not pulse, but it dims with the button.
  if (const SpriteDef* key = rt().sprite("spr_key_enter"))
    rt().draw().sprite(*key, 0, x, y + style_.key_dy, 1, 1, 0, kWhite, alpha);
}

void TapButton::draw_label() {
  TextStyle ts;
  ts.font = style_.font;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  ts.alpha = alpha;
  ts.wrap = style_.width;
  // Looked up on each draw, so a language change shows without respawning the button.
  shadowed_text(rt().draw(), x + style_.dx, y + style_.dy, text::localised(style_.label, st().language), ts);
}

obj_boton_menu_play::obj_boton_menu_play() : TapButton(kPlayStyle) {}

void obj_boton_menu_play::fields(FieldSink& out) const {
  TapButton::fields(out);
  out.num("mostrar", mostrar);
}

void obj_boton_menu_play::on_spawn() {
  TapButton::on_spawn();
  mostrar = 1;
  set_timer(0, 0.6 * FRAME_RATE);
}

void obj_boton_menu_play::on_timer(int k) {
  TapButton::on_timer(k);
  if (k != 0) return;
  mostrar = mostrar == 1 ? 0 : 1;
  // Restarts itself, so the label blinks: hidden for the first 0.6 s, shown for the next 0.6 s,
  // and so on.
  set_timer(0, 0.6 * FRAME_RATE);
}

void obj_boton_menu_play::act() {
  rt().spawn<obj_boton_menu_play_explosion>(x, y);
  destroy();
}

void obj_boton_menu_play::draw_label() {
  if (mostrar == 0) TapButton::draw_label();
}

obj_boton_idiomas::obj_boton_idiomas() : TapButton(kLanguagesStyle) {}

void obj_boton_idiomas::on_spawn() {
  TapButton::on_spawn();
  text::resolve_language(st().language, game().device().language);
}

void obj_boton_idiomas::before_pointer() {
  const double l = st().language;
  // A value outside the range leaves the current picture in place.
  if (l >= 1 && l <= text::kLanguages) image_index = l;  // one picture per language
}

void obj_boton_idiomas::act() {
  // before_pointer() has already run in this step, so the new picture appears on the next one.
  st().language = text::step_language(st().language, 1);
  game().save();
}

obj_boton_musica::obj_boton_musica() : TapButton(kSoundsStyle) {}

// The click is played before the switch, so it sounds only when switching off,
// and the step after cuts it at once.
void obj_boton_musica::act() {
  st().musica = st().musica == 1 ? 0 : 1;
  game().save();
}

// The only starter of the music; once going, it plays across scenes until every sound is stopped.
void obj_boton_musica::after_pointer() {
  Sound& s = game().sound();
  if (st().musica == 0) {
    // Repeats on each step while the setting is 0, so it also cuts other sounds started meanwhile.
    s.stop_all();
    image_index = 1;
  } else {
    image_index = 0;
  }
  // The is_playing test keeps a second loop from starting over the first.
  if (!s.is_playing("sound_musica") && st().musica == 1) s.loop("sound_musica", 100);
}

obj_boton_valorar::obj_boton_valorar() : TapButton(kRateStyle) {}

void obj_boton_valorar::act() {
  Game& g = game();
  g.browser().open(store_url(g, g.settings.rate_url_ios, g.settings.rate_url_android));
}

obj_boton_more_games::obj_boton_more_games() : TapButton(kMoreGamesStyle) {}

void obj_boton_more_games::act() {
  Game& g = game();
  g.browser().open(store_url(g, g.settings.more_games_url_ios, g.settings.more_games_url_android));
}

obj_boton_inicio::obj_boton_inicio() : TapButton(kHomeStyle) {}

void obj_boton_inicio::act() { rt().goto_scene("menu"); }

obj_boton_repetir::obj_boton_repetir() : TapButton(kRepeatStyle) {}

// With a next-level button present, Enter belongs to that one, so a single key press cannot
// trigger both.
bool obj_boton_repetir::answers_enter() const { return !rt().exists<obj_boton_next_level>(); }

void obj_boton_repetir::act() {
  rt().spawn<obj_boton_repetir_explosion>(x, y);
  destroy();
}

obj_boton_next_level::obj_boton_next_level() : TapButton(kNextLevelStyle) {}

// Runs on each step, armed or not.
void obj_boton_next_level::before_pointer() { script_mostrar_banner(game()); }

void obj_boton_next_level::act() {
  rt().spawn<obj_boton_next_level_explosion>(x, y);
  destroy();
}

}  // namespace vx
