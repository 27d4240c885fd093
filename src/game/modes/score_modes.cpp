/*
 * Runs an endless scored level on timers. Spawning arms timers 1 to 9, and each one drops its
 * table row, lets the mode add something through extra_drop and arms itself again. Timer 0 belongs
 * to the mode's tick, which either counts seconds or drops clocks. The score and the best live in
 * GameState, reached through the mode's row, so they outlast the controller.
 */
#include "game/modes/score_modes.h"

#include <algorithm>

#include "engine/core.h"
#include "game/game.h"
#include "game/modes/drops.h"
#include "game/modes/level_display.h"
#include "game/player/craft.h"
#include "game/player/power_ups.h"
#include "game/player/weapon.h"

namespace vx {

namespace {

// The shared spawn timers 1 to 9: first after 3 k seconds, then every `then` seconds.
struct ScoreTimer {
  double then;
  // A plain function pointer takes only lambdas without captures, so a drop gets its state from
  // the Game argument.
  void (*drop)(Game&);
};
const ScoreTimer kScoreTimers[9] = {
    {5, [](Game& g) { script_crear_bombas(g); }},
    {5, [](Game& g) { script_crear_roca(g); }},
    {5,
     [](Game& g) {
       drop_planes(g, {700, 650});
     }},
    {5,
     [](Game& g) {
       script_crear_bombas_movimiento(g);
       drop_at<obj_meteorito_random>(g, 100, 700, -150);
     }},
    {5,
     [](Game& g) {
       drop_at<obj_clasico_bomba_area>(g, 20, 780, -100);
       drop_at<obj_clasico_enemigo_aviones>(g, 20, 780, -100);
     }},
    {5, [](Game& g) { drop_at<obj_clasico_advertencia_rayo>(g, 20, 780, 60); }},
    {5, [](Game& g) { drop_at<obj_web_mancha_pintura>(g, 240, 560, -600); }},
    {20, [](Game& g) { drop_at<obj_clasico_roca_360_peque>(g, 20, 780, -200); }},
    {30, [](Game& g) { drop_at<obj_clasico_roca_360>(g, 240, 560, -2000); }},
};

void drop_clock(Game& g) { drop_at<obj_clasico_reloj_tiempo>(g, 50, 750, -50); }

}  // namespace

void ScoreLevel::fields(FieldSink& out) const {
  out.num("tiempo", tiempo);
  out.num("tt", tt);
}

void ScoreLevel::on_spawn() {
  depth = -100;  // the level display stays over the field, the broken glass and the paint
  st().clasico_web = 0;
  rt().spawn<obj_clasico_objeto_aleatorio>(0, 0);
  rt().spawn<obj_jugador>(400, 400);
  // Destruction passes 0, so its timer 0 stays unarmed.
  if (tick_seconds_ > 0) set_timer(0, tick_seconds_ * FRAME_RATE);
  // Timer 9 first fires at 27 s, then at 57 s. With tt at 0, timer 1 fires at 3, 8, 13 and 18 s
  // and so meets timer 6's first drop.
  for (int k = 1; k <= 9; ++k) set_timer(k, 3.0 * k * FRAME_RATE);
  tiempo = 0;
  tt = 0;
  // Only the score restarts; the best is another field and carries over.
  score() = 0;
}

void ScoreLevel::on_timer(int k) {
  if (k == 0) {
    tick();
    return;
  }
  if (k < 1 || k > 9) return;
  Game& g = game();
  kScoreTimers[k - 1].drop(g);
  extra_drop(k);
  // Without this the timer would fire once and its hazard would not return.
  set_timer(k, kScoreTimers[k - 1].then * FRAME_RATE - tt);
}

void ScoreLevel::on_step() {
  level_frame(*this);
  tt = tiempo > 200 ? 4 : tiempo / 50;
  each_frame();
}

void ScoreLevel::raise_best(bool save) {
  // An equal score returns here too, which keeps a mode that calls this every frame from saving
  // every frame.
  if (score() <= best()) return;
  best() = score();
  if (save) game().save();
}

void ScoreLevel::on_draw() { draw_level_display(*this, row(), score_display(st(), row())); }

void ScoreLevel::count_a_second() {
  // Added before the comparison, so the new point already counts towards the best.
  score() += 1;
  raise_best(true);
  set_timer(0, 1 * FRAME_RATE);
}

void obj_competicion_nivel::tick() { count_a_second(); }

void obj_spaceinvaders_nivel::tick() {
  drop_clock(game());
  set_timer(0, random_int(game(), 2, 5) * FRAME_RATE);
}

void obj_spaceinvaders_nivel::extra_drop(int k) {
  // These clocks come on top of the ones tick drops.
  if (k <= 3) drop_clock(game());
}

void obj_esquivar_nivel::on_spawn() {
  ScoreLevel::on_spawn();
  // The base arms timers 0 to 9, so 10 is free for the rocks.
  set_timer(10, 2 * FRAME_RATE);
}

void obj_esquivar_nivel::tick() { count_a_second(); }

// A dodge rock from one of the four edges, then again after 1 to 4 whole seconds.
void obj_esquivar_nivel::on_timer(int k) {
  // The score tick and the shared hazards still go through the base.
  if (k != 10) {
    ScoreLevel::on_timer(k);
    return;
  }
  Game& g = game();
  switch (g.rt.rng().irandom(1, 4)) {
    case 1: drop_at<obj_esquivar_roca>(g, 0, 800, -100); break;
    case 2: drop_at<obj_esquivar_roca>(g, 0, 800, 580); break;
    case 3: g.rt.spawn<obj_esquivar_roca>(-100, random_int(g, 0, 480)); break;
    default: g.rt.spawn<obj_esquivar_roca>(900, random_int(g, 0, 480)); break;
  }
  set_timer(10, random_int(g, 1, 4) * FRAME_RATE);
}

}  // namespace vx
