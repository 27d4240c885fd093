// The pickups as the game rasterises them must tell themselves apart without
// colour: a player who sees none still needs to know a life from a shrink.
// Each pair must differ in its solid outline and in its picture turned to
// grey, not only in hue.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness.h"

namespace vx {
namespace {

constexpr const char* kPickups[] = {
    "spr_time_clock",   "spr_clasico_power_vida", "spr_power_shield",       "spr_power_bomb",
    "spr_power_shrink", "spr_power_escorts",      "spr_power_invisibility",
};

// Twice the logical size, so a 1-pixel keyline still counts.
constexpr int kScale = 2;

struct Picture {
  std::string name;
  int w = 0, h = 0;
  std::vector<bool> solid;   // alpha at least a half
  std::vector<double> grey;  // relative luminance laid over the dark sky
};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Picture rasterise(const std::string& dir, const SpriteDef& s) {
  Picture p;
  p.name = s.name;
  p.w = static_cast<int>(s.width) * kScale;
  p.h = static_cast<int>(s.height) * kScale;
  SDL_RWops* rw = SDL_RWFromFile((dir + "/" + s.files.at(0)).c_str(), "rb");
  if (!rw) return p;
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, p.w, p.h);
  SDL_RWclose(rw);
  if (!raw) return p;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return p;
  const double sky[3] = {10 / 255.0, 12 / 255.0, 30 / 255.0};
  for (int y = 0; y < p.h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < p.w; ++x) {
      const Uint8* px = row + x * 4;
      const double a = px[3] / 255.0;
      double c[3];
      for (int k = 0; k < 3; ++k) c[k] = linear(px[k] / 255.0 * a + sky[k] * (1 - a));
      p.solid.push_back(px[3] >= 128);
      p.grey.push_back(0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]);
    }
  }
  SDL_FreeSurface(rgba);
  return p;
}

TEST(PickupPictures, EachPairDiffersInOutlineAndInGrey) {
  test::Harness h;
  h.start();
  std::vector<Picture> pictures;
  for (const char* name : kPickups) {
    const SpriteDef* s = h.sprites.find(name);
    ASSERT_NE(s, nullptr) << name;
    pictures.push_back(rasterise(h.sprites.base_dir(), *s));
    ASSERT_FALSE(pictures.back().solid.empty()) << name << " did not rasterise";
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      const Picture& a = pictures[i];
      const Picture& b = pictures[j];
      ASSERT_EQ(a.solid.size(), b.solid.size());
      int either = 0, one_only = 0;
      double grey_apart = 0;
      for (size_t k = 0; k < a.solid.size(); ++k) {
        either += a.solid[k] || b.solid[k];
        one_only += a.solid[k] != b.solid[k];
        grey_apart += std::fabs(std::cbrt(a.grey[k]) - std::cbrt(b.grey[k]));
      }
      // Outlines that match to within a few percent of their area read as one shape in flight.
      EXPECT_GT(static_cast<double>(one_only) / either, 0.06) << a.name << " and " << b.name << " share an outline";
      // A cube root is close to perceived lightness; a hue change alone leaves it nearly where it was.
      EXPECT_GT(grey_apart / a.grey.size(), 0.05) << a.name << " and " << b.name << " look alike in grey";
    }
  }
}

}  // namespace
}  // namespace vx
