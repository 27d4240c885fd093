#pragma once
// The level display at the top of the screen, shared by every controller:
// the progress bar, the mode's icon and name, the lives, and the right-hand
// line (the stage, or the score against the best in a score mode).
#include "game/game_entity.h"
#include "game/shell/mode_table.h"

namespace vx {

struct LevelDisplay {
  double bar = 100;     // per cent of the bar drawn black, from the right
  bool clocks = false;  // the clock and the clocks still to collect
  bool health = false;  // the boss's health as a number and a small bar
  bool show_bar = true;
  const char* line_key = "Level";
  std::string line_numbers;  // after the key and ":  "
};

void draw_level_display(Entity& controller, const Mode& m, const LevelDisplay& d);

// The score modes' right-hand line: "My record:  score/best".
LevelDisplay score_display(const GameState& st, const Mode& m);

// Every frame of a level, first: the navigation step, the banner out of
// sight, the background layers' speeds.
void level_frame(Entity& controller);

}  // namespace vx
