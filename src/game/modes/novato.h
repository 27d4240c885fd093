#pragma once
// Rookie mode's level controller.
#include "game/modes/nivel.h"

namespace vx {

const Modalidad& modalidad_novato();

class obj_novato_nivel : public ControladorNivel {
 public:
  obj_novato_nivel() : ControladorNivel(modalidad_novato()) {}
};

}  // namespace vx
