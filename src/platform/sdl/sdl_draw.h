#pragma once
// Draw over an SDL renderer: a window's, or a software one on an off-screen
// surface (headless screenshots). Sprite pictures are rasterised from their
// SVG sources the first time they are drawn.
#include <SDL2/SDL.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw.h"

namespace vx::sdl {

class TextRenderer;

class SdlDraw final : public Draw {
 public:
  // raster_scale: pictures are rasterised at this many pixels per logical pixel.
  SdlDraw(SDL_Renderer* renderer, const PictureList& catalog, double raster_scale);
  ~SdlDraw() override;

  void begin(Colour clear) override;
  void end() override {}
  void sprite(const Picture& s, int frame, double x, double y, double xscale, double yscale, double angle,
              Colour colour, double alpha) override;
  void sprite_tiled_v(const Picture& s, int frame, double x, double y) override;
  void rect(double x1, double y1, double x2, double y2, Colour c, double alpha, bool outline) override;
  void bar(double x1, double y1, double x2, double y2, double amount, Colour back, Colour fill, bool show_back,
           bool show_border) override;
  void text(double x, double y, std::string_view utf8, const TextStyle& style) override;
  void glow(double x, double y, double radius, Colour c, double alpha) override;

  // Starts rasterising every catalogue picture on a worker thread, so that
  // the first frames of a scene don't stall on them.
  void preload();

 private:
  struct Textures {
    bool tried = false;
    std::vector<SDL_Texture*> textures;  // one strip, or one per frame
  };
  Textures& textures(const Picture& s);
  std::vector<SDL_Surface*> rasterise(const Picture& s) const;
  bool frame_source(const Picture& s, int frame, SDL_Texture*& tex, SDL_Rect& src);

  SDL_Renderer* r_;
  const PictureList& catalog_;
  double scale_;
  std::vector<Textures> pictures_;
  std::unique_ptr<TextRenderer> text_;
  SDL_Texture* glow_ = nullptr;
  double max_w_ = 0, max_h_ = 0;  // the renderer's largest texture

  // Pictures rasterised ahead by the worker, waiting to become textures.
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::vector<SDL_Surface*>> ready_;
  std::vector<char> claimed_;
};

}  // namespace vx::sdl
