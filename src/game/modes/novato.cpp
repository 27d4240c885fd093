#include "game/modes/novato.h"

#include "game/modes/drops.h"

namespace vx {

const LevelPlan& novato_plan() {
  static const LevelPlan m{
      ModeId::novato,
      5,
      10,
      {
          {1, 4.73, 4.5, 0.01, 0.75,
           [](Game& g, double stage) {
             script_crear_bombas(g);
             drop_planes(g, {700, 800});
             if (stage > 64) drop_planes(g, {900});
           }},
          {2, 6.76, 6, 0.01, 2.75, [](Game& g, double) { script_crear_roca(g); }},
          {3, 7.5, 7.5, 0.01, 3.75, [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, -100); }},
          {4, 6.66, 0, 0, 0,
           [](Game& g, double) {
             drop_planes(g, {700, 800});
           }},
          {5, 7.87, 0, 0, 0,
           [](Game& g, double stage) {
             drop_at<obj_clasico_bomba_area>(g, 20, 780, -200);
             if (stage > 64) drop_at<obj_clasico_bomba_area>(g, 100, 880, -100);
           }},
          {6, 7.04, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_advertencia_rayo>(g, 20, 780, 60); }},
          {7, 9.6, 0, 0, 0, [](Game& g, double) { script_crear_bombas_movimiento(g); }},
          {8, 10.5, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_roca_360_peque>(g, 20, 780, -150); }},
          {9, 23, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_roca_360>(g, 240, 560, -460); }},
      },
      [](Game& g) { script_crear_bombas(g); },
  };
  return m;
}

}  // namespace vx
