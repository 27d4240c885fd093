#pragma once
// Rookie mode's level controller.
#include "game/modes/level_controller.h"

namespace vx {

const LevelPlan& novato_plan();

class obj_novato_nivel : public LevelController {
 public:
  obj_novato_nivel() : LevelController(novato_plan()) {}
};

}  // namespace vx
