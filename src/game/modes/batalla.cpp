#include "game/modes/batalla.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/bosses/boss.h"
#include "game/modes/level_display.h"
#include "game/player/craft.h"
#include "game/player/weapon.h"
#include "platform/log.h"

namespace vx {

const char* boss_of_level(double level) {
  static const char* const kBosses[17] = {
      "obj_batalla_boss_01", "obj_batalla_boss_02", "obj_batalla_boss_03", "obj_batalla_boss_04",
      "obj_batalla_boss_05", "obj_batalla_boss_06", "obj_batalla_boss_07", "obj_batalla_boss_08",
      "obj_batalla_boss_09", "obj_batalla_boss_10", "obj_batalla_boss_11", "obj_batalla_boss_12",
      "obj_batalla_boss_13", "obj_batalla_boss_14", "obj_batalla_boss_15", "obj_batalla_boss_16",
      "obj_batalla_boss_17"};
  // Levels 17 to 20 all bring boss 17.
  const int n = std::isfinite(level) ? static_cast<int>(std::clamp(std::floor(level), 1.0, 17.0)) : 1;
  return kBosses[n - 1];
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
  if (const KindInfo* boss = rt().kinds().find(boss_of_level(s.batalla_nivel)))
    rt().spawn(boss->id, x + 400, y);
  else
    log_once(std::string("this build has no ") + boss_of_level(s.batalla_nivel) + " yet");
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
