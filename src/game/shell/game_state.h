#pragma once
// The game state: every field that outlives a single entity, by the names
// the game uses, with a table of them for the runner's set and dump.
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct GameState {
  // Stored in the save file.
  double musica = 1;
  double language = 0;
  double clasico_avion = 1;
  double tiempo_min = 0;
  double tiempo_sec = 0;
  double novato_stage = 1, meteorito_stage = 1, snake_stage = 1, bomber_stage = 1, divozurir_stage = 1,
         clasico_stage = 1, batalla_stage = 1;
  double competicion_stage = 0, racing_stage = 0, spaceinvaders_stage = 0, destruccion_stage = 0, esquivar_stage = 0;

  // Never stored.
  std::string analiticas_version;
  std::string bannerId;
  double intersticial = 10;
  std::string clasico_spr_clasico_avion = "spr_clasico_player_01";  // a sprite, by name
  double clasico_velocidad = 0;
  std::string clasico_skill_left;
  double clasico_skill_ojo = 0;
  double clasico_web = 0;
  double clasico_velocidad_enemigos = 2;
  double health = 0;
  double clasico_reloj = 0;
  double clasico_reloj_total = 0;
  double numero_de_powerup_relojes = 0;
  double angulo_1 = 0, angulo_2 = 0;

  // Mode flags (batalla_nivel holds the Battle level number).
  double novato_nivel = 0, meteorito_nivel = 0, snake_nivel = 0, bomber_nivel = 0, divozurir_nivel = 0,
         clasico_nivel = 0, batalla_nivel = 0, competicion_nivel = 0, racing_nivel = 0, spaceinvaders_nivel = 0,
         destruccion_nivel = 0, esquivar_nivel = 0;

  // Run scores of the score modes.
  double competicion_reloj = 0, racing_reloj = 0, spaceinvaders_reloj = 0, destruccion_reloj = 0, esquivar_reloj = 0;
  // The chosen score mode's best when its level started: the game-over screen tells a best beaten
  // in this run from one only matched or beaten before. Kept out of the table below, so that the
  // dumps and recordings hold the game's own fields only.
  double best_before_run = 0;

  // Assigns every start-up value (the initialisers above); fields without one keep theirs.
  void assign_startup_values();
  // Brings each stored field into its range as a whole number (sound 0 or 1,
  // language 0 to text::kLanguages, craft 1 to 15, play time not negative with seconds
  // below 60, stages and bests within kStageBound); NaN and infinities take
  // the field's start-up value. Load runs it, so that no value a damaged
  // file holds reaches the rest of the game.
  void keep_stored_fields_in_range();
};

// No stage or best score goes beyond this either way: far past anything
// played, and well inside the range of a whole number.
constexpr double kStageBound = 1e9;

enum class FieldType { number, text, sprite };

struct FieldRef {
  std::string_view name;
  FieldType type;
  double GameState::*num = nullptr;
  std::string GameState::*str = nullptr;
};

// Every field, in a fixed order.
const std::vector<FieldRef>& state_fields();
const FieldRef* find_state_field(std::string_view name);
// Sets a field from text; false (and nothing changed) for an unknown field or a value that is not a number.
bool set_state_field(GameState& st, std::string_view name, std::string_view value);

}  // namespace vx
