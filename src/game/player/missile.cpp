/*
 * Runs the player's missile through three stages: a launch that picks sprite and motion once, a
 * per-step check of angle and borders, and an end that may leave an explosion. The launch reads
 * the craft number from the game state and the craft's position from the scene, so a later change
 * of either does not alter the path already chosen. Hits arrive through the handlers that describe
 * registers by reaction, and they differ in sound, in the height the target must have reached and
 * in what is counted or dropped.
 */
#include "game/player/missile.h"

#include "game/player/craft.h"
#include "game/player/craft_table.h"
#include "game/player/power_ups.h"
#include "game/player/reactions.h"
#include "game/player/scroll_speed.h"
#include "game/shell/sounds.h"

namespace vx {

namespace {

constexpr double kSpeed = 30;

// Which side path a craft's missile takes, by its offset d from the craft.
struct MissilePaths {
  // Used only together with a side path: a missile that stays on the straight path keeps
  // spr_misil_1, even for a craft whose row names another sprite.
  const char* sprite;
  const char* outer_left;   // -20 < d < -15
  const char* left;         // -15 < d < -5
  const char* right;        //   5 < d < 15
  const char* outer_right;  //  15 < d < 20
};

// Path names must match those added by register_missile_paths, as on_spawn looks them up by name.
const MissilePaths* paths_for_craft(int craft) {
  static const MissilePaths t4{"spr_misil_1", nullptr, "path_disparo_avion_04_A", "path_disparo_avion_04_B", nullptr};
  static const MissilePaths t5{"spr_misil_1", "path_disparo_avion_05_C", "path_disparo_avion_05_A",
                               "path_disparo_avion_05_B", "path_disparo_avion_05_D"};
  static const MissilePaths t6{"spr_misil_3", nullptr, "path_disparo_avion_06_A", "path_disparo_avion_06_B", nullptr};
  static const MissilePaths t8{"spr_misil_2", nullptr, "path_disparo_avion_08_A", "path_disparo_avion_08_B", nullptr};
  static const MissilePaths t9{"spr_misil_3", nullptr, "path_disparo_avion_09_A", "path_disparo_avion_09_B", nullptr};
  static const MissilePaths t11{"spr_misil_2", nullptr, "path_disparo_avion_11_A", "path_disparo_avion_11_B", nullptr};
  static const MissilePaths t12{"spr_misil_2", nullptr, "path_disparo_avion_12_A", "path_disparo_avion_12_B", nullptr};
  static const MissilePaths t13{"spr_misil_2", nullptr, "path_disparo_avion_13_A", "path_disparo_avion_13_B", nullptr};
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

bool never_turns(double craft) { return craft == 8 || craft == 11; }

}  // namespace

void obj_clasico_misil::describe(KindRegistry& k) {
  using M = obj_clasico_misil;
  using R = MissileReaction;
  // A kind whose missile reaction is none matches no entry here, so missiles pass it without any
  // handler running.
  touch_by_reaction<M, R>(k, trait::missile,
                          {{R::struck_below_20, &M::hit_helicopter},
                           {R::struck_below_20_loud, &M::hit_bomb},
                           {R::absorbs, &M::hit_rock},
                           {R::smallest_ball, &M::hit_smallest_ball},
                           {R::ball, &M::hit_ball}});
}

void obj_clasico_misil::on_spawn() {
  sprite = rt().sprite("spr_misil_1");
  // Started before anything is known about the craft, so each early return below that does not end
  // it leaves a missile already flying straight.
  path_start(rt().path("path_disparo_avion_RECTO"), kSpeed, true);
  const obj_jugador* craft = rt().first<obj_jugador>();
  if (!craft) {
    // Nothing to steer by: straight up.
    path_end();
    motion_set(90, kSpeed);
    return;
  }
  const double n = st().clasico_avion;
  const double d = x - craft->x;
  if (n == 14) {
    sprite = rt().sprite("spr_misil_3");
    path_end();
    motion_set(static_cast<double>(rt().rng().irandom(0, 360)), kSpeed);
    return;
  }
  if (n == 15) {
    // Craft 15 scatters only its side missiles, up to 45 degrees either way from vertical; one
    // fired from the middle, say d = 0, keeps the straight path.
    if ((d > -15 && d < -5) || (d > 5 && d < 15)) {
      sprite = rt().sprite("spr_misil_2");
      path_end();
      motion_set(static_cast<double>(rt().rng().irandom(45, 135)), kSpeed);
    }
    return;
  }
  // Only a craft the table knows is converted: a damaged or set number of any size stays a double.
  const MissilePaths* t = valid_craft(n) ? paths_for_craft(static_cast<int>(n)) : nullptr;
  if (!t) return;
  const char* path = nullptr;
  if (d > -20 && d < -15) path = t->outer_left;
  if (d > -15 && d < -5) path = t->left;
  if (d > 5 && d < 15) path = t->right;
  if (d > 15 && d < 20) path = t->outer_right;
  if (!path) return;
  sprite = rt().sprite(t->sprite);
  path_start(rt().path(path), kSpeed, true);
}

void obj_clasico_misil::on_step() {
  // Craft 8 and 11 skip this and keep the angle they have, even while their side paths bend.
  if (!never_turns(st().clasico_avion)) angle = (path() ? path_direction() : direction()) - 90;
  if (!in_play_area(x, y)) destroy();
}

void obj_clasico_misil::on_destroy() {
  // A missile that on_step removes for leaving the area is already outside it, so it vanishes
  // without an explosion; one spent on a hit inside the area leaves one.
  if (in_play_area(x, y)) rt().spawn<obj_explosion_enemigo>(x, y);
}

void obj_clasico_misil::hit_helicopter(Entity& e) {
  if (e.y > 20) {
    e.destroy();
    count_destruction(st());
  }
  destroy();
}

void obj_clasico_misil::hit_bomb(Entity& e) {
  play_sound("sound_explosion", 50, kExplosionTick);
  if (e.y > 20) {
    e.destroy();
    count_destruction(st());
  }
  destroy();
}

void obj_clasico_misil::hit_rock(Entity&) {
  play_sound("sound_explosion", 50, kExplosionTick);
  destroy();
}

void obj_clasico_misil::hit_smallest_ball(Entity& e) {
  play_sound("sound_explosion", 50, kExplosionTick);
  if (e.y > 50) {
    // The drop appears where the missile is, not at the ball's centre. A ball at y 50 or above
    // gives no roll and stays.
    script_clasico_power_ups(game(), x, y);
    e.destroy();
  }
  destroy();
}

void obj_clasico_misil::hit_ball(Entity& e) {
  play_sound("sound_explosion", 50, kExplosionTick);
  if (e.y > 50) e.destroy();
  destroy();
}

}  // namespace vx
