#pragma once
// Battle bosses 9 to 17. The swarm bosses 9 to 16 take no touches
// themselves: their escort ships carry the shared health, each destroyed
// ship taking its share. Boss 17 has a body again, and three rocks that no
// missile breaks.
#include "game/bosses/boss.h"

namespace vx {

// A swarm boss: no body, a mothership shown faint at the top edge (it cannot
// be hit, and looks it), and the explosion when the shared health is gone.
class SwarmBoss : public Boss {
 public:
  using kind_family = SwarmBoss;
  using parent_family = Boss;
  SwarmBoss() { depth = 100; }  // behind the field: it is scenery, not a target
  void on_draw() override;
  bool has_full_health() const override { return false; }
  // A ship of the fight lost at (x, y) while the health still stood: the
  // player was looking there, so the explosion will be too.
  void ship_lost(double x, double y);

 protected:
  // The explosion once health is gone, where the last ship was lost; true then.
  bool end_when_beaten();

 private:
  // The boss itself stands above the screen; until a ship is lost the
  // explosion would go to the screen's upper middle.
  double blast_x_ = 400, blast_y_ = 160;
};

// What every escort ship and boss rock shares: a missile costs it a life
// point (unless it says otherwise), the craft meets it by the Battle body
// rule, and it goes when its life is below 0.
class EscortShip : public BossPart {
 public:
  double velocidad = 0;
  void on_step() override;
  void fields(FieldSink& out) const override;

 protected:
  void touch_craft(obj_jugador& craft) override { script_jugador_COLISION_BATALLA_BOSS(*this, craft); }
  // Sets off toward the craft at its own speed, every frame while the craft exists.
  void home();
  // Tells the fight's swarm boss where this ship was lost, while the fight is on.
  void report_loss() const;
  // An aimed shot every 3 s: arm it on spawn; fire it from timer 0, which sets itself again.
  void arm_aimed_shot();
  void fire_aimed_shot();
};

// ---- Stream bosses 9, 10 and 11: homing ships on a quickening timer.

class obj_batalla_boss_09 : public SwarmBoss {
 public:
  void on_spawn() override;
  void on_step() override { end_when_beaten(); }
  void on_timer(int k) override;
};
class obj_batalla_boss_10 : public obj_batalla_boss_09 {
 public:
  void on_spawn() override;
  void on_timer(int k) override;
};
class obj_batalla_boss_11 : public obj_batalla_boss_10 {
 public:
  void on_timer(int k) override;
};

class StreamShip : public EscortShip {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;

 protected:
  StreamShip(const char* sprite, double life, Ladder speed, double takes)
      : sprite_(sprite), life_(life), speed_(speed), takes_(takes) {}

 private:
  const char* sprite_;
  double life_;
  Ladder speed_;
  double takes_;  // health taken when destroyed
};

class obj_batalla_boss_09_nave_01 : public StreamShip {
 public:
  obj_batalla_boss_09_nave_01() : StreamShip("spr_battle_boss_09_ship_01", 8, ladders::ship_s1, 7) {}
};
class obj_batalla_boss_10_nave_01 : public StreamShip {
 public:
  obj_batalla_boss_10_nave_01() : StreamShip("spr_battle_boss_10_ship_01", 1, ladders::ship_s2, 1.5) {}
};
class obj_batalla_boss_11_nave_01 : public StreamShip {
 public:
  obj_batalla_boss_11_nave_01() : StreamShip("spr_battle_boss_11_ship_01", 1, ladders::ship_s2, 1.5) {}
};

// ---- Boss 12: one slow big ship at a time, and divers.

class obj_batalla_boss_12 : public SwarmBoss {
 public:
  void on_spawn() override;
  void on_step() override { end_when_beaten(); }
  void on_timer(int k) override;

 private:
  void send_big_ship(double x, double y);
};

class obj_batalla_boss_12_nave_01 : public EscortShip {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_destroy() override;
  friend class obj_batalla_boss_12;
};

class obj_batalla_boss_12_add : public EscortShip {
 public:
  void on_spawn() override;
  void on_step() override;
};

// ---- Squadron bosses 13 to 16: a whole squadron in columns, flying a path.

class SquadronBoss : public SwarmBoss {
 public:
  using kind_family = SquadronBoss;
  using parent_family = SwarmBoss;
  double numero_naves = 0;  // ships still alive
  double vida_total = 0;    // the health one ship takes
  void on_step() override { end_when_beaten(); }
  void fields(FieldSink& out) const override;

 protected:
  // A column of ships at x, from y 0 upward in steps of `gap`.
  template <class Ship>
  void column(double x, int ships, double gap);
  void count_ships() { vida_total = numero_naves > 0 ? 100 / numero_naves : 0; }
};

class obj_batalla_boss_13 : public SquadronBoss {
 public:
  void on_spawn() override;
};
class obj_batalla_boss_14 : public SquadronBoss {
 public:
  void on_spawn() override;
};
class obj_batalla_boss_15 : public SquadronBoss {
 public:
  void on_spawn() override;
};
class obj_batalla_boss_16 : public SquadronBoss {
 public:
  void on_spawn() override;
};

// How one squadron's ships fly and end. The fields without a default are
// what every row must give (an omission does not compile with -Wextra).
struct SquadronRow {
  const char* sprite;
  double life;
  double start_line;  // the ship joins its path once below this
  const char* path;
  Ladder path_speed;
  double extra_speed = 0;         // added to the path speed (boss 16's ships)
  bool gone_with_health = false;  // removed in the frame the shared health is gone (bosses 13 and 16)
  bool last_takes_none = false;   // the last ship takes no health and a final ship follows (14, 15)
  KindRef final_ship = {};        // that final ship's kind
  const char* round = nullptr;    // flown, again and again, once the first path is done; null: the first again
};

enum class Squadron { s13, s14_left, s14_right, s15_left, s15_right, s16 };
const SquadronRow& squadron_row(Squadron s);
// Asks the registry to check, when it finishes, the final ships the rows name.
void require_squadron_kinds(KindRegistry& k);

class SquadronShip : public EscortShip {
 public:
  double pat = 0;  // 0 until the ship has joined its path
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
  void fields(FieldSink& out) const override;

 protected:
  explicit SquadronShip(Squadron s) : squadron_(s) {}
  const SquadronRow& row() const { return squadron_row(squadron_); }
  // Leaves the path and hunts the craft: boss 13's very last ship, boss 16's ships hit 8 times.
  bool hunts() const;
  SquadronBoss* my_boss() const;
  Squadron squadron_;
  friend class SquadronBoss;
};

template <Squadron S>
class SquadronShipOf : public SquadronShip {
 public:
  SquadronShipOf() : SquadronShip(S) {}
};

using obj_batalla_boss_13_nave_01 = SquadronShipOf<Squadron::s13>;
using obj_batalla_boss_14_nave_01 = SquadronShipOf<Squadron::s14_left>;
using obj_batalla_boss_14_nave_02 = SquadronShipOf<Squadron::s14_right>;
using obj_batalla_boss_15_nave_01 = SquadronShipOf<Squadron::s15_left>;
using obj_batalla_boss_15_nave_02 = SquadronShipOf<Squadron::s15_right>;
using obj_batalla_boss_16_nave_01 = SquadronShipOf<Squadron::s16>;

// The final ship of bosses 14 and 15: it takes no life of its own from a
// missile but one health, shoots every 3 s, and falls when the health is
// gone (boss 15's has the same rules as boss 14's).
class FinalShip : public EscortShip {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_destroy() override;

 protected:
  explicit FinalShip(const char* sprite) : sprite_(sprite) {}
  void on_missile() override;

 private:
  const char* sprite_;
};

class obj_batalla_boss_14_nave_03 : public FinalShip {
 public:
  obj_batalla_boss_14_nave_03() : FinalShip("spr_battle_boss_14_ship_03") {}
};
class obj_batalla_boss_15_nave_03 : public FinalShip {
 public:
  obj_batalla_boss_15_nave_03() : FinalShip("spr_battle_boss_15_ship_03") {}
};

// ---- Boss 17: a body that sweeps the top and fires on ladder T3, and three rocks.

class obj_batalla_boss_17 : public Boss {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  static void describe(KindRegistry& k) { describe_body<obj_batalla_boss_17>(k); }
};

// `rann`, drawn once, fixes how the rock moves for the whole fight.
class BossRock : public EscortShip {
 public:
  double rann = 1;
  void on_spawn() override;
  void on_step() override;
  void fields(FieldSink& out) const override { out.num("rann", rann); }

 protected:
  explicit BossRock(int which) : which_(which) {}
  void on_missile() override {}  // unharmed
  int which_;                    // 0, 1, 2: rock a, b, c
};

template <int Which>
class BossRockOf : public BossRock {
 public:
  BossRockOf() : BossRock(Which) {}
};

using obj_batalla_boss_17_roca_a = BossRockOf<0>;
using obj_batalla_boss_17_roca_b = BossRockOf<1>;
using obj_batalla_boss_17_roca_c = BossRockOf<2>;

void register_squadron_paths(PathCatalog& paths);

}  // namespace vx
