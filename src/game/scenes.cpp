// The scenes and what each holds when it opens, and the paths things fly.
#include "game/bosses/battle_bosses.h"
#include "game/bosses/swarm_bosses.h"
#include "game/game.h"
#include "game/player/missile.h"
#include "game/screens/buttons.h"
#include "game/screens/craft_selection.h"
#include "game/screens/level_screens.h"
#include "game/screens/mode_selection.h"
#include "game/screens/obj_text_check.h"
#include "game/shell/startup.h"

namespace vx {

namespace {

void set_background(Runtime& rt, int layer, const char* picture, double x, double y, bool tiled) {
  BackgroundLayer& b = rt.backgrounds()[static_cast<std::size_t>(layer)];
  b.picture = rt.sprite(picture);
  b.visible = b.picture != nullptr;
  b.x = x;
  b.y = y;
  b.tile_v = tiled;
}

}  // namespace

void register_scenes(Runtime& rt) {
  const Colour space = 0x05060F;
  // A result screen's ways on: Repeat's explosion, and Home's menu.
  const std::vector<std::string> kResultsAhead = {"spr_button_repeat_explosion",
                                                  "spr_menu_backdrop",
                                                  "spr_menu_title",
                                                  "spr_button_menu_play",
                                                  "spr_button_music",
                                                  "spr_button_languages",
                                                  "spr_button_rate",
                                                  "spr_button_more_games"};
  rt.add_scene({"cargando", space, [](Runtime& r) { r.spawn<obj_cargando>(400, 240); }, {}});
  rt.add_scene({"menu",
                space,
                [](Runtime& r) {
                  set_background(r, 0, "spr_menu_backdrop", 0, 0, false);
                  set_background(r, 1, "spr_menu_title", 400, 130, false);
                  r.spawn<obj_menu>(400, 240);
                  // Its "Tap to start" line, 70 below, keeps clear of the button and the version line.
                  r.spawn<obj_boton_menu_play>(400, 262);
                  // Small buttons in the corners, clear of the title, the banner and the version line.
                  r.spawn<obj_boton_musica>(85, 270);
                  r.spawn<obj_boton_idiomas>(85, 400);
                  r.spawn<obj_boton_valorar>(715, 270);
                  r.spawn<obj_boton_more_games>(715, 400);
                },
                {"spr_button_menu_play_explosion", "back_level_0", "spr_mode_tile", "spr_seleccion_mundo_icono"}});
  rt.add_scene({"modos",
                space,
                [](Runtime& r) {
                  set_background(r, 0, "back_level_0", 0, 0, true);
                  r.spawn<obj_modos>(400, 240);
                  place_mode_tiles(r);
                },
                {"spr_modes_explosion",   "spr_craft_tile",
                 "spr_clasico_player_01", "spr_clasico_player_02",
                 "spr_clasico_player_03", "spr_clasico_player_04",
                 "spr_clasico_player_05", "spr_clasico_player_06",
                 "spr_clasico_player_07", "spr_clasico_player_08",
                 "spr_clasico_player_09", "spr_clasico_player_10",
                 "spr_clasico_player_11", "spr_clasico_player_12",
                 "spr_clasico_player_13", "spr_clasico_player_14",
                 "spr_clasico_player_15", "spr_craft_choice_play",
                 "spr_speedometer",       "spr_habilidad_escudo",
                 "spr_habilidad_small",   "spr_misil_1"}});
  rt.add_scene({"clasico_seleccion_avion",
                space,
                [](Runtime& r) {
                  set_background(r, 0, "back_level_0", 0, 0, true);
                  place_craft_selection(r);
                },
                {"spr_craft_choice_explosion", "back_level_1", "spr_clasico_device_tilt", "spr_clasico_power_disparo",
                 "spr_clasico_speed", "spr_key_caps", "spr_boost_badge", "spr_clasico_power_vida", "spr_medallas"}});
  // The level-start panel stands above the screen at the left: the Battle
  // controller takes its place and the bosses come 400 pixels to its right, so
  // they enter from above the middle of the screen.
  // A lost life and the result screens after the level are made ready while
  // the craft flies; its explosion only once it has been hit (player/craft.cpp).
  rt.add_scene({"room_nivel",
                space,
                [](Runtime& r) { r.spawn<obj_tocar_para_empezar>(0, -100); },
                {"spr_broken_glass", "spr_enemy_explosion", "spr_time_clock", "spr_power_shrink", "spr_enemy_missile",
                 "spr_button_home", "spr_button_repeat", "spr_button_next_level"}});
  rt.add_scene({"nivel_terminado", space,
                [](Runtime& r) {
                  set_background(r, 0, "back_level_0", 0, 0, true);
                  r.spawn<obj_nivel_terminado>(400, 240);
                  // The two wide labels share one line above their buttons, the longer next-level
                  // one on the right; home's small label sits lower, left of them.
                  r.spawn<obj_boton_inicio>(115, 330);
                  r.spawn<obj_boton_repetir>(345, 330);
                  r.spawn<obj_boton_next_level>(620, 330);
                },
                kResultsAhead});
  rt.add_scene({"avion_destruido", space,
                [](Runtime& r) {
                  set_background(r, 0, "back_level_0", 0, 0, true);
                  r.spawn<obj_avion_destruido>(400, 240);
                  r.spawn<obj_boton_inicio>(250, 330);
                  r.spawn<obj_boton_repetir>(550, 330);
                },
                kResultsAhead});
  rt.add_scene({"text_check", 0x202028, [](Runtime& r) { r.spawn<obj_text_check>(0, 0); }, {}});
}

void register_paths(PathCatalog& paths) {
  register_missile_paths(paths);
  register_boss_paths(paths);
  register_squadron_paths(paths);
}

}  // namespace vx
