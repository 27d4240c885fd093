// The tap buttons and the mode selection.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "game/player/craft.h"
#include "game/player/craft_table.h"
#include "game/player/missile.h"
#include "game/screens/buttons.h"
#include "game/screens/craft_selection.h"
#include "game/screens/mode_selection.h"
#include "game/shell/explosions.h"
#include "harness.h"

namespace vx {
namespace {

struct ScreenSetup {
  test::Harness h;
  explicit ScreenSetup(DeviceFacts d = {}) : h(std::move(d)) {
    h.start();
    h.run();
  }
  void scene(const char* name) { h.rt->enter_scene(name); }
  void press(double x, double y) {
    h.run([x, y](Input& in) {
      in.pointer_move(x, y);
      in.pointer_button(true);
    });
  }
  void release(double x, double y) {
    h.run([x, y](Input& in) {
      in.pointer_move(x, y);
      in.pointer_button(false);
    });
  }
  void tap(double x, double y) {
    press(x, y);
    release(x, y);
  }
  std::size_t count_event(const std::string& action) const {
    const auto ev = h.events();
    return static_cast<std::size_t>(std::count(ev.begin(), ev.end(), action));
  }
};

TEST(Buttons, ArmedAfterOneSecondThenDimAndActOnRelease) {
  ScreenSetup p;
  p.scene("nivel_terminado");
  auto* home = p.h.rt->first<obj_boton_inicio>();
  ASSERT_NE(home, nullptr);
  p.press(home->x, home->y);
  EXPECT_EQ(home->alpha, 1);  // not armed yet: no dimming
  p.release(home->x, home->y);
  EXPECT_EQ(p.h.rt->pending_scene(), "");
  EXPECT_EQ(p.count_event("obj_boton_inicio"), 0u);
  p.h.run_frames(FRAME_RATE);
  p.press(home->x, home->y);
  EXPECT_EQ(home->alpha, 0.5);
  // Released outside it: nothing.
  p.release(home->x + 200, home->y + 100);
  EXPECT_EQ(home->alpha, 1);
  EXPECT_EQ(p.count_event("obj_boton_inicio"), 0u);
  // Pressed elsewhere, released over it: it acts.
  p.press(10, 10);
  p.release(home->x, home->y);
  EXPECT_EQ(p.count_event("obj_boton_inicio"), 1u);
  EXPECT_EQ(p.h.sound.requests().back().sound, "sound_click");
  p.h.run();
  EXPECT_EQ(p.h.rt->scene_name(), "menu");
}

TEST(Buttons, PulsePeriods) {
  ScreenSetup p;
  auto* play = p.h.rt->first<obj_boton_menu_play>();
  auto* lang = p.h.rt->first<obj_boton_idiomas>();
  std::vector<double> ps, ls;
  for (int i = 0; i < 61; ++i) {
    p.h.run();
    ps.push_back(play->xscale);
    ls.push_back(lang->xscale);
  }
  EXPECT_NEAR(ps[29], 0.97, 1e-9);
  EXPECT_NEAR(ps[59], 1.0, 1e-9);
  EXPECT_LT(ps[60], 1.0);
  EXPECT_NEAR(ls[9], 0.95, 1e-9);
  EXPECT_NEAR(ls[19], 1.0, 1e-9);
  EXPECT_NEAR(ls[39], 1.0, 1e-9);
  // The play label blinks every 0.6 s, hidden first.
  EXPECT_EQ(play->mostrar, 0);  // 61 frames in: shown since frame 36
}

TEST(Buttons, LanguagesResolveStepAndSave) {
  DeviceFacts d;
  d.language = "pt";
  ScreenSetup p(d);
  EXPECT_EQ(p.h.st().language, 6);  // resolved by the button's spawn, not saved yet
  p.h.st().language = 22;
  p.h.run_frames(FRAME_RATE);
  auto* lang = p.h.rt->first<obj_boton_idiomas>();
  EXPECT_EQ(lang->image_index, 22);
  p.tap(lang->x, lang->y);
  EXPECT_EQ(p.h.st().language, 1);
  EXPECT_NE(test::read_file(p.h.save_path()).find("global.language=1\n"), std::string::npos);
  p.h.run();
  EXPECT_EQ(lang->image_index, 1);
}

TEST(Buttons, SoundSwitchesOffSilencingAndOnStartingTheMusic) {
  ScreenSetup p;
  p.h.run_frames(FRAME_RATE);
  auto* snd = p.h.rt->first<obj_boton_musica>();
  EXPECT_TRUE(p.h.sound.is_playing("sound_musica"));  // the sound button started it
  p.tap(snd->x, snd->y);
  EXPECT_EQ(p.h.st().musica, 0);
  EXPECT_FALSE(p.h.sound.is_playing("sound_musica"));
  EXPECT_FALSE(p.h.sound.is_playing("sound_click"));  // cut in the same frame
  EXPECT_EQ(snd->image_index, 1);
  const std::size_t before = p.h.sound.requests().size();
  p.tap(snd->x, snd->y);
  EXPECT_EQ(p.h.st().musica, 1);
  EXPECT_TRUE(p.h.sound.is_playing("sound_musica"));
  bool clicked = false;
  for (std::size_t i = before; i < p.h.sound.requests().size(); ++i)
    clicked |= p.h.sound.requests()[i].sound == "sound_click";
  EXPECT_FALSE(clicked);  // switching on plays no click
  EXPECT_NE(test::read_file(p.h.save_path()).find("global.musica=1\n"), std::string::npos);
}

TEST(Buttons, StoreAddressesBySystem) {
  for (Os os : {Os::ios, Os::android, Os::other}) {
    DeviceFacts d;
    d.os = os;
    ScreenSetup p(d);
    p.h.game->settings.rate_url_ios = "https://store.example.com/i/rate";
    p.h.game->settings.rate_url_android = "https://store.example.com/a/rate";
    p.h.game->settings.more_games_url_ios = "https://store.example.com/i/more";
    p.h.game->settings.more_games_url_android = "https://store.example.com/a/more";
    p.h.run_frames(FRAME_RATE);
    auto* rate = p.h.rt->first<obj_boton_valorar>();
    auto* more = p.h.rt->first<obj_boton_more_games>();
    p.tap(rate->x, rate->y);
    p.tap(more->x, more->y);
    const char* side = os == Os::ios ? "/i/" : "/a/";
    ASSERT_EQ(p.h.browser.opened().size(), 2u);
    EXPECT_NE(p.h.browser.opened()[0].find(side), std::string::npos);
    EXPECT_NE(p.h.browser.opened()[1].find(side), std::string::npos);
  }
}

TEST(Buttons, PlayRepeatAndNextLevelBecomeTheirExplosions) {
  ScreenSetup p;
  p.h.run_frames(FRAME_RATE);
  auto* play = p.h.rt->first<obj_boton_menu_play>();
  p.tap(play->x, play->y);
  EXPECT_FALSE(p.h.rt->exists<obj_boton_menu_play>());
  EXPECT_TRUE(p.h.rt->exists<obj_boton_menu_play_explosion>());
  p.scene("nivel_terminado");
  p.h.run_frames(FRAME_RATE);
  auto* next = p.h.rt->first<obj_boton_next_level>();
  p.tap(next->x, next->y);
  EXPECT_FALSE(p.h.rt->exists<obj_boton_next_level>());
  for (int i = 0; i < 40 && p.h.rt->scene_name() == "nivel_terminado"; ++i) p.h.run();
  EXPECT_EQ(p.h.rt->scene_name(), "room_nivel");
}

TEST(ModeSelection, TilesShowProgressAndSetTheirMode) {
  ScreenSetup p;
  p.h.st().novato_nivel = 1;
  p.h.st().novato_stage = 101;
  p.h.st().racing_stage = 99;
  p.h.st().batalla_stage = 7;
  p.scene("modos");
  EXPECT_EQ(p.h.st().novato_nivel, 0);  // entering clears every flag
  auto* rookie = p.h.rt->first<obj_modos_novato>();
  EXPECT_EQ(rookie->number(), 100);
  EXPECT_EQ(p.h.rt->first<obj_modos_racing>()->number(), 99);
  EXPECT_EQ(p.h.rt->first<obj_modos_meteorito>()->number(), 0);
  auto* battle = p.h.rt->first<obj_modos_batalla>();
  p.press(battle->x, battle->y);  // no arming delay
  EXPECT_EQ(battle->alpha, 0.5);
  p.release(battle->x, battle->y);
  EXPECT_EQ(p.h.st().batalla_nivel, 7);
  EXPECT_EQ(p.count_event("obj_modos_batalla"), 1u);
  EXPECT_TRUE(p.h.rt->exists<obj_modos_explosion>());
  for (int i = 0; i < 40 && p.h.rt->scene_name() == "modos"; ++i) p.h.run();
  EXPECT_EQ(p.h.rt->scene_name(), "clasico_seleccion_avion");
}

// A Battle stage below the ladder (F2's 0, a damaged save's -1e9) starts
// Battle at level 1, stage 1, instead of choosing no level at all.
TEST(ModeSelection, BattleBelowTheLadderStartsAtLevelOne) {
  for (double stage : {0.0, -1.0, -1e9, 0.5}) {
    ScreenSetup p;
    p.h.st().batalla_stage = stage;
    p.scene("modos");
    auto* battle = p.h.rt->first<obj_modos_batalla>();
    p.press(battle->x, battle->y);
    p.release(battle->x, battle->y);
    EXPECT_EQ(p.h.st().batalla_nivel, 1) << stage;
    EXPECT_EQ(p.h.st().batalla_stage, 1) << stage;
    EXPECT_TRUE(is_chosen(p.h.st(), mode(ModeId::batalla))) << stage;
  }
}

// Once a tile is chosen, a second one released during its explosion sets no
// second flag: one mode, one controller.
TEST(ModeSelection, ASecondTileDuringTheExplosionIsIgnored) {
  ScreenSetup p;
  p.scene("modos");
  auto* rookie = p.h.rt->first<obj_modos_novato>();
  auto* dodge = p.h.rt->first<obj_modos_esquivar>();
  const double dx = dodge->x, dy = dodge->y;
  p.press(rookie->x, rookie->y);
  p.release(rookie->x, rookie->y);
  p.press(dx, dy);
  p.release(dx, dy);
  EXPECT_EQ(p.h.st().novato_nivel, 1);
  EXPECT_EQ(p.h.st().esquivar_nivel, 0);
  EXPECT_EQ(p.count_event("obj_modos_esquivar"), 0u);
}

TEST(ModeSelection, TestKeysMoveEveryStageAndSave) {
  ScreenSetup p;
  p.scene("modos");
  p.h.run([](Input& in) { in.key_event(keys::F2, true); });
  EXPECT_EQ(p.h.st().novato_stage, 0);
  EXPECT_EQ(p.h.st().esquivar_stage, -1);
  EXPECT_EQ(p.h.rt->first<obj_modos_novato>()->number(), -1);
  EXPECT_NE(test::read_file(p.h.save_path()).find("global.novato_stage=0\n"), std::string::npos);
  p.h.run([](Input& in) { in.key_event(keys::F2, false); });
  p.h.run([](Input& in) { in.key_event(keys::F1, true); });
  p.h.run([](Input& in) { in.key_event(keys::F1, false); });
  p.h.run([](Input& in) { in.key_event(keys::F1, true); });
  EXPECT_EQ(p.h.st().novato_stage, 2);
  EXPECT_EQ(p.h.st().racing_stage, 1);
}

TEST(CraftSelection, TilesChooseAndSaveTheCraftAndItsFacts) {
  ScreenSetup p;
  p.scene("clasico_seleccion_avion");
  EXPECT_EQ(p.h.st().clasico_skill_left, "0");  // until the screen's first frame
  p.h.run();
  EXPECT_EQ(p.h.st().clasico_velocidad, 5);
  EXPECT_EQ(p.h.st().clasico_skill_left, "power_escudo");
  CraftTile* three = nullptr;
  p.h.rt->each<CraftTileOf<3>>([&](CraftTile& t) { three = &t; });
  ASSERT_NE(three, nullptr);
  p.tap(three->x, three->y);  // no arming delay on the tiles
  EXPECT_EQ(p.h.st().clasico_avion, 3);
  EXPECT_NE(test::read_file(p.h.save_path()).find("global.clasico_avion=3\n"), std::string::npos);
  p.h.run();
  EXPECT_EQ(p.h.st().clasico_velocidad, 10);
  EXPECT_EQ(p.h.st().clasico_skill_left, "power_small");
  EXPECT_EQ(p.h.st().clasico_spr_clasico_avion, "spr_clasico_player_03");
  EXPECT_EQ(p.count_event("objLoadInterstitial"), 1u);
  // The preview: the chosen craft above the Play button, firing by itself.
  auto* craft = p.h.rt->first<obj_jugador>();
  auto* play = p.h.rt->first<obj_clasico_seleccion_avion_big>();
  ASSERT_NE(craft, nullptr);
  EXPECT_EQ(craft->x, play->x);
  EXPECT_NEAR(craft->y, play->y - 150, 10);  // placed there each update, then moved by the weapon's pull
  EXPECT_EQ(craft->sprite->name, "spr_clasico_player_03");
  p.h.run_frames(20);
  EXPECT_GT(p.h.rt->count<obj_clasico_misil>(), 0u);
  // A craft number out of range changes nothing.
  p.h.st().clasico_avion = 0;
  p.h.run();
  EXPECT_EQ(p.h.st().clasico_velocidad, 10);
}

TEST(CraftSelection, PlayWorksFromTheFirstFrame) {
  ScreenSetup p;
  p.scene("clasico_seleccion_avion");
  auto* play = p.h.rt->first<obj_clasico_seleccion_avion_big>();
  p.tap(play->x, play->y);
  EXPECT_FALSE(p.h.rt->exists<obj_clasico_seleccion_avion_big>());
  for (int i = 0; i < 40 && p.h.rt->scene_name() != "room_nivel"; ++i) p.h.run();
  EXPECT_EQ(p.h.rt->scene_name(), "room_nivel");
}

// Without a touch screen: Enter (a pad's Start) presses what leads on from each screen, as a tap
// there would, and only once the button is armed.
TEST(Keys, EnterLeadsOnFromEveryScreen) {
  struct Case {
    const char* scene;
    int wait;             // frames before Enter
    const char* appears;  // the kind Enter makes
    const char* stays;    // a button that must not answer too (or null)
  };
  const Case cases[] = {
      {"menu", FRAME_RATE, "obj_boton_menu_play_explosion", nullptr},
      {"clasico_seleccion_avion", 0, "obj_clasico_explosion_elegir_avion", nullptr},
      {"room_nivel", 1, "obj_novato_nivel", nullptr},
      {"nivel_terminado", FRAME_RATE, "obj_boton_next_level_explosion", "obj_boton_repetir"},
      {"avion_destruido", FRAME_RATE, "obj_boton_repetir_explosion", nullptr},
  };
  for (const Case& c : cases) {
    ScreenSetup p;
    p.h.st().novato_nivel = 1;
    p.scene(c.scene);
    p.h.run_frames(c.wait);
    const KindId appears = p.h.kinds.find(c.appears)->id;
    ASSERT_FALSE(p.h.rt->exists(appears)) << c.scene;
    p.h.tap_key(keys::Enter);
    EXPECT_TRUE(p.h.rt->exists(appears)) << c.scene;
    if (c.stays) {
      EXPECT_TRUE(p.h.rt->exists(p.h.kinds.find(c.stays)->id)) << c.scene;
    }
  }
  // A button's first second holds for Enter as for a tap.
  ScreenSetup p;
  p.h.tap_key(keys::Enter);
  EXPECT_TRUE(p.h.rt->exists<obj_boton_menu_play>());
  EXPECT_FALSE(p.h.rt->exists<obj_boton_menu_play_explosion>());
}

TEST(Keys, SteeringKeysWalkTheModesAndEnterChooses) {
  DeviceFacts phone;
  phone.touch_screen = true;
  ScreenSetup p(phone);
  p.scene("modos");
  auto* screen = p.h.rt->first<obj_modos>();
  EXPECT_EQ(screen->focus, -1);  // no focus shown to a player who taps
  p.h.tap_key(keys::Enter);
  EXPECT_EQ(screen->focus, 0);  // the first Enter only shows where the focus is
  EXPECT_FALSE(p.h.rt->exists<obj_modos_explosion>());
  p.h.tap_key(keys::V);
  EXPECT_EQ(screen->focus, 11);  // round from the first to the last
  p.h.tap_key(keys::B);
  p.h.tap_key(keys::B);
  EXPECT_EQ(screen->focus, 1);
  p.h.tap_key(keys::Enter);
  const Mode* second = nullptr;
  for (const Mode& m : modes())
    if (m.tile_place == 1) second = &m;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(p.h.st().*(second->flag), 1);
  EXPECT_EQ(p.count_event(second->tile), 1u);
  EXPECT_TRUE(p.h.rt->exists<obj_modos_explosion>());
  p.h.tap_key(keys::B);
  p.h.tap_key(keys::Enter);  // during the explosion nothing more is chosen
  for (const Mode& m : modes())
    if (&m != second) {
      EXPECT_EQ(p.h.st().*(m.flag), 0) << m.tile;
    }
}

TEST(Keys, WithoutATouchScreenTheFirstTileHasTheFocusAndEnterChoosesIt) {
  ScreenSetup p;  // a desktop: no touch screen
  p.scene("modos");
  p.h.run();
  ASSERT_EQ(p.h.rt->first<obj_modos>()->focus, 0);
  p.h.tap_key(keys::Enter);
  for (const Mode& m : modes()) EXPECT_EQ(p.h.st().*(m.flag), m.tile_place == 0 ? 1 : 0) << m.tile;
}

TEST(Keys, SteeringKeysStepThroughTheCraftAndSave) {
  ScreenSetup p;
  p.scene("clasico_seleccion_avion");
  p.h.run();
  p.h.tap_key(keys::V);
  EXPECT_EQ(p.h.st().clasico_avion, 15);  // round from the first to the last
  p.h.tap_key(keys::B);
  p.h.tap_key(keys::B);
  EXPECT_EQ(p.h.st().clasico_avion, 2);
  EXPECT_NE(test::read_file(p.h.save_path()).find("global.clasico_avion=2\n"), std::string::npos);
  p.h.run();
  EXPECT_EQ(p.h.st().clasico_skill_left, "power_bomba");
  const auto& r = p.h.sound.requests();
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const auto& q) { return q.sound == "sound_click"; }), 3);
}

}  // namespace
}  // namespace vx
