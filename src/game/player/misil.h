#pragma once
// The player's missile: its look and flight chosen by the craft and by where
// it was fired from, and its side of every hit.
#include "game/game.h"

namespace vx {

class obj_clasico_misil : public GameEntity {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
  static void describe(KindRegistry& k);

  // Missiles live inside this area; there is no lower limit in the rules,
  // but one far below the screen (craft 14 firing straight down) can never
  // hit anything, so it goes too.
  static bool en_zona(double x, double y) { return y >= -150 && x >= -100 && x <= 900 && y <= 600; }

 private:
  void golpe_helicoptero(Entity& e);
  void golpe_bomba(Entity& e);
  void golpe_roca(Entity& e);
  void golpe_bola_25(Entity& e);
  void golpe_bola(Entity& e);
};

}  // namespace vx
