#pragma once
// The player's missile: its look and flight chosen by the craft and by where
// it was fired from, and its side of every hit.
#include "game/game_entity.h"

namespace vx {

// The nineteen paths of the craft's missiles.
void register_missile_paths(PathCatalog& paths);

class obj_clasico_misil : public GameEntity {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
  static void describe(KindRegistry& k);

  // Missiles live inside this area; there is no lower limit in the rules,
  // but one far below the screen (craft 14 firing straight down) can never
  // hit anything, so it goes too.
  static bool in_play_area(double x, double y) { return y >= -150 && x >= -100 && x <= 900 && y <= 600; }

 private:
  void hit_helicopter(Entity& e);
  void hit_bomb(Entity& e);
  void hit_rock(Entity& e);
  void hit_smallest_ball(Entity& e);
  void hit_ball(Entity& e);
};

}  // namespace vx
