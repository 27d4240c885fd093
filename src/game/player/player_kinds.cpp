// The player's kinds: the craft, its weapon and missiles, the pickups and the powers they give.
#include "game/folder_kinds.h"
#include "game/player/craft.h"
#include "game/player/missile.h"
#include "game/player/power_ups.h"
#include "game/player/reactions.h"
#include "game/player/weapon.h"

namespace vx {

void register_player_kinds(KindRegistry& k) {
  k.add_family<Pickup>();
  k.add_family<Escort>();
  add_kinds<obj_jugador, obj_efecto_velocidad, obj_jugador_explosion, obj_cristal_roto, obj_explosion_enemigo,
            obj_clasico_objeto_aleatorio, obj_clasico_misil>(k);
  // The craft takes the pickups it meets in one frame in this order.
  add_kinds<obj_clasico_reloj_tiempo, obj_clasico_power_vida, obj_clasico_power_escudo, obj_clasico_power_invisibilidad,
            obj_clasico_power_small, obj_clasico_power_bomba, obj_clasico_power_aviones_small>(k);
  add_kinds<obj_clasico_escudo, obj_power_up_bomba_expansion, obj_clasico_power_avion_small_izq,
            obj_clasico_power_avion_small_der>(k);
  require_power_drop_kinds(k);
}

}  // namespace vx
