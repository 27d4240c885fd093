// Every entity kind of the game, listed once, by its game name.
#include "game/game.h"
#include "game/bosses/batalla.h"
#include "game/bosses/battle_bosses.h"
#include "game/bosses/boss.h"
#include "game/bosses/clasico.h"
#include "game/bosses/swarm_bosses.h"
#include "game/hazards/hazards.h"
#include "game/modes/controllers.h"
#include "game/player/craft.h"
#include "game/player/missile.h"
#include "game/player/power_ups.h"
#include "game/player/reactions.h"
#include "game/player/weapon.h"
#include "game/screens/buttons.h"
#include "game/screens/craft_selection.h"
#include "game/screens/level_screens.h"
#include "game/screens/mode_selection.h"
#include "game/screens/obj_prueba_textos.h"
#include "game/shell/ads.h"
#include "game/shell/explosions.h"
#include "game/shell/navigation.h"
#include "game/shell/startup.h"

namespace vx {

namespace {

// Lists a kind, with how it reacts to the craft and its weapons if it says.
template <class T>
void add(KindRegistry& k, const char* name) {
  k.add<T>(name);
  declare_reactions<T>(k);
}

}  // namespace

void register_kinds(KindRegistry& k) {
  // Shell.
  add<obj_cargando>(k, "obj_cargando");
  add<obj_menu>(k, "obj_menu");
  add<obj_tiempo>(k, "obj_tiempo");
  add<obj_boton_menu_play_explosion>(k, "obj_boton_menu_play_explosion");
  add<obj_boton_repetir_explosion>(k, "obj_boton_repetir_explosion");
  add<obj_modos_explosion>(k, "obj_modos_explosion");
  add<obj_clasico_explosion_elegir_avion>(k, "obj_clasico_explosion_elegir_avion");
  add<objAddBanner>(k, "objAddBanner");
  add<objLoadInterstitial>(k, "objLoadInterstitial");
  add<objShowInterstitial>(k, "objShowInterstitial");
  add<obj_boton_next_level_explosion>(k, "obj_boton_next_level_explosion");
  // Screens.
  add<obj_boton_menu_play>(k, "obj_boton_menu_play");
  add<obj_boton_idiomas>(k, "obj_boton_idiomas");
  add<obj_boton_musica>(k, "obj_boton_musica");
  add<obj_boton_valorar>(k, "obj_boton_valorar");
  add<obj_boton_more_games>(k, "obj_boton_more_games");
  add<obj_boton_inicio>(k, "obj_boton_inicio");
  add<obj_boton_repetir>(k, "obj_boton_repetir");
  add<obj_boton_next_level>(k, "obj_boton_next_level");
  add<obj_modos>(k, "obj_modos");
  register_mode_tiles(k);
  add<obj_seleccion_player>(k, "obj_seleccion_player");
  register_craft_tiles(k);
  add<obj_clasico_healthbar_velocidad>(k, "obj_clasico_healthbar_velocidad");
  add<obj_clasico_healthbar_habilidades>(k, "obj_clasico_healthbar_habilidades");
  add<obj_tocar_para_empezar>(k, "obj_tocar_para_empezar");
  add<obj_nivel_terminado>(k, "obj_nivel_terminado");
  add<obj_avion_destruido>(k, "obj_avion_destruido");
  add<obj_clasico_seleccion_avion_big>(k, "obj_clasico_seleccion_avion_big");
  // Player and combat.
  add<obj_jugador>(k, "obj_jugador");
  add<obj_efecto_velocidad>(k, "obj_efecto_velocidad");
  add<obj_jugador_explosion>(k, "obj_jugador_explosion");
  add<obj_cristal_roto>(k, "obj_cristal_roto");
  add<obj_explosion_enemigo>(k, "obj_explosion_enemigo");
  add<obj_clasico_objeto_aleatorio>(k, "obj_clasico_objeto_aleatorio");
  add<obj_clasico_misil>(k, "obj_clasico_misil");
  add<obj_clasico_reloj_tiempo>(k, "obj_clasico_reloj_tiempo");
  add<obj_clasico_power_vida>(k, "obj_clasico_power_vida");
  add<obj_clasico_power_escudo>(k, "obj_clasico_power_escudo");
  add<obj_clasico_power_bomba>(k, "obj_clasico_power_bomba");
  add<obj_clasico_power_small>(k, "obj_clasico_power_small");
  add<obj_clasico_power_aviones_small>(k, "obj_clasico_power_aviones_small");
  add<obj_clasico_power_invisibilidad>(k, "obj_clasico_power_invisibilidad");
  add<obj_clasico_escudo>(k, "obj_clasico_escudo");
  add<obj_power_up_bomba_expansion>(k, "obj_power_up_bomba_expansion");
  add<obj_clasico_power_avion_small_izq>(k, "obj_clasico_power_avion_small_izq");
  add<obj_clasico_power_avion_small_der>(k, "obj_clasico_power_avion_small_der");
  // Hazards and enemies.
  add<obj_roca>(k, "obj_roca");
  add<obj_bomba>(k, "obj_bomba");
  add<obj_bomba_movimiento>(k, "obj_bomba_movimiento");
  add<obj_clasico_web>(k, "obj_clasico_web");
  add<obj_web_mancha_pintura>(k, "obj_web_mancha_pintura");
  add<obj_web_mancha_pintura_800_480>(k, "obj_web_mancha_pintura_800_480");
  add<obj_clasico_roca_360>(k, "obj_clasico_roca_360");
  add<obj_clasico_roca_360_peque>(k, "obj_clasico_roca_360_peque");
  add<obj_meteorito_random>(k, "obj_meteorito_random");
  add<obj_clasico_bomba_area>(k, "obj_clasico_bomba_area");
  add<obj_clasico_advertencia_rayo>(k, "obj_clasico_advertencia_rayo");
  add<obj_clasico_rayo>(k, "obj_clasico_rayo");
  add<obj_clasico_misil_enemigo>(k, "obj_clasico_misil_enemigo");
  add<obj_clasico_helicoptero_01>(k, "obj_clasico_helicoptero_01");
  add<obj_clasico_enemigo_aviones>(k, "obj_clasico_enemigo_aviones");
  add<obj_esquivar_roca>(k, "obj_esquivar_roca");
  add<obj_divozurir_bola_400>(k, "obj_divozurir_bola_400");
  add<obj_divozurir_bola_100>(k, "obj_divozurir_bola_100");
  add<obj_divozurir_bola_50>(k, "obj_divozurir_bola_50");
  add<obj_divozurir_bola_25>(k, "obj_divozurir_bola_25");
  add<obj_snake_01>(k, "obj_snake_01");
  add<obj_racing_moneda>(k, "obj_racing_moneda");
  // Level controllers.
  add<obj_novato_nivel>(k, "obj_novato_nivel");
  add<obj_meteorito_nivel>(k, "obj_meteorito_nivel");
  add<obj_snake_nivel>(k, "obj_snake_nivel");
  add<obj_bomber_nivel>(k, "obj_bomber_nivel");
  add<obj_divozurir_nivel>(k, "obj_divozurir_nivel");
  add<obj_competicion_nivel>(k, "obj_competicion_nivel");
  add<obj_spaceinvaders_nivel>(k, "obj_spaceinvaders_nivel");
  add<obj_esquivar_nivel>(k, "obj_esquivar_nivel");
  add<obj_destruccion_nivel>(k, "obj_destruccion_nivel");
  add<obj_racing_nivel>(k, "obj_racing_nivel");
  // Classic mode's boss, and Battle's ladder of bosses.
  add<obj_clasico_boss>(k, "obj_clasico_boss");
  add<obj_clasico_nivel>(k, "obj_clasico_nivel");
  add<obj_clasico_explosion_boss>(k, "obj_clasico_explosion_boss");
  add<obj_clasico_escudo_boss>(k, "obj_clasico_escudo_boss");
  add<obj_batalla_nivel>(k, "obj_batalla_nivel");
  add<obj_batalla_explosion_boss>(k, "obj_batalla_explosion_boss");
  add<obj_batalla_boss_01>(k, "obj_batalla_boss_01");
  add<obj_batalla_boss_02>(k, "obj_batalla_boss_02");
  add<obj_batalla_boss_03>(k, "obj_batalla_boss_03");
  add<obj_batalla_boss_04>(k, "obj_batalla_boss_04");
  add<obj_batalla_boss_05>(k, "obj_batalla_boss_05");
  add<obj_batalla_boss_06>(k, "obj_batalla_boss_06");
  add<obj_batalla_boss_07>(k, "obj_batalla_boss_07");
  add<obj_batalla_boss_08>(k, "obj_batalla_boss_08");
  add<obj_batalla_boss_09>(k, "obj_batalla_boss_09");
  add<obj_batalla_boss_10>(k, "obj_batalla_boss_10");
  add<obj_batalla_boss_11>(k, "obj_batalla_boss_11");
  add<obj_batalla_boss_12>(k, "obj_batalla_boss_12");
  add<obj_batalla_boss_13>(k, "obj_batalla_boss_13");
  add<obj_batalla_boss_14>(k, "obj_batalla_boss_14");
  add<obj_batalla_boss_15>(k, "obj_batalla_boss_15");
  add<obj_batalla_boss_16>(k, "obj_batalla_boss_16");
  add<obj_batalla_boss_17>(k, "obj_batalla_boss_17");
  add<obj_batalla_boss_09_nave_01>(k, "obj_batalla_boss_09_nave_01");
  add<obj_batalla_boss_10_nave_01>(k, "obj_batalla_boss_10_nave_01");
  add<obj_batalla_boss_11_nave_01>(k, "obj_batalla_boss_11_nave_01");
  add<obj_batalla_boss_12_nave_01>(k, "obj_batalla_boss_12_nave_01");
  add<obj_batalla_boss_12_add>(k, "obj_batalla_boss_12_add");
  add<obj_batalla_boss_13_nave_01>(k, "obj_batalla_boss_13_nave_01");
  add<obj_batalla_boss_14_nave_01>(k, "obj_batalla_boss_14_nave_01");
  add<obj_batalla_boss_14_nave_02>(k, "obj_batalla_boss_14_nave_02");
  add<obj_batalla_boss_14_nave_03>(k, "obj_batalla_boss_14_nave_03");
  add<obj_batalla_boss_15_nave_01>(k, "obj_batalla_boss_15_nave_01");
  add<obj_batalla_boss_15_nave_02>(k, "obj_batalla_boss_15_nave_02");
  add<obj_batalla_boss_15_nave_03>(k, "obj_batalla_boss_15_nave_03");
  add<obj_batalla_boss_16_nave_01>(k, "obj_batalla_boss_16_nave_01");
  add<obj_batalla_boss_17_roca_a>(k, "obj_batalla_boss_17_roca_a");
  add<obj_batalla_boss_17_roca_b>(k, "obj_batalla_boss_17_roca_b");
  add<obj_batalla_boss_17_roca_c>(k, "obj_batalla_boss_17_roca_c");
  add<obj_batalla_boss_disparo_toward_jugador>(k, "obj_batalla_boss_disparo_toward_jugador");
  add<obj_batalla_boss_04_disparo>(k, "obj_batalla_boss_04_disparo");
  add<obj_batalla_boss_disparo_angulo>(k, "obj_batalla_boss_disparo_angulo");
  add<obj_batalla_boss_03_escudo>(k, "obj_batalla_boss_03_escudo");
  add<obj_batalla_boss_escudo>(k, "obj_batalla_boss_escudo");
  // Checks.
  add<obj_prueba_textos>(k, "obj_prueba_textos");
  k.finish();
}

}  // namespace vx
