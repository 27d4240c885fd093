#pragma once
// The level controller pattern: spawn timers unlocked by stage, the clock
// goal, the won level and the level display.
#include <functional>
#include <vector>

#include "game/game_entity.h"
#include "game/shell/mode_table.h"

namespace vx {

// Rows name their fields; a timer whose interval stays the same leaves out
// base, slope and floor_s. Fields without a default must be given, so that
// -Wmissing-field-initializers catches a row that forgets one.
struct SpawnTimer {
  int from_stage;  // the stage from which it runs
  double first;    // first interval, seconds
  // Later interval: base - slope * stage, at least floor_s; slope 0: the first interval again.
  double base = 0, slope = 0, floor_s = 0;
  std::function<void(Game&, double stage)> drop;  // what it drops
};

struct LevelPlan {
  ModeId mode;  // its row gives the stage, the name and the icon of the display
  double goal_base, goal_divisor;
  std::vector<SpawnTimer> timers;              // spawn timers 1 to 9
  std::function<void(Game&)> extra = nullptr;  // once, on spawn, before the timers start
  // A level won by its clock goal, whose controller brings the weapon
  // controller and the craft; Classic's boss does both itself instead.
  bool clock_goal = true;
};

class LevelController : public GameEntity {
 public:
  std::array<double, 9> ala{};  // ala_02 .. ala_10: the spawn timers' intervals in frames

  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_draw() override;
  void fields(FieldSink& out) const override;

 protected:
  explicit LevelController(const LevelPlan& m) : plan_(m) {}
  double stage() const { return st().*(mode(plan_.mode).stage); }
  const LevelPlan& plan_;
};

// The clocks to collect in a level of the stage.
double level_goal(double base, double divisor, double stage);

}  // namespace vx
