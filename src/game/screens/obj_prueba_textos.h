#pragma once
// A check screen (scene prueba_textos): one text key in all 22 languages, to
// see that every script is shaped and no character is missing.
#include "game/game.h"

namespace vx {

class obj_prueba_textos : public GameEntity {
 public:
  void on_draw() override;
};

}  // namespace vx
