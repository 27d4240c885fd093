// A mode's row holds its identity: the game state's fields, the save file's
// entries, the tile kind, the controller and the texts must agree with it. The
// save file's layout is fixed, so its entries are written out and checked here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/screens/mode_selection.h"
#include "game/shell/game_state.h"
#include "game/shell/mode_table.h"
#include "game/shell/save_file.h"
#include "game/text/texts.h"
#include "harness.h"

namespace vx {
namespace {

TEST(ModeRows, AreInTheOrderOfTheirIdsWithTheirOwnPrefixAndPlace) {
  bool place_taken[kModes] = {};
  for (std::size_t i = 0; i < kModes; ++i) {
    const Mode& m = modes()[i];
    EXPECT_EQ(static_cast<std::size_t>(m.id), i) << m.prefix;
    ASSERT_GE(m.tile_place, 0);
    ASSERT_LT(m.tile_place, static_cast<int>(kModes));
    EXPECT_FALSE(place_taken[m.tile_place]) << m.prefix;
    place_taken[m.tile_place] = true;
  }
}

TEST(ModeRows, NameTheGameStateFieldsByTheirPrefix) {
  for (const Mode& m : modes()) {
    const std::string p = m.prefix;
    const FieldRef* flag = find_state_field(p + "_nivel");
    const FieldRef* stage = find_state_field(p + "_stage");
    ASSERT_TRUE(flag && stage) << p;
    EXPECT_EQ(flag->num, m.flag) << p;
    EXPECT_EQ(stage->num, m.stage) << p;
    if (m.score) {
      const FieldRef* score = find_state_field(p + "_reloj");
      ASSERT_TRUE(score) << p;
      EXPECT_EQ(score->num, m.score) << p;
    }
  }
}

TEST(ModeRows, StartUpValuesAndRangesCoverEveryRow) {
  GameState st;
  for (const Mode& m : modes()) {
    st.*(m.flag) = 7;
    st.*(m.stage) = 7;
    if (m.score) st.*(m.score) = 7;
  }
  st.assign_startup_values();
  for (const Mode& m : modes()) {
    EXPECT_EQ(st.*(m.flag), 0) << m.prefix;
    EXPECT_EQ(st.*(m.stage), m.score ? 0 : 1) << m.prefix << ": a stage mode starts at stage 1, a best at 0";
    if (m.score) {
      EXPECT_EQ(st.*(m.score), 0) << m.prefix;
    }
    st.*(m.stage) = 1e300;
  }
  st.keep_stored_fields_in_range();
  for (const Mode& m : modes()) EXPECT_EQ(st.*(m.stage), kStageBound) << m.prefix;
}

// Every row's stage or best goes into the save file and comes back, under
// the key of its field's name.
TEST(ModeRows, EveryStageIsSavedUnderItsFieldsName) {
  const std::string dir = test::temp_dir();
  const std::string path = dir + "/data.ini";
  GameState st;
  st.assign_startup_values();
  double v = 2;
  for (const Mode& m : modes()) st.*(m.stage) = v++;
  ASSERT_TRUE(script_guardar_datos(st, path, nullptr));
  GameState back;
  script_cargar_datos(back, path);
  const std::string text = test::read_file(path);
  std::filesystem::remove_all(dir);
  for (const Mode& m : modes()) {
    EXPECT_EQ(back.*(m.stage), st.*(m.stage)) << m.prefix;
    EXPECT_NE(text.find(std::string("global.") + m.prefix + "_stage="), std::string::npos) << m.prefix;
  }
}

TEST(ModeRows, EachRowHasItsTileKindControllerAndTexts) {
  test::Harness h;
  for (const Mode& m : modes()) {
    const KindInfo* tile = h.kinds.find(m.tile);
    ASSERT_TRUE(tile) << m.tile;
    EXPECT_TRUE(h.kinds.is_a(tile->id, h.kinds.id<ModeTile>())) << m.tile;
    Entity* e = h.rt->spawn(tile->id, 0, 0);
    ASSERT_TRUE(e) << m.tile;
    EXPECT_EQ(static_cast<ModeTile*>(e)->row().id, m.id) << m.tile;
    EXPECT_GE(h.kinds.id(m.controller), 0) << m.prefix;
    EXPECT_FALSE(text::localised(m.name, 1).empty()) << m.name;
    EXPECT_FALSE(text::localised(m.level_name, 1).empty()) << m.level_name;
  }
}

}  // namespace
}  // namespace vx
