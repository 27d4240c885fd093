/*
 * Applies the rules that bosses and their parts share: what a touch costs the craft, what a
 * missile costs its target, and how a beaten boss leads to the won level. A boss's health lives in
 * the shared game state, while a part counts its own vida. A missile hit on a boss only lowers the
 * number; the boss's own step has to check beaten and set off the explosion.
 */
#include "game/bosses/boss.h"

#include "engine/core.h"
#include "game/player/craft.h"
#include "game/player/missile.h"
#include "game/shell/sounds.h"

namespace vx {

void script_jugador_COLISION_BATALLA_DISPARO(Entity& shot, obj_jugador& craft) {
  if (!approx_eq(craft.alpha, 1)) return;
  Runtime& rt = shot.rt();
  craft.vida -= 1;
  rt.spawn<obj_cristal_roto>(craft.x, craft.y);
  rt.spawn<obj_explosion_enemigo>(shot.x, shot.y);
  shot.destroy();
}

void script_jugador_COLISION_BATALLA_BOSS(Entity& body, obj_jugador& craft) {
  if (!approx_eq(craft.alpha, 1)) return;
  craft.vida -= 1;
  body.rt().spawn<obj_cristal_roto>(craft.x, craft.y);
  craft.destroy();
}

void Boss::start_health(double health) {
  st().health = health;
  vida_max = health;
}

// The limit is 1, not 0, so a fraction left by uneven damage, such as 0.5, counts as beaten.
bool Boss::beaten() const { return st().health < 1; }

void Boss::fly(const char* path, double speed) {
  const Path* p = rt().path(path);
  if (!p || p->points.empty()) return;  // reported once by the runtime; the boss then stands still
  x = p->points.front().x;
  y = p->points.front().y;
  path_start(p, speed, false);
}

// The ladder is read once, when the timer is armed; health lost during the wait only affects the
// next shot.
void Boss::arm_fire(Ladder ladder, int timer) { set_timer(timer, ladder_value(ladder, st().health) * FRAME_RATE); }

void Boss::explode(double dx, double dy) { rt().spawn<obj_batalla_explosion_boss>(x + dx, y + dy); }

void Boss::hit_by_missile(Entity& missile) {
  play_sound("sound_explosion", 50, kExplosionTick);
  st().health -= 1;
  missile.destroy();
}

void Boss::touch_craft(obj_jugador& craft) { script_jugador_COLISION_BATALLA_BOSS(*this, craft); }

void Boss::missile_hit(obj_clasico_misil& missile) { hit_by_missile(missile); }

void BossPart::missile_hit(Entity& missile) {
  play_sound("sound_explosion", 50, kExplosionTick);
  on_missile();
  missile.destroy();
}

// The turn comes before the owner lookup, so a part without an owner still spins where it is.
bool BossPart::follow_owner(double spin) {
  angle += spin;
  Entity* o = rt().find(owner.id);
  if (!o) return false;
  x = o->x;
  y = o->y;
  return true;
}

void obj_batalla_explosion_boss::on_spawn() {
  play_sound("sound_explosion", 50, kExplosionHeavy);
  play_sound("sound_achievements");
  sprite = rt().sprite("spr_battle_boss_explosion");
  xscale = yscale = 0.75;
  // Without its picture the explosion could never end; the won level must still open.
  if (!sprite) rt().goto_scene("nivel_terminado");
}

void obj_batalla_explosion_boss::on_animation_end() { rt().goto_scene("nivel_terminado"); }

}  // namespace vx
