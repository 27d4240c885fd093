// The floor of a window's frame: a bare SDL window of the game's size that
// draws what a busy screen of the game shows, with nothing else: an opaque
// backdrop at the output size, two star layers, 20 rotated sprites and ten
// HUD pictures, then a present, frame after frame. Its pictures are made in
// memory (no files, no fonts). The game's menu and level frames are read as
// a ratio to this one (bench/window_side_by_side.py).
//
//   window_crowd [WIDTH HEIGHT [FRAMES]]   (default 1200 720 600)
//
// Prints one JSON line: the frames drawn, the drawing time of each (median,
// p95, p99, max, in ms) as the game's --stats reports draw_ms, and the peak
// resident memory.
// SDL_RENDER_VSYNC=0 turns vsync off, as for the game.
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kLogicalW = 800, kLogicalH = 480;

// A texture of w x h pixels, each from paint(x, y) as 0xAARRGGBB.
template <class F>
SDL_Texture* make_texture(SDL_Renderer* r, int w, int h, F&& paint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = paint(x, y);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// A soft disc of colour rgb, for stars and sprites alike.
Uint32 disc(int x, int y, int n, Uint32 rgb) {
  const double dx = (x + 0.5) / n * 2 - 1, dy = (y + 0.5) / n * 2 - 1;
  const double d = std::sqrt(dx * dx + dy * dy);
  const auto a = static_cast<Uint32>(d >= 1 ? 0 : std::min(1.0, (1 - d) * 3) * 255);
  return a << 24 | rgb;
}

// One layer of stars: quads of a small star texture, one draw call for the layer.
struct StarLayer {
  std::vector<SDL_FPoint> at;
  float size;
  float speed;
  void draw(SDL_Renderer* r, SDL_Texture* star, long frame) const {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(at.size() * 4);
    idx.reserve(at.size() * 6);
    for (const SDL_FPoint& p : at) {
      const float y = std::fmod(p.y + speed * static_cast<float>(frame), static_cast<float>(kLogicalH));
      const int base = static_cast<int>(v.size());
      const SDL_Color c{255, 255, 255, 255};
      v.push_back({{p.x, y}, c, {0, 0}});
      v.push_back({{p.x + size, y}, c, {1, 0}});
      v.push_back({{p.x + size, y + size}, c, {1, 1}});
      v.push_back({{p.x, y + size}, c, {0, 1}});
      for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    SDL_RenderGeometry(r, star, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double rank = std::ceil(p / 100.0 * static_cast<double>(v.size()));
  return v[std::min(v.size() - 1, static_cast<std::size_t>(std::max(1.0, rank)) - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 1200;
  const int h = argc > 2 ? std::atoi(argv[2]) : 720;
  const long frames = argc > 3 ? std::atol(argv[3]) : 600;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "window_crowd: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r) {
    std::fprintf(stderr, "window_crowd: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(r, kLogicalW, kLogicalH);
  int ow = w, oh = h;
  SDL_GetRendererOutputSize(r, &ow, &oh);

  // The backdrop at the output's own size, so it is drawn once, one texel a pixel.
  SDL_Texture* back = make_texture(r, ow, oh, [&](int x, int y) {
    const auto k = static_cast<Uint32>(40.0 * y / oh);
    return 0xFF000000u | (5 + k) << 16 | (6 + k / 2) << 8 | static_cast<Uint32>(15 + (x * 20) / ow);
  });
  // Opaque and one texel a pixel: neither blending nor filtering does anything for it.
  SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(back, SDL_ScaleModeNearest);
  const double k = std::min(ow / static_cast<double>(kLogicalW), oh / static_cast<double>(kLogicalH));
  const int star_px = std::max(2, static_cast<int>(6 * k));
  SDL_Texture* star = make_texture(r, star_px, star_px, [&](int x, int y) { return disc(x, y, star_px, 0xFFFFFF); });
  const int sprite_px = static_cast<int>(48 * k), hud_px = static_cast<int>(24 * k);
  SDL_Texture* sprite =
      make_texture(r, sprite_px, sprite_px, [&](int x, int y) { return disc(x, y, sprite_px, 0xE05030); });
  SDL_Texture* hud = make_texture(r, hud_px, hud_px, [&](int x, int y) { return disc(x, y, hud_px, 0x40C0FF); });
  for (SDL_Texture* t : {star, sprite, hud}) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);

  StarLayer layers[2];
  std::srand(1);
  for (int l = 0; l < 2; ++l) {
    layers[l].size = l == 0 ? 3.0f : 5.0f;
    layers[l].speed = l == 0 ? 0.5f : 1.5f;
    for (int i = 0; i < 150; ++i)
      layers[l].at.push_back(
          {static_cast<float>(std::rand() % kLogicalW), static_cast<float>(std::rand() % kLogicalH)});
  }

  std::vector<double> draw_ms;
  draw_ms.reserve(static_cast<std::size_t>(std::max(0L, frames)));
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  bool open = true;
  for (long f = 0; f < frames && open; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) open = false;
    const Uint64 began = SDL_GetPerformanceCounter();
    SDL_RenderCopy(r, back, nullptr, nullptr);
    for (const StarLayer& l : layers) l.draw(r, star, f);
    for (int i = 0; i < 20; ++i) {
      const SDL_FRect dst{static_cast<float>(40 + (i * 37) % 700), static_cast<float>(60 + (i * 53 + f * 2) % 360), 48,
                          48};
      SDL_RenderCopyExF(r, sprite, nullptr, &dst, static_cast<double>((f * 3 + i * 17) % 360), nullptr, SDL_FLIP_NONE);
    }
    for (int i = 0; i < 10; ++i) {
      const SDL_FRect dst{static_cast<float>(10 + i * 30), 4, 24, 24};
      SDL_RenderCopyF(r, hud, nullptr, &dst);
    }
    SDL_RenderPresent(r);
    draw_ms.push_back(static_cast<double>(SDL_GetPerformanceCounter() - began) * 1000.0 / freq);
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf(
      "{\"frames_shown\": %zu, \"draw_ms\": {\"median\": %.3f, \"p95\": %.3f, \"p99\": %.3f, \"max\": %.3f}, "
      "\"peak_memory_mb\": %.3f}\n",
      draw_ms.size(), percentile(draw_ms, 50), percentile(draw_ms, 95), percentile(draw_ms, 99),
      draw_ms.empty() ? 0.0 : *std::max_element(draw_ms.begin(), draw_ms.end()),
      static_cast<double>(u.ru_maxrss) / 1024.0);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
