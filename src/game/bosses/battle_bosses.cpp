#include "game/bosses/battle_bosses.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core.h"
#include "engine/path.h"
#include "game/hazards/motion.h"
#include "game/player/craft.h"
#include "game/player/missile.h"

namespace vx {

const BossRow& boss_row(int n) {
  // Ladders A and B step the shots faster as the boss weakens; bosses 5 to 8
  // fire every 5 s and fly their paths faster.
  // Laid out by hand: how a boss flies, then how it fires.
  // clang-format off
  static const BossRow kRows[8] = {
      {.sprite = "spr_battle_boss_01", .path = "path_boss_01", .path_speed = 2,
       .shot = BossShot::aimed, .first_shot = 5, .ladder = ladders::fire_a},
      {.sprite = "spr_battle_boss_02", .path = "path_boss_02", .path_speed = 2,
       .shot = BossShot::aimed, .first_shot = 5, .ladder = ladders::fire_a},
      {.sprite = "spr_battle_boss_03", .path = "path_boss_03", .path_speed = 2,
       .shot = BossShot::aimed, .first_shot = 5, .ladder = ladders::fire_a, .regrowing_shield = true},
      {.sprite = "spr_battle_boss_04", .path = "path_boss_04", .path_speed = 2,
       .shot = BossShot::homing, .first_shot = 3, .ladder = ladders::fire_b},
      {.sprite = "spr_battle_boss_05", .path = "path_boss_05", .path_speed = 5,
       .shot = BossShot::fan, .first_shot = 5, .fan_step = 120},
      {.sprite = "spr_battle_boss_06", .path = "path_boss_06", .path_speed = 5,
       .shot = BossShot::fan, .first_shot = 5, .fan_step = 90},
      {.sprite = "spr_battle_boss_07", .path = "path_boss_07", .path_speed = 5,
       .shot = BossShot::fan, .first_shot = 5, .fan_step = 60},
      {.sprite = "spr_battle_boss_08", .path = "path_boss_08", .path_speed = 5,
       .shot = BossShot::fan, .first_shot = 5, .fan_step = 45},
  };
  // clang-format on
  return kRows[std::clamp(n, 1, 8) - 1];
}

namespace {

// Shots that have missed keep flying straight; past this margin they can never return.
bool far_outside(const Entity& e) { return e.x < -600 || e.x > 1400 || e.y < -600 || e.y > 1100; }

void head_for_craft(Entity& e, double speed) {
  if (const obj_jugador* craft = e.rt().first<obj_jugador>())
    head_toward(e, craft->x, craft->y, speed);
  else
    head_toward(e, 400, 1500, speed);
}

// The boss of kinds 5 to 8 that exists, for the fan shots and the shield.
FanBoss* fan_boss(Runtime& rt) { return rt.first<FanBoss>(); }

Entity* boss_03(Runtime& rt) { return rt.first<obj_batalla_boss_03>(); }

}  // namespace

void SingleShotBoss::on_spawn() {
  const BossRow& r = boss_row(n_);
  start_health(25 + st().batalla_stage);
  sprite = rt().sprite(r.sprite);
  image_speed = 1;
  fly(r.path, r.path_speed);
  if (r.regrowing_shield) grow_shield();
  set_timer(0, r.first_shot * FRAME_RATE);
  vida_max = st().health;
}

void SingleShotBoss::on_timer(int k) {
  const BossRow& r = boss_row(n_);
  if (k == 0) {
    play_sound("sound_caja");
    if (r.shot == BossShot::homing)
      rt().spawn<obj_batalla_boss_04_disparo>(x, y);
    else
      rt().spawn<obj_batalla_boss_disparo_toward_jugador>(x, y);
    arm_fire(r.ladder);
  }
  if (k == 1 && r.regrowing_shield && st().health > 0) grow_shield();
}

void SingleShotBoss::grow_shield() {
  if (auto* shield = rt().spawn<obj_batalla_boss_03_escudo>(x, y)) shield->owner = rt().handle<Entity>(this);
}

void SingleShotBoss::on_step() {
  if (!beaten()) return;
  const BossRow& r = boss_row(n_);
  if (r.regrowing_shield) remove_every<obj_batalla_boss_03_escudo>();
  remove_every<obj_batalla_boss_disparo_toward_jugador>();
  if (r.shot == BossShot::homing) remove_every<obj_batalla_boss_04_disparo>();
  explode();
  destroy();
}

void FanBoss::on_spawn() {
  if (auto* shield = rt().spawn<obj_batalla_boss_escudo>(x, y)) shield->owner = rt().handle<Entity>(this);
  start_health(25 + st().batalla_stage);
  sprite = rt().sprite(boss_row(n_).sprite);
  image_speed = 1;
  set_timer(0, 5 * FRAME_RATE);
  fly(boss_row(n_).path, boss_row(n_).path_speed);
  vida_max = st().health;
}

void FanBoss::on_timer(int k) {
  if (k != 0) return;
  GameState& s = st();
  play_sound("sound_caja");
  s.angulo_1 = static_cast<double>(rt().rng().irandom(0, 360));
  s.angulo_2 = 0;
  rt().spawn<obj_batalla_boss_disparo_angulo>(x, y);
  set_timer(0, 5 * FRAME_RATE);
}

void FanBoss::on_step() {
  // The touch outline turns with the flight; the picture is drawn upright.
  angle = path_direction();
  if (!beaten()) return;
  explode();
  remove_every<obj_batalla_boss_disparo_angulo, obj_batalla_boss_escudo>();
  destroy();
}

void FanBoss::on_draw() {
  if (sprite) rt().draw().sprite(*sprite, frame(), x, y, xscale, yscale, 0, colour, alpha);
}

void BossShotBase::on_step() {
  angle += 10;
  if (far_outside(*this)) destroy();
}

void obj_batalla_boss_disparo_toward_jugador::on_spawn() {
  sprite = rt().sprite("spr_boss_shot_aimed");
  image_speed = 0;
  head_for_craft(*this, 3);
}

void obj_batalla_boss_disparo_angulo::on_spawn() {
  GameState& s = st();
  sprite = rt().sprite("spr_boss_shot_fan");
  image_speed = 0;
  motion_set(s.angulo_1 + s.angulo_2, 3);
  // Without a fan boss there is no step: the volley ends with this shot.
  const FanBoss* boss = fan_boss(rt());
  s.angulo_2 += boss ? boss->fan_step() : 360;
  if (s.angulo_2 <= 359) rt().spawn<obj_batalla_boss_disparo_angulo>(x, y);
}

void obj_batalla_boss_04_disparo::on_spawn() {
  sprite = rt().sprite("spr_boss_shot_homing");
  vida = 8;
  xscale = yscale = 0.65;
}

void obj_batalla_boss_04_disparo::on_step() {
  if (const obj_jugador* craft = rt().first<obj_jugador>()) head_toward(*this, craft->x, craft->y, 2);
  if (far_outside(*this)) {
    destroy();
    return;
  }
  if (vida < 0) {
    rt().spawn<obj_explosion_enemigo>(x, y);
    destroy();
  }
}

void obj_batalla_boss_03_escudo::on_spawn() {
  sprite = rt().sprite("spr_battle_boss_03_shield");
  image_speed = 0;
  vida = 30;
  xscale = yscale = 0;
}

void obj_batalla_boss_03_escudo::on_step() {
  follow_owner();
  if (vida < 0) {
    // Broken by missiles: a new one grows 5 s later.
    if (Entity* boss = boss_03(rt())) boss->set_timer(1, 5 * FRAME_RATE);
    destroy();
    return;
  }
  xscale = yscale = std::min(1.0, xscale + 0.025);
}

void obj_batalla_boss_escudo::on_spawn() {
  sprite = rt().sprite("spr_battle_boss_shield");
  vida = 25 + st().batalla_stage;
  image_speed = 0;
  image_index = 0;
}

void obj_batalla_boss_escudo::on_step() {
  follow_owner();
  if (vida < 0) {
    rt().each<obj_batalla_boss_escudo>([](Entity& e) { e.destroy(); });
    destroy();
  }
}

// The shield stays: every frame of contact costs another life.
void obj_batalla_boss_escudo::touch_craft(obj_jugador& c) {
  if (!approx_eq(c.alpha, 1)) return;
  c.vida -= 1;
  rt().spawn<obj_cristal_roto>(c.x, c.y);
  rt().spawn<obj_explosion_enemigo>(x, y);
}

// Eight readable patterns in the upper part of the screen, within the
// missiles' reach and well above the craft's row; each ends where it starts.
void register_boss_paths(PathCatalog& paths) {
  constexpr double kTau = 6.283185307179586;
  auto curve = [](int n, const std::function<PathPoint(double)>& at) {
    std::vector<PathPoint> pts;
    for (int i = 0; i <= n; ++i) pts.push_back(at(static_cast<double>(i) / n));
    return pts;
  };
  // A wide, flat ellipse.
  paths.add("path_boss_01", curve(64, [&](double u) {
              return PathPoint{400 + 260 * std::sin(kTau * u), 120 - 45 * std::cos(kTau * u)};
            }));
  // A figure of eight.
  paths.add("path_boss_02", curve(64, [&](double u) {
              return PathPoint{400 + 250 * std::sin(kTau * u), 140 + 60 * std::sin(2 * kTau * u)};
            }));
  // A slow patrol round a rectangle.
  paths.add("path_boss_03", {{160, 90}, {640, 90}, {640, 190}, {160, 190}, {160, 90}});
  // A zigzag across and back.
  paths.add("path_boss_04",
            {{140, 90}, {270, 190}, {400, 90}, {530, 190}, {660, 90}, {530, 190}, {400, 90}, {270, 190}, {140, 90}});
  // A circle.
  paths.add("path_boss_05", curve(48, [&](double u) {
              return PathPoint{400 + 150 * std::sin(kTau * u), 150 - 80 * std::cos(kTau * u)};
            }));
  // A triangle.
  paths.add("path_boss_06", {{400, 70}, {650, 210}, {150, 210}, {400, 70}});
  // A wave across, another back: a lens of crossing waves.
  paths.add("path_boss_07", curve(96, [&](double u) {
              const double across = u < 0.5 ? u * 2 : (1 - u) * 2;  // 0 to 1 and back
              const double sign = u < 0.5 ? 1 : -1;
              return PathPoint{120 + 560 * across, 140 + sign * 60 * std::sin(3 * kTau / 2 * across)};
            }));
  // A four-leafed rose.
  paths.add("path_boss_08", curve(128, [&](double u) {
              const double t = kTau * u, r = std::cos(2 * t);
              return PathPoint{400 + 250 * r * std::cos(t), 150 + 95 * r * std::sin(t)};
            }));
}

}  // namespace vx
