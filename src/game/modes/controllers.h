#pragma once
// The level controllers of the modes, one kind each. The stage modes are a
// plan of spawn timers over the shared pattern; the score modes share one
// timer table; Racing has its lane of coins.
#include "game/game.h"
#include "game/modes/level_controller.h"
#include "game/modes/novato.h"
#include "game/modes/racing.h"
#include "game/modes/score_modes.h"

namespace vx {

const LevelPlan& meteorito_plan();
const LevelPlan& snake_plan();
const LevelPlan& bomber_plan();
const LevelPlan& divozurir_plan();

class obj_meteorito_nivel : public LevelController {
 public:
  obj_meteorito_nivel() : LevelController(meteorito_plan()) {}
};

class obj_snake_nivel : public LevelController {
 public:
  obj_snake_nivel() : LevelController(snake_plan()) {}
};

class obj_bomber_nivel : public LevelController {
 public:
  obj_bomber_nivel() : LevelController(bomber_plan()) {}
};

// Keeps one ball family in play: a new largest ball the frame after the last piece is gone.
class obj_divozurir_nivel : public LevelController {
 public:
  obj_divozurir_nivel() : LevelController(divozurir_plan()) {}
  void on_step() override;
};

}  // namespace vx
