/*
 * Builds one mode's spawn table: nine timers, unlocked one by one at stages 1 to 9, whose drop
 * functions release hazards into the Game they are handed. The controller class passes the
 * finished table to its base when it is constructed.
 */
#include "game/modes/novato.h"

#include "game/modes/drops.h"

namespace vx {

// The static local is built on the first call and lives until the program ends, so controllers can
// hold the reference from level to level.
const LevelPlan& novato_plan() {
  // Laid out by hand: a row's numbers first, what it drops after them.
  // clang-format off
  static const LevelPlan m{
      .mode = ModeId::novato, .goal_base = 5, .goal_divisor = 10,
      .timers = {
          {.from_stage = 1, .first = 4.73, .base = 4.5, .slope = 0.01, .floor_s = 0.75,
           .drop = [](Game& g, double stage) {
             script_crear_bombas(g);
             drop_planes(g, {700, 800});
             // The test is strict: stage 64 still gets only 700 and 800, and stage 65 is the first
             // to add 900.
             if (stage > 64) drop_planes(g, {900});
           }},
          {.from_stage = 2, .first = 6.76, .base = 6, .slope = 0.01, .floor_s = 2.75,
           .drop = [](Game& g, double) { script_crear_roca(g); }},
          {.from_stage = 3, .first = 7.5, .base = 7.5, .slope = 0.01, .floor_s = 3.75,
           .drop = [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, -100); }},
          {.from_stage = 4, .first = 6.66,
           .drop = [](Game& g, double) {
             drop_planes(g, {700, 800});
           }},
          {.from_stage = 5, .first = 7.87,
           .drop = [](Game& g, double stage) {
             drop_at<obj_clasico_bomba_area>(g, 20, 780, -200);
             // Also from stage 65.
             if (stage > 64) drop_at<obj_clasico_bomba_area>(g, 100, 880, -100);
           }},
          {.from_stage = 6, .first = 7.04,
           .drop = [](Game& g, double) { drop_at<obj_clasico_advertencia_rayo>(g, 20, 780, 60); }},
          {.from_stage = 7, .first = 9.6, .drop = [](Game& g, double) { script_crear_bombas_movimiento(g); }},
          {.from_stage = 8, .first = 10.5,
           .drop = [](Game& g, double) { drop_at<obj_clasico_roca_360_peque>(g, 20, 780, -150); }},
          {.from_stage = 9, .first = 23,
           .drop = [](Game& g, double) { drop_at<obj_clasico_roca_360>(g, 240, 560, -460); }},
      },
      .extra = [](Game& g) { script_crear_bombas(g); },
  };
  // clang-format on
  return m;
}

}  // namespace vx
