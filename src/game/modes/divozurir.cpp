// DivozUrir mode: a family of bouncing balls always in play.
#include "game/modes/divozurir.h"
#include "game/modes/drops.h"

namespace vx {

const LevelPlan& divozurir_plan() {
  // Only timers 2 to 5 run, each from one stage earlier than the pattern's.
  // Laid out by hand: a row's numbers first, what it drops after them.
  // clang-format off
  static const LevelPlan m{
      .mode = ModeId::divozurir, .goal_base = 5, .goal_divisor = 5,
      .timers = {
          {.from_stage = 1, .first = 0, .drop = [](Game&, double) {}},  // a first interval of 0: never runs
          {.from_stage = 1, .first = 3.76,
           .drop = [](Game& g, double) { drop_at<obj_clasico_helicoptero_01>(g, 60, 740, -100); }},
          {.from_stage = 2, .first = 7.76, .drop = [](Game& g, double) { script_crear_roca(g); }},
          {.from_stage = 3, .first = 9.5, .drop = [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, 0); }},
          {.from_stage = 4, .first = 8.66, .drop = [](Game& g, double) { drop_at<obj_clasico_web>(g, 20, 780, 0); }},
      },
  };
  // clang-format on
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
