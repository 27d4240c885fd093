#pragma once
// The twelve modes, one row each. Every rule that asks which mode is being
// played reads these rows; every list of modes is this table.
//
// Row order is the order in which the rules test the flags: where a rule
// takes one mode's value, a later active row wins (the scroll speed's stage
// value, the formations' level copy). Only one flag is above 0 while a level
// runs (the mode selection sets one), so the order shows only in states the
// game never makes itself.
#include <array>
#include <cstddef>

#include "engine/kind.h"
#include "game/shell/game_state.h"

namespace vx {

enum class ModeId {
  clasico,
  novato,
  batalla,
  bomber,
  meteorito,
  divozurir,
  snake,
  competicion,
  racing,
  destruccion,
  spaceinvaders,
  esquivar
};

// What the helicopter does while the mode is played; the first that applies
// among the active modes wins, in this order.
enum class HelicopterRule { chase, hover, expert, none };

// The value the scroll speed and the common fall speed grow with.
enum class SpeedValue { none, stage, score };

// A row names its fields and leaves out what is off (null, false, none); the
// fields with no default are the ones every row must give.
struct Mode {
  ModeId id;
  const char* prefix;
  double GameState::*flag;             // <prefix>_nivel
  double GameState::*stage;            // <prefix>_stage: the next stage, or the best score
  double GameState::*score = nullptr;  // <prefix>_reloj of a score mode; null in a stage mode
  // Battle's flag holds the level number; the others are 1 while chosen.
  bool flag_is_level = false;

  // The level.
  KindRef starts_with;           // what the level-start tap creates (Classic: its boss)
  KindRef controller;            // the level controller
  bool goes_with_craft = false;  // the controller is removed with the craft
  const char* name;              // text key of the mode's name on its tile
  const char* level_name;        // text key of the name in the level display
  int icon;                      // frame of the mode icon

  // The mode selection: tile kind (also its analytics event), tile frame and place.
  const char* tile;
  int tile_frame, tile_place;

  // Analytics of the result screens; null where the mode sends none.
  const char* won_event = nullptr;    // followed by the raised stage
  const char* lost_event = nullptr;   // followed by the flag's value
  const char* score_event = nullptr;  // followed by the best score
  bool record_title = false;          // game over shows "My record" and the best

  // Switches the shared rules read.
  SpeedValue speed_value = SpeedValue::none;
  bool clock_cap_grows = false;    // the clock cap grows with the stage (tested as flag = 1)
  bool no_clocks = false;          // no clock pickups are dropped
  bool level_copy = false;         // the formations' level copy is the flag
  bool bombs_by_score = false;     // bombs fall in formations by the run score
  bool random_formations = false;  // formations are drawn at random
  bool vertical_boost = false;     // the boost lifts the craft instead of the scroll
  HelicopterRule helicopter = HelicopterRule::none;
};

constexpr std::size_t kModes = 12;
const std::array<Mode, kModes>& modes();
const Mode& mode(ModeId id);
// Asks the registry to check, when it finishes, every kind the rows name.
void require_mode_kinds(KindRegistry& k);

// The flag is above 0.
inline bool is_active(const GameState& st, const Mode& m) { return st.*(m.flag) > 0; }
inline bool playing(const GameState& st, ModeId id) { return is_active(st, mode(id)); }
// Chosen for a level: Battle's flag above 0, any other flag exactly 1.
inline bool is_chosen(const GameState& st, const Mode& m) {
  return m.flag_is_level ? st.*(m.flag) > 0 : st.*(m.flag) == 1;
}
// Any active mode with the switch on.
template <class Switch>
bool any_active(const GameState& st, Switch Mode::*sw) {
  for (const Mode& m : modes())
    if (is_active(st, m) && m.*sw) return true;
  return false;
}

}  // namespace vx
