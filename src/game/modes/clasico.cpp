// Classic mode: the hazards fall on their timers while the boss flies.
#include "game/modes/clasico.h"

#include <cmath>
#include <cstdio>

#include "game/bosses/clasico.h"
#include "game/modes/drops.h"
#include "game/modes/level_display.h"

namespace vx {

const LevelPlan& clasico_plan() {
  static const LevelPlan m{
      ModeId::clasico,
      0,
      1,
      {
          {1, 3.33, 0, 0, 0,
           [](Game& g, double stage) {
             script_crear_bombas(g);
             drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -100);
             drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -150);
             if (stage > 64) drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -200);
           }},
          {2, 4.26, 0, 0, 0, [](Game& g, double) { script_crear_roca(g); }},
          {3, 5, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, -100); }},
          {4, 4.33, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_helicoptero_01>(g, 100, 700, -50); }},
          {5, 5.37, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_bomba_area>(g, 20, 780, -50); }},
          {6, 4.54, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_advertencia_rayo>(g, 20, 780, 60); }},
          {7, 7.32, 0, 0, 0, [](Game& g, double) { script_crear_bombas_movimiento(g); }},
          {8, 6, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_roca_360_peque>(g, 20, 780, -150); }},
          {9, 20, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_roca_360>(g, 240, 560, -500); }},
      },
      nullptr,
      false,  // the boss brings the craft and wins the level
  };
  return m;
}

void obj_clasico_nivel::on_draw() {
  LevelDisplay d;
  const obj_clasico_boss* boss = rt().first<obj_clasico_boss>();
  d.show_bar = boss != nullptr;
  d.health = boss != nullptr;
  if (boss) d.bar = st().health * 100 / boss->vida_max;
  char num[48];
  std::snprintf(num, sizeof num, "%.0f", std::trunc(st().clasico_stage));
  d.line_numbers = num;
  draw_level_display(*this, mode(ModeId::clasico), d);
}

}  // namespace vx
