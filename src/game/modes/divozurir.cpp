// DivozUrir mode: a family of bouncing balls always in play.
#include "game/modes/divozurir.h"
#include "game/modes/drops.h"

namespace vx {

const LevelPlan& divozurir_plan() {
  // Only timers 2 to 5 run, each from one stage earlier than the pattern's.
  static const LevelPlan m{
      ModeId::divozurir,
      5,
      5,
      {
          {1, 0, 0, 0, 0, [](Game&, double) {}},  // a first interval of 0: never runs
          {1, 3.76, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_helicoptero_01>(g, 60, 740, -100); }},
          {2, 7.76, 0, 0, 0, [](Game& g, double) { script_crear_roca(g); }},
          {3, 9.5, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, 0); }},
          {4, 8.66, 0, 0, 0, [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, 0); }},
      },
      nullptr,
  };
  return m;
}

void obj_divozurir_nivel::on_step() {
  LevelController::on_step();
  Runtime& r = rt();
  const bool any_ball = r.exists<obj_divozurir_bola_400>() || r.exists<obj_divozurir_bola_100>() ||
                        r.exists<obj_divozurir_bola_50>() || r.exists<obj_divozurir_bola_25>();
  if (!any_ball) drop_at<obj_divozurir_bola_400>(game(), 100, 700, -200);
}

}  // namespace vx
