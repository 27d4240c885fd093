#include "game/modes/level_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core.h"
#include "game/player/craft.h"
#include "game/player/scroll_speed.h"
#include "game/player/weapon.h"
#include "game/shell/ads.h"
#include "game/shell/drawing.h"
#include "game/shell/navigation.h"
#include "game/text/texts.h"

namespace vx {

// Halves round up: stage 5 of Rookie asks for 6 clocks.
double level_goal(double base, double divisor, double stage) { return base + std::floor(stage / divisor + 0.5); }

void LevelController::fields(FieldSink& out) const {
  static const char* const names[9] = {"ala_02", "ala_03", "ala_04", "ala_05", "ala_06",
                                       "ala_07", "ala_08", "ala_09", "ala_10"};
  for (int i = 0; i < 9; ++i) out.num(names[i], ala[static_cast<std::size_t>(i)]);
}

void LevelController::on_spawn() {
  Game& g = game();
  depth = -100;  // the level display stays over the field, the broken glass and the paint
  g.st.clasico_web = 0;
  rt().spawn<obj_clasico_objeto_aleatorio>(0, 0);
  rt().spawn<obj_jugador>(400, 400);
  if (plan_.extra) plan_.extra(g);
  const double current_stage = stage();
  ala.fill(0);
  for (std::size_t k = 0; k < plan_.timers.size() && k < 9; ++k)
    if (current_stage > plan_.timers[k].from_stage - 1) ala[k] = plan_.timers[k].first * FRAME_RATE;
  for (int k = 1; k <= 9; ++k) set_timer(k, ala[static_cast<std::size_t>(k - 1)]);
  g.st.clasico_reloj = level_goal(plan_.goal_base, plan_.goal_divisor, current_stage);
  g.st.clasico_reloj_total = g.st.clasico_reloj;
}

void LevelController::on_timer(int k) {
  if (k < 1 || k > 9 || static_cast<std::size_t>(k) > plan_.timers.size()) return;
  const SpawnTimer& t = plan_.timers[static_cast<std::size_t>(k - 1)];
  const double current_stage = stage();
  t.drop(game(), current_stage);
  double& interval = ala[static_cast<std::size_t>(k - 1)];
  if (t.slope != 0) interval = std::max(t.floor_s, t.base - t.slope * current_stage) * FRAME_RATE;
  set_timer(k, interval);
}

void LevelController::on_step() {
  Game& g = game();
  navigation_step(*this);
  script_ocultar_banner(g);
  script_velocidad_backgrounds(g);
  if (g.st.clasico_reloj <= 0) {
    g.play_sound("sound_achievements");
    rt().goto_scene("nivel_terminado");
  }
}

void LevelController::on_draw() {
  Draw& d = rt().draw();
  const GameState& s = st();
  // Progress: black for what is still to collect, anchored at the right.
  d.rect(0, 0, 800, 22, 0xFF7514, alpha, false);
  const double amount = std::clamp(100.0 / s.clasico_reloj_total * s.clasico_reloj, 0.0, 100.0);
  if (amount > 0) d.rect(800 - 8.0 * amount, 0, 800, 22, kBlack, alpha, false);
  d.rect(0, 0, 800, 22, kBlack, alpha, true);
  if (const SpriteDef* icon = rt().sprite("spr_seleccion_mundo_icono"))
    d.sprite(*icon, mode(plan_.mode).icon, 15, 12, 0.5, 0.5, 0, kWhite, alpha);
  TextStyle ts;
  ts.font = Font::f12;
  ts.valign = VAlign::top;
  ts.alpha = alpha;
  ts.wrap = 200;
  shadowed_text(d, 30, -2, text::localised(mode(plan_.mode).level_name, s.language), ts, 2, 2);
  if (const obj_jugador* craft = rt().first<obj_jugador>()) {
    if (const SpriteDef* life = rt().sprite("spr_clasico_power_vida")) {
      const double xs[3] = {378, 400, 422};
      for (int i = 0; i < 3; ++i)
        if (craft->vida > i) d.sprite(*life, 0, xs[i], 35, 0.5, 0.5, 0, kWhite, alpha);
    }
  }
  if (const SpriteDef* medal = rt().sprite("spr_medallas")) d.sprite(*medal, 0, 387, 12, 0.5, 0.5, 0, kWhite, alpha);
  char num[64];
  std::snprintf(num, sizeof num, "%.0f", std::trunc(s.clasico_reloj));
  shadowed_text(d, 402, 0, num, ts, 2, 2);
  std::snprintf(num, sizeof num, ":  %.0f", std::trunc(stage()));
  ts.halign = HAlign::right;
  ts.wrap = 400;
  shadowed_text(d, 796, -2, std::string(text::localised("Level", s.language)) + num, ts, 2, 2);
}

}  // namespace vx
