#pragma once
// Power-ups: the drop roll, the pickups, and the powers the craft gets from
// them (shield, bomb blast, escort craft).
#include "game/game_entity.h"

namespace vx {

// script_objeto_destruido: what a destroyed enemy leaves at (x, y): a drop
// roll, then a small explosion.
void script_objeto_destruido(Game& g, double x, double y);
// script_clasico_power_ups: at most one pickup at (x, y).
void script_clasico_power_ups(Game& g, double x, double y);
// Asks the registry to check, when it finishes, the kinds the power drops name.
void require_power_drop_kinds(KindRegistry& k);
// How many clock pickups may wait in the scene at once in the running mode.
double clock_cap(const GameState& st);

class obj_jugador;

// What a pickup gives the craft that takes it, declared by the pickup's own
// class (`static constexpr PowerUp power_up`) as a hazard declares its
// reactions: the craft takes every pickup by one path, in the order the
// pickup kinds are listed, so a new power-up is its class and its kind.
struct PowerUp {
  const char* sound = "sound_powerups";        // played as the craft takes it
  void (*give)(obj_jugador& craft) = nullptr;  // what it does, before the pickup is removed
};

// A pickup that comes down with the scroll, pulses, and leaves below y 500.
class Pickup : public GameEntity {
 public:
  using kind_family = Pickup;
  double control = 0;
  void on_step() override;
  void on_spawn() override;
  void fields(FieldSink& out) const override { out.num("control", control); }
  const PowerUp& gives() const { return gives_; }

 protected:
  Pickup(const char* sprite, const PowerUp& gives) : sprite_(sprite), gives_(gives) {}
  virtual void on_leave() {}

 private:
  const char* sprite_;
  const PowerUp& gives_;
};

// A second off Classic's clock, one more for Medals' count.
class obj_clasico_reloj_tiempo : public Pickup {
 public:
  static void give(obj_jugador& craft);
  static constexpr PowerUp power_up{"sound_moneda", &give};
  obj_clasico_reloj_tiempo() : Pickup("spr_time_clock", power_up) {}
  void on_spawn() override;

 protected:
  void on_leave() override;
};

// One life back; a whole craft again clears the broken glass.
class obj_clasico_power_vida : public Pickup {
 public:
  static void give(obj_jugador& craft);
  static constexpr PowerUp power_up{"sound_powerups", &give};
  obj_clasico_power_vida() : Pickup("spr_clasico_power_vida", power_up) {}
};

// The special-power pickups fall and pulse like the life pickup: one that
// waited where it was dropped could not be reached from the craft's row, and
// would keep another of its kind from ever being dropped.
class obj_clasico_power_escudo : public Pickup {
 public:
  static void give(obj_jugador& craft);
  static constexpr PowerUp power_up{"sound_powerups", &give};
  obj_clasico_power_escudo() : Pickup("spr_power_shield", power_up) {}
};
class obj_clasico_power_invisibilidad : public Pickup {
 public:
  static void give(obj_jugador& craft);
  static constexpr PowerUp power_up{"sound_powerups", &give};
  obj_clasico_power_invisibilidad() : Pickup("spr_power_invisibility", power_up) {}
};
// A quarter-size craft for five seconds.
class obj_clasico_power_small : public Pickup {
 public:
  static void give(obj_jugador& craft);
  static constexpr PowerUp power_up{"sound_powerups", &give};
  obj_clasico_power_small() : Pickup("spr_power_shrink", power_up) {}
};
class obj_clasico_power_bomba : public Pickup {
 public:
  static void give(obj_jugador& craft);
  static constexpr PowerUp power_up{"sound_powerups", &give};
  obj_clasico_power_bomba() : Pickup("spr_power_bomb", power_up) {}
};
// Each of the two escort craft that is missing.
class obj_clasico_power_aviones_small : public Pickup {
 public:
  static void give(obj_jugador& craft);
  static constexpr PowerUp power_up{"sound_powerups", &give};
  obj_clasico_power_aviones_small() : Pickup("spr_power_escorts", power_up) {}
};

class obj_clasico_escudo : public GameEntity {
 public:
  void on_spawn() override;
  void on_timer(int k) override;
  void on_destroy() override;
  void on_step() override;
  static void describe(KindRegistry& k);

 private:
  void clear(Entity& e);
  void clear_exploding(Entity& e);
  void clear_counted(Entity& e);
  void clear_counted_exploding(Entity& e);
};

class obj_power_up_bomba_expansion : public GameEntity {
 public:
  double xscale_final = 5;  // the field the game calls `xscale`: where the blast ends
  void on_spawn() override;
  void on_step() override;
  void fields(FieldSink& out) const override { out.num("xscale", xscale_final); }
  static void describe(KindRegistry& k);

 private:
  void clear(Entity& e) { e.destroy(); }
  void clear_counted(Entity& e);
};

// The two escort craft: half-size copies of the craft beside it that fire by themselves.
class Escort : public GameEntity {
 public:
  using kind_family = Escort;
  void on_spawn() override;
  void on_timer(int k) override;
  void on_step() override;
  void on_destroy() override;
  template <class Self>
  static void describe_escort(KindRegistry& k);
  void wreck(Entity& hazard);
  void pick_up_clock(Entity& clock);

 protected:
  explicit Escort(double dx) : dx_(dx) {}

 private:
  double dx_;
};

class obj_clasico_power_avion_small_izq : public Escort {
 public:
  obj_clasico_power_avion_small_izq() : Escort(-80) {}
  static void describe(KindRegistry& k);
};

class obj_clasico_power_avion_small_der : public Escort {
 public:
  obj_clasico_power_avion_small_der() : Escort(80) {}
  static void describe(KindRegistry& k);
};

}  // namespace vx
