/*
 * Drops groups of rocks or bombs from above the screen and runs them as they fall. Each script
 * passes its kind and horizontal range to drop_formation, which turns the running mode's level, or
 * a random draw, into a formation number and spawns one entity per member around a shared origin.
 * The entities then move independently.
 */
#include "game/hazards/formations.h"

#include <cmath>

#include "game/hazards/motion.h"
#include "game/player/craft.h"
#include "game/player/power_ups.h"
#include "game/player/scroll_speed.h"
#include "game/shell/mode_table.h"

namespace vx {

const std::array<std::vector<FormationMember>, 12>& formations() {
  static const std::array<std::vector<FormationMember>, 12> kTable = {{
      {{0, 0}},
      {{0, 0}, {30, 0}},
      {{0, 0}, {30, 0}, {60, 0}},
      {{0, 0}, {0, 30}},
      {{0, 0}, {0, 30}, {0, 60}},
      {{0, 0}, {30, 0}, {15, 30}},
      {{0, 0}, {0, 30}, {0, 60}, {0, 90}},
      {{0, 0}, {60, 0}, {0, 60}, {60, 60}},
      {{0, 0}, {0, 30}, {0, 60}, {0, 90}, {0, 120}},
      {{0, 0}, {30, 0}, {60, 0}, {90, 0}, {120, 0}},
      // A row of three with two above it, over the gaps: a small pyramid.
      {{0, 0}, {30, 0}, {-30, 0}, {15, -30}, {-15, -30}},
      {{0, 0}, {90, 0}, {-90, 0}, {0, -90}, {0, 90}},
  }};
  return kTable;
}

// Bands are 5 wide and include their upper end: 5 gives 1, 5.1 gives 2 and 55 gives 11; anything
// above gives 12. The negated test also sends NaN to 0.
int formation_for_band(double copy) {
  if (!(copy > 0)) return 0;
  if (copy > 55) return 12;
  return static_cast<int>(std::ceil(copy / 5));
}

namespace {

// The level copy: the running mode's flag, the Racing score for bombs in Racing.
double current_level_copy(const GameState& st, bool with_racing) {
  // Stays 0 when no active mode matches, which drops nothing. If several match, the last in the
  // table wins, and a score read below replaces the level.
  double c = 0;
  for (const Mode& m : modes())
    if (m.level_copy && is_active(st, m)) c = st.*(m.flag);
  if (with_racing)
    for (const Mode& m : modes())
      if (m.bombs_by_score && is_active(st, m)) c = st.*(m.score);
  return c;
}

template <class T>
void drop_formation(Game& g, long long xmin, long long xmax, bool with_racing) {
  const GameState& st = state_of(g);
  const double copy = current_level_copy(st, with_racing);
  Rng& rng = runtime_of(g).rng();
  const double ox = static_cast<double>(rng.irandom(xmin, xmax)), oy = -150;
  int n;
  if (any_active(st, &Mode::random_formations))
    n = static_cast<int>(rng.irandom(1, 12));
  else
    n = formation_for_band(copy);
  // Must come before the lookup: n - 1 would turn into a huge index.
  if (n == 0) return;
  for (const FormationMember& m : formations()[static_cast<std::size_t>(n - 1)])
    runtime_of(g).spawn<T>(ox + m.dx, oy + m.dy);
}

}  // namespace

void script_crear_roca(Game& g) { drop_formation<obj_roca>(g, 30, 770, false); }
void script_crear_bombas(Game& g) { drop_formation<obj_bomba>(g, 30, 770, true); }
// The narrower range leaves room for member offsets of -90 to 120: bombs start between x = 60 and
// 770, inside the turning points at 20 and 780.
void script_crear_bombas_movimiento(Game& g) { drop_formation<obj_bomba_movimiento>(g, 150, 650, false); }

void obj_roca::fields(FieldSink& out) const {
  out.num("angulo", angulo);
  out.num("velocidad", velocidad);
}

void obj_roca::on_spawn() {
  sprite = rt().sprite("spr_rock");
  image_speed = 0;
  Rng& rng = rt().rng();
  xscale = yscale = rng.real(0.75, 1);
  angulo = static_cast<double>(rng.irandom(1, 2));
  velocidad = rng.real(0.5, 5);
}

void obj_roca::on_step() {
  if (fall_then_leave(*this, 900)) return;
  spin(*this, angulo == 1, velocidad);
}

void obj_roca::on_destroy() { rt().spawn<obj_explosion_enemigo>(x, y); }

void obj_bomba::on_spawn() {
  sprite = rt().sprite("spr_bomb");
  image_speed = 0;
}

void obj_bomba::on_step() { fall_then_leave(*this, 900); }

void obj_bomba::on_destroy() {
  if (y <= 900) script_objeto_destruido(game(), x, y);
}

// Replaces the base's setup without calling it, but inherits on_destroy and its limit of 900.
void obj_bomba_movimiento::on_spawn() {
  sprite = rt().sprite("spr_moving_bomb");
  image_speed = 0;
  set_hspeed(2);
}

void obj_bomba_movimiento::on_step() {
  if (fall_then_leave(*this, 900)) return;
  if (x < 20 || x > 780) set_hspeed(-hspeed());
}

}  // namespace vx
