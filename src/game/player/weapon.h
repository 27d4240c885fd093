#pragma once
// The weapon and boost controller: the two halves of the screen as the fire
// and boost keys, the craft's volleys, the boost, and the reload indicator.
#include "game/game_entity.h"

namespace vx {

class obj_clasico_objeto_aleatorio : public GameEntity {
 public:
  double alpha_derecha = 1;    // main gauge; also the fire icon's opacity
  double misil_izquierda = 1;  // left side gauge
  double misil_derecha = 1;    // right side gauge

  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
  void fields(FieldSink& out) const override;

 private:
  void fire_volley();
  void apply_boost();
};

}  // namespace vx
