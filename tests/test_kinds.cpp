// The kind registry as the game fills it: names from the classes, families
// from the base classes, and tables whose kind references are checked when
// registration ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/bosses/battle_bosses.h"
#include "game/bosses/clasico.h"
#include "game/bosses/swarm_bosses.h"
#include "game/folder_kinds.h"
#include "game/hazards/hazards.h"
#include "game/player/craft.h"
#include "game/player/power_ups.h"
#include "game/screens/craft_selection.h"
#include "game/screens/mode_selection.h"
#include "game/shell/ads.h"
#include "harness.h"

namespace vx {
namespace {

// The message finish() throws, or empty when it does not throw.
std::string finish_error(KindRegistry& k) {
  try {
    k.finish();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return {};
}

class Listed : public Entity {};
class Unlisted : public Entity {};

TEST(Kinds, AWrongReferenceInATableFailsWhenRegistrationEnds) {
  KindRegistry k;
  k.add<Listed>();
  const KindRef table[] = {kind_ref<Listed>(), kind_ref<Unlisted>()};
  for (int row = 0; row < 2; ++row) k.require(table[row], "the test table's row " + std::to_string(row));
  const std::string error = finish_error(k);
  EXPECT_NE(error.find("the test table's row 1 names Unlisted"), std::string::npos) << error;
  EXPECT_EQ(error.find("row 0"), std::string::npos) << error;
  EXPECT_EQ(k.id(table[0]), k.id<Listed>());
  EXPECT_EQ(k.id(table[1]), -1);
}

// The game's own tables name kinds of other folders: without the bosses'
// folder, the mode rows (Classic's boss) and Battle's boss list fail at once.
TEST(Kinds, TheGamesTablesAreCheckedAgainstTheFoldersRegistered) {
  KindRegistry k;
  register_shell_kinds(k);
  register_screen_kinds(k);
  register_player_kinds(k);
  register_hazard_kinds(k);
  register_mode_kinds(k);
  const std::string error = finish_error(k);
  EXPECT_NE(error.find("the mode row clasico's starts_with names obj_clasico_boss"), std::string::npos) << error;
  EXPECT_NE(error.find("Battle's boss 1 names obj_batalla_boss_01"), std::string::npos) << error;
  EXPECT_NE(error.find("Battle's boss 17 names obj_batalla_boss_17"), std::string::npos) << error;
  EXPECT_EQ(error.find("controller"), std::string::npos) << "every controller is in the modes' folder: " << error;
}

TEST(Kinds, AKindIsNamedByItsClassOrItsAlias) {
  test::Harness h;
  const struct {
    KindId id;
    const char* name;
  } cases[] = {
      {h.kinds.id<obj_roca>(), "obj_roca"},
      {h.kinds.id<obj_jugador>(), "obj_jugador"},
      {h.kinds.id<objAddBanner>(), "objAddBanner"},
      {h.kinds.id<obj_batalla_boss_03>(), "obj_batalla_boss_03"},  // an alias of a class template
      {h.kinds.id<obj_batalla_boss_17_roca_b>(), "obj_batalla_boss_17_roca_b"},
      {h.kinds.id<obj_modos_esquivar>(), "obj_modos_esquivar"},  // named by its mode's row
      {h.kinds.id<CraftTileOf<12>>(), "obj_seleccion_player_12"},
  };
  for (const auto& c : cases) {
    ASSERT_GE(c.id, 0) << c.name;
    EXPECT_EQ(h.kinds.info(c.id).name, c.name);
  }
  static_assert(std::string_view(kind_name<obj_clasico_power_vida>()) == "obj_clasico_power_vida");
}

// Families follow the base classes; a kind that derives from another kind is
// not that kind's child (boss 10 is not boss 9).
TEST(Kinds, FamiliesFollowTheBaseClasses) {
  test::Harness h;
  const KindRegistry& k = h.kinds;
  const struct {
    KindId kind, family;
    bool member;
  } cases[] = {
      {k.id<obj_clasico_boss>(), k.id<Boss>(), true},
      {k.id<obj_batalla_boss_06>(), k.id<FanBoss>(), true},
      {k.id<obj_batalla_boss_06>(), k.id<Boss>(), true},
      {k.id<obj_batalla_boss_15>(), k.id<SquadronBoss>(), true},
      {k.id<obj_batalla_boss_15>(), k.id<SwarmBoss>(), true},
      {k.id<obj_batalla_boss_10>(), k.id<obj_batalla_boss_09>(), false},
      {k.id<obj_batalla_boss_10>(), k.id<SwarmBoss>(), true},
      {k.id<obj_batalla_boss_17>(), k.id<SwarmBoss>(), false},
      {k.id<obj_batalla_boss_14_nave_03>(), k.id<BossPart>(), true},
      {k.id<obj_clasico_power_bomba>(), k.id<Pickup>(), true},
      {k.id<obj_clasico_power_avion_small_izq>(), k.id<Escort>(), true},
      {k.id<obj_clasico_power_avion_small_izq>(), k.id<Pickup>(), false},
      {k.id<obj_modos_batalla>(), k.id<ModeTile>(), true},
      {k.id<obj_roca>(), k.id<Boss>(), false},
  };
  for (const auto& c : cases) {
    ASSERT_GE(c.kind, 0);
    ASSERT_GE(c.family, 0);
    EXPECT_EQ(k.is_a(c.kind, c.family), c.member) << k.info(c.kind).name << " in " << k.info(c.family).name;
  }
}

TEST(Kinds, AFamilyIsQueriedButNeverSpawned) {
  test::Harness h;
  Runtime& rt = *h.rt;
  EXPECT_EQ(rt.spawn<Boss>(0, 0), nullptr);
  EXPECT_EQ(rt.spawn("Pickup", 0, 0), nullptr);
  rt.spawn<obj_batalla_boss_05>(400, 100);
  rt.spawn<obj_roca>(100, 100);
  rt.spawn<obj_batalla_boss_12>(400, 100);
  EXPECT_EQ(rt.count<Boss>(), 2u);
  EXPECT_EQ(rt.count<FanBoss>(), 1u);
  EXPECT_EQ(rt.count<SwarmBoss>(), 1u);
}

}  // namespace
}  // namespace vx
