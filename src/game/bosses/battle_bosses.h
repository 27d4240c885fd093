#pragma once
// Battle bosses 1 to 8, their shots and their shields. Each boss is a row of
// data (picture, path and speed, shot, first shot and ladder, fan step,
// shield); bosses 1 to 4 fire single shots, 5 to 8 fans.
#include <type_traits>

#include "game/bosses/boss.h"

namespace vx {

enum class BossShot { aimed, homing, fan };

// A row names its fields and leaves out what a boss lacks (no ladder, no fan,
// no regrowing shield); the fields with no default are the ones every row gives.
struct BossRow {
  const char* sprite;
  const char* path;
  double path_speed;
  BossShot shot;
  double first_shot;              // seconds
  Ladder ladder = {};             // seconds between later shots; empty: every first_shot seconds
  double fan_step = 0;            // degrees between a fan's shots
  bool regrowing_shield = false;  // boss 3's shield, which grows back 5 s after it is broken
};

// Boss n, 1 to 8.
const BossRow& boss_row(int n);

// Bosses 1 to 4: one aimed shot (or boss 4's homing shot) on a ladder.
class SingleShotBoss : public Boss {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;

 protected:
  explicit SingleShotBoss(int n) : n_(n) {}
  void grow_shield();
  int n_;
};

// Bosses 5 to 8: a fan of shots every 5 s from a random start, and a shield
// that does not come back once broken.
class FanBoss : public Boss {
 public:
  using kind_family = FanBoss;
  using parent_family = Boss;
  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_draw() override;
  double fan_step() const { return boss_row(n_).fan_step; }

 protected:
  explicit FanBoss(int n) : n_(n) {}
  int n_;
};

template <int N>
class BossOf : public std::conditional_t<(N <= 4), SingleShotBoss, FanBoss> {
  using Base = std::conditional_t<(N <= 4), SingleShotBoss, FanBoss>;

 public:
  BossOf() : Base(N) {}
  static void describe(KindRegistry& k) { Boss::describe_body<BossOf<N>>(k); }
};

using obj_batalla_boss_01 = BossOf<1>;
using obj_batalla_boss_02 = BossOf<2>;
using obj_batalla_boss_03 = BossOf<3>;
using obj_batalla_boss_04 = BossOf<4>;
using obj_batalla_boss_05 = BossOf<5>;
using obj_batalla_boss_06 = BossOf<6>;
using obj_batalla_boss_07 = BossOf<7>;
using obj_batalla_boss_08 = BossOf<8>;

// A boss shot: it spins and is unharmed by missiles, which are spent on it;
// the craft meets it by the shot rule. Shots fly straight on; one far outside
// the screen can never come back, so it goes.
class BossShotBase : public BossPart {
 public:
  void on_step() override;

 protected:
  void on_missile() override {}
};

class obj_batalla_boss_disparo_toward_jugador : public BossShotBase {
 public:
  void on_spawn() override;
};

// One shot of a fan volley; its spawn brings the next until the circle is full.
class obj_batalla_boss_disparo_angulo : public BossShotBase {
 public:
  void on_spawn() override;
};

// Boss 4's homing shot: follows the craft and breaks on its ninth missile.
class obj_batalla_boss_04_disparo : public BossPart {
 public:
  void on_spawn() override;
  void on_step() override;
};

// Boss 3's shield: grows to full size, breaks after 31 missiles and comes
// back 5 s later; one the craft touched is gone for good.
class obj_batalla_boss_03_escudo : public BossPart {
 public:
  void on_spawn() override;
  void on_step() override;
};

// The shield of bosses 5 to 8: it stays on the craft's touch, costing a life every frame of contact.
class obj_batalla_boss_escudo : public BossPart {
 public:
  void on_spawn() override;
  void on_step() override;

 protected:
  void touch_craft(obj_jugador& craft) override;
};

void register_boss_paths(PathCatalog& paths);

}  // namespace vx
