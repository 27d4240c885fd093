// Meteorite mode: meteors and paint stains rain down.
#include "game/modes/meteorito.h"
#include "game/modes/drops.h"

namespace vx {

const LevelPlan& meteorito_plan() {
  static const LevelPlan m{
      ModeId::meteorito,
      5,
      5,
      {
          {1, 2.73, 0, 0, 0,
           [](Game& g, double stage) {
             drop_at<obj_meteorito_random>(g, 60, 400, -50);
             drop_at<obj_meteorito_random>(g, 400, 740, -150);
             if (stage > 64) drop_planes(g, {900});
           }},
          {2, 3.76, 0, 0, 0, [](Game& g, double) { drop_at<obj_web_mancha_pintura>(g, 20, 780, -50); }},
          {3, 4.5, 0, 0, 0, [](Game& g, double) { script_crear_roca(g); }},
          {4, 3.66, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_web>(g, 100, 700, -150); }},
          {5, 4.87, 0, 0, 0, [](Game& g, double) { script_crear_bombas_movimiento(g); }},
          {6, 25.04, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_roca_360>(g, 240, 560, -600); }},
          {7, 7.6, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_bomba_area>(g, 20, 780, -50); }},
          {8, 9.5, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_roca_360_peque>(g, 20, 780, -150); }},
          {9, 18, 0, 0, 0, [](Game&, double) {}},  // runs, drops nothing
      },
      nullptr,
  };
  return m;
}

}  // namespace vx
