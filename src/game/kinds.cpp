// Every entity kind of the game, listed once, by its game name.
#include "game/game.h"
#include "game/screens/pantallas.h"
#include "game/shell/anuncios.h"
#include "game/shell/arranque.h"
#include "game/shell/explosiones.h"
#include "game/shell/navegacion.h"
#include "game/text/obj_prueba_textos.h"

namespace vx {

void register_kinds(KindRegistry& k) {
  // Shell.
  k.add<obj_cargando>("obj_cargando");
  k.add<obj_menu>("obj_menu");
  k.add<obj_tiempo>("obj_tiempo");
  k.add<obj_boton_menu_play_explosion>("obj_boton_menu_play_explosion");
  k.add<obj_boton_repetir_explosion>("obj_boton_repetir_explosion");
  k.add<obj_modos_explosion>("obj_modos_explosion");
  k.add<obj_clasico_explosion_elegir_avion>("obj_clasico_explosion_elegir_avion");
  k.add<objAddBanner>("objAddBanner");
  k.add<objLoadInterstitial>("objLoadInterstitial");
  k.add<objShowInterstitial>("objShowInterstitial");
  // Screens.
  k.add<obj_modos>("obj_modos");
  k.add<obj_seleccion_player>("obj_seleccion_player");
  k.add<obj_tocar_para_empezar>("obj_tocar_para_empezar");
  k.add<obj_nivel_terminado>("obj_nivel_terminado");
  k.add<obj_avion_destruido>("obj_avion_destruido");
  // Checks.
  k.add<obj_prueba_textos>("obj_prueba_textos");
  k.finish();
}

void register_paths(PathCatalog&) {}

}  // namespace vx
