// Snake mode: a snake that always comes back, with the classic hazards.
#include "game/modes/snake.h"
#include "game/modes/drops.h"

namespace vx {

const LevelPlan& snake_plan() {
  static const LevelPlan m{
      ModeId::snake,
      5,
      5,
      {
          {1, 6.73, 0, 0, 0,
           [](Game& g, double stage) {
             script_crear_bombas_movimiento(g);
             script_crear_bombas(g);
             drop_planes(g, {800});
             if (stage > 64) drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -250);
           }},
          {2, 8.76, 0, 0, 0, [](Game& g, double) { script_crear_roca(g); }},
          {3, 9.5, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, -100); }},
          {4, 8.66, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -50); }},
          {5, 10.87, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_bomba_area>(g, 20, 780, -100); }},
          {6, 9.04, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_advertencia_rayo>(g, 20, 780, 60); }},
          {7, 10.6, 0, 0, 0, [](Game& g, double) { script_crear_bombas_movimiento(g); }},
          {8, 13.5, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_roca_360_peque>(g, 20, 780, -200); }},
          {9, 29, 0, 0, 0, [](Game&, double) {}},  // runs, drops nothing
      },
      // One snake for the whole level: a destroyed one replaces itself.
      [](Game& g) { g.rt.spawn<obj_snake_01>(400, -100); },
  };
  return m;
}

}  // namespace vx
