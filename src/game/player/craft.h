#pragma once
// The player's craft and the small kinds around it: the speed overlay, its
// explosion, the broken glass of a lost life, and the enemy explosion.
#include "game/game_entity.h"

namespace vx {

class obj_jugador : public GameEntity {
 public:
  double vida = 3;
  double control_index = 0;

  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_destroy() override;
  // Once a life is lost, also keeps its explosion's picture ready.
  void on_draw() override;
  void fields(FieldSink& out) const override;
  static void describe(KindRegistry& k);

  // script_jugador_COLISION: a hazard touching the fully opaque craft costs a
  // life, leaves broken glass and is removed; otherwise nothing happens.
  void script_jugador_COLISION(Entity& hazard);

 private:
  // A pickup met: its sound, what it gives (player/power_ups.h), and it is gone.
  void take(Entity& e);
  void catch_coin(Entity& e);
  void preview();
};

class obj_efecto_velocidad : public GameEntity {
 public:
  void on_spawn() override;
  void on_step() override;
};

class obj_jugador_explosion : public GameEntity {
 public:
  void on_spawn() override;
  void on_animation_end() override;
  static void describe(KindRegistry& k);
  void clear(Entity& e) { e.destroy(); }
};

class obj_cristal_roto : public GameEntity {
 public:
  void on_spawn() override;
};

class obj_explosion_enemigo : public GameEntity {
 public:
  void on_spawn() override;
  void on_animation_end() override { destroy(); }
};

}  // namespace vx
