/*
 * Settles a missile's course when it spawns, then turns its picture, watches the borders and
 * answers hits. on_spawn starts the straight path as a default and replaces it when the craft
 * number in the game state and the sideways offset from the craft call for something else.
 * describe ties each missile reaction to one golpe_ handler, and every handler ends by destroying
 * the missile, whatever became of the thing it struck. The explosion comes from on_destroy, so the
 * handlers spawn none themselves.
 */
#include "game/player/misil.h"

#include "game/player/jugador.h"
#include "game/player/poderes.h"
#include "game/player/reactions.h"
#include "game/player/velocidad.h"

namespace vx {

namespace {

constexpr double kVelocidad = 30;

// Which side path a craft's missile takes, by its offset d from the craft.
struct Trayectos {
  const char* sprite;
  const char* exterior_izq;  // -20 < d < -15
  const char* izq;           // -15 < d < -5
  const char* der;           //   5 < d < 15
  const char* exterior_der;  //  15 < d < 20
};

// The rows are static, so the returned pointer stays valid after the call. A null row (craft not
// listed) and a null path inside a row mean the same to on_spawn: keep the straight path. Only
// craft 5 has an outer pair.
const Trayectos* trayectos(int craft) {
  static const Trayectos t4{"spr_misil_1", nullptr, "path_disparo_avion_04_A", "path_disparo_avion_04_B", nullptr};
  static const Trayectos t5{"spr_misil_1", "path_disparo_avion_05_C", "path_disparo_avion_05_A",
                            "path_disparo_avion_05_B", "path_disparo_avion_05_D"};
  static const Trayectos t6{"spr_misil_3", nullptr, "path_disparo_avion_06_A", "path_disparo_avion_06_B", nullptr};
  static const Trayectos t8{"spr_misil_2", nullptr, "path_disparo_avion_08_A", "path_disparo_avion_08_B", nullptr};
  static const Trayectos t9{"spr_misil_3", nullptr, "path_disparo_avion_09_A", "path_disparo_avion_09_B", nullptr};
  static const Trayectos t11{"spr_misil_2", nullptr, "path_disparo_avion_11_A", "path_disparo_avion_11_B", nullptr};
  static const Trayectos t12{"spr_misil_2", nullptr, "path_disparo_avion_12_A", "path_disparo_avion_12_B", nullptr};
  static const Trayectos t13{"spr_misil_2", nullptr, "path_disparo_avion_13_A", "path_disparo_avion_13_B", nullptr};
  switch (craft) {
    case 4: return &t4;
    case 5: return &t5;
    case 6: return &t6;
    case 8: return &t8;
    case 9: return &t9;
    case 11: return &t11;
    case 12: return &t12;
    case 13: return &t13;
    default: return nullptr;
  }
}

bool sin_giro(double craft) { return craft == 8 || craft == 11; }

}  // namespace

void obj_clasico_misil::describe(KindRegistry& k) {
  using M = obj_clasico_misil;
  using R = MissileReaction;
  touch_by_reaction<M, R>(k, trait::missile,
                          {{R::struck_below_20, &M::golpe_helicoptero},
                           {R::struck_below_20_loud, &M::golpe_bomba},
                           {R::absorbs, &M::golpe_roca},
                           {R::smallest_ball, &M::golpe_bola_25},
                           {R::ball, &M::golpe_bola}});
}

void obj_clasico_misil::on_spawn() {
  sprite = rt().sprite("spr_misil_1");
  path_start(rt().path("path_disparo_avion_RECTO"), kVelocidad, true);
  const obj_jugador* craft = rt().first<obj_jugador>();
  if (!craft) {
    // Nothing to steer by: straight up.
    path_end();
    motion_set(90, kVelocidad);
    return;
  }
  const double n = st().clasico_avion;
  const double d = x - craft->x;
  if (n == 14) {
    sprite = rt().sprite("spr_misil_3");
    // The default path has to end before free motion takes over, since on_step takes the heading
    // from the path for as long as there is one.
    path_end();
    motion_set(static_cast<double>(rt().rng().irandom(0, 360)), kVelocidad);
    return;
  }
  if (n == 15) {
    if ((d > -15 && d < -5) || (d > 5 && d < 15)) {
      sprite = rt().sprite("spr_misil_2");
      path_end();
      motion_set(static_cast<double>(rt().rng().irandom(45, 135)), kVelocidad);
    }
    return;
  }
  // A fractional number matches no row: 8.5 becomes 8, the comparison fails and the missile flies
  // straight.
  const Trayectos* t = n == static_cast<int>(n) ? trayectos(static_cast<int>(n)) : nullptr;
  if (!t) return;
  const char* path = nullptr;
  // The bands are open at both ends, so an offset of exactly -15, -5, 5 or 15 picks nothing. Craft
  // 5 at d = -17 gets its C path; craft 4 at the same offset has null there and keeps the default.
  if (d > -20 && d < -15) path = t->exterior_izq;
  if (d > -15 && d < -5) path = t->izq;
  if (d > 5 && d < 15) path = t->der;
  if (d > 15 && d < 20) path = t->exterior_der;
  if (!path) return;
  sprite = rt().sprite(t->sprite);
  path_start(rt().path(path), kVelocidad, true);
}

void obj_clasico_misil::on_step() {
  // Headings count 90 as straight up, so taking off 90 leaves the picture unrotated on a vertical
  // climb.
  if (!sin_giro(st().clasico_avion)) angle = (path() ? path_direction() : direction()) - 90;
  if (!en_zona(x, y)) destroy();
}

void obj_clasico_misil::on_destroy() {
  if (en_zona(x, y)) rt().spawn<obj_explosion_enemigo>(x, y);
}

void obj_clasico_misil::golpe_helicoptero(Entity& e) {
  // Y grows downward: a target at y 20 or higher up survives uncounted, yet still uses up the
  // missile.
  if (e.y > 20) {
    e.destroy();
    contar_destruccion(st());
  }
  destroy();
}

void obj_clasico_misil::golpe_bomba(Entity& e) {
  game().sonar("sound_explosion");
  if (e.y > 20) {
    e.destroy();
    contar_destruccion(st());
  }
  destroy();
}

void obj_clasico_misil::golpe_roca(Entity&) {
  game().sonar("sound_explosion");
  destroy();
}

void obj_clasico_misil::golpe_bola_25(Entity& e) {
  game().sonar("sound_explosion");
  if (e.y > 50) {
    script_clasico_power_ups(game(), x, y);
    e.destroy();
  }
  destroy();
}

void obj_clasico_misil::golpe_bola(Entity& e) {
  game().sonar("sound_explosion");
  if (e.y > 50) e.destroy();
  destroy();
}

}  // namespace vx
