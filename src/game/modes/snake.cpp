// Snake mode: a snake that always comes back, with the classic hazards.
#include "game/modes/snake.h"
#include "game/modes/drops.h"

namespace vx {

const LevelPlan& snake_plan() {
  // Laid out by hand: a row's numbers first, what it drops after them.
  // clang-format off
  static const LevelPlan m{
      .mode = ModeId::snake, .goal_base = 5, .goal_divisor = 5,
      .timers = {
          {.from_stage = 1, .first = 6.73,
           .drop = [](Game& g, double stage) {
             script_crear_bombas_movimiento(g);
             script_crear_bombas(g);
             drop_planes(g, {800});
             if (stage > 64) drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -250);
           }},
          {.from_stage = 2, .first = 8.76, .drop = [](Game& g, double) { script_crear_roca(g); }},
          {.from_stage = 3, .first = 9.5, .drop = [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, -100); }},
          {.from_stage = 4, .first = 8.66,
           .drop = [](Game& g, double) { drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -50); }},
          {.from_stage = 5, .first = 10.87,
           .drop = [](Game& g, double) { drop_at<obj_clasico_bomba_area>(g, 20, 780, -100); }},
          {.from_stage = 6, .first = 9.04,
           .drop = [](Game& g, double) { drop_at<obj_clasico_advertencia_rayo>(g, 20, 780, 60); }},
          {.from_stage = 7, .first = 10.6, .drop = [](Game& g, double) { script_crear_bombas_movimiento(g); }},
          {.from_stage = 8, .first = 13.5,
           .drop = [](Game& g, double) { drop_at<obj_clasico_roca_360_peque>(g, 20, 780, -200); }},
          {.from_stage = 9, .first = 29, .drop = [](Game&, double) {}},  // runs, drops nothing
      },
      // One snake for the whole level: a destroyed one replaces itself.
      .extra = [](Game& g) { runtime_of(g).spawn<obj_snake_01>(400, -100); },
  };
  // clang-format on
  return m;
}

}  // namespace vx
