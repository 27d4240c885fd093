#pragma once
// The screens' entities: the level-start panel and the two result screens.
#include "game/game_entity.h"

namespace vx {

// Every frame: the navigation step and the banner.
class ResultScreen : public GameEntity {
 public:
  void on_step() override;
};

class obj_tocar_para_empezar : public GameEntity {
 public:
  double parpadeo = 0;  // 0: "Tap to start" shown, 1: hidden
  void on_spawn() override;
  void on_timer(int k) override;
  void on_step() override;
  void on_draw() override;
  void fields(FieldSink& out) const override { out.num("parpadeo", parpadeo); }

 private:
  void draw_keys(Draw& d);
  void draw_thumbs(Draw& d);
};

// The frames of spr_key_caps.
enum class KeyCap { left, v, right, b, k, j };
// The frames of spr_touch_thumbs: the left half of the screen pressed, and the right.
enum class TouchHalf { boost, fire };

class obj_nivel_terminado : public ResultScreen {
 public:
  void on_spawn() override;
  void on_draw() override;
};

class obj_avion_destruido : public ResultScreen {
 public:
  bool new_best = false;  // the run beat the mode's best
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;

 private:
  long shown_frames_ = 0;  // for the new-best burst
};

// The chosen score mode's run beat the best it started with.
bool beat_the_best(const GameState& s);

}  // namespace vx
