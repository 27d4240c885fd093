/*
 * Declares the kinds and splits their contacts between two mechanisms. A constant named reactions
 * lists the standard responses to craft, missile, shield, blast and escort, while describe
 * registers a kind's own handlers for the contacts that need special code. A contact handled by
 * describe is left out of the constant. The full-screen stain and the ray warning have neither.
 * Counters that must outlast a step are kept as doubles and passed to the sink in fields.
 */
#pragma once
// The hazards and enemy craft most modes share.
#include "game/game_entity.h"
#include "game/player/reactions.h"

namespace vx {

// The handlers below take the craft, the missile and the shield by reference, so these
// declarations are enough here; the source file includes the player headers for the bodies.
class obj_jugador;
class obj_clasico_misil;
class obj_clasico_escudo;
class Escort;

class obj_clasico_web : public GameEntity {
 public:
  // The web catches the craft and the plane meets the craft and its escorts by their own handlers.
  static constexpr Reactions reactions{.blast = BlastReaction::cleared_counted};
  // 0 until the first contact and 1 from then on; it keeps the one-second timer from being started
  // twice.
  double var_web = 0;
  void on_step() override;
  void on_timer(int k) override;
  void on_destroy() override;
  void on_spawn() override;
  void fields(FieldSink& out) const override { out.num("var_web", var_web); }
  static void describe(KindRegistry& k);
  void catch_craft(obj_jugador& craft);
};

// Spent on its first contact with a fully opaque craft: it spawns the large stain and destroys
// itself.
class obj_web_mancha_pintura : public GameEntity {
 public:
  static constexpr Reactions reactions{.blast = BlastReaction::cleared_counted};
  void on_spawn() override;
  void on_step() override;
  static void describe(KindRegistry& k);
  void splatter(obj_jugador& craft);
};

// Stays at a fixed point and ends by its own timer after two seconds.
class obj_web_mancha_pintura_800_480 : public GameEntity {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
};

// Has no life counter and no handler of its own, so its contacts rest entirely on the constant
// below.
class obj_clasico_roca_360 : public GameEntity {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .missile = MissileReaction::absorbs,
                                       .shield = ShieldReaction::cleared_exploding,
                                       .blast = BlastReaction::cleared_counted,
                                       .escort = EscortReaction::wrecks};
  // 1 or 0, drawn once at spawn and compared with 1 on each step to choose the direction of the
  // spin.
  double rotacion = 0;
  void on_spawn() override;
  void on_step() override;
  void fields(FieldSink& out) const override { out.num("rotacion", rotacion); }
};

class obj_clasico_roca_360_peque : public obj_clasico_roca_360 {
 public:
  // Hides the constant inherited from the large rock. The entries are equal today, but a change to
  // one table does not reach the other.
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .missile = MissileReaction::absorbs,
                                       .shield = ShieldReaction::cleared_exploding,
                                       .blast = BlastReaction::cleared_counted,
                                       .escort = EscortReaction::wrecks};
  void on_spawn() override;
  void on_step() override;
};

class obj_meteorito_random : public GameEntity {
 public:
  // No missile entry: missile_hit takes that contact, so that a hit costs vida and leaves the
  // missile flying.
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .shield = ShieldReaction::cleared_counted,
                                       .blast = BlastReaction::cleared_counted,
                                       .escort = EscortReaction::wrecks};
  // on_spawn overwrites all three: angulo becomes 1 to 4, the amount handed to spin on each step,
  // and vida becomes 1 in the meteorito mode and 2 elsewhere.
  double rotacion = 0, angulo = 1, vida = 2;
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
  void fields(FieldSink& out) const override;
  static void describe(KindRegistry& k);
  void missile_hit(obj_clasico_misil& m);
};

class obj_clasico_bomba_area : public GameEntity {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .shield = ShieldReaction::cleared_counted,
                                       .blast = BlastReaction::cleared_counted,
                                       .escort = EscortReaction::wrecks};
  // Missile hits left. The bomb can be hit only below y = 50.
  double vida = 3;
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
  void fields(FieldSink& out) const override { out.num("vida", vida); }
  static void describe(KindRegistry& k);
  void missile_hit(obj_clasico_misil& m);
};

// on_timer shortens the countdown and on_step watches it: when time reaches zero the warning puts
// a ray in its own place.
class obj_clasico_advertencia_rayo : public GameEntity {
 public:
  double time = 1;  // the current countdown step, in seconds
  void on_spawn() override;
  void on_timer(int k) override;
  void on_step() override;
  void on_destroy() override;
  void fields(FieldSink& out) const override { out.num("time", time); }
};

class obj_clasico_rayo : public GameEntity {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .shield = ShieldReaction::cleared_counted,
                                       .blast = BlastReaction::cleared_counted,
                                       .escort = EscortReaction::wrecks};
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
};

class obj_clasico_misil_enemigo : public GameEntity {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .shield = ShieldReaction::cleared_counted,
                                       .blast = BlastReaction::cleared_counted,
                                       .escort = EscortReaction::wrecks,
                                       .cleared_by_craft_explosion = true};
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
};

// Each step runs either chase or hover, chosen from the active modes, so a change of mode changes
// the behaviour of a helicopter already in flight.
class obj_clasico_helicoptero_01 : public GameEntity {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .missile = MissileReaction::struck_below_20,
                                       .shield = ShieldReaction::cleared_counted,
                                       .blast = BlastReaction::cleared_counted,
                                       .escort = EscortReaction::wrecks,
                                       .cleared_by_craft_explosion = true,
                                       .leaves_with_craft = true};
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;

 private:
  // Steers toward the craft's column, faster with a higher level, and destroys the helicopter once
  // it is below 550.
  void chase(double level);
  // Sinks to the given height, then patrols sideways there and fires at random.
  void hover(double height);
};

class obj_clasico_enemigo_aviones : public GameEntity {
 public:
  // Diving only: the plane meets the craft, the missile, the shield and the escorts by its own handlers.
  static constexpr Reactions reactions{.blast = BlastReaction::cleared_counted};
  // control is 0 while the plane climbs and fades in, 1 for the moment it turns, and 2 while it
  // dives. The handlers do nothing unless it is 2.
  double vida = 2, control = 0;
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
  void fields(FieldSink& out) const override;
  static void describe(KindRegistry& k);
  void crash_into_escort(Entity& escort);
  void crash_into_shield(obj_clasico_escudo& shield);
  void missile_hit(obj_clasico_misil& m);
  void crash_into_craft(obj_jugador& craft);
};

}  // namespace vx
