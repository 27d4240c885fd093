#pragma once
// The screens' entities: mode selection, spacecraft selection, the level-start
// panel and the two result screens. Each keeps the banner shown and runs the
// navigation step every frame.
#include "game/game.h"

namespace vx {

class PantallaBase : public GameEntity {
 public:
  void on_step() override;
};

class obj_seleccion_player : public PantallaBase {
 public:
  void on_spawn() override;
};

// The spacecraft selection's Play button.
class obj_clasico_seleccion_avion_big : public GameEntity {};

class obj_tocar_para_empezar : public PantallaBase {};

class obj_nivel_terminado : public PantallaBase {
 public:
  void on_spawn() override;
};

class obj_avion_destruido : public PantallaBase {
 public:
  void on_spawn() override;
};

}  // namespace vx
