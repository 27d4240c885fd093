#include "game/player/craft.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core.h"
#include "game/game.h"
#include "game/player/craft_table.h"
#include "game/player/power_ups.h"
#include "game/player/preview.h"
#include "game/player/reactions.h"
#include "game/player/weapon.h"
#include "game/shell/mode_table.h"

namespace vx {

void obj_jugador::describe(KindRegistry& k) {
  touch_by_reaction<obj_jugador, CraftReaction>(k, trait::craft,
                                                {{CraftReaction::touch_rule, &obj_jugador::script_jugador_COLISION}});
  // Every pickup, in the order its kind is listed.
  const KindId pickup = k.id<Pickup>();
  for (KindId id = 0; id < k.size(); ++id)
    if (id != pickup && k.is_a(id, pickup)) k.touch_kind<obj_jugador>(id, &obj_jugador::take);
  touch_by_reaction<obj_jugador, CraftReaction>(k, trait::craft,
                                                {{CraftReaction::caught_coin, &obj_jugador::catch_coin}});
}

void obj_jugador::fields(FieldSink& out) const {
  out.num("vida", vida);
  out.num("control_index", control_index);
}

void obj_jugador::on_spawn() {
  Game& g = game();
  rt().spawn<obj_efecto_velocidad>(x, y);
  if (valid_craft(g.st.clasico_avion)) {
    char action[16];
    std::snprintf(action, sizeof action, "AVION %02d", static_cast<int>(g.st.clasico_avion));
    g.send_event(action);
  }
  vida = 3;
  y = 420;
  image_index = 10;
  image_speed = 0;
  alpha = 1;
  control_index = 0;
  g.st.clasico_skill_ojo = 0;
  sprite = rt().sprite(g.st.clasico_spr_clasico_avion);
  g.st.numero_de_powerup_relojes = 0;
}

void obj_jugador::preview() {
  if (valid_craft(st().clasico_avion)) {
    if (const SpriteDef* s = rt().sprite(craft_sprite(static_cast<int>(st().clasico_avion)))) sprite = s;
  }
  if (const Entity* big = preview_anchor(rt())) {
    x = big->x;
    y = big->y - 150;
  } else {
    x = -1500;
    y = -1000;
  }
  image_index += control_index == 0 ? 0.5 : -0.5;
  if (approx_eq(image_index, 0)) control_index = 0;
  if (approx_eq(image_index, 20)) control_index = 1;
}

void obj_jugador::on_step() {
  GameState& s = st();
  const bool selecting = preview_screen(rt()) != nullptr;
  if (selecting) preview();

  if (vida < 1) {
    rt().each<obj_clasico_escudo>([](Entity& e) { e.destroy(); });
    rt().each<obj_clasico_objeto_aleatorio>([](Entity& e) { e.destroy(); });
    destroy();
    return;
  }

  alpha += s.clasico_skill_ojo == 0 ? 0.2 : s.clasico_skill_ojo == 1 ? -0.1 : 0;
  alpha = std::clamp(alpha, 0.2, 1.0);
  if (approx_eq(alpha, 0.3)) set_timer(2, 3.5 * FRAME_RATE);

  // The bounds hold before this frame's move, so a craft pressing on one
  // stands one move beyond it.
  if (x < 30) x = 30;
  if (x > 770) x = 770;

  if (s.clasico_web == 0 && !selecting) {
    const Input& in = rt().input();
    const double v = s.clasico_velocidad;
    if (in.key_held(keys::V)) {
      x -= v;
      image_index -= 1;
    }
    if (in.key_held(keys::B)) {
      x += v;
      image_index += 1;
    }
    const int t = in.tilt();
    x += t * v;
    image_index += t * v / 4;
    if (image_index < 1) image_index = 0;
    if (image_index > 20) image_index = 20;
  }
}

// The explosion's picture is large (megabytes at a big window's scale) and a
// quarter of a second's rasterising on a weak device: an untouched craft need
// not hold it, but hits come in bursts (two lives have gone in one frame), so
// it is asked for from the first life lost rather than from the last.
void obj_jugador::on_draw() {
  if (vida < 3)
    if (const SpriteDef* s = rt().sprite("spr_craft_explosion")) rt().draw().prepare(*s);
  draw_self();
}

void obj_jugador::on_timer(int k) {
  if (k == 1) xscale = yscale = 1;
  if (k == 2) st().clasico_skill_ojo = 0;
}

void obj_jugador::on_destroy() {
  Game& g = game();
  g.play_sound("sound_explosion", 50, kExplosionHeavy);
  Runtime& r = rt();
  auto remove_all = [&r](KindId kind) {
    if (kind < 0) return;
    for (Entity* e : r.entities())
      if (e->alive() && r.kinds().is_a(e->kind(), kind)) e->destroy();
  };
  // The controllers of the modes that end with the craft; the others run on
  // until the scene changes.
  for (const Mode& m : modes())
    if (m.goes_with_craft) remove_all(r.kinds().id(m.controller));
  remove_all(r.kinds().id<obj_clasico_objeto_aleatorio>());
  // Kinds that leave with the craft say so themselves (the helicopters).
  for (KindId k = 0; k < r.kinds().size(); ++k)
    if (r.kinds().trait(k, trait::leaves_with_craft)) remove_all(k);
  remove_all(r.kinds().id<obj_clasico_power_avion_small_izq>());
  remove_all(r.kinds().id<obj_clasico_power_avion_small_der>());
  r.spawn<obj_jugador_explosion>(x, y);
}

void obj_jugador::script_jugador_COLISION(Entity& hazard) {
  if (!approx_eq(alpha, 1)) return;
  vida -= 1;
  rt().spawn<obj_cristal_roto>(x, y);
  hazard.destroy();
}

void obj_jugador::take(Entity& e) {
  const PowerUp& p = static_cast<Pickup&>(e).gives();
  play_sound(p.sound);
  p.give(*this);
  e.destroy();
}

void obj_jugador::catch_coin(Entity& e) {
  GameState& s = st();
  play_sound("sound_moneda");
  e.destroy();
  s.racing_reloj += 1;
  if (s.racing_reloj > s.racing_stage) s.racing_stage = s.racing_reloj;
}

void obj_efecto_velocidad::on_spawn() {
  x = 400;
  y = 240;
  alpha = 0;
  sprite = rt().sprite("spr_speed_streaks");
  image_speed = 0;
  depth = 50;  // behind the craft and the hazards
}

void obj_efecto_velocidad::on_step() {
  Input& in = rt().input();
  in.set_key_region(keys::K, 0, 0, 400, 480);
  alpha += in.key_held(keys::K) ? 0.2 : -0.2;
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (preview_anchor(rt())) destroy();
}

void obj_jugador_explosion::describe(KindRegistry& k) {
  touch_by_reaction<obj_jugador_explosion, int>(k, trait::craft_explosion, {{1, &obj_jugador_explosion::clear}});
}

void obj_jugador_explosion::on_spawn() {
  play_sound("sound_explosion", 50, kExplosionHeavy);
  sprite = rt().sprite("spr_craft_explosion");
  xscale = yscale = 2.0 / 3.0;
  // Without its picture the explosion could never end; the game must still reach its result screen.
  if (!sprite) rt().goto_scene("avion_destruido");
}

void obj_jugador_explosion::on_animation_end() { rt().goto_scene("avion_destruido"); }

void obj_cristal_roto::on_spawn() {
  play_sound("sound_cristal_roto");
  sprite = rt().sprite("spr_broken_glass");
  image_speed = 0;
  Rng& rng = rt().rng();
  image_index = static_cast<double>(rng.irandom(0, 1));
  x = static_cast<double>(rng.irandom(200, 600));
  y = static_cast<double>(rng.irandom(200, 280));
  angle = static_cast<double>(rng.irandom(1, 360));
  depth = -50;  // over the play field
}

void obj_explosion_enemigo::on_spawn() {
  play_sound("sound_explosion");
  sprite = rt().sprite("spr_enemy_explosion");
  xscale = yscale = 0.5;
  if (!sprite) destroy();
}

}  // namespace vx
