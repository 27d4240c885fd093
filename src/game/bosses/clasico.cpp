/*
 * Runs the fight with Classic's helicopter boss from setup to the won level. Spawning the boss
 * also brings in the craft and the level objects and sets the shared health. Its step then moves
 * it into place, calls up the shield once, and replaces a beaten boss with an explosion whose end
 * opens the next scene. The shield destroys missiles without touching the boss's health.
 */
#include "game/bosses/clasico.h"

#include <cmath>
#include <cstdio>

#include "engine/core.h"
#include "game/game.h"
#include "game/hazards/hazards.h"
#include "game/modes/clasico.h"
#include "game/player/craft.h"
#include "game/player/missile.h"
#include "game/player/weapon.h"
#include "game/shell/ads.h"
#include "game/shell/navigation.h"

namespace vx {

void obj_clasico_boss::fields(FieldSink& out) const {
  Boss::fields(out);
  out.num("velocidad", velocidad);
}

// Only a missile meets the boss; the craft, the shield, the blast and the escorts pass over it.
void obj_clasico_boss::describe(KindRegistry& k) {
  k.touch_each<obj_clasico_boss, obj_clasico_misil>(&obj_clasico_boss::missile_hit);
}

void obj_clasico_boss::on_spawn() {
  GameState& s = st();
  x = 400;
  s.clasico_web = 0;
  image_speed = 0;
  rt().spawn<obj_clasico_objeto_aleatorio>(0, 0);
  rt().spawn<obj_jugador>(400, 400);
  rt().spawn<obj_clasico_nivel>(x, y);
  // One faster for every 20 levels: level 40 gives 3 + 2 = 5.
  velocidad = 3 + s.clasico_nivel / 20;
  set_timer(0, 3 * FRAME_RATE);
  Rng& rng = rt().rng();
  set_hspeed(rng.irandom(1, 2) == 1 ? -velocidad : velocidad);
  set_vspeed(vspeed() + velocidad);
  image_index = 5;
  yscale = 1;
  // This also sets vida_max, which the step halves to decide when the shield comes.
  start_health(150 + s.clasico_stage);
  char name[40];
  std::snprintf(name, sizeof name, "spr_clasico_helicoptero_%02d", static_cast<int>(rng.irandom(1, 5)));
  sprite = rt().sprite(name);
}

void obj_clasico_boss::on_timer(int k) {
  if (k != 0) return;
  rt().spawn<obj_clasico_misil_enemigo>(x, y);
  // The timer is armed again after each shot, one frame sooner for every 20 levels.
  set_timer(0, 3 * FRAME_RATE - st().clasico_nivel / 20);
}

void obj_clasico_boss::on_step() {
  script_ocultar_banner(game());
  navigation_step(*this);
  if (beaten()) {
    // Destroying the shield here also ends its looping sound, through its on_destroy.
    remove_every<obj_clasico_escudo_boss>();
    rt().spawn<obj_clasico_explosion_boss>(x, y);
    destroy();
    return;
  }
  // Strictly below half: at stage 10 full health is 160, so 32 hits of 2.5 leave 80 and the 33rd
  // brings the shield. The flag stops a second one after the first expires.
  if (!shield_given_ && st().health < vida_max / 2) {
    shield_given_ = true;
    rt().spawn<obj_clasico_escudo_boss>(x - 10, y);
  }
  y += 1;
  if (x < 30 || x > 770) set_hspeed(-hspeed());
  // The one-pixel push above runs every step, so this limit keeps holding the boss at 80 after its
  // descent ends.
  if (y > 80) {
    y = 80;
    set_vspeed(0);
  }
  // Banks into each turn over a few frames: 1 fully left, 10 fully right.
  if (hspeed() < 0 && image_index > 1) image_index -= 1;
  if (hspeed() > 0 && image_index < 10) image_index += 1;
}

void obj_clasico_boss::missile_hit(Entity& missile) {
  // Classic's own damage, in place of the single point that Boss::hit_by_missile takes: 150 health
  // lasts 60 hits.
  st().health -= 2.5;
  play_sound("sound_explosion", 50, kExplosionTick);
  missile.destroy();
}

void obj_clasico_explosion_boss::on_spawn() {
  play_sound("sound_explosion", 50, kExplosionHeavy);
  sprite = rt().sprite("spr_classic_boss_explosion");
  xscale = yscale = 0.75;
  // Without its picture the explosion could never end; the won level must still open.
  if (!sprite) rt().goto_scene("nivel_terminado");
}

void obj_clasico_explosion_boss::on_animation_end() { rt().goto_scene("nivel_terminado"); }

void obj_clasico_escudo_boss::describe(KindRegistry& k) {
  k.touch_each<obj_clasico_escudo_boss, obj_clasico_misil>(&obj_clasico_escudo_boss::stop_missile);
}

void obj_clasico_escudo_boss::on_spawn() {
  sprite = rt().sprite("spr_classic_boss_shield");
  image_speed = 0;
  if (st().musica == 1) game().sound().loop("sound_escudo", 100);
  set_timer(0, 3 * FRAME_RATE);
}

void obj_clasico_escudo_boss::on_step() {
  // With no boss left the shield keeps its last position and goes on turning until its timer ends.
  if (const Entity* boss = rt().first<obj_clasico_boss>()) {
    x = boss->x - 10;
    y = boss->y;
  }
  angle += 9;
}

void obj_clasico_escudo_boss::on_timer(int k) {
  if (k == 0) destroy();
}

// Runs however the shield ends, by its timer or with the boss, so the loop cannot outlast it.
void obj_clasico_escudo_boss::on_destroy() { game().sound().stop("sound_escudo"); }

}  // namespace vx
