// Expert mode: short intervals, and formations drawn at random.
#include "game/modes/bomber.h"
#include "game/modes/drops.h"

namespace vx {

// The static plan is built on the first call and lives on, which matters because each controller
// keeps a reference to it. The three zeros in a row are base, slope and floor_s, so its interval
// never changes. The goal is 9 clocks at stage 2 and 10 at stage 3, as 3 / 5 + 0.5 passes 1.
const LevelPlan& bomber_plan() {
  static const LevelPlan m{
      ModeId::bomber,
      9,
      5,
      {
          {1, 2.73, 0, 0, 0,
           [](Game& g, double stage) {
             script_crear_bombas(g);
             drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -150);
             drop_planes(g, {700});
             // From stage 65 a second plane comes with the first, 200 lower.
             if (stage > 64) drop_planes(g, {900});
           }},
          {2, 3.76, 0, 0, 0, [](Game& g, double) { script_crear_roca(g); }},
          {3, 4.5, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, -150); }},
          {4, 3.66, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -50); }},
          {5, 4.87, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_bomba_area>(g, 20, 780, -100); }},
          {6, 4.04, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_advertencia_rayo>(g, 20, 780, 60); }},
          {7, 6.6, 0, 0, 0, [](Game& g, double) { script_crear_bombas_movimiento(g); }},
          {8, 5.5, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_roca_360_peque>(g, 20, 780, -200); }},
          {9, 18, 0, 0, 0, [](Game& g, double) { drop_at<obj_web_mancha_pintura>(g, 240, 560, -600); }},
      },
      nullptr,
  };
  return m;
}

}  // namespace vx
