/*
 * Runs a level from its LevelPlan. Spawning resets the shared state, arms the timers the stage has
 * unlocked and sets the clock goal; each timer then drops its hazards and sets itself again. The
 * step ends the level when the goal in GameState reaches zero, and the drawing shows that same
 * counter.
 */
#include "game/modes/level_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core.h"
#include "game/game.h"
#include "game/modes/level_display.h"
#include "game/player/craft.h"
#include "game/player/weapon.h"

namespace vx {

// Halves round up: stage 5 of Rookie asks for 6 clocks.
double level_goal(double base, double divisor, double stage) { return base + std::floor(stage / divisor + 0.5); }

void LevelController::fields(FieldSink& out) const {
  // The names run one ahead of the timers: timer 1 uses ala[0], written as ala_02.
  static const char* const names[9] = {"ala_02", "ala_03", "ala_04", "ala_05", "ala_06",
                                       "ala_07", "ala_08", "ala_09", "ala_10"};
  for (int i = 0; i < 9; ++i) out.num(names[i], ala[static_cast<std::size_t>(i)]);
}

void LevelController::on_spawn() {
  Game& g = game();
  depth = -100;  // the level display stays over the field, the broken glass and the paint
  g.st.clasico_web = 0;
  if (plan_.clock_goal) {
    rt().spawn<obj_clasico_objeto_aleatorio>(0, 0);
    rt().spawn<obj_jugador>(400, 400);
  }
  if (plan_.extra) plan_.extra(g);
  // Read after extra has run, so a stage changed there counts.
  const double current_stage = stage();
  ala.fill(0);
  // For whole stages this means stage >= from_stage; a stage of 2.5 would already unlock a row
  // from 3.
  for (std::size_t k = 0; k < plan_.timers.size() && k < 9; ++k)
    if (current_stage > plan_.timers[k].from_stage - 1) ala[k] = plan_.timers[k].first * FRAME_RATE;
  // All nine are set; a locked or absent row gets 0 and does not run.
  for (int k = 1; k <= 9; ++k) set_timer(k, ala[static_cast<std::size_t>(k - 1)]);
  if (!plan_.clock_goal) return;
  g.st.clasico_reloj = level_goal(plan_.goal_base, plan_.goal_divisor, current_stage);
  g.st.clasico_reloj_total = g.st.clasico_reloj;
}

void LevelController::on_timer(int k) {
  if (k < 1 || k > 9 || static_cast<std::size_t>(k) > plan_.timers.size()) return;
  const SpawnTimer& t = plan_.timers[static_cast<std::size_t>(k - 1)];
  const double current_stage = stage();
  t.drop(game(), current_stage);
  double& interval = ala[static_cast<std::size_t>(k - 1)];
  // With base 5, slope 0.1 and floor 2, stage 10 waits 4 seconds and stage 40 waits 2, not 1.
  if (t.slope != 0) interval = std::max(t.floor_s, t.base - t.slope * current_stage) * FRAME_RATE;
  set_timer(k, interval);
}

void LevelController::on_step() {
  Game& g = game();
  level_frame(*this);
  if (plan_.clock_goal && g.st.clasico_reloj <= 0) {
    g.play_sound("sound_achievements");
    rt().goto_scene("nivel_terminado");
  }
}

void LevelController::on_draw() {
  const GameState& s = st();
  LevelDisplay d;
  // With 3 of 12 clocks left, the bar is 25.
  d.bar = 100.0 / s.clasico_reloj_total * s.clasico_reloj;  // black for what is still to collect
  d.clocks = true;
  char num[48];
  std::snprintf(num, sizeof num, "%.0f", std::trunc(stage()));
  d.line_numbers = num;
  draw_level_display(*this, mode(plan_.mode), d);
}

}  // namespace vx
