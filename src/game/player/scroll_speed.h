#pragma once
// The scroll speed turned into motion: the level's background layers and the
// common fall speed of everything that comes down.
#include "game/game.h"
#include "game/shell/mode_table.h"

namespace vx {

// The stage value the speeds grow with: the running mode's stage or run score, 10 without one.
double stage_value(const GameState& st);
// Sets the three background layers of the level scene.
void script_velocidad_backgrounds(Game& g);
// Sets the entity's vertical velocity to the common fall speed.
void script_velocidad_objeto(Entity& e);
// The Destruction count: one more enemy destroyed in a Destruction run.
inline void count_destruction(GameState& st) {
  if (playing(st, ModeId::destruccion)) st.destruccion_reloj += 1;
}

}  // namespace vx
