#pragma once
// A level started as a player starts it: the level scene with a mode's flag
// and stage set, then a tap on the level-start panel.
#include <functional>
#include <string>

#include "game/player/craft.h"
#include "game/player/missile.h"
#include "harness.h"

namespace vx::test {

struct LevelRun {
  Harness h;
  long tap_frame = 0;
  // Runs once the save file is loaded, before the tap (the craft chosen, say).
  std::function<void(GameState&)> before_tap;

  std::size_t count(const char* kind) const { return h.rt->count(h.kinds.find(kind)->id); }
  Entity* first(const char* kind) const { return h.rt->first(h.kinds.find(kind)->id); }

  void start(const char* flag, double value = 1, const char* stage_field = nullptr, double stage = 1) {
    h.start();
    h.run();
    h.rt->enter_scene("room_nivel");
    set_state_field(h.st(), flag, std::to_string(value));
    if (stage_field) set_state_field(h.st(), stage_field, std::to_string(stage));
    if (before_tap) before_tap(h.st());
    h.run([](Input& in) {
      in.pointer_move(400, 240);
      in.pointer_button(true);
    });
    h.run([](Input& in) { in.pointer_button(false); });
    tap_frame = h.frame;
  }
  void battle(double level, double stage = 1) { start("batalla_nivel", level, "batalla_stage", stage); }
  // Runs until `frames` frames after the tap.
  void until(long frames) {
    while (h.frame < tap_frame + frames) h.run();
  }
  // Keeps the craft out of the fight: parked in a corner, full lives, and
  // not fully opaque, so no touch rule reaches it.
  void shelter() {
    h.st().clasico_skill_ojo = 2;
    if (auto* c = h.rt->first<obj_jugador>()) {
      c->alpha = 0.5;
      c->vida = 3;
      c->x = 30;
      c->y = 420;
    }
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      shelter();
      h.run();
    }
  }
  // A missile standing on the entity, so that it meets it in the next frame's touches.
  void missile_at(const Entity& e) {
    Entity* m = h.rt->spawn<obj_clasico_misil>(e.x, e.y);
    m->path_end();
    m->motion_set(90, 0);
  }
  void hit(const Entity& e) {
    missile_at(e);
    step();
  }
};

}  // namespace vx::test
