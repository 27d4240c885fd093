// Every entity kind of the game, listed once, by its game name.
#include "game/game.h"
#include "game/hazards/peligros.h"
#include "game/modes/controladores.h"
#include "game/player/arma.h"
#include "game/player/jugador.h"
#include "game/player/misil.h"
#include "game/player/poderes.h"
#include "game/screens/botones.h"
#include "game/screens/modos.h"
#include "game/screens/pantallas.h"
#include "game/screens/seleccion.h"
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
  k.add<obj_boton_next_level_explosion>("obj_boton_next_level_explosion");
  // Screens.
  k.add<obj_boton_menu_play>("obj_boton_menu_play");
  k.add<obj_boton_idiomas>("obj_boton_idiomas");
  k.add<obj_boton_musica>("obj_boton_musica");
  k.add<obj_boton_valorar>("obj_boton_valorar");
  k.add<obj_boton_more_games>("obj_boton_more_games");
  k.add<obj_boton_inicio>("obj_boton_inicio");
  k.add<obj_boton_repetir>("obj_boton_repetir");
  k.add<obj_boton_next_level>("obj_boton_next_level");
  k.add<obj_modos>("obj_modos");
  registrar_tiles(k);
  k.add<obj_seleccion_player>("obj_seleccion_player");
  registrar_tiles_avion(k);
  k.add<obj_clasico_healthbar_velocidad>("obj_clasico_healthbar_velocidad");
  k.add<obj_clasico_healthbar_habilidades>("obj_clasico_healthbar_habilidades");
  k.add<obj_tocar_para_empezar>("obj_tocar_para_empezar");
  k.add<obj_nivel_terminado>("obj_nivel_terminado");
  k.add<obj_avion_destruido>("obj_avion_destruido");
  k.add<obj_clasico_seleccion_avion_big>("obj_clasico_seleccion_avion_big");
  // Player and combat.
  k.add<obj_jugador>("obj_jugador");
  k.add<obj_efecto_velocidad>("obj_efecto_velocidad");
  k.add<obj_jugador_explosion>("obj_jugador_explosion");
  k.add<obj_cristal_roto>("obj_cristal_roto");
  k.add<obj_explosion_enemigo>("obj_explosion_enemigo");
  k.add<obj_clasico_objeto_aleatorio>("obj_clasico_objeto_aleatorio");
  k.add<obj_clasico_misil>("obj_clasico_misil");
  k.add<obj_clasico_reloj_tiempo>("obj_clasico_reloj_tiempo");
  k.add<obj_clasico_power_vida>("obj_clasico_power_vida");
  k.add<obj_clasico_power_escudo>("obj_clasico_power_escudo");
  k.add<obj_clasico_power_bomba>("obj_clasico_power_bomba");
  k.add<obj_clasico_power_small>("obj_clasico_power_small");
  k.add<obj_clasico_power_aviones_small>("obj_clasico_power_aviones_small");
  k.add<obj_clasico_power_invisibilidad>("obj_clasico_power_invisibilidad");
  k.add<obj_clasico_escudo>("obj_clasico_escudo");
  k.add<obj_power_up_bomba_expansion>("obj_power_up_bomba_expansion");
  k.add<obj_clasico_power_avion_small_izq>("obj_clasico_power_avion_small_izq");
  k.add<obj_clasico_power_avion_small_der>("obj_clasico_power_avion_small_der");
  // Hazards and enemies.
  k.add<obj_roca>("obj_roca");
  k.add<obj_bomba>("obj_bomba");
  k.add<obj_bomba_movimiento>("obj_bomba_movimiento");
  k.add<obj_clasico_web>("obj_clasico_web");
  k.add<obj_web_mancha_pintura>("obj_web_mancha_pintura");
  k.add<obj_web_mancha_pintura_800_480>("obj_web_mancha_pintura_800_480");
  k.add<obj_clasico_roca_360>("obj_clasico_roca_360");
  k.add<obj_clasico_roca_360_peque>("obj_clasico_roca_360_peque");
  k.add<obj_meteorito_random>("obj_meteorito_random");
  k.add<obj_clasico_bomba_area>("obj_clasico_bomba_area");
  k.add<obj_clasico_advertencia_rayo>("obj_clasico_advertencia_rayo");
  k.add<obj_clasico_rayo>("obj_clasico_rayo");
  k.add<obj_clasico_misil_enemigo>("obj_clasico_misil_enemigo");
  k.add<obj_clasico_helicoptero_01>("obj_clasico_helicoptero_01");
  k.add<obj_clasico_enemigo_aviones>("obj_clasico_enemigo_aviones");
  k.add<obj_esquivar_roca>("obj_esquivar_roca");
  k.add<obj_divozurir_bola_400>("obj_divozurir_bola_400");
  k.add<obj_divozurir_bola_100>("obj_divozurir_bola_100");
  k.add<obj_divozurir_bola_50>("obj_divozurir_bola_50");
  k.add<obj_divozurir_bola_25>("obj_divozurir_bola_25");
  k.add<obj_snake_01>("obj_snake_01");
  k.add<obj_racing_moneda>("obj_racing_moneda");
  // Level controllers.
  k.add<obj_novato_nivel>("obj_novato_nivel");
  k.add<obj_meteorito_nivel>("obj_meteorito_nivel");
  k.add<obj_snake_nivel>("obj_snake_nivel");
  k.add<obj_bomber_nivel>("obj_bomber_nivel");
  k.add<obj_divozurir_nivel>("obj_divozurir_nivel");
  k.add<obj_clasico_nivel>("obj_clasico_nivel");
  k.add<obj_competicion_nivel>("obj_competicion_nivel");
  // Checks.
  k.add<obj_prueba_textos>("obj_prueba_textos");
  k.finish();
}

}  // namespace vx
