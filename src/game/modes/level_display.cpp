#include "game/modes/level_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/player/craft.h"
#include "game/player/scroll_speed.h"
#include "game/screens/mode_goals.h"
#include "game/shell/ads.h"
#include "game/shell/drawing.h"
#include "game/shell/navigation.h"
#include "game/text/texts.h"

namespace vx {

namespace {
std::string whole(double v) {
  char num[48];
  std::snprintf(num, sizeof num, "%.0f", std::trunc(v));
  return num;
}
}  // namespace

void level_frame(Entity& controller) {
  Game& g = game_of(controller.rt());
  navigation_step(controller);
  script_ocultar_banner(g);
  script_velocidad_backgrounds(g);
}

LevelDisplay score_display(const GameState& st, const Mode& m) {
  LevelDisplay d;
  d.bar = 100;
  d.line_key = "My record";
  d.line_numbers = whole(st.*(m.score)) + "/" + whole(st.*(m.stage));
  return d;
}

void draw_level_display(Entity& e, const Mode& m, const LevelDisplay& ld) {
  Runtime& rt = e.rt();
  Draw& d = rt.draw();
  const GameState& s = state_of(rt);
  const double alpha = e.alpha;
  // Progress: black for what is still to collect, anchored at the right.
  if (ld.show_bar) {
    d.rect(0, 0, 800, 22, 0xFF7514, alpha, false);
    const double amount = std::clamp(ld.bar, 0.0, 100.0);
    if (amount > 0) d.rect(800 - 8.0 * amount, 0, 800, 22, kBlack, alpha, false);
    d.rect(0, 0, 800, 22, kBlack, alpha, true);
  }
  if (const SpriteDef* icon = rt.sprite("spr_seleccion_mundo_icono"))
    d.sprite(*icon, m.icon, 15, 12, 0.5, 0.5, 0, kWhite, alpha);
  TextStyle ts;
  ts.font = Font::f12;
  ts.valign = VAlign::top;
  ts.alpha = alpha;
  ts.wrap = 200;
  shadowed_text(d, 30, -2, text::localised(m.level_name, s.language), ts, 2, 2);
  if (const obj_jugador* craft = rt.first<obj_jugador>()) {
    if (const SpriteDef* life = rt.sprite("spr_clasico_power_vida")) {
      const double xs[3] = {378, 400, 422};
      for (int i = 0; i < 3; ++i)
        if (craft->vida > i) d.sprite(*life, 0, xs[i], 35, 0.5, 0.5, 0, kWhite, alpha);
    }
    // Where a touch ends the run, the lives would mislead: a skull says so beside them.
    const SpriteDef* signs = rt.sprite("spr_goal_icons");
    if (signs && goals_of(m.id).touch_is_fatal)
      d.sprite(*signs, static_cast<int>(GoalIcon::skull), 446, 35, 0.6, 0.6, 0, kWhite, alpha);
  }
  if (ld.health) {
    char num[48];
    std::snprintf(num, sizeof num, "%.0f", std::round(s.health));
    shadowed_text(d, 400, 0, num, ts, 2, 2);
    // The boss's health as a bar too, left of its number, red for what is left.
    if (alpha > 0) d.bar(322, 6, 392, 15, std::clamp(ld.bar, 0.0, 100.0), 0x3A0A0A, 0xE8302A, true, true);
  }
  if (ld.clocks) {
    // The clock the level asks for, as the player sees it fall.
    if (const SpriteDef* clock = rt.sprite("spr_time_clock")) d.sprite(*clock, 0, 387, 11, 0.5, 0.5, 0, kWhite, alpha);
    shadowed_text(d, 402, 0, whole(s.clasico_reloj), ts, 2, 2);
  }
  ts.halign = HAlign::right;
  ts.wrap = 400;
  shadowed_text(d, 796, -2, std::string(text::localised(ld.line_key, s.language)) + ":  " + ld.line_numbers, ts, 2, 2);
}

}  // namespace vx
