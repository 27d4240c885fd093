// Classic mode: the hazards fall on their timers while the boss flies.
#include "game/modes/clasico.h"

#include <cmath>
#include <cstdio>

#include "game/bosses/clasico.h"
#include "game/modes/drops.h"
#include "game/modes/level_display.h"

namespace vx {

// With clock_goal off, LevelController spawns neither craft nor weapon controller, leaves the
// clock counters alone and does not end the level, so goal_base and goal_divisor are not read
// there. No row has a slope, so each timer repeats its first interval. At stage 3, timers 1 to 3
// run.
const LevelPlan& clasico_plan() {
  // Laid out by hand: a row's numbers first, what it drops after them.
  // clang-format off
  static const LevelPlan m{
      .mode = ModeId::clasico, .goal_base = 0, .goal_divisor = 1,
      .timers = {
          {.from_stage = 1, .first = 3.33,
           .drop = [](Game& g, double stage) {
             script_crear_bombas(g);
             // Each helicopter draws its own x, so two may share a column; the heights 50 apart
             // keep them from starting on the same spot.
             drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -100);
             drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -150);
             if (stage > 64) drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -200);
           }},
          {.from_stage = 2, .first = 4.26, .drop = [](Game& g, double) { script_crear_roca(g); }},
          {.from_stage = 3, .first = 5, .drop = [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, -100); }},
          {.from_stage = 4, .first = 4.33,
           .drop = [](Game& g, double) { drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -50); }},
          {.from_stage = 5, .first = 5.37,
           .drop = [](Game& g, double) { drop_at<obj_clasico_bomba_area>(g, 20, 780, -50); }},
          {.from_stage = 6, .first = 4.54,
           .drop = [](Game& g, double) { drop_at<obj_clasico_advertencia_rayo>(g, 20, 780, 60); }},
          {.from_stage = 7, .first = 7.32, .drop = [](Game& g, double) { script_crear_bombas_movimiento(g); }},
          {.from_stage = 8, .first = 6,
           .drop = [](Game& g, double) { drop_at<obj_clasico_roca_360_peque>(g, 20, 780, -150); }},
          {.from_stage = 9, .first = 20,
           .drop = [](Game& g, double) { drop_at<obj_clasico_roca_360>(g, 240, 560, -500); }},
      },
      .clock_goal = false,  // the boss brings the craft and wins the level
  };
  // clang-format on
  return m;
}

// Replaces the shared drawing, which divides by the clock total that this mode's controller does
// not set.
void obj_clasico_nivel::on_draw() {
  LevelDisplay d;
  // Looked up afresh each frame, because the boss may be absent; the bar and the health number are
  // then both hidden.
  const obj_clasico_boss* boss = rt().first<obj_clasico_boss>();
  d.show_bar = boss != nullptr;
  d.health = boss != nullptr;
  // Health left as a per cent of the boss's full health: 150 of 200 gives 75.
  if (boss) d.bar = st().health * 100 / boss->vida_max;
  char num[48];
  std::snprintf(num, sizeof num, "%.0f", std::trunc(st().clasico_stage));
  d.line_numbers = num;
  draw_level_display(*this, mode(ModeId::clasico), d);
}

}  // namespace vx
