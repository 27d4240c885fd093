#pragma once
// The scroll speed turned into motion: the level's background layers and the
// common fall speed of everything that comes down.
#include "game/game_entity.h"
#include "game/shell/mode_table.h"

namespace vx {

// The stage value the speeds grow with: the running mode's stage or run score, 10 without one.
double stage_value(const GameState& st);
// Sets the three background layers of the level scene.
void script_velocidad_backgrounds(Game& g);
// Sets the entity's vertical velocity to the common fall speed.
void script_velocidad_objeto(Entity& e);
// Falls at the common fall speed; once below y `bottom` it leaves: `on_leaving`
// runs, then it is removed. True when it left, so the caller's step ends there.
template <class OnLeaving>
bool fall_then_leave(Entity& e, double bottom, OnLeaving on_leaving) {
  script_velocidad_objeto(e);
  if (e.y <= bottom) return false;
  on_leaving();
  e.destroy();
  return true;
}
inline bool fall_then_leave(Entity& e, double bottom) {
  return fall_then_leave(e, bottom, [] {});
}
// The Destruction count: one more enemy destroyed in a Destruction run.
inline void count_destruction(GameState& st) {
  if (playing(st, ModeId::destruccion)) st.destruccion_reloj += 1;
}

}  // namespace vx
