#pragma once
// The navigation keys, the language arrows and the play-time clock.
#include <string>

#include "game/game_entity.h"

namespace vx {

// The handler of the Menu, Home and Back keys, the language arrows and the
// clock's creation; runs in the context of the calling entity.
void script_botones_HOME_BACKSPACE_MENU_normal(Entity& caller);
// The same keys without a caller and without the clock (the pause, where no
// entity runs). Esc counts as a back key wherever nothing else has taken it.
void navigation_keys(Runtime& rt);
// What a navigation key does: every sound stops, the click, then the menu,
// or the program's end from the menu itself.
void leave_scene(Runtime& rt);
// The per-frame navigation step of the screens and level controllers.
inline void navigation_step(Entity& caller) { script_botones_HOME_BACKSPACE_MENU_normal(caller); }

// "7:05": whole minutes, a colon, the seconds with two digits.
std::string play_time_text(double minutes, double seconds);
// The analytics action for a new whole minute m.
std::string minutes_played_text(double m);

class obj_tiempo : public GameEntity {
 public:
  void on_spawn() override;
  void on_timer(int k) override;
  void on_step() override;
  void on_draw() override;
};

}  // namespace vx
