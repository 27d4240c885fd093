#pragma once
// Meteorite mode's level controller: meteors and paint stains rain down.
#include "game/modes/level_controller.h"

namespace vx {

const LevelPlan& meteorito_plan();

class obj_meteorito_nivel : public LevelController {
 public:
  obj_meteorito_nivel() : LevelController(meteorito_plan()) {}
};

}  // namespace vx
