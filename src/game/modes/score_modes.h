#pragma once
// The four score modes that share one timer table: Competition, Medals,
// Dodge and Destruction. No stages and no goal: a run lasts until the craft
// is lost, and the mode keeps a score and the player's best.
#include "game/game_entity.h"
#include "game/shell/mode_table.h"

namespace vx {

class ScoreLevel : public GameEntity {
 public:
  // An elapsed counter and the shortening it gives the spawn timers' re-arms
  // (tt frames, up to 4). Runs keep the table's intervals, so the counter
  // stays at 0: the score modes grow harder by the score itself.
  double tiempo = 0, tt = 0;

  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_draw() override;
  void fields(FieldSink& out) const override;

 protected:
  ScoreLevel(ModeId id, double tick_seconds) : id_(id), tick_seconds_(tick_seconds) {}
  const Mode& row() const { return mode(id_); }
  double& score() const { return st().*(row().score); }
  double& best() const { return st().*(row().stage); }
  // The best follows the score once the score passes it.
  void raise_best(bool save);
  // One point a second, the best saved the moment it is passed.
  void count_a_second();

  virtual void tick() {}                 // timer 0
  virtual void each_frame() {}           // after the pattern's steps
  virtual void extra_drop(int /*k*/) {}  // with spawn timer k's table drop

 private:
  ModeId id_;
  double tick_seconds_;  // timer 0's first interval; 0: not used
};

// One point per second survived; goes with the craft.
class obj_competicion_nivel : public ScoreLevel {
 public:
  obj_competicion_nivel() : ScoreLevel(ModeId::competicion, 1) {}

 protected:
  void tick() override;
};

// One point per clock collected, and clocks of its own.
class obj_spaceinvaders_nivel : public ScoreLevel {
 public:
  obj_spaceinvaders_nivel() : ScoreLevel(ModeId::spaceinvaders, 5) {}

 protected:
  void tick() override;
  void each_frame() override { raise_best(true); }
  void extra_drop(int k) override;
};

// One point per second survived, and rocks from every edge on timer 10.
class obj_esquivar_nivel : public ScoreLevel {
 public:
  obj_esquivar_nivel() : ScoreLevel(ModeId::esquivar, 1) {}
  void on_spawn() override;
  void on_timer(int k) override;

 protected:
  void tick() override;
};

// Points for what is destroyed, counted where it is destroyed.
class obj_destruccion_nivel : public ScoreLevel {
 public:
  obj_destruccion_nivel() : ScoreLevel(ModeId::destruccion, 0) {}

 protected:
  void each_frame() override { raise_best(false); }  // saved by the game-over screen
};

}  // namespace vx
