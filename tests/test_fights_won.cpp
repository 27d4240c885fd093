// Every boss fight can be won with the craft's missiles: a bot holds fire and
// steers under the nearest enemy, and the level must end in the won scene.
// (The bot is spared the fight's blows, so this checks that every boss and
// squadron comes within the missiles' reach and that every fight closes.)
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/bosses/boss.h"
#include "game/bosses/swarm_bosses.h"
#include "level_run.h"

namespace vx {
namespace {

// What a missile can hurt: bosses with a body, escort ships, shields, homing shots.
bool target(const Entity& e) {
  if (dynamic_cast<const SwarmBoss*>(&e)) return false;  // scenery
  if (dynamic_cast<const BossRock*>(&e)) return false;   // never breaks
  return dynamic_cast<const Boss*>(&e) || dynamic_cast<const BossPart*>(&e);
}

// Plays until the scene changes or the frames run out; true when the level was won.
bool bot_wins(test::LevelRun& l, int max_frames) {
  l.h.st().clasico_skill_ojo = 2;
  for (int f = 0; f < max_frames; ++f) {
    auto* craft = l.h.rt->first<obj_jugador>();
    double aim = 400;
    if (craft) {
      craft->alpha = 0.5;  // spared: the bot tests the missiles, not its dodging
      craft->vida = 3;
      double best = std::numeric_limits<double>::infinity();
      for (Entity* e : l.h.rt->entities())
        if (target(*e) && e->y > -50 && e->y < craft->y - 40 && std::abs(e->x - craft->x) < best) {
          best = std::abs(e->x - craft->x);
          aim = e->x;
        }
    }
    const double dx = craft ? aim - craft->x : 0;
    l.h.run([dx](Input& in) {
      in.key_event(keys::J, true);
      in.key_event(keys::V, dx < -4);
      in.key_event(keys::B, dx > 4);
    });
    if (l.h.rt->scene_name() == "nivel_terminado") return true;
    if (l.h.rt->scene_name() != "room_nivel") return false;
  }
  return false;
}

// Craft 3: three missiles abreast, and quick.
void three_abreast(GameState& st) {
  st.clasico_avion = 3;
  st.clasico_spr_clasico_avion = "spr_clasico_player_03";
  st.clasico_velocidad = 10;
}

TEST(Fights, EveryBattleLevelCanBeWonWithMissiles) {
  for (int level = 1; level <= 17; ++level) {
    test::LevelRun l;
    l.before_tap = three_abreast;
    l.battle(level, level);
    EXPECT_TRUE(bot_wins(l, 60 * 60 * 4)) << "Battle level " << level << " at health " << l.h.st().health;
  }
}

TEST(Fights, ClassicCanBeWonWithMissiles) {
  test::LevelRun l;
  l.before_tap = three_abreast;
  l.start("clasico_nivel", 1, "clasico_stage", 10);
  EXPECT_TRUE(bot_wins(l, 60 * 60 * 3));
  EXPECT_EQ(l.h.st().clasico_stage, 11);
}

}  // namespace
}  // namespace vx
