// Meteorite mode: meteors and paint stains rain down.
#include "game/modes/meteorito.h"
#include "game/modes/drops.h"

namespace vx {

// The clock goal stays on by default, so the shared controller brings the craft and ends the
// level. The goal is 5 clocks at stages 1 and 2 and 6 from stage 3, where 3 / 5 + 0.5 passes 1.
// Intervals are fixed, and higher stages add rows.
const LevelPlan& meteorito_plan() {
  // Laid out by hand: a row's numbers first, what it drops after them.
  // clang-format off
  static const LevelPlan m{
      .mode = ModeId::meteorito, .goal_base = 5, .goal_divisor = 5,
      .timers = {
          {.from_stage = 1, .first = 2.73,
           .drop = [](Game& g, double stage) {
             // One meteor for each half of the field, so a drop never puts both on the same side;
             // the second starts 100 higher and so is staggered behind the first.
             drop_at<obj_meteorito_random>(g, 60, 400, -50);
             drop_at<obj_meteorito_random>(g, 400, 740, -150);
             // From stage 65, one plane joins each pair of meteors.
             if (stage > 64) drop_planes(g, {900});
           }},
          {.from_stage = 2, .first = 3.76,
           .drop = [](Game& g, double) { drop_at<obj_web_mancha_pintura>(g, 20, 780, -50); }},
          {.from_stage = 3, .first = 4.5, .drop = [](Game& g, double) { script_crear_roca(g); }},
          {.from_stage = 4, .first = 3.66,
           .drop = [](Game& g, double) { drop_at<obj_clasico_web>(g, 100, 700, -150); }},
          {.from_stage = 5, .first = 4.87, .drop = [](Game& g, double) { script_crear_bombas_movimiento(g); }},
          {.from_stage = 6, .first = 25.04,
           .drop = [](Game& g, double) { drop_at<obj_clasico_roca_360>(g, 240, 560, -600); }},
          {.from_stage = 7, .first = 7.6,
           .drop = [](Game& g, double) { drop_at<obj_clasico_bomba_area>(g, 20, 780, -50); }},
          {.from_stage = 8, .first = 9.5,
           .drop = [](Game& g, double) { drop_at<obj_clasico_roca_360_peque>(g, 20, 780, -150); }},
          {.from_stage = 9, .first = 18, .drop = [](Game&, double) {}},  // runs, drops nothing
      },
  };
  // clang-format on
  return m;
}

}  // namespace vx
