#pragma once
// Expert mode's level controller.
#include "game/modes/level_controller.h"

namespace vx {

const LevelPlan& bomber_plan();

class obj_bomber_nivel : public LevelController {
 public:
  obj_bomber_nivel() : LevelController(bomber_plan()) {}
};

}  // namespace vx
