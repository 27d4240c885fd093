/*
 * Turns destroyed targets into pickups, and pickups into effects on the craft. A roll spawns at
 * most one pickup, which falls until it is taken or leaves; taking it runs the static give of its
 * class, which changes the game state or the craft, or spawns a shield, blast or escorts that then
 * live on their own timers and steps. The number of waiting clocks is shared state: it goes up
 * when a clock spawns and must come down once however that clock ends, because the roll compares
 * it with clock_cap.
 */
#include "game/player/power_ups.h"

#include <cmath>

#include "engine/core.h"
#include "game/game.h"
#include "game/player/craft.h"
#include "game/player/missile.h"
#include "game/player/reactions.h"
#include "game/player/scroll_speed.h"
#include "game/shell/mode_table.h"
#include "game/shell/pulse.h"

namespace vx {

double clock_cap(const GameState& st) {
  // Halfway products (stage 2, 6, 10, ...) round up: a little more generous.
  auto cap = [](double stage) { return 2 + std::floor(stage * 0.25 + 0.5); };
  double c = 2;
  // Tested as flag = 1, a later row winning.
  for (const Mode& m : modes())
    if (m.clock_cap_grows && st.*(m.flag) == 1) c = cap(st.*(m.stage));
  return c;
}

namespace {
// The top fifth of the drop roll: the pickup of the craft's own power, unless
// one is already falling or the craft still has all that it gave.
struct PowerDrop {
  const char* power;  // clasico_skill_left
  KindRef pickup;
  KindRef held[2];  // what the power gave, while all of it is in play; none: never held
};
// Both the roll and require_power_drop_kinds walk this table, so a row added here is also checked
// at registration.
const PowerDrop kPowerDrops[] = {
    {"power_escudo", kind_ref<obj_clasico_power_escudo>(), {kind_ref<obj_clasico_escudo>()}},
    {"power_bomba", kind_ref<obj_clasico_power_bomba>(), {}},
    {"power_small", kind_ref<obj_clasico_power_small>(), {}},
    {"power_aviones_small",
     kind_ref<obj_clasico_power_aviones_small>(),
     {kind_ref<obj_clasico_power_avion_small_izq>(), kind_ref<obj_clasico_power_avion_small_der>()}},
    {"power_invisibilidad", kind_ref<obj_clasico_power_invisibilidad>(), {}},
};
}  // namespace

void script_clasico_power_ups(Game& g, double x, double y) {
  GameState& st = g.st;
  Runtime& rt = g.rt;
  const double c = clock_cap(st);
  const long long r = rt.rng().irandom(1, 100);
  // Of 100 equally likely rolls, 1 to 9 give a life and 10 gives nothing. A roll whose pickup is
  // blocked also gives nothing; it does not fall through to another kind.
  if (r < 10) rt.spawn<obj_clasico_power_vida>(x, y);
  // The comparison is strict: with a cap of 3, a third clock may appear while two wait, but not a
  // fourth.
  if (r >= 11 && r <= 80 && st.numero_de_powerup_relojes < c) {
    if (!any_active(st, &Mode::no_clocks)) rt.spawn<obj_clasico_reloj_tiempo>(x, y);
  }
  if (r > 80) {
    for (const PowerDrop& d : kPowerDrops) {
      if (st.clasico_skill_left != d.power) continue;
      auto in_play = [&rt](KindRef k) { return rt.exists(rt.kinds().id(k)); };
      // With two held kinds both must be in play to block the drop, so losing one escort is enough
      // for the escort pickup to fall again.
      const bool held = d.held[0] && in_play(d.held[0]) && (!d.held[1] || in_play(d.held[1]));
      if (!rt.exists(rt.kinds().id(d.pickup)) && !held) rt.spawn(rt.kinds().id(d.pickup), x, y);
    }
  }
}

void require_power_drop_kinds(KindRegistry& k) {
  for (const PowerDrop& d : kPowerDrops) {
    k.require(d.pickup, std::string("the drop of ") + d.power);
    for (KindRef h : d.held)
      if (h) k.require(h, std::string("the drop of ") + d.power + "'s held kinds");
  }
}

void script_objeto_destruido(Game& g, double x, double y) {
  script_clasico_power_ups(g, x, y);
  g.rt.spawn<obj_explosion_enemigo>(x, y);
}

void Pickup::on_spawn() {
  sprite = rt().sprite(sprite_);
  image_speed = 0;
}

void Pickup::on_step() {
  pulse(*this, control, 0.005, 0.95);
  // on_leave is handed over for the fall out of the scene only; a pickup that is taken does not go
  // through it.
  fall_then_leave(*this, 500, [this] { on_leave(); });
}

void obj_clasico_reloj_tiempo::on_spawn() {
  // The override replaces the base version, so without this call the clock would have no sprite.
  Pickup::on_spawn();
  st().numero_de_powerup_relojes += 1;
}

void obj_clasico_reloj_tiempo::on_leave() { st().numero_de_powerup_relojes -= 1; }

// Being static, it reaches the state through the craft's runtime. It lowers the waiting count
// itself because on_leave does not run for a taken clock.
void obj_clasico_reloj_tiempo::give(obj_jugador& craft) {
  GameState& s = game_of(craft.rt()).st;
  s.clasico_reloj -= 1;
  s.spaceinvaders_reloj += 1;
  s.numero_de_powerup_relojes -= 1;
}

void obj_clasico_power_vida::give(obj_jugador& craft) {
  // In this order, so that one pickup gives one life.
  if (craft.vida == 2) {
    craft.vida = 3;
    craft.rt().each<obj_cristal_roto>([](Entity& c) { c.destroy(); });
  }
  // Going from high to low matters: tested in rising order, a craft at 0 would climb through 1 and
  // 2 to 3 on a single pickup. A craft at 3 matches no test and is left alone.
  if (craft.vida == 1) craft.vida = 2;
  if (craft.vida == 0) craft.vida = 1;
}

void obj_clasico_power_escudo::give(obj_jugador& craft) { craft.rt().spawn<obj_clasico_escudo>(craft.x, craft.y); }

void obj_clasico_power_invisibilidad::give(obj_jugador& craft) { game_of(craft.rt()).st.clasico_skill_ojo = 1; }

void obj_clasico_power_small::give(obj_jugador& craft) {
  // Set outright, not multiplied, so a second pickup while small leaves the craft at 0.25 and not
  // at 0.0625.
  craft.xscale = craft.yscale = 0.25;
  craft.set_timer(1, 5 * FRAME_RATE);
}

void obj_clasico_power_bomba::give(obj_jugador& craft) {
  craft.rt().spawn<obj_power_up_bomba_expansion>(craft.x, craft.y);
}

void obj_clasico_power_aviones_small::give(obj_jugador& craft) {
  Runtime& rt = craft.rt();
  // Both escorts start on top of the craft; Escort::on_step moves them out to their sides.
  if (!rt.exists<obj_clasico_power_avion_small_izq>()) rt.spawn<obj_clasico_power_avion_small_izq>(craft.x, craft.y);
  if (!rt.exists<obj_clasico_power_avion_small_der>()) rt.spawn<obj_clasico_power_avion_small_der>(craft.x, craft.y);
}

void obj_clasico_escudo::describe(KindRegistry& k) {
  using S = obj_clasico_escudo;
  using R = ShieldReaction;
  touch_by_reaction<S, R>(k, trait::shield,
                          {{R::cleared_counted, &S::clear_counted},
                           {R::cleared_counted_exploding, &S::clear_counted_exploding},
                           {R::cleared_exploding, &S::clear_exploding},
                           {R::cleared, &S::clear}});
}

void obj_clasico_escudo::on_spawn() {
  sprite = rt().sprite("spr_shield");
  image_speed = 0;
  if (!game().sound().is_playing("sound_escudo") && st().musica == 1) game().sound().loop("sound_escudo", 100);
  set_timer(0, 3 * FRAME_RATE);
}

void obj_clasico_escudo::on_timer(int k) {
  if (k == 0) destroy();
}

void obj_clasico_escudo::on_destroy() { game().sound().stop("sound_escudo"); }

void obj_clasico_escudo::on_step() {
  // Without a craft the shield stays where it was and keeps spinning until its timer ends it.
  if (const obj_jugador* craft = rt().first<obj_jugador>()) {
    x = craft->x;
    y = craft->y;
  }
  angle += 6;
}

void obj_clasico_escudo::clear(Entity& e) { e.destroy(); }

void obj_clasico_escudo::clear_exploding(Entity& e) {
  // The position is copied first so that nothing is read from the entity once it has been
  // destroyed.
  const double ex = e.x, ey = e.y;
  e.destroy();
  rt().spawn<obj_explosion_enemigo>(ex, ey);
}

void obj_clasico_escudo::clear_counted(Entity& e) {
  e.destroy();
  count_destruction(st());
}

void obj_clasico_escudo::clear_counted_exploding(Entity& e) {
  clear_exploding(e);
  count_destruction(st());
}

void obj_power_up_bomba_expansion::describe(KindRegistry& k) {
  using B = obj_power_up_bomba_expansion;
  using R = BlastReaction;
  touch_by_reaction<B, R>(k, trait::blast, {{R::cleared_counted, &B::clear_counted}, {R::cleared, &B::clear}});
}

void obj_power_up_bomba_expansion::on_spawn() {
  sprite = rt().sprite("spr_bomb_blast");
  image_speed = 0;
  xscale = yscale = 0;
  xscale_final = 5;
}

void obj_power_up_bomba_expansion::on_step() {
  xscale += 0.3;
  yscale += 0.3;
  angle += 10;
  // Growing by 0.3 from 0, the blast stands at about 4.8 after 16 steps and passes 5 on the 17th,
  // which removes it.
  if (xscale > xscale_final) destroy();
}

void obj_power_up_bomba_expansion::clear_counted(Entity& e) {
  e.destroy();
  count_destruction(st());
}

// Self makes the handlers belong to the concrete left or right class, the kind that is registered.
// Clocks carry no escort reaction, so they are bound separately by class.
template <class Self>
void Escort::describe_escort(KindRegistry& k) {
  touch_by_reaction<Self, EscortReaction>(k, trait::escort, {{EscortReaction::wrecks, &Self::wreck}});
  k.touch_each<Self, obj_clasico_reloj_tiempo>(&Self::pick_up_clock);
}

void obj_clasico_power_avion_small_izq::describe(KindRegistry& k) {
  describe_escort<obj_clasico_power_avion_small_izq>(k);
}
void obj_clasico_power_avion_small_der::describe(KindRegistry& k) {
  describe_escort<obj_clasico_power_avion_small_der>(k);
}

void Escort::on_spawn() { set_timer(0, 0.25 * FRAME_RATE); }

void Escort::on_timer(int k) {
  if (k != 0) return;
  // The missile measures its offset from the craft, not from the escort. At about 80 pixels it
  // lies outside every side band, so it flies straight, except with craft 14, whose missiles all
  // go in random directions.
  rt().spawn<obj_clasico_misil>(x, y);
  // Rearming here keeps the fire going at four shots a second; without it an escort would shoot
  // once.
  set_timer(0, 0.25 * FRAME_RATE);
}

void Escort::on_step() {
  // Fixed at half size every step, so the escorts do not shrink along with a craft that took the
  // small power.
  xscale = yscale = 0.5;
  image_speed = 0;
  if (const obj_jugador* craft = rt().first<obj_jugador>()) {
    x = craft->x + dx_;
    y = craft->y - 10;
    sprite = craft->sprite;
    image_index = craft->image_index;
  }
}

void Escort::on_destroy() { play_sound("sound_explosion"); }

void Escort::wreck(Entity&) {
  rt().spawn<obj_explosion_enemigo>(x, y);
  destroy();
}

void Escort::pick_up_clock(Entity& clock) {
  GameState& s = st();
  play_sound("sound_moneda");
  s.clasico_reloj -= 1;
  // Destroying the clock does not call its on_leave, so the waiting count is lowered by hand.
  // Unlike the craft's own pickup, this leaves spaceinvaders_reloj unchanged.
  s.numero_de_powerup_relojes -= 1;
  clock.destroy();
}

}  // namespace vx
