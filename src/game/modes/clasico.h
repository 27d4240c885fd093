#pragma once
// Classic mode's level controller: a rain of hazards under the helicopter
// boss (bosses/clasico.h), which brings this controller with it.
#include "game/modes/level_controller.h"

namespace vx {

const LevelPlan& clasico_plan();

// Drops the hazards on Classic's timers and shows the boss's health.
class obj_clasico_nivel : public LevelController {
 public:
  obj_clasico_nivel() : LevelController(clasico_plan()) {}
  void on_draw() override;
};

}  // namespace vx
