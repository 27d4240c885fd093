/*
 * Declares enemies as entities whose meetings are settled by a compile-time Reactions table, one
 * in each concrete class, with entries for the craft, missiles, shield, blast and escort. Their
 * own life runs through the virtual hooks for spawn, step, draw and destroy, and fields() hands
 * their state to a sink. The four ball sizes share their code in Ball and differ in the sprite and
 * piece function given to its constructor. One largest ball can end as two, then four, then eight
 * smaller ones.
 */
#pragma once
// The enemies of single modes: the Dodge rock, the DivozUrir balls, the
// snake and the Racing coin.
#include "game/game_entity.h"
#include "game/player/reactions.h"

namespace vx {

// A forward declaration is enough, since missile_hit takes the missile by reference.
class obj_clasico_misil;

class obj_esquivar_roca : public GameEntity {
 public:
  // Shield and blast use the counted reactions here, while the balls and the snake use the plain
  // cleared ones, so the tables are not interchangeable.
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .missile = MissileReaction::absorbs,
                                       .shield = ShieldReaction::cleared_counted_exploding,
                                       .blast = BlastReaction::cleared_counted,
                                       .escort = EscortReaction::wrecks};
  double velocidad = 0, angulo = 1;
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
  void fields(FieldSink& out) const override;
};

// The balls split in two of the next size when removed, whatever removes them.
class Ball : public GameEntity {
 public:
  double velocidad = 3, vida = 0;
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
  void fields(FieldSink& out) const override;
  void missile_hit(obj_clasico_misil& m);

 protected:
  using SpawnPiece = void (*)(Runtime&, double x, double y);
  Ball(const char* sprite, SpawnPiece piece) : sprite_(sprite), piece_(piece) {}
  void prepare();  // the fields every ball starts with
  // Only the pointer is kept, so the name must outlive the ball; a string literal does.
  const char* sprite_;
  // The smallest size inherits on_destroy from Ball like the others, so the pointer has to be
  // tested before it is called.
  SpawnPiece piece_;  // one ball of the size it splits into; null for the smallest
};

class obj_divozurir_bola_400 : public Ball {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .missile = MissileReaction::ball,
                                       .shield = ShieldReaction::cleared,
                                       .blast = BlastReaction::cleared,
                                       .escort = EscortReaction::wrecks};
  double control = 0;
  obj_divozurir_bola_400();
  // Replaces Ball::on_spawn for this size: Ball's start-up work happens only if this body calls it
  // or prepare().
  void on_spawn() override;
  void on_step() override;
  void fields(FieldSink& out) const override;
  static void describe(KindRegistry& k);
  // A separate name, so Ball::missile_hit stays callable on this size too. The table above cannot
  // tell them apart: it gives the same missile reaction as the 100 and 50 sizes.
  void missile_hit_largest(obj_clasico_misil& m);
};

class obj_divozurir_bola_100 : public Ball {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .missile = MissileReaction::ball,
                                       .shield = ShieldReaction::cleared,
                                       .blast = BlastReaction::cleared,
                                       .escort = EscortReaction::wrecks};
  obj_divozurir_bola_100();
  static void describe(KindRegistry& k);
};

class obj_divozurir_bola_50 : public Ball {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .missile = MissileReaction::ball,
                                       .shield = ShieldReaction::cleared,
                                       .blast = BlastReaction::cleared,
                                       .escort = EscortReaction::wrecks};
  obj_divozurir_bola_50();
  static void describe(KindRegistry& k);
};

class obj_divozurir_bola_25 : public Ball {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .missile = MissileReaction::smallest_ball,
                                       .shield = ShieldReaction::cleared,
                                       .blast = BlastReaction::cleared,
                                       .escort = EscortReaction::wrecks};
  obj_divozurir_bola_25();
  static void describe(KindRegistry& k);
};

class obj_snake_01 : public GameEntity {
 public:
  // No missile entry is given, so that reaction keeps the default from Reactions, although the
  // class has a missile_hit.
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .shield = ShieldReaction::cleared,
                                       .blast = BlastReaction::cleared,
                                       .escort = EscortReaction::wrecks};
  double control = 0, velocidad = 3.5;
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;
  void fields(FieldSink& out) const override;
  static void describe(KindRegistry& k);
  void missile_hit(obj_clasico_misil& m);
};

class obj_racing_moneda : public GameEntity {
 public:
  // Only the craft's reaction is set; the other four keep their defaults.
  static constexpr Reactions reactions{.craft = CraftReaction::caught_coin};
  double control = 0;
  void on_spawn() override;
  void on_step() override;
  void fields(FieldSink& out) const override { out.num("control", control); }
};

}  // namespace vx
