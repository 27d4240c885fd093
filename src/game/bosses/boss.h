#pragma once
// What the bosses share: the shared health and the boss's full health, a path
// flown at a speed that may change every frame, a fire timer set from a
// ladder, shields that follow their owner, the boss explosion, and the two
// Battle touch rules. A boss is then its row of data and its own hooks.
#include "engine/runtime.h"
#include "game/bosses/ladders.h"
#include "game/game_entity.h"
#include "game/player/craft.h"
#include "game/player/missile.h"

namespace vx {

// script_jugador_COLISION_BATALLA_DISPARO: a boss shot (or boss 3's shield)
// that touches the fully opaque craft costs a life, leaves broken glass and
// an explosion at the shot, and is removed.
void script_jugador_COLISION_BATALLA_DISPARO(Entity& shot, obj_jugador& craft);
// script_jugador_COLISION_BATALLA_BOSS: a boss body, escort ship or boss rock
// that touches the fully opaque craft ends the run: a life, broken glass, and
// the craft removed whatever lives were left.
void script_jugador_COLISION_BATALLA_BOSS(Entity& body, obj_jugador& craft);

class Boss : public GameEntity {
 public:
  using kind_family = Boss;
  double vida_max = 100;  // full health, read by the level display
  void fields(FieldSink& out) const override { out.num("vida_max", vida_max); }
  // Whether the level display measures the health against this boss's own
  // full health; the swarm bosses have none and are measured against 100.
  virtual bool has_full_health() const { return true; }

  // The Battle body rule against the craft and the missile's hit on the
  // boss: a sound, one health less, the missile spent. For a boss kind's
  // describe() hook.
  template <class Self>
  static void describe_body(KindRegistry& k) {
    k.touch<Self, obj_jugador>(&Boss::touch_craft);
    k.touch<Self, obj_clasico_misil>(&Boss::missile_hit);
  }

 protected:
  // Sets the shared health and the full health the display measures against.
  void start_health(double health);
  bool beaten() const;
  // Flies a named path in screen coordinates from its first point, where the
  // boss is placed at once; `path_speed` may be changed every frame.
  void fly(const char* path, double speed);
  // Timer 0 from a ladder read at the current health.
  void arm_fire(Ladder ladder, int timer = 0);
  // The boss explosion at the boss's position plus an offset; the won level
  // opens when its animation ends.
  void explode(double dx = 0, double dy = 0);
  // Every entity of the kinds, removed (their destroy handlers run).
  template <class... Kinds>
  void remove_every() {
    (rt().template each<Kinds>([](Entity& e) { e.destroy(); }), ...);
  }
  void hit_by_missile(Entity& missile);

 private:
  void touch_craft(obj_jugador& craft);
  void missile_hit(obj_clasico_misil& missile);
};

// A part of a fight with life points of its own: a shield, boss 4's homing
// shot, an escort ship, a rock. Each missile that meets it is spent with a
// sound and costs it a life point (unless the part says otherwise); the
// craft meets it by the Battle shot rule unless the part says otherwise. A
// part may follow its owner, a handle, so one whose boss is gone stays put.
class BossPart : public GameEntity {
 public:
  using kind_family = BossPart;
  double vida = 0;
  Handle<Entity> owner;
  void fields(FieldSink& out) const override { out.num("vida", vida); }

  // Every part's touches, unless a part describes its own.
  template <class Self>
  static void describe_member(KindRegistry& k) {
    k.touch_each<Self, obj_clasico_misil>(&BossPart::missile_hit);
    k.touch_each<Self, obj_jugador>(&BossPart::craft_touch);
  }

 protected:
  virtual void on_missile() { vida -= 1; }
  virtual void touch_craft(obj_jugador& craft) { script_jugador_COLISION_BATALLA_DISPARO(*this, craft); }
  // Moves onto the owner and turns by `spin` degrees; false when the owner is gone.
  bool follow_owner(double spin = 6);

 private:
  void missile_hit(Entity& missile);
  void craft_touch(Entity& craft) { touch_craft(static_cast<obj_jugador&>(craft)); }
};

// The Battle boss explosion: two sounds, and the won level when it ends.
class obj_batalla_explosion_boss : public GameEntity {
 public:
  void on_spawn() override;
  void on_animation_end() override;
};

}  // namespace vx
