#pragma once
// A check screen (scene text_check): one text key in all 22 languages, to
// see that every script is shaped and no character is missing.
#include "game/game_entity.h"

namespace vx {

class obj_text_check : public GameEntity {
 public:
  void on_draw() override;
};

}  // namespace vx
