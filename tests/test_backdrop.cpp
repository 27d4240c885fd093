// The level sky as a player sees it: its smooth glows on near-black must
// show no bands or dark rims (steps a dim phone screen shows as contours).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/sprite.h"
#include "platform/headless/offscreen.h"
#include "platform/sdl/sdl_draw.h"

namespace vx {
namespace {

TEST(LevelSky, ShowsNoBandsOrRims) {
  SpriteCatalog catalog;
  ASSERT_TRUE(catalog.load(VEXTREL_SOURCE_ASSETS "/sprites/sprites.ini"));
  const SpriteDef* sky = catalog.find("back_level_0");
  ASSERT_NE(sky, nullptr);
  headless::Offscreen screen;
  ASSERT_TRUE(screen.open());
  sdl::SdlDraw draw(screen.renderer(), catalog, 1.0);
  draw.begin(kBlack);
  draw.sprite(*sky, 0, 0, 0, 1, 1, 0, kWhite, 1);
  draw.end();
  std::vector<Uint32> px(800 * 480);
  ASSERT_EQ(SDL_RenderReadPixels(screen.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 800 * 4), 0);
  auto brightness = [&](int x, int y) {
    const Uint32 p = px[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)];
    return static_cast<int>((p >> 16 & 255) + (p >> 8 & 255) + (p & 255));
  };
  // A band edge: a small step between two flat runs, each longer than a
  // dither's period, down a column. An 8-bit gradient drawn without dither
  // has them by the dozen; a rim is a step that also turns back.
  int edges = 0, largest_step = 0;
  for (int x = 4; x < 800; x += 20) {
    int run_before = 1;
    for (int y = 1; y < 480;) {
      const int step = brightness(x, y) - brightness(x, y - 1);
      if (step == 0) {
        ++run_before, ++y;
        continue;
      }
      int run_after = 1;
      while (y + run_after < 480 && brightness(x, y + run_after) == brightness(x, y)) ++run_after;
      if (std::abs(step) <= 6 && run_before >= 10 && run_after >= 10) ++edges;
      if (run_before >= 10 && run_after >= 10) largest_step = std::max(largest_step, std::abs(step));
      run_before = run_after;
      y += run_after;
    }
  }
  EXPECT_EQ(edges, 0) << "steps between flat runs: the sky shows bands";
  EXPECT_EQ(largest_step, 0) << "a visible step between flat areas";
}

}  // namespace
}  // namespace vx
