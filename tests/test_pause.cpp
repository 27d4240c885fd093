// The pause of a running level: what stops it and what resumes it, that
// nothing moves meanwhile (through the runner too: a paused run ends as the
// same run without the pause, only later), and that every way out still works.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <regex>

#include "app/dump.h"
#include "game/player/power_ups.h"
#include "game/screens/pause.h"
#include "level_run.h"

#ifndef VEXTREL_BINARY
#define VEXTREL_BINARY "vextrel"
#endif

namespace vx {
namespace {

struct Level : test::LevelRun {
  Level() {
    h.st().musica = 1;
    start("novato_nivel", 1, "novato_stage", 4);
    h.run([](Input& in) { in.key_event(keys::J, true); });  // fire held: shots, hits, sounds
    h.run_frames(90);
  }
  bool paused() const { return h.setup.pause.paused(); }
  // The whole game as the runner dumps it, frame number aside.
  std::string snapshot() { return make_dump(*h.game, 0); }
  void tap(double x, double y) {
    h.run([=](Input& in) {
      in.pointer_move(x, y);
      in.pointer_button(true);
      in.set_contacts({{x, y}});
    });
    h.run([](Input& in) {
      in.pointer_button(false);
      in.set_contacts({});
    });
  }
  void tap(const PauseBox& b) { tap((b.l + b.r) / 2, (b.t + b.b) / 2); }
  // A key's press alone, in one frame; it is let go a frame later.
  void press(int key) {
    h.run([key](Input& in) { in.key_event(key, true); });
    h.run([key](Input& in) { in.key_event(key, false); });
  }
};

using Action = std::function<void(Level&)>;
Action key(int code) {
  return [code](Level& l) { l.press(code); };
}

TEST(Pause, EachWayInStopsTheLevelAndEachWayOutResumesIt) {
  const struct {
    const char* what;
    Action in, out;
  } cases[] = {
      {"P, then P", key(keys::P), key(keys::P)},
      {"Esc, then Esc", key(keys::Escape), key(keys::Escape)},
      {"Enter (a pad's Start), then Enter", key(keys::Enter), key(keys::Enter)},
      {"the corner button, then resume", [](Level& l) { l.tap(kPauseButton); }, [](Level& l) { l.tap(kResumeButton); }},
      {"the window away, then P", key(keys::Pause), key(keys::P)},
  };
  for (const auto& c : cases) {
    Level l;
    ASSERT_FALSE(l.paused()) << c.what;
    c.in(l);
    EXPECT_TRUE(l.paused()) << c.what;
    EXPECT_TRUE(l.h.rt->held()) << c.what;
    EXPECT_TRUE(l.h.sound.held()) << c.what;
    const std::string still = l.snapshot();
    const double seconds = l.h.st().tiempo_sec;
    l.h.run_frames(150);
    EXPECT_EQ(l.snapshot(), still) << c.what << ": something moved while paused";
    EXPECT_EQ(l.h.st().tiempo_sec, seconds) << c.what;
    c.out(l);
    EXPECT_FALSE(l.paused()) << c.what;
    EXPECT_FALSE(l.h.sound.held()) << c.what;
    l.h.run_frames(70);
    EXPECT_NE(l.snapshot(), still) << c.what << ": the level did not go on";
    EXPECT_GT(l.h.st().tiempo_sec, seconds) << c.what;
  }
}

// Focus coming back must not resume the level under the player's fingers,
// and the pause's keys do not reach the level behind it.
TEST(Pause, ThePauseKeyNeverResumesAndTheKeysStayThePauses) {
  Level l;
  l.press(keys::P);
  l.press(keys::Pause);
  EXPECT_TRUE(l.paused());
  l.h.run_frames(10);
  EXPECT_TRUE(l.paused());
  EXPECT_EQ(l.h.rt->scene_name(), "room_nivel");
  // Esc in a running level pauses, it does not go back.
  l.press(keys::Escape);
  ASSERT_FALSE(l.paused());
  l.h.run_frames(5);
  l.press(keys::Escape);
  EXPECT_TRUE(l.paused());
  EXPECT_EQ(l.h.rt->scene_name(), "room_nivel");
}

TEST(Pause, HomeAndTheNavigationKeysLeaveAPausedLevel) {
  const struct {
    const char* what;
    Action leave;
  } cases[] = {
      {"home", [](Level& l) { l.tap(kHomeButton); }},
      {"H", [](Level& l) { l.h.tap_key(keys::H); }},
      {"M", [](Level& l) { l.h.tap_key(keys::M); }},
      {"Backspace", [](Level& l) { l.h.tap_key(keys::Backspace); }},
  };
  for (const auto& c : cases) {
    Level l;
    l.press(keys::P);
    ASSERT_TRUE(l.paused());
    const std::size_t requests = l.h.sound.requests().size();
    c.leave(l);
    EXPECT_EQ(l.h.rt->scene_name(), "menu") << c.what;
    l.h.run();
    EXPECT_FALSE(l.paused()) << c.what;
    EXPECT_FALSE(l.h.rt->held()) << c.what;
    EXPECT_FALSE(l.h.sound.held()) << c.what;
    // Every sound stopped, then the click, as the H key does anywhere.
    bool stopped = false, clicked = false;
    for (std::size_t i = requests; i < l.h.sound.requests().size(); ++i) {
      stopped = stopped || l.h.sound.requests()[i].op == "stop_all";
      clicked = clicked || (stopped && l.h.sound.requests()[i].sound == "sound_click");
    }
    EXPECT_TRUE(clicked) << c.what;
  }
}

// Only a level under way pauses; elsewhere Esc is the back key it always was.
TEST(Pause, OnlyARunningLevelPausesAndEscGoesBackElsewhere) {
  test::Harness h;
  h.start();
  h.run();
  h.st().novato_nivel = 1;
  h.rt->enter_scene("room_nivel");
  h.run();
  h.tap_key(keys::P);
  EXPECT_FALSE(h.setup.pause.paused()) << "the level-start panel";
  EXPECT_EQ(h.rt->scene_name(), "room_nivel");
  h.tap_key(keys::Escape);
  EXPECT_EQ(h.rt->scene_name(), "menu") << "Esc on the level-start panel";
  h.run();
  h.tap_key(keys::Escape);
  EXPECT_TRUE(h.rt->quit_requested()) << "Esc in the menu";
}

// The corner button's picture is 48 px, under 48 CSS px on a phone; it takes a
// thumb's touch from 724 to 800 and 22 to 96, over the fire half: a tap up to
// the area's corners pauses and a finger held there fires nothing (nor is a
// held touch a tap), a finger just outside it fires as before and pauses nothing.
TEST(Pause, TheCornerButtonsAreaPausesAndFiresNothingAndItsOutsideFires) {
  const struct {
    const char* what;
    double x, y;
    bool pauses;
  } cases[] = {
      {"the picture's middle", 772, 52, true},
      {"the area's top left corner, under the bar", 724, 22, true},
      {"its top right corner, at the screen's edge", 799.5, 22, true},
      {"its bottom left corner", 724, 95.5, true},
      {"its bottom right corner", 799.5, 95.5, true},
      {"just left of it", 723, 52, false},
      {"just below it", 772, 96, false},
      {"on the progress bar above it", 772, 21, false},
      {"the fire half's middle", 600, 300, false},
  };
  for (const auto& c : cases) {
    Level l;
    l.h.run([](Input& in) { in.key_event(keys::J, false); });
    // A finger, held three frames, then lifted.
    for (int i = 0; i < 3; ++i) l.h.run([&](Input& in) { in.set_contacts({{c.x, c.y}}); });
    EXPECT_EQ(l.h.rt->input().key_held(keys::J), !c.pauses) << c.what << ": fire while held";
    EXPECT_FALSE(l.paused()) << c.what << ": a touch held is no tap";
    l.h.run([](Input& in) { in.set_contacts({}); });
    EXPECT_EQ(l.paused(), c.pauses) << c.what << ": a finger's tap";
    if (l.paused()) l.press(keys::P);
    ASSERT_FALSE(l.paused()) << c.what;
    // The mouse's click there, as a desktop gives it.
    l.tap(c.x, c.y);
    EXPECT_EQ(l.paused(), c.pauses) << c.what << ": a click";
  }
}

// Two thumbs hold fire and boost, the first of them the pointer (a touch
// screen's pointer is its first finger), and a third finger taps the corner:
// the level stops with fire and boost still held. The thumbs lifting over the
// overlay's buttons, where they happened to rest, do nothing; a fresh tap does.
TEST(Pause, AThirdFingersTapPausesWhileTwoHoldFireAndBoost) {
  const Contact fire{500, 280}, boost{300, 280};  // on the home and resume buttons' places
  ASSERT_TRUE(kHomeButton.contains(fire.x, fire.y) && kResumeButton.contains(boost.x, boost.y));
  Level l;
  l.h.run([](Input& in) { in.key_event(keys::J, false); });
  l.h.run([&](Input& in) {
    in.pointer_move(fire.x, fire.y);
    in.pointer_button(true);
    in.set_contacts({fire, boost});
  });
  const Input& input = l.h.rt->input();
  auto both_held = [&] { return input.key_held(keys::J) && input.key_held(keys::K); };
  l.h.run_frames(5);
  ASSERT_TRUE(both_held());
  for (int i = 0; i < 3; ++i) l.h.run([&](Input& in) { in.set_contacts({fire, boost, {770, 60}}); });
  EXPECT_FALSE(l.paused());
  EXPECT_TRUE(both_held()) << "the third finger on the corner fires nothing of its own and takes nothing";
  l.h.run([&](Input& in) { in.set_contacts({fire, boost}); });
  EXPECT_TRUE(l.paused()) << "the third finger's tap";
  EXPECT_TRUE(both_held()) << "fire and boost stay held through the pause";
  l.h.run_frames(30);
  EXPECT_TRUE(l.paused());
  // The thumbs lift: the first also releases the pointer, over home.
  l.h.run([&](Input& in) {
    in.pointer_button(false);
    in.set_contacts({boost});
  });
  l.h.run([](Input& in) { in.set_contacts({}); });
  EXPECT_TRUE(l.paused()) << "a thumb held since before the pause resumed the level";
  EXPECT_EQ(l.h.rt->scene_name(), "room_nivel") << "a thumb held since before the pause ended the run";
  EXPECT_EQ(l.h.rt->pending_scene(), "");
  l.h.run([&](Input& in) { in.set_contacts({boost}); });
  l.h.run([](Input& in) { in.set_contacts({}); });
  EXPECT_FALSE(l.paused()) << "a fresh tap on resume";
}

// The shield's hum is held with everything else, and goes on after.
TEST(Pause, TheShieldHumIsSilentWhilePausedAndGoesOn) {
  struct Output final : SoundOutput {
    void start(int, const std::string&, bool) override {}
    void halt(int) override {}
    void hold(bool on) override { held = on; }
    bool held = false;
  } output;
  Level l;
  l.h.sound.set_output(&output);
  auto* craft = l.h.rt->first<obj_jugador>();
  ASSERT_NE(craft, nullptr);
  l.h.rt->spawn<obj_clasico_escudo>(craft->x, craft->y);
  l.h.run();
  ASSERT_TRUE(l.h.sound.is_playing("sound_escudo"));
  l.h.game->play_sound("sound_explosion");  // a sound cut short by the pause goes on after it too
  l.press(keys::P);
  EXPECT_TRUE(output.held);
  l.h.run_frames(600);  // longer than the shield and the explosion last
  EXPECT_TRUE(l.h.sound.is_playing("sound_escudo"));
  EXPECT_TRUE(l.h.sound.is_playing("sound_explosion"));
  l.press(keys::P);
  EXPECT_FALSE(output.held);
  EXPECT_TRUE(l.h.sound.is_playing("sound_escudo"));
  EXPECT_TRUE(l.h.sound.is_playing("sound_explosion"));
  EXPECT_TRUE(l.h.rt->exists<obj_clasico_escudo>()) << "the shield's time stood still too";
}

// Through the runner: a script that pauses for 90 frames ends as the same
// script without the pause, every frame number 90 later, and while paused the
// dump is the one of the frame before the pause.
TEST(Pause, APausedRunEndsAsTheSameRunWithoutThePause) {
  const std::string dir = test::temp_dir();
  const std::string common = " --headless --assets '" VEXTREL_SOURCE_ASSETS
                             "' --scene room_nivel --seed 11 "
                             "--set musica=1 --set novato_nivel=1 --set novato_stage=6 --set clasico_avion=5 "
                             "--set clasico_spr_clasico_avion=spr_clasico_player_05 --set clasico_velocidad=5 ";
  auto run = [&](const char* name, const std::string& script, int frames, int still_at) {
    test::write_file(dir + "/" + name + ".txt", script);
    const std::string cmd = std::string("'") + VEXTREL_BINARY + "'" + common + "--data-dir '" + dir + "/" + name +
                            "' --input '" + dir + "/" + name + ".txt' --frames " + std::to_string(frames) +
                            " --dump-at " + std::to_string(still_at) + ":'" + dir + "/" + name +
                            ".still.json' --dump '" + dir + "/" + name + ".json' >/dev/null 2>&1";
    std::filesystem::create_directories(dir + "/" + name);
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
  };
  run("plain",
      "2 pointer down 400 300\n3 pointer up 400 300\n10 key down J\n200 key down B\n260 key up B\n"
      "300 touch 100 300\n330 touch none\n600 key up J\n",
      900, 149);
  run("paused",
      "2 pointer down 400 300\n3 pointer up 400 300\n10 key down J\n150 key down P\n151 key up P\n"
      "240 key down P\n241 key up P\n290 key down B\n350 key up B\n390 touch 100 300\n420 touch none\n"
      "690 key up J\n",
      990, 239);
  auto without_frames = [&](const std::string& file) {
    static const std::regex frame("\"frame\": ?[0-9]+");
    return std::regex_replace(test::read_file(dir + "/" + file), frame, "\"frame\": F");
  };
  const std::string plain = without_frames("plain.json"), plain_still = without_frames("plain.still.json");
  ASSERT_FALSE(plain.empty());
  EXPECT_NE(plain, plain_still) << "the run should have gone on after frame 149";
  EXPECT_TRUE(plain == without_frames("paused.json")) << "the paused run ended otherwise";
  EXPECT_TRUE(plain_still == without_frames("paused.still.json")) << "something moved while paused";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vx
