/*
 * Turns key releases into scene and language changes, and runs the play-time clock. The per-frame
 * step handles the keys, then spawns obj_tiempo if none exists. The clock keeps its time in the
 * game state, not in the entity, so a new clock in the next scene counts on from there.
 */
#include "game/shell/navigation.h"

#include <cmath>
#include <cstdio>

#include "engine/core.h"
#include "game/game.h"
#include "game/shell/drawing.h"
#include "game/text/texts.h"

namespace vx {

void leave_scene(Runtime& rt) {
  Game& g = game_of(rt);
  g.sound().stop_all();
  g.play_sound("sound_click");
  if (rt.scene_name() == "menu")
    rt.request_quit();
  else
    rt.goto_scene("menu");
}

void navigation_keys(Runtime& rt) {
  Game& g = game_of(rt);
  const Input& in = rt.input();
  if (in.key_released(keys::M) || in.key_released(keys::H) || in.key_released(keys::Backspace) ||
      in.key_released(keys::Escape))
    leave_scene(rt);
  if (in.key_released(keys::Up)) g.st.language = text::step_language(g.st.language, 1);
  if (in.key_released(keys::Down)) g.st.language = text::step_language(g.st.language, -1);
}

void script_botones_HOME_BACKSPACE_MENU_normal(Entity& caller) {
  Runtime& rt = caller.rt();
  navigation_keys(rt);
  // This runs every frame, so without the test each frame would add another clock and time would
  // run too fast.
  if (!rt.exists<obj_tiempo>()) rt.spawn<obj_tiempo>(caller.x, caller.y);
}

std::string play_time_text(double minutes, double seconds) {
  char buf[64];
  // Truncation comes first because %.0f rounds: 59.7 seconds would otherwise show as 60.
  std::snprintf(buf, sizeof buf, "%.0f:%s%.0f", std::trunc(minutes), seconds < 10 ? "0" : "", std::trunc(seconds));
  return buf;
}

std::string minutes_played_text(double m) {
  const char* prefix = m < 10     ? "Minutos Jugados: 000"
                       : m < 100  ? "Minutos Jugados: 00"
                       : m < 1000 ? "Minutos Jugados: 0"
                                  : "Minutos Jugados: ";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%5.0f", prefix, std::trunc(m));
  return buf;
}

void obj_tiempo::on_spawn() {
  set_timer(0, 1 * FRAME_RATE);
  depth = kHudDepth;
}

void obj_tiempo::on_timer(int k) {
  if (k != 0) return;
  GameState& s = st();
  s.tiempo_sec += 1;
  // At 59 seconds the next tick gives 60, which becomes 0 and one more minute before the event and
  // the save use them.
  if (s.tiempo_sec > 59) {
    s.tiempo_sec = 0;
    s.tiempo_min += 1;
    game().send_event(minutes_played_text(s.tiempo_min));
  }
  game().save();
  // Setting the timer again after each tick keeps the clock going.
  set_timer(0, 1 * FRAME_RATE);
}

void obj_tiempo::on_step() {
  if (rt().input().key_pressed(keys::Space)) {
    st().tiempo_min = 0;
    st().tiempo_sec = 0;
    game().save();
  }
}

void obj_tiempo::on_draw() {
  const std::string t = play_time_text(st().tiempo_min, st().tiempo_sec);
  TextStyle ts;
  ts.font = Font::f12;
  ts.halign = HAlign::left;
  ts.valign = VAlign::top;
  ts.colour = kBlack;
  rt().draw().text(2, 457, t, ts);
  ts.colour = kWhite;
  rt().draw().text(2, 457, t, ts);
}

}  // namespace vx
