#pragma once
// The level controllers of the modes. Each mode's own behaviour lives with
// the modes; here they are the names the craft's loss refers to.
#include "game/game.h"
#include "game/modes/novato.h"

namespace vx {

class obj_meteorito_nivel : public GameEntity {};
class obj_snake_nivel : public GameEntity {};
class obj_bomber_nivel : public GameEntity {};
class obj_divozurir_nivel : public GameEntity {};
class obj_clasico_nivel : public GameEntity {};
class obj_competicion_nivel : public GameEntity {};

}  // namespace vx
