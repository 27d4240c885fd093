#pragma once
// Battle mode's controller: the boss of the Battle level, the weapon
// controller and the craft, and the level display with the boss's health.
#include "game/game_entity.h"

namespace vx {

class obj_batalla_nivel : public GameEntity {
 public:
  double vida_max = 100;
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
  void fields(FieldSink& out) const override { out.num("vida_max", vida_max); }
};

// The Battle level number brought back into 1 to 20 by steps of 20 (21 is 1
// again), exactly for any size; no number at all is level 1, and one of 20 or
// less stays as it is.
double battle_level_in_ladder(double level);
// The boss kind of a Battle level number, 1 to 20.
KindRef boss_of_level(double level);
// Asks the registry to check, when it finishes, every boss of the ladder.
void require_battle_bosses(KindRegistry& k);

}  // namespace vx
