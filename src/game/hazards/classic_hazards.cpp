/*
 * Runs the falling hazards and enemy craft through the engine's callbacks. on_spawn picks sprite,
 * speed and counters, on_step moves the entity and decides when it goes, and touch handlers
 * registered in describe act on contact. Where a kind has vida, a missile only lowers it, and the
 * next on_step destroys the entity once it is below 1. Closing effects such as
 * script_objeto_destruido sit in on_destroy, so they run whichever path ended the entity; some
 * kinds compare y with their exit limit there to skip them after falling out.
 */
#include "game/hazards/classic_hazards.h"

#include <cmath>
#include <cstdio>

#include "engine/core.h"
#include "game/game.h"
#include "game/hazards/motion.h"
#include "game/player/craft.h"
#include "game/player/missile.h"
#include "game/player/power_ups.h"
#include "game/player/scroll_speed.h"
#include "game/shell/mode_table.h"

namespace vx {

namespace {
// Leaves the image still, so a kind that animates must set image_speed after this call, as
// obj_clasico_bomba_area does.
void use_sprite(Entity& e, const char* name) {
  e.sprite = e.rt().sprite(name);
  e.image_speed = 0;
}
}  // namespace

// Web: holds the craft for a second from the first frame of contact.
void obj_clasico_web::describe(KindRegistry& k) { k.touch(&obj_clasico_web::catch_craft); }

void obj_clasico_web::on_spawn() { use_sprite(*this, "spr_web"); }

void obj_clasico_web::on_step() { fall_then_leave(*this, 600); }

void obj_clasico_web::catch_craft(obj_jugador& craft) {
  x = craft.x;
  y = craft.y;
  st().clasico_web = 1;
  // Only the first contact starts the timer. Later frames of contact still move the web and raise
  // the flag, but do not prolong the hold.
  if (var_web == 0) {
    set_timer(0, 1 * FRAME_RATE);
    var_web = 1;
  }
}

void obj_clasico_web::on_timer(int k) {
  if (k != 0) return;
  st().clasico_web = 0;
  destroy();
}

// One flag for every web: whichever ends clears it; one still touching sets it again.
void obj_clasico_web::on_destroy() { st().clasico_web = 0; }

void obj_web_mancha_pintura::describe(KindRegistry& k) { k.touch(&obj_web_mancha_pintura::splatter); }

void obj_web_mancha_pintura::on_spawn() { use_sprite(*this, "spr_paint_stain"); }

void obj_web_mancha_pintura::on_step() { fall_then_leave(*this, 600); }

void obj_web_mancha_pintura::splatter(obj_jugador& craft) {
  if (craft.alpha != 1) return;  // exactly 1: a fading craft passes through
  rt().spawn<obj_web_mancha_pintura_800_480>(400, 240);
  destroy();
}

void obj_web_mancha_pintura_800_480::on_spawn() {
  use_sprite(*this, "spr_paint_stain_800_480");
  set_timer(0, 2 * FRAME_RATE);
  depth = -60;  // over the play field and the broken glass; the level display stays above it
}

void obj_web_mancha_pintura_800_480::on_step() {
  x = 400;
  y = 240;
}

void obj_web_mancha_pintura_800_480::on_timer(int k) {
  if (k == 0) destroy();
}

void obj_clasico_roca_360::on_spawn() {
  use_sprite(*this, "spr_spinning_rock");
  rotacion = rt().rng().irandom(1, 2) == 2 ? 1 : 0;
}

void obj_clasico_roca_360::on_step() {
  if (fall_then_leave(*this, 2000)) return;
  spin(*this, rotacion == 1, 1);
}

void obj_clasico_roca_360_peque::on_spawn() {
  use_sprite(*this, "spr_spinning_rock_small");
  rotacion = rt().rng().irandom(1, 2) == 2 ? 1 : 0;
}

void obj_clasico_roca_360_peque::on_step() {
  // In this mode the rock gets 2 degrees more per step, whichever way rotacion makes spin turn it.
  if (playing(st(), ModeId::meteorito)) angle += 2;
  if (fall_then_leave(*this, 600)) return;
  spin(*this, rotacion == 1, 2);
}

void obj_meteorito_random::describe(KindRegistry& k) { k.touch(&obj_meteorito_random::missile_hit); }

void obj_meteorito_random::fields(FieldSink& out) const {
  out.num("rotacion", rotacion);
  out.num("angulo", angulo);
  out.num("vida", vida);
}

void obj_meteorito_random::on_spawn() {
  use_sprite(*this, "spr_random_meteor");
  Rng& rng = rt().rng();
  // One draw for both scales keeps the meteor's proportions.
  xscale = yscale = rng.real(0.3, 1.1);
  image_index = 0;
  rotacion = static_cast<double>(rng.irandom(0, 1));
  angulo = static_cast<double>(rng.irandom(1, 4));
  set_vspeed(1);
  set_hspeed(static_cast<double>(rng.irandom(-3, 3)));
  // With 2 points a single missile can still be enough, because missile_hit does not destroy it
  // and two frames of overlap cost both.
  vida = playing(st(), ModeId::meteorito) ? 1 : 2;
}

void obj_meteorito_random::on_step() {
  spin(*this, rotacion == 1, angulo);
  if (fall_then_leave(*this, 900)) return;
  if (x < 20) set_hspeed(-hspeed());
  if (x > 780) set_hspeed(-hspeed());
  if (vida < 1) destroy();
}

// The missile flies on: every frame of overlap costs a life point.
void obj_meteorito_random::missile_hit(obj_clasico_misil&) {
  // 50 is already play_sound's default priority; it is written out to reach the third argument.
  play_sound("sound_explosion", 50, kExplosionTick);
  vida -= 1;
}

void obj_meteorito_random::on_destroy() {
  // The same 900 that on_step uses as its exit limit, so a meteor that falls out is not counted;
  // the two numbers must change together.
  if (y > 900) return;
  count_destruction(st());
  script_objeto_destruido(game(), x, y);
}

void obj_clasico_bomba_area::describe(KindRegistry& k) { k.touch(&obj_clasico_bomba_area::missile_hit); }

void obj_clasico_bomba_area::on_spawn() {
  use_sprite(*this, "spr_area_bomb");
  image_speed = 0.1;  // its lamps blink
  vida = 3;
}

void obj_clasico_bomba_area::on_step() {
  if (fall_then_leave(*this, 500)) return;
  if (vida < 1) destroy();
}

// The missile is used up, so each one costs a single point: three hits take vida from 3 to 0, and
// the next on_step removes the bomb.
void obj_clasico_bomba_area::missile_hit(obj_clasico_misil& m) {
  if (y <= 50) return;  // still coming in: missiles pass
  vida -= 1;
  m.destroy();
}

void obj_clasico_bomba_area::on_destroy() {
  if (y > 500) return;
  count_destruction(st());
  script_objeto_destruido(game(), x, y);
}

void obj_clasico_advertencia_rayo::on_spawn() {
  sprite = rt().sprite("spr_ray_warning");
  image_speed = 0.125;  // blinks
  time = 1;
  set_timer(0, 1 * FRAME_RATE);
}

// Steps of 1, 0.8, 0.6, 0.4 and 0.2 s: the ray strikes 3.0 s after the warning appeared.
void obj_clasico_advertencia_rayo::on_timer(int k) {
  if (k != 0) return;
  time -= 0.2;
  set_timer(0, time * FRAME_RATE);
}

void obj_clasico_advertencia_rayo::on_step() {
  // Five subtractions of 0.2 leave a remainder near 1e-16, not 0.
  if (time < 0 || approx_eq(time, 0)) {
    rt().spawn<obj_clasico_rayo>(x, y);
    destroy();
  }
}

void obj_clasico_advertencia_rayo::on_destroy() {
  // on_step destroys the warning right after spawning the ray, so the sound starts as the ray
  // appears.
  if (st().musica == 1) game().sound().play("sound_rayo", 100);
}

void obj_clasico_rayo::on_spawn() {
  sprite = rt().sprite("spr_ray");
  image_speed = 0.25;  // flickers
  set_vspeed(vspeed() + 30);
}

void obj_clasico_rayo::on_step() {
  if (y > 1500) destroy();
}

void obj_clasico_rayo::on_destroy() {
  if (y <= 1500) script_objeto_destruido(game(), x, y);
}

void obj_clasico_misil_enemigo::on_spawn() { use_sprite(*this, "spr_enemy_missile"); }

void obj_clasico_misil_enemigo::on_step() {
  // Set on every step, so the speed stays 10 whatever it was before. Fired from y = 80, the
  // missile passes 600 after 53 moves.
  set_vspeed(10);
  if (y > 600) destroy();
}

// Also when it leaves at the bottom: it explodes there, out of sight.
void obj_clasico_misil_enemigo::on_destroy() { script_objeto_destruido(game(), x, y); }

void obj_clasico_helicoptero_01::on_spawn() {
  Rng& rng = rt().rng();
  set_hspeed(rng.irandom(0, 1) == 0 ? 2 : -2);
  char name[40];
  // The number drawn also affects behaviour: under the expert rule on_step compares this sprite
  // name, and only 01 chases while the others hover.
  std::snprintf(name, sizeof name, "spr_clasico_helicoptero_%02d", static_cast<int>(rng.irandom(1, 5)));
  sprite = rt().sprite(name);
  // Its frames bank from left to right; flying level, the rotor's trails show it turning.
  image_speed = 0;
  image_index = 5;
  xscale = yscale = 0.5;
}

void obj_clasico_helicoptero_01::chase(double level) {
  // Ending at 550, short of the target height of 600 used below, keeps the target beneath the
  // helicopter, so it never has to turn back upward.
  if (y > 550) {
    destroy();
    return;
  }
  const obj_jugador* craft = rt().first<obj_jugador>();
  // Without a craft it aims at its own x, which means straight down.
  const double tx = craft ? craft->x : x;
  // The level adds a tenth of a pixel per frame: at level 5 the speed equals
  // clasico_velocidad_enemigos, at level 10 it is 0.5 above it.
  head_toward(*this, tx, 600, st().clasico_velocidad_enemigos - 0.5 + level / 10);
  angle = direction() + 90;
}

void obj_clasico_helicoptero_01::hover(double height) {
  // Once down, it still sinks one pixel per step and is put back, 80 to 81 to 80, so the branch
  // that fires is entered on every step.
  y += 1;
  if (x < 30 || x > 770) set_hspeed(-hspeed());
  if (y > height) {
    y = height;
    // Draws of 1 to 9 out of 500 fire, a chance of 1.8 percent per step, or about one missile in
    // 56 steps.
    if (rt().rng().irandom(1, 500) < 10) rt().spawn<obj_clasico_misil_enemigo>(x, y);
  }
}

void obj_clasico_helicoptero_01::on_step() {
  const GameState& s = st();
  HelicopterRule rule = HelicopterRule::none;
  // Relies on the order of the enumerators: when several active modes have a rule the lowest one
  // wins, and none must rank after the others or they could not replace it.
  for (const Mode& m : modes())
    if (is_active(s, m) && m.helicopter < rule) rule = m.helicopter;
  switch (rule) {
    case HelicopterRule::chase: chase(s.clasico_nivel); break;
    case HelicopterRule::hover: hover(80); break;
    case HelicopterRule::expert:
      if (sprite && sprite->name == "spr_clasico_helicoptero_01")
        chase(s.bomber_nivel);
      else
        hover(75);
      break;
    case HelicopterRule::none:
      // Snake mode, and any mode without a rule of its own: hover, so that it
      // comes into view and can be fought, instead of idling above the screen.
      hover(80);
      break;
  }
}

void obj_clasico_helicoptero_01::on_destroy() { script_objeto_destruido(game(), x, y); }

void obj_clasico_enemigo_aviones::describe(KindRegistry& k) {
  using P = obj_clasico_enemigo_aviones;
  k.touch_each<P, obj_clasico_power_avion_small_izq, obj_clasico_power_avion_small_der>(&P::crash_into_escort);
  k.touch(&P::crash_into_shield);
  k.touch(&P::missile_hit);
  k.touch(&P::crash_into_craft);
}

void obj_clasico_enemigo_aviones::fields(FieldSink& out) const {
  out.num("vida", vida);
  out.num("control", control);
}

void obj_clasico_enemigo_aviones::on_spawn() {
  Rng& rng = rt().rng();
  x = static_cast<double>(rng.irandom(50, 750));
  vida = 2;
  control = 0;
  image_speed = 0;
  image_index = 10;
  xscale = yscale = 0;
  alpha = 0;
  // Any of the fifteen craft shapes, in the enemy livery no player craft wears.
  char name[32];
  std::snprintf(name, sizeof name, "spr_enemy_plane_%02d", static_cast<int>(rng.irandom(1, 15)));
  sprite = rt().sprite(name);
}

void obj_clasico_enemigo_aviones::on_step() {
  // A climb of 5 per step crosses -100 no lower than -105, and the first dive step of 12 brings it
  // back to at least -93, so this does not trigger again during the dive.
  if (y < -100) control = 1;
  if (y > 900 || vida < 1) {
    destroy();
    return;
  }
  if (control == 0) {
    set_vspeed(-5);
    alpha += 0.01;
    xscale += 0.005;
    yscale += 0.005;
  }
  // Reached in the same step that set control to 1, and it moves on to 2 at once, so the touch
  // handlers meet a plane that is either climbing (0) or diving (2).
  if (control == 1) {
    set_vspeed(12);
    alpha = 1;
    xscale = 1;
    yscale = -1;  // nose toward the craft
    control = 2;
  }
}

// The plane survives this crash and keeps its vida; only the escort is lost.
void obj_clasico_enemigo_aviones::crash_into_escort(Entity& escort) {
  if (control != 2) return;
  rt().spawn<obj_explosion_enemigo>(escort.x, escort.y);
  escort.destroy();
}

void obj_clasico_enemigo_aviones::crash_into_shield(obj_clasico_escudo&) {
  if (control == 2) destroy();
}

void obj_clasico_enemigo_aviones::missile_hit(obj_clasico_misil& m) {
  if (control != 2 || y <= 20) return;
  vida -= 1;
  m.destroy();
}

// Destroying the plane at the end limits a crash to one life, where lasting overlap would
// otherwise cost one per frame. A craft whose alpha is not exactly 1 is passed through.
void obj_clasico_enemigo_aviones::crash_into_craft(obj_jugador& craft) {
  if (control != 2 || craft.alpha != 1) return;
  craft.vida -= 1;
  rt().spawn<obj_cristal_roto>(craft.x, craft.y);
  destroy();
}

void obj_clasico_enemigo_aviones::on_destroy() { script_objeto_destruido(game(), x, y); }

}  // namespace vx
