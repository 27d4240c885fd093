// The screens' kinds: buttons, the mode and craft selections, the level's start and result screens.
#include "game/folder_kinds.h"
#include "game/screens/buttons.h"
#include "game/screens/craft_selection.h"
#include "game/screens/level_screens.h"
#include "game/screens/mode_selection.h"
#include "game/screens/obj_text_check.h"

namespace vx {

void register_screen_kinds(KindRegistry& k) {
  k.add_family<ModeTile>();
  k.add_family<CraftTile>();
  add_kinds<obj_boton_menu_play, obj_boton_idiomas, obj_boton_musica, obj_boton_valorar, obj_boton_more_games,
            obj_boton_inicio, obj_boton_repetir, obj_boton_next_level, obj_modos>(k);
  register_mode_tiles(k);
  add_kinds<obj_seleccion_player>(k);
  register_craft_tiles(k);
  add_kinds<obj_clasico_healthbar_velocidad, obj_clasico_healthbar_habilidades, obj_tocar_para_empezar,
            obj_nivel_terminado, obj_avion_destruido, obj_clasico_seleccion_avion_big>(k);
  // The texts' check screen.
  add_kinds<obj_text_check>(k);
}

}  // namespace vx
