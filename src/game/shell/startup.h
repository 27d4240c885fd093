#pragma once
// Start-up and the menu scene's entity.
#include "game/game_entity.h"

namespace vx {

constexpr const char* kVersion = "Version 0.2.1";

class obj_cargando : public GameEntity {
 public:
  void on_spawn() override;
  void on_step() override;
};

class obj_menu : public GameEntity {
 public:
  void on_step() override;
  void on_draw() override;
};

}  // namespace vx
