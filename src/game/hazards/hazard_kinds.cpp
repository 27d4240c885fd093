// The hazards and enemies that fall in the modes.
#include "game/folder_kinds.h"
#include "game/hazards/hazards.h"

namespace vx {

// Gathers the kinds of all three hazard headers in one list. Ball is absent because it only serves
// as the base of the four ball sizes, which are listed themselves. A new kind has to be added
// here.
void register_hazard_kinds(KindRegistry& k) {
  add_kinds<obj_roca, obj_bomba, obj_bomba_movimiento, obj_clasico_web, obj_web_mancha_pintura,
            obj_web_mancha_pintura_800_480, obj_clasico_roca_360, obj_clasico_roca_360_peque, obj_meteorito_random,
            obj_clasico_bomba_area, obj_clasico_advertencia_rayo, obj_clasico_rayo, obj_clasico_misil_enemigo,
            obj_clasico_helicoptero_01, obj_clasico_enemigo_aviones, obj_esquivar_roca, obj_divozurir_bola_400,
            obj_divozurir_bola_100, obj_divozurir_bola_50, obj_divozurir_bola_25, obj_snake_01, obj_racing_moneda>(k);
}

}  // namespace vx
