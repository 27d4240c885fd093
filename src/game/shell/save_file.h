#pragma once
// Load and save of the game state in data.ini.
#include <string>

#include "game/shell/game_state.h"

namespace vx {

// script_cargar_datos: start-up values, then every stored field found in the file.
void script_cargar_datos(GameState& st, const std::string& path);
// script_guardar_datos: rewrites the file whole from the current values. A
// failed save changes nothing and is not reported to the player.
bool script_guardar_datos(const GameState& st, const std::string& path);

}  // namespace vx
