/*
 * Runs the craft's gauges, volleys and boost once per step and draws the fire and boost icons.
 * Each step refills the gauges, maps the screen halves to keys, then fires before boosting. The
 * boost raises the enemy speed that scrolling and falling read, or lifts the craft itself,
 * depending on the active modes.
 */
#include "game/player/weapon.h"

#include <algorithm>

#include "game/player/craft.h"
#include "game/player/craft_table.h"
#include "game/player/missile.h"
#include "game/player/preview.h"
#include "game/shell/drawing.h"
#include "game/shell/mode_table.h"

namespace vx {

namespace {
bool full(double gauge) { return gauge >= 1; }
}  // namespace

void obj_clasico_objeto_aleatorio::fields(FieldSink& out) const {
  out.num("alpha_derecha", alpha_derecha);
  out.num("misil_izquierda", misil_izquierda);
  out.num("misil_derecha", misil_derecha);
}

void obj_clasico_objeto_aleatorio::on_spawn() {
  sprite = rt().sprite("spr_boost_badge");
  image_speed = 0;
  depth = kHudDepth;  // the fire and boost icons never cover the craft or a hazard
}

void obj_clasico_objeto_aleatorio::on_step() {
  const CraftSpec& a = craft_spec(st().clasico_avion);
  // Charging comes before firing, so a gauge that reaches 1 in this step can fire in it; the cap
  // keeps charge from piling up beyond that.
  alpha_derecha = std::min(1.0, alpha_derecha + a.charge);
  misil_derecha = std::min(1.0, misil_derecha + a.charge_right);
  misil_izquierda = std::min(1.0, misil_izquierda + a.charge_left);

  Input& in = rt().input();
  in.set_key_region(keys::J, 400, 0, 800, 480);
  in.set_key_region(keys::K, 0, 0, 400, 480);

  fire_volley();
  apply_boost();
}

void obj_clasico_objeto_aleatorio::fire_volley() {
  if (!full(alpha_derecha)) return;
  obj_jugador* craft = rt().first<obj_jugador>();
  const bool preview = preview_anchor(rt()) != nullptr;
  // In a preview the volley goes off whenever the main gauge is full; otherwise it needs both a
  // held J and a craft.
  if (!((rt().input().key_held(keys::J) && craft) || preview)) return;
  play_sound("sound_lanzar_misil");
  if (craft) {
    const double cx = craft->x, cy = craft->y;
    for (const Shot& d : craft_spec(st().clasico_avion).volley) {
      double* gauge = d.side == Side::left ? &misil_izquierda : d.side == Side::right ? &misil_derecha : nullptr;
      // A shot with no side has no gauge and is not held back. A side shot that empties its gauge
      // also blocks later shots from that side in the same volley.
      if (gauge && !full(*gauge)) continue;
      rt().spawn<obj_clasico_misil>(cx + d.dx, cy + d.dy);
      if (gauge && d.empties) *gauge = 0;
    }
  }
  alpha_derecha = 0;
}

void obj_clasico_objeto_aleatorio::apply_boost() {
  GameState& s = st();
  obj_jugador* craft = rt().first<obj_jugador>();
  if (s.clasico_web != 0) {
    if (craft) craft->set_vspeed(0);
    return;
  }
  const bool boost = rt().input().key_held(keys::K);
  const bool vertical = any_active(s, &Mode::vertical_boost);
  const double v = s.clasico_velocidad;
  // With v = 5 the enemy speed changes by 0.5 a step, so going from 2 to 8 takes 12 steps.
  if (boost && !vertical)
    s.clasico_velocidad_enemigos = std::min(8.0, s.clasico_velocidad_enemigos + v / 10);
  else
    s.clasico_velocidad_enemigos = std::max(2.0, s.clasico_velocidad_enemigos - v / 10);
  if (!craft) return;
  double vs = craft->vspeed();
  if (boost && vertical) {
    // Negative is upward. With v = 5 the climb gains 1 a step up to -5, while the fall below gains
    // 2.5 a step up to 5.
    vs = std::max(-v, vs - v / 10 * 2);
    if (craft->y < 60) vs = 0;
  } else {
    vs = std::min(v, vs + v / 10 * 5);
    if (craft->y > 420) vs = 0;
  }
  craft->set_vspeed(vs);
}

void obj_clasico_objeto_aleatorio::on_draw() {
  Draw& d = rt().draw();
  if (preview_screen(rt())) return;  // the preview shows no controls
  if (const SpriteDef* icon = rt().sprite("spr_clasico_power_disparo"))
    d.sprite(*icon, 0, 760, 440, 1, 1, 0, kWhite, alpha_derecha);
  // The badge's picture stands right of its point, clear of the play-time clock (sprites.ini).
  if (sprite) d.sprite(*sprite, 8, 20, 460, 1, 1, 0, kWhite, 1);
}

}  // namespace vx
