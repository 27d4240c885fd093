#pragma once
// What each mode asks of the player, told in pictures and numbers only: what comes at the craft and
// what a hit costs (a heart, or the run at a touch), what wins the level or scores, and the stage or
// the best to beat. One row per mode; the level-start panel draws the row of the chosen mode, the
// result screens and the level display draw signs the same way.
#include <string>
#include <vector>

#include "game/game_entity.h"
#include "game/shell/mode_table.h"

namespace vx {

// The frames of spr_goal_icons.
enum class GoalIcon { skull, heart_broken, trophy, flag, hourglass, star, crosshair, falls, times, gives, coin_missed };

// The number a sign stands for, read from the game state when it is drawn.
enum class Count {
  none,
  goal,   // the clocks a level of the current stage asks for
  stage,  // the stage to play (a stage mode's <prefix>_stage)
  best,   // the best score to beat (a score mode's <prefix>_stage)
};

struct Sign {
  const char* picture = nullptr;  // a sprite, or null for a number
  int frame = 0;
  Count count = Count::none;
  // The share of the frame's height the thing itself fills, so that it is drawn as tall as a sign
  // however much room its frame leaves round it (a glow, a rotor's sweep).
  double fill = 1;
};

// A row of signs in groups, each group one thing the player should know.
using SignGroups = std::vector<std::vector<Sign>>;

struct LevelPlan;

struct ModeGoals {
  ModeId mode;
  const LevelPlan& (*plan)();  // the plan that sets the clock goal; null where there is none
  SignGroups groups;
  // A touch of the boss or of its ships and rocks ends the run, whatever the lives.
  bool touch_is_fatal = false;
};

const ModeGoals& goals_of(ModeId id);

// A sign made ready to draw: a picture's frame, or a number's digits.
struct ShownSign {
  std::string picture;  // empty for a number
  int frame = 0;
  std::string number;
  double fill = 1;
};
using ShownGroups = std::vector<std::vector<ShownSign>>;

ShownGroups shown(const SignGroups& groups, const GameState& st, const Mode& m);
ShownSign picture_sign(const char* picture, int frame = 0, double fill = 1);
ShownSign goal_sign(GoalIcon icon);
ShownSign number_sign(double n);

// Draws the groups as one row centred on (cx, y): the things pictured `size` pixels high (their
// frames taller where they fill less of them), numbers in `font`, left-aligned after the picture
// before them. Returns the left and right ends, for
// whatever is drawn beside the row.
struct RowSpan {
  double left, right;
};
RowSpan draw_signs(Runtime& rt, const ShownGroups& groups, double cx, double y, double size, Font font,
                   double alpha = 1);
// Where the row would stand, without drawing it; each sign's centre in the order drawn.
std::vector<double> sign_centres(const Runtime& rt, const ShownGroups& groups, double cx, double size, Font font);

}  // namespace vx
