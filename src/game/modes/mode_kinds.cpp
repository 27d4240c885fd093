// The modes' level controllers, one kind each.
#include "game/folder_kinds.h"
#include "game/modes/batalla.h"
#include "game/modes/bomber.h"
#include "game/modes/clasico.h"
#include "game/modes/divozurir.h"
#include "game/modes/meteorito.h"
#include "game/modes/novato.h"
#include "game/modes/racing.h"
#include "game/modes/score_modes.h"
#include "game/modes/snake.h"
#include "game/player/reactions.h"

namespace vx {

// The craft's on_destroy looks controllers up in this registry through the mode table's rows and
// passes over a negative id in silence.
void register_mode_kinds(KindRegistry& k) {
  add_kinds<obj_novato_nivel, obj_meteorito_nivel, obj_snake_nivel, obj_bomber_nivel, obj_divozurir_nivel,
            obj_competicion_nivel, obj_spaceinvaders_nivel, obj_esquivar_nivel, obj_destruccion_nivel, obj_racing_nivel,
            obj_clasico_nivel, obj_batalla_nivel>(k);
  // Comes after the list, so the twelve controllers are already in the registry it is given.
  require_battle_bosses(k);
}

}  // namespace vx
