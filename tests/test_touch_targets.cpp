// Every tap target is large enough for a thumb: 48 CSS px on a 640 x 360 phone
// that gives 40 px of each side to a notch is 69 logical px, so at least 70 x 70
// of touch area at the smallest of its pulse, within the screen, apart from
// every other target's; and the pointer held anywhere in that area holds that
// target (it dims), from corner to corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core.h"
#include "game/screens/buttons.h"
#include "game/screens/craft_selection.h"
#include "game/screens/mode_selection.h"
#include "game/screens/pause.h"
#include "harness.h"

namespace vx {
namespace {

constexpr double kThumb = 70;

struct Target {
  Entity* entity;
  ScreenBox area;
};

// The screen's tap targets with where they take touches now.
std::vector<Target> targets(Runtime& rt) {
  std::vector<Target> out;
  for (Entity* e : rt.entities()) {
    if (!e->alive()) continue;
    if (auto* b = dynamic_cast<TapButton*>(e)) out.push_back({e, b->touch_area()});
    if (auto* t = dynamic_cast<ModeTile*>(e)) out.push_back({e, t->touch_area()});
    if (auto* t = dynamic_cast<CraftTile*>(e)) out.push_back({e, t->touch_area()});
    if (auto* p = dynamic_cast<obj_clasico_seleccion_avion_big*>(e)) out.push_back({e, p->touch_area()});
  }
  return out;
}

bool apart(const ScreenBox& a, const ScreenBox& b) { return a.r <= b.l || b.r <= a.l || a.b <= b.t || b.b <= a.t; }

void expect_thumb_sized(const ScreenBox& a, const std::string& what) {
  EXPECT_GE(a.width(), kThumb) << what;
  EXPECT_GE(a.height(), kThumb) << what;
  EXPECT_TRUE(a.l >= 0 && a.t >= 0 && a.r <= 800 && a.b <= 480) << what << ": past the screen's edge";
}

TEST(TouchTargets, EveryScreensTargetsAreAThumbLargeApartAndHeldToTheirCorners) {
  const struct {
    const char* scene;
    std::size_t count;
  } screens[] = {
      {"menu", 5},                      // play, sound, languages, rate, more games
      {"modos", 12},                    // the mode tiles
      {"clasico_seleccion_avion", 16},  // fifteen craft tiles and Play
      {"nivel_terminado", 3},           // home, repeat, next level
      {"avion_destruido", 2},           // home, repeat
  };
  for (const auto& s : screens) {
    test::Harness h;
    h.start();
    h.run();
    h.rt->enter_scene(s.scene);
    h.run_frames(FRAME_RATE + 1);  // the tap buttons armed
    // The area every frame of a pulse's cycle has: the smallest it gets.
    std::vector<Target> least = targets(*h.rt);
    ASSERT_EQ(least.size(), s.count) << s.scene;
    for (int f = 0; f < 2 * FRAME_RATE; ++f) {
      h.run();
      const std::vector<Target> now = targets(*h.rt);
      ASSERT_EQ(now.size(), least.size()) << s.scene;
      for (std::size_t i = 0; i < now.size(); ++i) {
        ScreenBox& a = least[i].area;
        a = {std::max(a.l, now[i].area.l), std::max(a.t, now[i].area.t), std::min(a.r, now[i].area.r),
             std::min(a.b, now[i].area.b)};
      }
    }
    for (std::size_t i = 0; i < least.size(); ++i) {
      const std::string what = std::string(s.scene) + ", " + least[i].entity->kind_name();
      expect_thumb_sized(least[i].area, what);
      for (std::size_t j = i + 1; j < least.size(); ++j)
        EXPECT_TRUE(apart(least[i].area, least[j].area)) << what << " and " << least[j].entity->kind_name();
    }
    // The pointer held just inside each corner holds that target and no other.
    for (const Target& t : least) {
      const ScreenBox& a = t.area;
      for (const Contact p : {Contact{a.l + 0.5, a.t + 0.5}, Contact{a.r - 0.5, a.t + 0.5},
                              Contact{a.l + 0.5, a.b - 0.5}, Contact{a.r - 0.5, a.b - 0.5}}) {
        h.run([p](Input& in) {
          in.pointer_move(p.x, p.y);
          in.pointer_button(true);
        });
        for (const Target& other : least)
          EXPECT_EQ(other.entity->alpha, &other == &t ? 0.5 : 1)
              << s.scene << ": " << other.entity->kind_name() << " with the pointer held at " << p.x << ", " << p.y
              << " in " << t.entity->kind_name();
        // Let go away from every target, so nothing acts.
        h.run([](Input& in) {
          in.pointer_move(400, 2);
          in.pointer_button(false);
        });
      }
    }
  }
}

// The pause's corner button and the overlay's two buttons; the corner button
// shows alone, the overlay's two together.
TEST(TouchTargets, ThePausesButtonsAreAThumbLargeAndApart) {
  const struct {
    const char* what;
    ScreenBox area;
  } buttons[] = {
      {"the corner button", kPauseTouch},
      {"resume", kResumeButton},
      {"home", kHomeButton},
  };
  for (const auto& b : buttons) expect_thumb_sized(b.area, b.what);
  EXPECT_TRUE(apart(kResumeButton, kHomeButton));
}

}  // namespace
}  // namespace vx
