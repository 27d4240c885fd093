#pragma once
// Classic mode's boss: a large helicopter. The boss sets the level up (weapon
// controller, craft and the level controller) and its explosion wins the level.
#include "game/bosses/boss.h"

namespace vx {

class obj_clasico_boss : public Boss {
 public:
  double velocidad = 3;
  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void fields(FieldSink& out) const override;
  static void describe(KindRegistry& k);

 private:
  void missile_hit(Entity& missile);
  // The shield comes once, when the boss falls to half its health: a moment
  // in the fight where the player has to wait out three seconds of cover.
  bool shield_given_ = false;
};

class obj_clasico_explosion_boss : public GameEntity {
 public:
  void on_spawn() override;
  void on_animation_end() override;
};

// Sits 10 pixels left of the boss, turns, and spends every missile it meets, for three seconds.
class obj_clasico_escudo_boss : public GameEntity {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_destroy() override;
  static void describe(KindRegistry& k);

 private:
  void stop_missile(Entity& missile) { missile.destroy(); }
};

}  // namespace vx
