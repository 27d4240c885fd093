#pragma once
// The hazards and enemies the craft, its missiles and its powers meet. Each
// kind's own behaviour (motion, removal lines, art) lives with the hazards;
// here they are the names that the touch tables refer to.
#include "game/game.h"

namespace vx {

// Falling formations.
class obj_roca : public GameEntity {};
class obj_bomba : public GameEntity {};
class obj_bomba_movimiento : public GameEntity {};

// Classic hazards and enemy craft.
class obj_clasico_web : public GameEntity {};
class obj_web_mancha_pintura : public GameEntity {};
class obj_web_mancha_pintura_800_480 : public GameEntity {};
class obj_clasico_roca_360 : public GameEntity {};
class obj_clasico_roca_360_peque : public GameEntity {};
class obj_meteorito_random : public GameEntity {};
class obj_clasico_bomba_area : public GameEntity {};
class obj_clasico_advertencia_rayo : public GameEntity {};
class obj_clasico_rayo : public GameEntity {};
class obj_clasico_misil_enemigo : public GameEntity {};
class obj_clasico_helicoptero_01 : public GameEntity {};
class obj_clasico_enemigo_aviones : public GameEntity {};

// Mode-specific enemies.
class obj_esquivar_roca : public GameEntity {};
class obj_divozurir_bola_400 : public GameEntity {};
class obj_divozurir_bola_100 : public GameEntity {};
class obj_divozurir_bola_50 : public GameEntity {};
class obj_divozurir_bola_25 : public GameEntity {};
class obj_snake_01 : public GameEntity {};
class obj_racing_moneda : public GameEntity {};

}  // namespace vx
