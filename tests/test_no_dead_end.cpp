// No dead end: from every scene, from every mode's level-start panel, its
// level under way or paused and its result screens, the navigation keys lead
// out, whatever stage and level numbers F1, F2 or a damaged save left.
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/pause.h"
#include "game/shell/mode_table.h"
#include "harness.h"

namespace vx {
namespace {

void enter(test::Harness& h, const char* scene) {
  h.rt->enter_scene(scene);
  h.run_frames(2);
}

void start_level(test::Harness& h) {
  enter(h, "room_nivel");
  h.run([](Input& in) {
    in.pointer_move(400, 240);
    in.pointer_button(true);
  });
  h.run([](Input& in) { in.pointer_button(false); });
  h.run_frames(30);
}

struct Place {
  const char* what;
  bool per_mode;
  std::function<void(test::Harness&)> open;
};

const Place kPlaces[] = {
    {"the menu", false, [](test::Harness& h) { enter(h, "menu"); }},
    {"the mode selection", false, [](test::Harness& h) { enter(h, "modos"); }},
    {"the craft selection", false, [](test::Harness& h) { enter(h, "clasico_seleccion_avion"); }},
    {"the level-start panel", true, [](test::Harness& h) { enter(h, "room_nivel"); }},
    {"the level under way", true, start_level},
    {"the level paused", true,
     [](test::Harness& h) {
       start_level(h);
       h.tap_key(keys::P);
     }},
    {"level complete", true, [](test::Harness& h) { enter(h, "nivel_terminado"); }},
    {"game over", true, [](test::Harness& h) { enter(h, "avion_destruido"); }},
};

TEST(NoDeadEnd, TheNavigationKeysLeadOutOfEveryPlaceAtAnyStage) {
  const int kKeys[] = {keys::M, keys::H, keys::Backspace, keys::Escape};
  for (double value : {0.0, -1.0, -1e9, 1e9, 1e20}) {
    test::Harness h;
    h.start();
    h.run();
    for (const Place& place : kPlaces) {
      for (const Mode& m : modes()) {
        for (int key : kKeys) {
          for (const Mode& other : modes()) {
            h.st().*(other.flag) = 0;
            h.st().*(other.stage) = value;
          }
          h.st().*(m.flag) = m.flag_is_level ? value : 1;
          place.open(h);
          const std::string where = std::string(place.what) + (place.per_mode ? std::string(", ") + m.controller : "") +
                                    " at " + std::to_string(value) + ", key " + std::to_string(key);
          const std::string scene = h.rt->scene_name();
          const bool was_paused = h.setup.pause.paused(), running = level_running(*h.rt);
          h.tap_key(key);
          if (running && key == keys::Escape) {
            // Esc pauses or resumes a level under way; the level then still lets the player out.
            EXPECT_NE(h.setup.pause.paused(), was_paused) << where;
            h.tap_key(keys::H);
          }
          if (scene == "menu") {
            EXPECT_TRUE(h.rt->quit_requested()) << where;
            h.rt->cancel_quit();
          } else {
            EXPECT_EQ(h.rt->scene_name(), "menu") << where;
          }
        }
        if (!place.per_mode) break;
      }
    }
  }
}

}  // namespace
}  // namespace vx
