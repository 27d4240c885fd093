// The shell's kinds: start-up, the play-time clock, the scene-change explosions and the ads.
#include "game/folder_kinds.h"
#include "game/shell/ads.h"
#include "game/shell/explosions.h"
#include "game/shell/mode_table.h"
#include "game/shell/navigation.h"
#include "game/shell/startup.h"

namespace vx {

void register_shell_kinds(KindRegistry& k) {
  k.add<obj_cargando>();
  k.add<obj_menu>();
  k.add<obj_tiempo>();
  k.add<obj_boton_menu_play_explosion>();
  k.add<obj_boton_repetir_explosion>();
  k.add<obj_modos_explosion>();
  k.add<obj_clasico_explosion_elegir_avion>();
  k.add<objAddBanner>();
  k.add<objLoadInterstitial>();
  k.add<objShowInterstitial>();
  k.add<obj_boton_next_level_explosion>();
  require_mode_kinds(k);
}

}  // namespace vx
