#pragma once
// DivozUrir mode's level controller.
#include "game/modes/level_controller.h"

namespace vx {

const LevelPlan& divozurir_plan();

// Keeps one ball family in play: a new largest ball the frame after the last piece is gone.
class obj_divozurir_nivel : public LevelController {
 public:
  obj_divozurir_nivel() : LevelController(divozurir_plan()) {}
  void on_step() override;
};

}  // namespace vx
