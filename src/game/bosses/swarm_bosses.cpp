#include "game/bosses/swarm_bosses.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core.h"
#include "engine/path.h"
#include "game/bosses/battle_bosses.h"
#include "game/hazards/motion.h"
#include "game/player/craft.h"
#include "game/player/missile.h"

namespace vx {

namespace {
double random_int(Runtime& rt, long long a, long long b) { return static_cast<double>(rt.rng().irandom(a, b)); }
}  // namespace

// ---- Shared.

void SwarmBoss::on_draw() {
  if (const SpriteDef* ship = rt().sprite("spr_swarm_mothership"))
    rt().draw().sprite(*ship, 0, 400, 0, 1, 1, 0, kWhite, 0.35);
}

void SwarmBoss::ship_lost(double sx, double sy) {
  // Kept whole on the screen and below the health bar: ships are lost near the edges too.
  blast_x_ = std::clamp(sx, 110.0, 690.0);
  blast_y_ = std::clamp(sy, 130.0, 330.0);
}

bool SwarmBoss::end_when_beaten() {
  if (!beaten()) return false;
  explode(blast_x_ - x, blast_y_ - y);
  destroy();
  return true;
}

void EscortShip::fields(FieldSink& out) const {
  BossPart::fields(out);
  out.num("velocidad", velocidad);
}

void EscortShip::on_step() {
  if (vida < 0) destroy();
}

void EscortShip::home() {
  if (const obj_jugador* craft = rt().first<obj_jugador>()) head_toward(*this, craft->x, craft->y, velocidad);
}

void EscortShip::arm_aimed_shot() { set_timer(0, 3 * FRAME_RATE); }

void EscortShip::fire_aimed_shot() {
  play_sound("sound_caja");
  rt().spawn<obj_batalla_boss_disparo_toward_jugador>(x, y);
  arm_aimed_shot();
}

void EscortShip::report_loss() const {
  // Ships removed with the health already gone (the rest of a squadron) are not where the player looked.
  if (st().health < 1) return;
  if (SwarmBoss* boss = rt().first<SwarmBoss>()) boss->ship_lost(x, y);
}

// ---- Stream bosses.

void obj_batalla_boss_09::on_spawn() {
  start_health(100);
  set_timer(0, 3 * FRAME_RATE);
}

void obj_batalla_boss_09::on_timer(int k) {
  if (k != 0) return;
  rt().spawn<obj_batalla_boss_09_nave_01>(random_int(rt(), 10, 790), -100);
  arm_fire(ladders::timer_t1);
}

void obj_batalla_boss_10::on_spawn() {
  start_health(100);
  set_timer(0, 0.5 * FRAME_RATE);
}

void obj_batalla_boss_10::on_timer(int k) {
  if (k != 0) return;
  rt().spawn<obj_batalla_boss_10_nave_01>(random_int(rt(), 10, 790), -60);
  arm_fire(ladders::timer_t2);
}

void obj_batalla_boss_11::on_timer(int k) {
  if (k != 0) return;
  rt().spawn<obj_batalla_boss_11_nave_01>(-60, random_int(rt(), 0, 480));
  rt().spawn<obj_batalla_boss_11_nave_01>(860, random_int(rt(), 0, 480));
  arm_fire(ladders::timer_t2);
}

void StreamShip::on_spawn() {
  sprite = rt().sprite(sprite_);
  vida = life_;
  velocidad = ladder_value(speed_, st().health);
}

void StreamShip::on_step() {
  EscortShip::on_step();
  if (alive()) home();
}

void StreamShip::on_destroy() {
  report_loss();
  st().health -= takes_;
}

// ---- Boss 12.

void obj_batalla_boss_12::on_spawn() {
  start_health(100);
  set_timer(1, 1 * FRAME_RATE);
  send_big_ship(random_int(rt(), 0, 480), -60);
}

void obj_batalla_boss_12::send_big_ship(double sx, double sy) { rt().spawn<obj_batalla_boss_12_nave_01>(sx, sy); }

void obj_batalla_boss_12::on_timer(int k) {
  Runtime& r = rt();
  if (k == 1) {
    r.spawn<obj_batalla_boss_12_add>(random_int(r, 10, 790), -60);
    set_timer(1, 5 * FRAME_RATE);
  }
  // Armed by a destroyed big ship: the next one a second later, from one of three sides.
  if (k == 0) {
    switch (r.rng().irandom(1, 3)) {
      case 1: send_big_ship(random_int(r, 20, 780), -60); break;
      case 2: send_big_ship(-60, random_int(r, 20, 460)); break;
      default: send_big_ship(860, random_int(r, 20, 460)); break;
    }
  }
}

void obj_batalla_boss_12_nave_01::on_spawn() {
  sprite = rt().sprite("spr_battle_boss_12_ship_01");
  vida = 10;
  velocidad = ladder_value(ladders::ship_s3, st().health);
  arm_aimed_shot();
}

void obj_batalla_boss_12_nave_01::on_timer(int k) {
  if (k == 0) fire_aimed_shot();
}

void obj_batalla_boss_12_nave_01::on_step() {
  EscortShip::on_step();
  if (alive()) home();
}

void obj_batalla_boss_12_nave_01::on_destroy() {
  report_loss();
  st().health -= 20;
  if (Entity* b = rt().first<obj_batalla_boss_12>()) b->set_timer(0, 1 * FRAME_RATE);
}

void obj_batalla_boss_12_add::on_spawn() {
  sprite = rt().sprite("spr_battle_boss_12_diver");
  vida = 1;
  velocidad = ladder_value(ladders::ship_s2, st().health);
  xscale = yscale = 0.75;
}

// Dives at the point below the craft, and leaves below the screen; it takes no health.
void obj_batalla_boss_12_add::on_step() {
  EscortShip::on_step();
  if (!alive()) return;
  if (const obj_jugador* craft = rt().first<obj_jugador>()) head_toward(*this, craft->x, 600, velocidad);
  if (y > 550) destroy();
}

// ---- Squadrons.

const SquadronRow& squadron_row(Squadron s) {
  // Laid out by hand: one squadron a row, what it leaves at its default left out.
  // clang-format off
  static const SquadronRow kRows[6] = {
      {.sprite = "spr_battle_boss_13_ship_01", .life = 3, .start_line = 272, .path = "path_boss_13",
       .path_speed = ladders::path_p1, .gone_with_health = true},
      {.sprite = "spr_battle_boss_14_ship_01", .life = 6, .start_line = 272, .path = "path_boss_14_nave_01",
       .path_speed = ladders::path_p2, .last_takes_none = true, .final_ship = kind_ref<obj_batalla_boss_14_nave_03>()},
      {.sprite = "spr_battle_boss_14_ship_02", .life = 6, .start_line = 272, .path = "path_boss_14_nave_02",
       .path_speed = ladders::path_p2, .last_takes_none = true, .final_ship = kind_ref<obj_batalla_boss_14_nave_03>()},
      {.sprite = "spr_battle_boss_15_ship_01", .life = 6, .start_line = 448, .path = "path_boss_15_nave_01",
       .path_speed = ladders::path_p2, .last_takes_none = true, .final_ship = kind_ref<obj_batalla_boss_15_nave_03>()},
      {.sprite = "spr_battle_boss_15_ship_02", .life = 6, .start_line = 448, .path = "path_boss_15_nave_02",
       .path_speed = ladders::path_p2, .last_takes_none = true, .final_ship = kind_ref<obj_batalla_boss_15_nave_03>()},
      // Boss 16's column waits off the left edge: its first path only brings
      // each ship in, so that no lap takes the squadron out of sight again.
      {.sprite = "spr_battle_boss_16_ship_01", .life = 10, .start_line = 64, .path = "path_boss_16",
       .path_speed = ladders::path_p2, .extra_speed = 2, .gone_with_health = true, .round = "path_boss_16_round"},
  };
  // clang-format on
  return kRows[static_cast<int>(s)];
}

void require_squadron_kinds(KindRegistry& k) {
  for (Squadron s :
       {Squadron::s13, Squadron::s14_left, Squadron::s14_right, Squadron::s15_left, Squadron::s15_right, Squadron::s16})
    if (const SquadronRow& r = squadron_row(s); r.final_ship)
      k.require(r.final_ship, std::string("the squadron of ") + r.sprite + "'s final ship");
}

void SquadronBoss::fields(FieldSink& out) const {
  out.num("numero_naves", numero_naves);
  out.num("vida_total", vida_total);
}

template <class Ship>
void SquadronBoss::column(double cx, int ships, double gap) {
  for (int i = 0; i < ships; ++i) {
    Ship* ship = rt().spawn<Ship>(cx, -gap * i);
    if (!ship) return;
    ship->owner = rt().handle<Entity>(this);
    numero_naves += 1;
  }
}

void obj_batalla_boss_13::on_spawn() {
  start_health(100);
  column<obj_batalla_boss_13_nave_01>(32, 37, 60);
  count_ships();
}

void obj_batalla_boss_14::on_spawn() {
  start_health(100);
  column<obj_batalla_boss_14_nave_01>(32, 8, 50);
  column<obj_batalla_boss_14_nave_02>(752, 8, 50);
  count_ships();
}

void obj_batalla_boss_15::on_spawn() {
  start_health(100);
  column<obj_batalla_boss_15_nave_01>(32, 11, 60);
  column<obj_batalla_boss_15_nave_02>(736, 11, 60);
  count_ships();
}

void obj_batalla_boss_16::on_spawn() {
  start_health(100);
  column<obj_batalla_boss_16_nave_01>(-144, 24, 50);
  count_ships();
}

void SquadronShip::fields(FieldSink& out) const {
  EscortShip::fields(out);
  out.num("pat", pat);
}

SquadronBoss* SquadronShip::my_boss() const { return rt().get(Handle<SquadronBoss>{owner.id}); }

void SquadronShip::on_spawn() {
  sprite = rt().sprite(row().sprite);
  vida = row().life;
  velocidad = 3;
  set_vspeed(3);
  pat = 0;
  xscale = yscale = 0.5;
}

bool SquadronShip::hunts() const {
  if (squadron_ == Squadron::s13) {
    const SquadronBoss* b = my_boss();
    return b && b->numero_naves < 2;
  }
  return squadron_ == Squadron::s16 && vida < 3;
}

void SquadronShip::on_step() {
  const SquadronRow& r = row();
  // The column falls in until each ship reaches the start line and joins the chain.
  if (y > r.start_line && pat == 0) {
    set_vspeed(0);
    path_start(rt().path(r.path), velocidad, false);
    pat = 1;
  }
  if (vida < 0 || (r.gone_with_health && st().health < 1)) {
    destroy();
    return;
  }
  const double speed = ladder_value(r.path_speed, st().health);
  velocidad = speed + r.extra_speed;
  if (path()) path_speed = speed;
  // Onto the round before the first path would start again (paths move after this step).
  if (r.round && path() == rt().path(r.path) && path()->length * (1 - path_position()) <= path_speed)
    path_start(rt().path(r.round), path_speed, false);
  if (hunts()) {
    path_end();
    home();
  }
}

void SquadronShip::on_destroy() {
  SquadronBoss* b = my_boss();
  if (!b) return;
  const SquadronRow& r = row();
  report_loss();
  if (!r.last_takes_none || b->numero_naves >= 2) st().health -= b->vida_total;
  b->numero_naves -= 1;
  if (r.last_takes_none && b->numero_naves == 0) rt().spawn(rt().kinds().id(r.final_ship), x, y);
}

void FinalShip::on_spawn() {
  sprite = rt().sprite(sprite_);
  vida = 5000;
  xscale = yscale = 0.5;
  velocidad = ladder_value(ladders::ship_s3, st().health);
  arm_aimed_shot();
}

void FinalShip::on_timer(int k) {
  if (k == 0) fire_aimed_shot();
}

void FinalShip::on_step() {
  home();
  if (st().health < 1 || vida < 0) destroy();
}

// A missile takes health, not the ship's own life: it falls with the squadron's last share.
void FinalShip::on_missile() {
  report_loss();
  st().health -= 1;
}

void FinalShip::on_destroy() { st().health -= 50; }

// ---- Boss 17.

void obj_batalla_boss_17::on_spawn() {
  start_health(25 + st().batalla_stage);
  rt().spawn<obj_batalla_boss_17_roca_a>(x, y);
  rt().spawn<obj_batalla_boss_17_roca_b>(x, y);
  rt().spawn<obj_batalla_boss_17_roca_c>(x, y);
  sprite = rt().sprite("spr_battle_boss_17");
  image_speed = 3;
  set_vspeed(vspeed() + 2);
  set_hspeed(hspeed() + 2);
  set_timer(0, 3 * FRAME_RATE);
  vida_max = st().health;
}

void obj_batalla_boss_17::on_timer(int k) {
  if (k != 0) return;
  play_sound("sound_caja");
  rt().spawn<obj_batalla_boss_disparo_toward_jugador>(x, y);
  arm_fire(ladders::timer_t3);
}

// Glides down and right to its height, then sweeps the top; it removes nothing when it dies.
void obj_batalla_boss_17::on_step() {
  if (y > 60) set_vspeed(0);
  if (x < 50 || x > 750) set_hspeed(-hspeed());
  if (beaten()) {
    explode(15, 15);
    destroy();
  }
}

void BossRock::on_spawn() {
  static const char* const kSprites[3] = {"spr_battle_boss_17_rock_a", "spr_battle_boss_17_rock_b",
                                          "spr_battle_boss_17_rock_c"};
  sprite = rt().sprite(kSprites[which_]);
  image_speed = 0;
  image_index = 1;
  Rng& rng = rt().rng();
  set_hspeed(static_cast<double>(rng.irandom(-5, 5)));
  set_vspeed(static_cast<double>(rng.irandom(-3, 3)));
  x = 100;
  y = 100;
  rann = static_cast<double>(rng.irandom(1, 4));
}

void BossRock::on_step() {
  // Per rock and `rann`: a fixed point, or one fixed axis with a bounce on the other.
  struct Rule {
    double fx, fy;  // the fixed coordinates; NaN: that axis moves
    double lo, hi;  // the band the moving axis bounces in
  };
  constexpr double kMoves = std::numeric_limits<double>::quiet_NaN();
  static const Rule kRules[3][4] = {
      {{200, 200, 0, 0}, {kMoves, 200, 30, 770}, {250, 300, 0, 0}, {150, kMoves, 30, 470}},
      {{400, 200, 0, 0}, {kMoves, 250, 30, 770}, {400, 300, 0, 0}, {400, 300, 0, 0}},
      {{600, 200, 0, 0}, {kMoves, 300, 30, 770}, {550, 300, 0, 0}, {650, kMoves, 30, 470}},
  };
  const int n = static_cast<int>(std::clamp(rann, 1.0, 4.0)) - 1;
  const Rule& r = kRules[which_][n];
  if (!std::isnan(r.fx))
    x = r.fx;
  else if (x < r.lo || x > r.hi)
    set_hspeed(-hspeed());
  if (!std::isnan(r.fy))
    y = r.fy;
  else if (y < r.lo || y > r.hi)
    set_vspeed(-vspeed());
}

// Squadron paths: each carries its chain across the upper screen within the
// missiles' reach and comes back to where the ships joined it (boss 16's
// round to where it began); the low corners of boss 15's are passed
// quickly, on the screen's edges.
void register_squadron_paths(PathCatalog& paths) {
  auto mirrored = [](std::vector<PathPoint> pts, double axis_sum) {
    for (PathPoint& p : pts) p.x = axis_sum - p.x;
    return pts;
  };
  const std::vector<PathPoint> p13 = {{32, 272},  {150, 120}, {400, 70},  {650, 120}, {768, 272},
                                      {600, 330}, {400, 300}, {200, 330}, {32, 272}};
  paths.add("path_boss_13", p13);
  const std::vector<PathPoint> p14 = {{32, 272}, {250, 80}, {550, 200}, {700, 80}, {400, 150}, {100, 100}, {32, 272}};
  paths.add("path_boss_14_nave_01", p14);
  paths.add("path_boss_14_nave_02", mirrored(p14, 784));
  const std::vector<PathPoint> p15 = {{32, 448},  {50, 300},  {250, 120}, {550, 120}, {740, 250},
                                      {520, 320}, {280, 320}, {60, 260},  {32, 448}};
  paths.add("path_boss_15_nave_01", p15);
  paths.add("path_boss_15_nave_02", mirrored(p15, 768));
  // Boss 16: in from the left edge, then a round kept whole on the screen
  // (the ships are 45 pixels wide), down in two sweeps and back along the bottom.
  paths.add("path_boss_16", {{-144, 64}, {40, 64}});
  paths.add("path_boss_16_round",
            {{40, 64}, {760, 64}, {760, 150}, {120, 150}, {120, 236}, {760, 236}, {760, 300}, {40, 300}, {40, 64}});
}

}  // namespace vx
