// The floor of a window's frame: a bare SDL window of the game's size that
// draws what a busy screen of the game shows, with nothing else: an opaque
// backdrop at the output size, two star layers, 20 rotated sprites and ten
// HUD pictures, then a present, frame after frame. Its pictures are made in
// memory (no files, no fonts). The game's menu and level frames are read as
// a ratio to this one (bench/window_side_by_side.py).
//
//   window_crowd [WIDTH HEIGHT [FRAMES [RESIZE_AT NEW_WIDTH NEW_HEIGHT]]]
//                (default 1200 720 600, no resize)
//
// With RESIZE_AT the window is resized before that frame, and the floor does
// what the game's window does then: it draws its pictures as they are until
// the new size has held for 0.4 s, then makes them again at the new output
// size on a thread of their own, makes their textures in a frame and puts
// the backdrop's rows in a band a frame, 3 MB at most, the old one drawn
// until the last row.
//
// Prints one JSON line: the frames drawn, the drawing time of each (median,
// p95, p99, max, in ms) as the game's --stats reports draw_ms, the peak
// resident memory, the slowest frames and the longest gaps between two
// presents as --stats lists them, and with a resize its frames after it.
// SDL_RENDER_VSYNC=0 turns vsync off, as for the game, and the window is
// asked for as the game's is, without a depth or stencil buffer.
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kLogicalW = 800, kLogicalH = 480;
// As the game's window: a new size is followed once it has held this long,
// and a picture it did not wait for goes into its texture within this many
// bytes a frame.
constexpr double kSettleSeconds = 0.4;
constexpr std::size_t kUploadPerFrame = 3u << 20;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureFree {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
using Texture = std::unique_ptr<SDL_Texture, TextureFree>;

// A surface of w x h pixels, each from paint(x, y) as 0xAARRGGBB.
template <class F>
Surface make_surface(int w, int h, F&& paint) {
  Surface s{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)};
  if (!s) return s;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = paint(x, y);
  }
  return s;
}

// A soft disc of colour rgb, for stars and sprites alike.
Uint32 disc(int x, int y, int n, Uint32 rgb) {
  const double dx = (x + 0.5) / n * 2 - 1, dy = (y + 0.5) / n * 2 - 1;
  const double d = std::sqrt(dx * dx + dy * dy);
  const auto a = static_cast<Uint32>(d >= 1 ? 0 : std::min(1.0, (1 - d) * 3) * 255);
  return a << 24 | rgb;
}

// The pictures for an output of ow x oh pixels: the backdrop at that size,
// the others at the scale they are shown at. Painted anywhere; they become
// textures on the drawing thread.
struct Pixels {
  int ow = 0, oh = 0;
  Surface back, star, sprite, hud;
};

Pixels paint_pictures(int ow, int oh) {
  Pixels p;
  p.ow = ow, p.oh = oh;
  p.back = make_surface(ow, oh, [&](int x, int y) {
    const auto k = static_cast<Uint32>(40.0 * y / oh);
    return 0xFF000000u | (5 + k) << 16 | (6 + k / 2) << 8 | static_cast<Uint32>(15 + (x * 20) / ow);
  });
  const double k = std::min(ow / static_cast<double>(kLogicalW), oh / static_cast<double>(kLogicalH));
  const int star_px = std::max(2, static_cast<int>(6 * k));
  p.star = make_surface(star_px, star_px, [&](int x, int y) { return disc(x, y, star_px, 0xFFFFFF); });
  const int sprite_px = static_cast<int>(48 * k), hud_px = static_cast<int>(24 * k);
  p.sprite = make_surface(sprite_px, sprite_px, [&](int x, int y) { return disc(x, y, sprite_px, 0xE05030); });
  p.hud = make_surface(hud_px, hud_px, [&](int x, int y) { return disc(x, y, hud_px, 0x40C0FF); });
  return p;
}

Texture texture_of(SDL_Renderer* r, SDL_Surface* s) {
  Texture t{s ? SDL_CreateTextureFromSurface(r, s) : nullptr};
  if (t) {
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  }
  return t;
}

struct Textures {
  Texture back, star, sprite, hud;
  void settle() {
    // Opaque and one texel a pixel: neither blending nor filtering does anything for the backdrop.
    SDL_SetTextureBlendMode(back.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(back.get(), SDL_ScaleModeNearest);
  }
};

// New pictures on their way in: painted on a thread, then made textures,
// the small ones whole, and the backdrop's rows put in a band a frame.
struct Arrival {
  std::thread painter;
  std::atomic<bool> painted{false};
  Pixels pixels;
  Textures next;
  int rows = 0;
  explicit Arrival(int ow, int oh) {
    painter = std::thread([this, ow, oh] {
      pixels = paint_pictures(ow, oh);
      painted = true;
    });
  }
  ~Arrival() {
    if (painter.joinable()) painter.join();
  }
  // True once the whole backdrop is in.
  bool upload(SDL_Renderer* r) {
    if (!painted) return false;
    if (painter.joinable()) painter.join();
    SDL_Surface* s = pixels.back.get();
    if (!s) return true;
    if (!next.back) {
      next.back.reset(SDL_CreateTexture(r, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h));
      next.star = texture_of(r, pixels.star.get());
      next.sprite = texture_of(r, pixels.sprite.get());
      next.hud = texture_of(r, pixels.hud.get());
      // Its making costs about what filling it does: the rows come from the next frame on.
      return !next.back;
    }
    const int band = std::clamp(static_cast<int>(kUploadPerFrame / (static_cast<std::size_t>(s->w) * 4)), 1, s->h);
    const int n = std::min(band, s->h - rows);
    const SDL_Rect at{0, rows, s->w, n};
    SDL_UpdateTexture(next.back.get(), &at, static_cast<const Uint8*>(s->pixels) + rows * s->pitch, s->pitch);
    rows += n;
    return rows >= s->h;
  }
};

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

// A frame as the game's --stats notes it; `scene` says where it stands to the resize.
struct Frame {
  long frame;
  const char* scene;
  double at_ms, draw_ms, present_ms, gap_ms;
};

std::string note(const Frame& f) {
  char buf[320];
  std::snprintf(buf, sizeof buf,
                "{\"frame\": %ld, \"scene\": \"%s\", \"at_ms\": %.3f, \"draw_ms\": %.3f, \"present_ms\": %.3f, "
                "\"step_ms\": %.3f, \"wait_ms\": 0, \"gap_ms\": %.3f, \"simulated_between\": 1, "
                "\"unfinished_between\": 0, \"longest_step_between_ms\": %.3f}",
                f.frame, f.scene, f.at_ms, f.draw_ms, f.present_ms, f.draw_ms - f.present_ms, f.gap_ms,
                f.draw_ms - f.present_ms);
  return buf;
}

// The eight largest by `by`, largest first, as a JSON list.
template <class By>
std::string worst(std::vector<Frame> frames, By by) {
  std::stable_sort(frames.begin(), frames.end(), [&](const Frame& a, const Frame& b) { return by(a) > by(b); });
  frames.resize(std::min<std::size_t>(frames.size(), 8));
  std::string o = "[";
  for (std::size_t i = 0; i < frames.size(); ++i) o += (i ? ", " : "") + note(frames[i]);
  return o + "]";
}

}  // namespace

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 1200;
  const int h = argc > 2 ? std::atoi(argv[2]) : 720;
  const long frames = argc > 3 ? std::atol(argv[3]) : 600;
  const long resize_at = argc > 6 ? std::atol(argv[4]) : -1;
  const int new_w = argc > 6 ? std::atoi(argv[5]) : 0, new_h = argc > 6 ? std::atoi(argv[6]) : 0;
  if (w <= 0 || h <= 0 || (resize_at >= 0 && (new_w <= 0 || new_h <= 0))) {
    std::fprintf(stderr, "usage: window_crowd [WIDTH HEIGHT [FRAMES [RESIZE_AT NEW_WIDTH NEW_HEIGHT]]]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "window_crowd: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // As the game's window: no depth or stencil buffer, which 2D drawing never uses.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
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

  Textures now;
  {
    Pixels first = paint_pictures(ow, oh);
    now.back = texture_of(r, first.back.get());
    now.star = texture_of(r, first.star.get());
    now.sprite = texture_of(r, first.sprite.get());
    now.hud = texture_of(r, first.hud.get());
    now.settle();
  }
  int made_w = ow, made_h = oh;  // the output size the pictures were made for

  StarLayer layers[2];
  std::srand(1);
  for (int l = 0; l < 2; ++l) {
    layers[l].size = l == 0 ? 3.0f : 5.0f;
    layers[l].speed = l == 0 ? 0.5f : 1.5f;
    for (int i = 0; i < 150; ++i)
      layers[l].at.push_back(
          {static_cast<float>(std::rand() % kLogicalW), static_cast<float>(std::rand() % kLogicalH)});
  }

  std::vector<Frame> shown;
  shown.reserve(static_cast<std::size_t>(std::max(0L, frames)));
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  auto ms_since = [&](Uint64 t) { return static_cast<double>(SDL_GetPerformanceCounter() - t) * 1000.0 / freq; };
  // The resize's course: the frame its new size was first drawn at, and the one its new backdrop came in.
  long size_changed = -1, new_backdrop = -1;
  int wanted_w = 0, wanted_h = 0;
  Uint64 wanted_since = 0;
  std::unique_ptr<Arrival> arriving;
  const char* scene = "floor";
  bool open = true;
  for (long f = 0; f < frames && open; ++f) {
    if (f == resize_at) SDL_SetWindowSize(window, new_w, new_h);
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) open = false;
    const Uint64 began = SDL_GetPerformanceCounter();
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (size_changed < 0 && resize_at >= 0 && (ow != made_w || oh != made_h)) {
      size_changed = f;
      scene = "floor new size";
    }
    if (!arriving && (ow != made_w || oh != made_h)) {
      if (ow != wanted_w || oh != wanted_h) {
        wanted_w = ow, wanted_h = oh;
        wanted_since = began;
      } else if (static_cast<double>(began - wanted_since) >= kSettleSeconds * freq) {
        arriving = std::make_unique<Arrival>(ow, oh);
      }
    }
    if (arriving && arriving->upload(r)) {
      made_w = arriving->pixels.ow, made_h = arriving->pixels.oh;
      now = std::move(arriving->next);
      now.settle();
      arriving.reset();
      if (new_backdrop < 0) new_backdrop = f;
      scene = "floor new backdrop";
    }
    SDL_RenderCopy(r, now.back.get(), nullptr, nullptr);
    for (const StarLayer& l : layers) l.draw(r, now.star.get(), f);
    for (int i = 0; i < 20; ++i) {
      const SDL_FRect dst{static_cast<float>(40 + (i * 37) % 700), static_cast<float>(60 + (i * 53 + f * 2) % 360), 48,
                          48};
      SDL_RenderCopyExF(r, now.sprite.get(), nullptr, &dst, static_cast<double>((f * 3 + i * 17) % 360), nullptr,
                        SDL_FLIP_NONE);
    }
    for (int i = 0; i < 10; ++i) {
      const SDL_FRect dst{static_cast<float>(10 + i * 30), 4, 24, 24};
      SDL_RenderCopyF(r, now.hud.get(), nullptr, &dst);
    }
    const Uint64 presenting = SDL_GetPerformanceCounter();
    SDL_RenderPresent(r);
    const double at = ms_since(start);
    shown.push_back({f, scene, at, ms_since(began), ms_since(presenting), shown.empty() ? 0 : at - shown.back().at_ms});
  }
  arriving.reset();

  std::vector<double> draw_ms;
  for (const Frame& f : shown) draw_ms.push_back(f.draw_ms);
  std::string resize = "null";
  if (resize_at >= 0) {
    // The frames from the first drawn at the new size on: the first few one by one, and the worst.
    std::vector<Frame> after;
    for (const Frame& f : shown)
      if (size_changed >= 0 && f.frame >= size_changed) after.push_back(f);
    std::string first = "[";
    for (std::size_t i = 0; i < std::min<std::size_t>(after.size(), 8); ++i) first += (i ? ", " : "") + note(after[i]);
    first += "]";
    double max_draw = 0, longest_gap = 0;
    for (const Frame& f : after)
      max_draw = std::max(max_draw, f.draw_ms), longest_gap = std::max(longest_gap, f.gap_ms);
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "{\"asked_at_frame\": %ld, \"size_changed_frame\": %ld, \"new_backdrop_frame\": %ld, "
                  "\"max_draw_ms\": %.3f, \"longest_gap_ms\": %.3f, \"first_frames\": ",
                  resize_at, size_changed, new_backdrop, max_draw, longest_gap);
    std::string backdrop = "null";
    for (const Frame& f : after)
      if (f.frame == new_backdrop) backdrop = note(f);
    resize = buf + first + ", \"new_backdrop\": " + backdrop + "}";
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf(
      "{\"frames_shown\": %zu, \"draw_ms\": {\"median\": %.3f, \"p95\": %.3f, \"p99\": %.3f, \"max\": %.3f}, "
      "\"peak_memory_mb\": %.3f, \"slowest_frames\": %s, \"longest_gaps\": %s, \"resize\": %s}\n",
      draw_ms.size(), percentile(draw_ms, 50), percentile(draw_ms, 95), percentile(draw_ms, 99),
      draw_ms.empty() ? 0.0 : *std::max_element(draw_ms.begin(), draw_ms.end()),
      static_cast<double>(u.ru_maxrss) / 1024.0, worst(shown, [](const Frame& f) { return f.draw_ms; }).c_str(),
      worst(shown, [](const Frame& f) { return f.gap_ms; }).c_str(), resize.c_str());
  now = {};
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
