#pragma once
// Racing mode: a lane of falling coins that wanders across the screen, and
// bomb formations that grow with the score.
#include "game/game_entity.h"

namespace vx {

class obj_racing_nivel : public GameEntity {
 public:
  double xx = 400;  // where the next coin falls
  double dir = 0;   // 0 straight, 1 drifting left, 2 drifting right

  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_draw() override;
  void fields(FieldSink& out) const override;
};

}  // namespace vx
