#include "game/screens/level_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core.h"
#include "game/game.h"
#include "game/screens/mode_goals.h"
#include "game/shell/ads.h"
#include "game/shell/drawing.h"
#include "game/shell/mode_table.h"
#include "game/shell/navigation.h"
#include "game/text/texts.h"

namespace vx {

namespace {

std::string with_number(const char* prefix, double n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s%.0f", prefix, std::trunc(n));
  return buf;
}

void title(Entity& e, std::string_view line) {
  TextStyle ts;
  ts.font = Font::f30;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  shadowed_text(e.rt().draw(), 400, 115, line, ts);
}

// The result's numbers, under the title and above the buttons' labels.
constexpr double kResultY = 178, kResultSign = 48;

// The mode the level was played in: the first chosen one in the table's order.
const Mode* chosen_mode(const GameState& st) {
  for (const Mode& m : modes())
    if (is_chosen(st, m)) return &m;
  return nullptr;
}

// The same backdrop as the other screens, under the panel's pictures.
void draw_backdrop(Runtime& rt) {
  Draw& d = rt.draw();
  d.rect(0, 0, 800, 480, kBlack, 1, false);
  if (const SpriteDef* back = rt.sprite("back_level_0")) d.sprite_tiled_v(*back, 0, 0, 0);
}

}  // namespace

void ResultScreen::on_step() {
  script_mostrar_banner(game());
  navigation_step(*this);
}

void obj_tocar_para_empezar::on_spawn() {
  st().health = 100;
  set_timer(0, 0.5 * FRAME_RATE);
  parpadeo = 0;
  depth = -1000;  // the panel covers everything until the tap
  auto& b = rt().backgrounds();
  b[0].picture = rt().sprite("back_level_0");
  b[1].picture = b[2].picture = rt().sprite("back_level_1");
  for (auto& layer : b) layer.visible = layer.picture != nullptr;
}

void obj_tocar_para_empezar::on_timer(int k) {
  if (k != 0) return;
  parpadeo = parpadeo == 0 ? 1 : 0;
  set_timer(0, 0.5 * FRAME_RATE);
}

void obj_tocar_para_empezar::on_step() {
  navigation_step(*this);
  script_mostrar_banner(game());
  // Enter (a pad's Start) starts the level as a tap does, for players without a touch screen.
  if (!rt().input().pointer_released() && !rt().input().key_released(keys::Enter)) return;
  for (const Mode& m : modes()) {
    if (!is_chosen(st(), m)) continue;
    if (m.score) st().best_before_run = st().*(m.stage);
    rt().spawn(rt().kinds().id(m.starts_with), x, y);
  }
  destroy();
}

void obj_tocar_para_empezar::on_draw() {
  Draw& d = rt().draw();
  const double lang = st().language;
  draw_backdrop(rt());
  TextStyle ts;
  ts.font = Font::f20;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  if (parpadeo == 0) d.text(400, 390, std::string(text::localised("Tap to start", lang)) + " !!!", ts);
  if (const SpriteDef* s = rt().sprite("spr_clasico_device_tilt")) d.sprite(*s, 0, 400, 200, 1, 1, 0, kWhite, 1);
  if (const SpriteDef* s = rt().sprite("spr_clasico_power_disparo")) d.sprite(*s, 0, 430, 210, 1, 1, 0, kWhite, 1);
  if (const SpriteDef* s = rt().sprite("spr_clasico_speed")) d.sprite(*s, frame(), 350, 230, 1, 1, 0, kWhite, 1);
  ts.halign = HAlign::right;
  d.text(220, 180, text::localised("Left", lang), ts);
  ts.halign = HAlign::left;
  d.text(580, 180, text::localised("Right", lang), ts);
  ts.halign = HAlign::center;
  d.text(275, 300, text::localised("Speed", lang), ts);
  d.text(525, 300, text::localised("Attack", lang), ts);
  if (game().device().touch_screen)
    draw_thumbs(d);
  else
    draw_keys(d);
  if (const Mode* m = chosen_mode(st()))
    draw_signs(rt(), shown(goals_of(m->id).groups, st(), *m), 400, 445, 32, Font::f20);
}

// Without a touch screen the panel also shows the keys: under "Left" and "Right" their arrow and
// letter, under "Speed" and "Attack" the boost and fire keys.
void obj_tocar_para_empezar::draw_keys(Draw& d) {
  const SpriteDef* caps = rt().sprite("spr_key_caps");
  if (!caps) return;
  struct Cap {
    KeyCap frame;
    double x, y;
  };
  const double w = caps->width, gap = 6;
  const Cap row[] = {
      {KeyCap::left, 220 - w * 1.5 - gap, 230}, {KeyCap::v, 220 - w / 2, 230}, {KeyCap::right, 580 + w / 2, 230},
      {KeyCap::b, 580 + w * 1.5 + gap, 230},    {KeyCap::k, 275, 345},         {KeyCap::j, 525, 345},
  };
  for (const Cap& c : row) d.sprite(*caps, static_cast<int>(c.frame), c.x, c.y, 1, 1, 0, kWhite, 1);
}

// On a touch screen, under "Speed" and "Attack", a thumb pressing the half of the screen that
// boosts and the half that fires.
void obj_tocar_para_empezar::draw_thumbs(Draw& d) {
  const SpriteDef* thumbs = rt().sprite("spr_touch_thumbs");
  if (!thumbs) return;
  d.sprite(*thumbs, static_cast<int>(TouchHalf::boost), 275, 346, 1, 1, 0, kWhite, 1);
  d.sprite(*thumbs, static_cast<int>(TouchHalf::fire), 525, 346, 1, 1, 0, kWhite, 1);
}

void obj_nivel_terminado::on_spawn() {
  Game& g = game();
  script_botones_HOME_BACKSPACE_MENU_normal(*this);
  g.sound().stop("sound_escudo");
  count_interstitial(g, 1, x, y);
  for (const Mode& m : modes()) {
    if (!m.won_event || !is_chosen(g.st, m)) continue;
    g.st.*(m.stage) += 1;
    if (m.flag_is_level) g.st.*(m.flag) += 1;
    g.send_event(with_number(m.won_event, g.st.*(m.stage)));
  }
  g.save();
}

void obj_nivel_terminado::on_draw() {
  title(*this, text::localised("Level completed", st().language));
  // The stage just won: the spawn has raised it already.
  if (const Mode* m = chosen_mode(st()))
    draw_signs(rt(), {{goal_sign(GoalIcon::flag), number_sign(st().*(m->stage) - 1)}}, 400, kResultY, kResultSign,
               Font::f30);
}

void obj_avion_destruido::on_spawn() {
  Game& g = game();
  script_botones_HOME_BACKSPACE_MENU_normal(*this);
  g.sound().stop("sound_escudo");
  count_interstitial(g, 4, x, y);
  for (const Mode& m : modes())
    if (m.lost_event && is_chosen(g.st, m)) g.send_event(with_number(m.lost_event, g.st.*(m.flag)));
  for (const Mode& m : modes()) {
    if (!m.score || g.st.*(m.flag) != 1) continue;
    if (g.st.*(m.score) > g.st.*(m.stage)) g.st.*(m.stage) = g.st.*(m.score);
    g.send_event(with_number(m.score_event, g.st.*(m.stage)));
  }
  new_best = beat_the_best(g.st);
  if (new_best) g.play_sound("sound_achievements");
  g.save();
}

// Beaten in this run: above the best the run started with, and the best now. A run that only
// matched the old best, or one started without the panel, never counts.
bool beat_the_best(const GameState& s) {
  const Mode* m = chosen_mode(s);
  if (!m || !m->score) return false;
  const double score = s.*(m->score);
  return score > s.best_before_run && score >= s.*(m->stage) && score > 0;
}

void obj_avion_destruido::on_step() {
  ResultScreen::on_step();
  ++shown_frames_;
}

void obj_avion_destruido::on_draw() {
  const GameState& s = st();
  const std::string record = std::string(text::localised("My record", s.language)) + " ";
  bool any = false;
  for (const Mode& m : modes()) {
    if (!m.record_title || !is_active(s, m)) continue;
    title(*this, with_number(record.c_str(), s.*(m.stage)));
    any = true;
  }
  if (!any) title(*this, text::localised("Game over", s.language));
  const Mode* m = chosen_mode(s);
  if (!m) return;
  if (!m->score) {
    draw_signs(rt(), {{goal_sign(GoalIcon::flag), number_sign(s.*(m->stage))}}, 400, kResultY, kResultSign, Font::f30);
    return;
  }
  const ShownGroups row = {{goal_sign(GoalIcon::star), number_sign(s.*(m->score))},
                           {goal_sign(GoalIcon::trophy), number_sign(s.*(m->stage))}};
  if (new_best) {
    // The burst grows in over a third of a second, then turns slowly behind the run's star.
    if (const SpriteDef* burst = rt().sprite("spr_star_burst")) {
      const double grow = std::min(1.0, shown_frames_ / 20.0), turn = shown_frames_ * 0.75;
      const double at = sign_centres(rt(), row, 400, kResultSign, Font::f30).front();
      rt().draw().sprite(*burst, 0, at, kResultY, 0.7 * grow, 0.7 * grow, turn, kWhite, 1);
    }
  }
  draw_signs(rt(), row, 400, kResultY, kResultSign, Font::f30);
}

}  // namespace vx
