#include "game/modes/batalla.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/bosses/battle_bosses.h"
#include "game/bosses/swarm_bosses.h"
#include "game/modes/level_display.h"
#include "game/player/craft.h"
#include "game/player/weapon.h"

namespace vx {

namespace {
// Battle's seventeen bosses in the order of the levels that bring them.
const KindRef kBosses[17] = {
    VX_KIND_REF(obj_batalla_boss_01), VX_KIND_REF(obj_batalla_boss_02), VX_KIND_REF(obj_batalla_boss_03),
    VX_KIND_REF(obj_batalla_boss_04), VX_KIND_REF(obj_batalla_boss_05), VX_KIND_REF(obj_batalla_boss_06),
    VX_KIND_REF(obj_batalla_boss_07), VX_KIND_REF(obj_batalla_boss_08), kind_ref<obj_batalla_boss_09>(),
    kind_ref<obj_batalla_boss_10>(),  kind_ref<obj_batalla_boss_11>(),  kind_ref<obj_batalla_boss_12>(),
    kind_ref<obj_batalla_boss_13>(),  kind_ref<obj_batalla_boss_14>(),  kind_ref<obj_batalla_boss_15>(),
    kind_ref<obj_batalla_boss_16>(),  kind_ref<obj_batalla_boss_17>()};
}  // namespace

KindRef boss_of_level(double level) {
  // Levels 17 to 20 all bring boss 17.
  const int n = std::isfinite(level) ? static_cast<int>(std::clamp(std::floor(level), 1.0, 17.0)) : 1;
  return kBosses[n - 1];
}

void require_battle_bosses(KindRegistry& k) {
  for (int n = 1; n <= 17; ++n) k.require(kBosses[n - 1], "Battle's boss " + std::to_string(n));
}

double battle_level_in_ladder(double level) {
  if (!std::isfinite(level)) return 1;
  if (!(level > 20)) return level;
  // fmod is exact for every double, where subtracting a multiple of 20 is
  // not: past 2^53 it rounds, and 1e20 came out as 0, a level with no boss.
  const double r = std::fmod(level, 20);
  return r == 0 ? 20 : r;
}

void obj_batalla_nivel::on_spawn() {
  GameState& s = st();
  depth = -100;  // the level display stays over the field
  vida_max = 100;
  s.clasico_web = 0;
  s.batalla_nivel = battle_level_in_ladder(s.batalla_nivel);
  rt().spawn(rt().kinds().id(boss_of_level(s.batalla_nivel)), x + 400, y);
  rt().spawn<obj_clasico_objeto_aleatorio>(0, 0);
  rt().spawn<obj_jugador>(400, 400);
}

void obj_batalla_nivel::on_step() {
  level_frame(*this);
  if (st().health < 0) st().health = 0;
}

void obj_batalla_nivel::on_draw() {
  // The bosses with a body have their own full health; the swarms start at 100.
  rt().each<Boss>([this](const Boss& b) {
    if (b.has_full_health()) vida_max = b.vida_max;
  });
  LevelDisplay d;
  d.bar = st().health * 100 / vida_max;
  d.health = true;
  char num[48];
  std::snprintf(num, sizeof num, "%.0f", std::trunc(st().batalla_stage));
  d.line_numbers = num;
  draw_level_display(*this, mode(ModeId::batalla), d);
}

}  // namespace vx
