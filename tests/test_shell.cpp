// Start-up, the navigation keys, the language arrows, the play-time clock,
// the advertising and analytics hooks.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "game/screens/level_screens.h"
#include "game/shell/ads.h"
#include "game/shell/explosions.h"
#include "game/shell/navigation.h"
#include "game/shell/startup.h"
#include "harness.h"

namespace vx {
namespace {

using test::Harness;

// start() leaves the game in its loading scene, and the first run() carries it on to the menu. The
// analytics and ads logs are read from entry 0, so what start-up itself sends is checked by
// position, not merely by presence.
TEST(StartUp, ReachesTheMenuAfterFrameOneWithCallsInOrder) {
  Harness h;
  h.start();
  EXPECT_EQ(h.rt->scene_name(), "cargando");
  h.run();
  EXPECT_EQ(h.rt->scene_name(), "menu");
  EXPECT_TRUE(h.rt->exists<obj_menu>());
  EXPECT_EQ(h.st().analiticas_version, "Version 0.2.1");
  // The banner's event goes out before the service is initialised.
  const auto& a = h.analytics.calls();
  // Ends the test here if the log is short, because the lines below index up to a[2].
  ASSERT_GE(a.size(), 3u);
  EXPECT_EQ(a[0].op, "event");
  EXPECT_EQ(a[0].args[0].text, "Version 0.2.1");
  EXPECT_EQ(a[0].args[1].text, "objAddBanner");
  EXPECT_EQ(a[1].op, "initialise");
  EXPECT_FALSE(a[1].args[0].is_text);  // neither iOS nor Android: the number 0
  EXPECT_EQ(a[1].args[0].number, 0);
  EXPECT_EQ(a[2].op, "screen_view");
  EXPECT_EQ(a[2].args[0].text, "Corvalline | Vextrel");
  const auto& ads = h.ads.calls();
  ASSERT_GE(ads.size(), 2u);
  EXPECT_EQ(ads[0].op, "initialise");
  EXPECT_EQ(ads[0].args[0].text, "");
  EXPECT_EQ(ads[1].op, "add_banner");
  EXPECT_EQ(ads[1].args[0].text, "");
  EXPECT_EQ(ads[1].args[1].number, 3);
  EXPECT_EQ(h.st().bannerId, "");
}

// Only start() is called, so the ads calls checked here must all go out before the first frame is
// run. The model picks the banner size: 0 gives 3 and 2 gives 4.
TEST(StartUp, PhonesUseTheirSystemsIdentifiers) {
  struct Case {
    Os os;
    int model;
    const char *app, *banner;
    int size;
  } cases[] = {{Os::ios, 0, "app-ios", "banner-ios", 3}, {Os::android, 2, "app-android", "banner-android", 4}};
  for (const Case& c : cases) {
    DeviceFacts d;
    d.os = c.os;
    d.model = c.model;
    Harness h(d);
    h.start();
    const auto& ads = h.ads.calls();
    // On a phone one other call comes before initialise, so initialise and add_banner sit at
    // entries 1 and 2, where the desktop start has them at 0 and 1.
    ASSERT_GE(ads.size(), 3u);
    EXPECT_EQ(ads[1].op, "initialise");
    EXPECT_EQ(ads[1].args[0].text, c.app);
    EXPECT_EQ(ads[2].op, "add_banner");
    EXPECT_EQ(ads[2].args[0].text, c.banner);
    EXPECT_EQ(ads[2].args[1].number, c.size);
    EXPECT_EQ(h.analytics.calls()[1].args[0].text, "track");
  }
}

// The file sets the stage to 6 and the language to 4, and the hook then sets the language to 9.
// Reading 6 shows that the file was loaded; reading 9 shows that the hook ran after the load, as
// the other order would leave 4.
TEST(StartUp, LoadsTheSaveFileAndTheRunnersValuesAfterIt) {
  Harness h;
  // File and hook must both be in place before start(), which does the loading.
  test::write_file(h.save_path(), "[SEC101]\nglobal.novato_stage=6\n[SEC99]\nglobal.language=4\n");
  h.game->after_load = [](GameState& st) { st.language = 9; };
  h.start();
  EXPECT_EQ(h.st().novato_stage, 6);
  EXPECT_EQ(h.st().language, 9);
}

TEST(Banner, ShownCentredOnMenusAndHiddenAtStartUp) {
  DeviceFacts d;
  d.display_width = 1600;
  Harness h(d);
  // The ads double gets the same width as the device facts, so both work from 1600.
  h.ads.set_display_width(1600);
  h.start();
  h.run();  // frame 1: the start scene hides it
  EXPECT_EQ(h.ads.banner_x(), -500);
  h.run();  // the menu shows it: (1600 - 640) / 2
  EXPECT_EQ(h.ads.banner_x(), 480);
  EXPECT_EQ(h.ads.banner_y(), 0);
}

// Each test gets its own harness, already one frame past start-up and so in the menu.
struct InScene : ::testing::Test {
  Harness h;
  void SetUp() override {
    h.start();
    h.run();
  }
  // Enters a scene without running a frame, so what a test sees straight after it comes from the
  // entering alone.
  void go(const char* scene) { h.rt->enter_scene(scene); }
};

TEST_F(InScene, NavigationKeyEndsTheProgramOnlyInTheMenu) {
  for (int key : {keys::Backspace, keys::M, keys::H}) {
    // A fresh harness for each key: a quit request left by one key would make the check for the
    // next one meaningless.
    Harness g;
    g.start();
    g.run();
    g.sound.loop("sound_musica", 100);
    g.run([key](Input& in) { in.key_event(key, true); });  // held only: nothing
    EXPECT_FALSE(g.rt->quit_requested());
    EXPECT_TRUE(g.sound.is_playing("sound_musica"));
    // Counted after the press and before the release, so r[before] is the first request the
    // release makes.
    const std::size_t before = g.sound.requests().size();
    g.run([key](Input& in) { in.key_event(key, false); });
    EXPECT_TRUE(g.rt->quit_requested()) << key;
    // Everything stops, then the click (the menu's sound button may start the music again after).
    const auto& r = g.sound.requests();
    ASSERT_GE(r.size(), before + 2);
    EXPECT_EQ(r[before].op, "stop_all");
    EXPECT_EQ(r[before + 1].sound, "sound_click");
  }
}

TEST_F(InScene, NavigationKeyElsewhereOpensTheMenuSilentlyWhenSoundIsOff) {
  for (const char* scene : {"modos", "clasico_seleccion_avion", "room_nivel"}) {
    go(scene);
    h.st().musica = 0;
    // Counted after go(), which leaves out whatever entering the scene asked for. The size must
    // then grow by exactly one: the stop, with no click after it.
    const std::size_t before = h.sound.requests().size();
    h.tap_key(keys::Backspace);
    EXPECT_FALSE(h.rt->quit_requested());
    EXPECT_EQ(h.rt->scene_name(), "menu") << scene;
    const auto& r = h.sound.requests();
    ASSERT_EQ(r.size(), before + 1);
    EXPECT_EQ(r.back().op, "stop_all");
  }
}

// Languages run from 1 to 22. Values outside that range are brought back in by a single press: 0
// goes down to 22 and 99 goes up to 1.
TEST_F(InScene, LanguageArrowsWrap) {
  struct Case {
    double from;
    int key;
    double to;
  } cases[] = {{22, keys::Up, 1}, {1, keys::Down, 22}, {0, keys::Up, 1}, {0, keys::Down, 22},
               {5, keys::Up, 6},  {5, keys::Down, 4},  {99, keys::Up, 1}};
  for (const Case& c : cases) {
    h.st().language = c.from;
    h.tap_key(c.key);
    EXPECT_EQ(h.st().language, c.to) << c.from << " " << c.key;
  }
}

TEST_F(InScene, OneClockPerSceneWhichCountsAndSaves) {
  h.run_frames(3);
  EXPECT_EQ(h.rt->count<obj_tiempo>(), 1u);
  h.st().tiempo_min = 0;
  h.st().tiempo_sec = 58;
  // Two seconds of frames take the clock from 0:58 to 1:00. The full minute must send its event
  // once and write the save.
  h.run_frames(2 * FRAME_RATE);
  EXPECT_EQ(h.st().tiempo_min, 1);
  EXPECT_EQ(h.st().tiempo_sec, 0);
  const auto ev = h.events();
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "Minutos Jugados: 000    1"), 1);
  EXPECT_NE(test::read_file(h.save_path()).find("global.tiempo_min=1\n"), std::string::npos);
  // Space resets and saves at once.
  h.run([](Input& in) { in.key_event(keys::Space, true); });
  EXPECT_EQ(h.st().tiempo_min, 0);
  EXPECT_EQ(h.st().tiempo_sec, 0);
  // The searched text spans two entries, so the seconds must follow the minutes directly in the
  // file, under their own section.
  EXPECT_NE(test::read_file(h.save_path()).find("global.tiempo_min=0\n[SEC6]\nglobal.tiempo_sec=0\n"),
            std::string::npos);
}

// play_time_text pads the seconds to two digits and leaves the minutes as they are.
TEST(Clock, Texts) {
  EXPECT_EQ(play_time_text(7, 5), "7:05");
  EXPECT_EQ(play_time_text(12, 40), "12:40");
  EXPECT_EQ(play_time_text(0, 0), "0:00");
  EXPECT_EQ(play_time_text(1000, 9), "1000:09");
  struct Case {
    double m;
    const char* text;
  } cases[] = {{1, "Minutos Jugados: 000    1"}, {3, "Minutos Jugados: 000    3"},   {10, "Minutos Jugados: 00   10"},
               {42, "Minutos Jugados: 00   42"}, {100, "Minutos Jugados: 0  100"},   {999, "Minutos Jugados: 0  999"},
               {1000, "Minutos Jugados:  1000"}, {123456, "Minutos Jugados: 123456"}};
  // The number is right-aligned in five columns, after three zeros for one digit, two for two, one
  // for three and none from four on. So 42 gives "00" and then "   42", while 123456 simply runs
  // wider.
  for (const Case& c : cases) EXPECT_EQ(minutes_played_text(c.m), c.text) << c.m;
}

TEST_F(InScene, ExplosionsChangeSceneWhenTheirAnimationEnds) {
  struct Case {
    KindId kind;
    const char* to;
    double scale;
  } cases[] = {{h.kinds.id<obj_boton_menu_play_explosion>(), "modos", 1.2},
               {h.kinds.id<obj_boton_repetir_explosion>(), "clasico_seleccion_avion", 1},
               {h.kinds.id<obj_modos_explosion>(), "clasico_seleccion_avion", 1},
               {h.kinds.id<obj_clasico_explosion_elegir_avion>(), "room_nivel", 1}};
  for (const Case& c : cases) {
    // Back to the menu each round, since the round before ended in another scene.
    go("menu");
    Entity* e = h.rt->spawn(c.kind, 400, 240);
    ASSERT_NE(e->sprite, nullptr);
    EXPECT_EQ(e->xscale, c.scale);
    EXPECT_EQ(h.sound.requests().back().sound, "sound_explosion");
    const int frames = e->sprite->frames;
    // With n pictures in the sprite, n - 1 frames must leave the menu up and the nth must change
    // the scene, so an early change fails as well as a late one.
    h.run_frames(frames - 1);
    EXPECT_EQ(h.rt->scene_name(), "menu");
    h.run();
    EXPECT_EQ(h.rt->scene_name(), c.to);
  }
}

TEST_F(InScene, InterstitialPacingOverWinsAndLosses) {
  // Counter starts at 10: the first result screen shows one.
  std::string shown;
  auto result = [&](const char* scene) {
    // Only calls logged after this point count, so each result screen adds one mark of its own: X
    // if it showed an interstitial, a dot if not.
    const std::size_t before = h.ads.calls().size();
    go(scene);
    bool s = false;
    for (std::size_t i = before; i < h.ads.calls().size(); ++i) s |= h.ads.calls()[i].op == "show_interstitial";
    shown += s ? 'X' : '.';
  };
  // After a showing it takes five losses to reach the next one. The sixth loss shows one, so the
  // wins below start from a fresh count, and there every second screen shows one.
  for (int i = 0; i < 6; ++i) result("avion_destruido");
  EXPECT_EQ(shown, "X....X");
  shown.clear();
  for (int i = 0; i < 4; ++i) result("nivel_terminado");
  EXPECT_EQ(shown, ".X.X");
  EXPECT_NE(test::read_file(h.save_path()).size(), 0u);  // each result screen saves
  const auto ev = h.events();
  // Two showings over the losses and two over the wins.
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "objShowInterstitial"), 4);
}

TEST_F(InScene, EveryCraftChoiceOpeningAsksForAnInterstitial) {
  // Opening the scene again while already in it counts as a new opening.
  for (int i = 0; i < 3; ++i) go("clasico_seleccion_avion");
  const auto ev = h.events();
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "objLoadInterstitial"), 3);
  int loads = 0;
  // Goes through the whole log, so start-up and the menu must not have asked for an interstitial
  // either.
  for (const auto& c : h.ads.calls()) loads += c.op == "load_interstitial";
  EXPECT_EQ(loads, 3);
}

}  // namespace
}  // namespace vx
