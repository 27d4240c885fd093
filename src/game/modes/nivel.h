#pragma once
// The level controller pattern: spawn timers unlocked by stage, the clock
// goal, the won level and the level display.
#include <functional>
#include <vector>

#include "game/game.h"
#include "game/shell/mode_table.h"

namespace vx {

struct Temporizador {
  int desde;             // the stage from which it runs
  double primero;        // first interval, seconds
  double base, pendiente, suelo;  // later interval: base - pendiente * stage, at least suelo (pendiente 0: fixed)
  std::function<void(Game&, double stage)> suelta;  // what it drops
};

struct Modalidad {
  ModeId modo;  // its row gives the stage, the name and the icon of the display
  double meta_base, meta_divisor;
  std::vector<Temporizador> timers;  // spawn timers 1 to 9
  std::function<void(Game&)> extra;   // once, on spawn, before the timers start
};

class ControladorNivel : public GameEntity {
 public:
  std::array<double, 9> ala{};  // ala_02 .. ala_10: the spawn timers' intervals in frames

  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_draw() override;
  void fields(FieldSink& out) const override;

 protected:
  explicit ControladorNivel(const Modalidad& m) : m_(m) {}
  double etapa() const { return st().*(mode(m_.modo).stage); }
  const Modalidad& m_;
};

// The clocks to collect in a level of the stage.
double meta_de_nivel(double base, double divisor, double stage);

}  // namespace vx
