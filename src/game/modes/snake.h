#pragma once
// Snake mode's level controller.
#include "game/modes/level_controller.h"

namespace vx {

const LevelPlan& snake_plan();

class obj_snake_nivel : public LevelController {
 public:
  obj_snake_nivel() : LevelController(snake_plan()) {}
};

}  // namespace vx
