#include "platform/sdl/sdl_draw.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/sdl/sdl_text.h"

namespace vx::sdl {

namespace {
void set_colour(SDL_Renderer* r, Colour c, double alpha) {
  SDL_SetRenderDrawColor(r, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF,
                         static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5));
}
}  // namespace

SdlDraw::SdlDraw(SDL_Renderer* renderer, const PictureList& catalog, double raster_scale)
    : r_(renderer), catalog_(catalog), scale_(raster_scale), text_(std::make_unique<TextRenderer>(renderer)) {
  SDL_RenderSetLogicalSize(r_, 800, 480);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r_, &info) == 0) {
    max_w_ = info.max_texture_width;
    max_h_ = info.max_texture_height;
  }
}

SdlDraw::~SdlDraw() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  for (auto& surfaces : ready_)
    for (SDL_Surface* surf : surfaces)
      if (surf) SDL_FreeSurface(surf);
  for (auto& p : pictures_)
    for (SDL_Texture* t : p.textures)
      if (t) SDL_DestroyTexture(t);
  if (glow_) SDL_DestroyTexture(glow_);
}

std::vector<SDL_Surface*> SdlDraw::rasterise(const Picture& s) const {
  std::vector<SDL_Surface*> out;
  const bool strip = s.files.size() == 1;
  for (const std::string& f : s.files) {
    const std::string path = catalog_.base_dir() + "/" + f;
    const int frames_here = strip ? s.frames : 1;
    // A long strip at the full raster scale can pass the renderer's largest texture.
    double scale = scale_;
    if (max_w_ > 0 && max_h_ > 0) scale = std::min({scale, max_w_ / (s.width * frames_here), max_h_ / s.height});
    const int w = std::max(1, static_cast<int>(std::floor(s.width * frames_here * scale)));
    const int h = std::max(1, static_cast<int>(std::floor(s.height * scale)));
    SDL_Surface* surf = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
      const bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
      surf = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
      SDL_RWclose(rw);
      if (!surf) log_once("picture " + path + " of sprite " + s.name + " could not be read: " + IMG_GetError());
    } else {
      log_once("picture of sprite " + s.name + " is missing: looked for " + path);
    }
    out.push_back(surf);
  }
  return out;
}

void SdlDraw::preload() {
  // Rasterising every picture takes seconds: do it beside the game, which
  // takes each picture from here when it is first drawn (or makes it itself
  // if the worker has not got to it yet).
  const int n = catalog_.size();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.assign(static_cast<std::size_t>(n), {});
    claimed_.assign(static_cast<std::size_t>(n), 0);
  }
  worker_ = std::thread([this, n] {
    for (int i = 0; i < n && !stop_; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (claimed_[static_cast<std::size_t>(i)]) continue;
        claimed_[static_cast<std::size_t>(i)] = 1;
      }
      std::vector<SDL_Surface*> surfaces;
      if (const Picture* pic = catalog_.picture(i)) surfaces = rasterise(*pic);
      std::lock_guard<std::mutex> lock(mutex_);
      ready_[static_cast<std::size_t>(i)] = std::move(surfaces);
    }
  });
}

SdlDraw::Textures& SdlDraw::textures(const Picture& s) {
  if (s.index < 0) {
    static Textures none;
    return none;
  }
  if (pictures_.size() <= static_cast<std::size_t>(s.index)) pictures_.resize(static_cast<std::size_t>(s.index) + 1);
  Textures& p = pictures_[static_cast<std::size_t>(s.index)];
  if (p.tried) return p;
  const auto i = static_cast<std::size_t>(s.index);
  std::vector<SDL_Surface*> surfaces;
  bool mine = true;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (i < claimed_.size()) {
      if (!ready_[i].empty()) {
        surfaces = std::move(ready_[i]);
        ready_[i].clear();
        mine = false;
      } else if (claimed_[i]) {
        return p;  // the worker is on it: drawn from the next frame
      } else {
        claimed_[i] = 1;
      }
    }
  }
  if (mine) surfaces = rasterise(s);
  p.tried = true;
  for (SDL_Surface* surf : surfaces) {
    SDL_Texture* tex = nullptr;
    if (surf) {
      tex = SDL_CreateTextureFromSurface(r_, surf);
      SDL_FreeSurface(surf);
      if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
      }
    }
    p.textures.push_back(tex);
  }
  return p;
}

bool SdlDraw::frame_source(const Picture& s, int frame, SDL_Texture*& tex, SDL_Rect& src) {
  Textures& p = textures(s);
  if (p.textures.empty()) return false;
  frame = std::clamp(frame, 0, std::max(0, s.frames - 1));
  if (p.textures.size() == 1) {
    tex = p.textures[0];
    if (!tex) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const int fw = tw / std::max(1, s.frames);
    src = {frame * fw, 0, fw, th};
  } else {
    tex = p.textures[std::min<std::size_t>(static_cast<std::size_t>(frame), p.textures.size() - 1)];
    if (!tex) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    src = {0, 0, tw, th};
  }
  return true;
}

void SdlDraw::begin(Colour clear) {
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);  // the letterbox bars
  set_colour(r_, clear, 1);
  SDL_FRect all{0, 0, 800, 480};
  SDL_RenderFillRectF(r_, &all);
}

void SdlDraw::sprite(const Picture& s, int frame, double x, double y, double xscale, double yscale, double angle,
                     Colour colour, double alpha) {
  if (alpha <= 0 || xscale == 0 || yscale == 0) return;
  SDL_Texture* tex;
  SDL_Rect src;
  if (!frame_source(s, frame, tex, src)) return;
  const double sx = std::fabs(xscale), sy = std::fabs(yscale);
  const double ox = xscale < 0 ? s.width - s.origin_x : s.origin_x;
  const double oy = yscale < 0 ? s.height - s.origin_y : s.origin_y;
  SDL_FRect dst{static_cast<float>(x - ox * sx), static_cast<float>(y - oy * sy), static_cast<float>(s.width * sx),
                static_cast<float>(s.height * sy)};
  SDL_FPoint centre{static_cast<float>(ox * sx), static_cast<float>(oy * sy)};
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(tex, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
  SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5));
  // Our angles turn counter-clockwise; SDL's turn clockwise.
  SDL_RenderCopyExF(r_, tex, &src, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlDraw::sprite_tiled_v(const Picture& s, int frame, double x, double y) {
  if (s.height <= 0) return;
  double top = y;
  while (top > 0) top -= s.height;
  for (; top < 480; top += s.height) sprite(s, frame, x + s.origin_x, top + s.origin_y, 1, 1, 0, kWhite, 1);
}

void SdlDraw::rect(double x1, double y1, double x2, double y2, Colour c, double alpha, bool outline) {
  set_colour(r_, c, alpha);
  SDL_FRect f{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
              static_cast<float>(std::fabs(x2 - x1)), static_cast<float>(std::fabs(y2 - y1))};
  if (outline)
    SDL_RenderDrawRectF(r_, &f);
  else
    SDL_RenderFillRectF(r_, &f);
}

void SdlDraw::bar(double x1, double y1, double x2, double y2, double amount, Colour back, Colour fill,
                  bool show_back, bool show_border) {
  if (show_back) rect(x1, y1, x2, y2, back, 1, false);
  const double a = std::clamp(amount, 0.0, 100.0) / 100.0;
  if (a > 0) rect(x1, y1, x1 + (x2 - x1) * a, y2, fill, 1, false);
  if (show_border) rect(x1, y1, x2, y2, kBlack, 1, true);
}

void SdlDraw::text(double x, double y, std::string_view utf8, const TextStyle& style) {
  if (!utf8.empty() && style.alpha > 0) text_->draw(x, y, utf8, style);
}

void SdlDraw::glow(double x, double y, double radius, Colour c, double alpha) {
  if (!glow_) {
    // A soft white disc, made once and tinted per use.
    const int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const double dx = (i + 0.5 - n / 2.0) / (n / 2.0), dy = (j + 0.5 - n / 2.0) / (n / 2.0);
        const double d = std::sqrt(dx * dx + dy * dy);
        const double a = d >= 1 ? 0 : std::pow(1 - d, 2);
        px[j * (s->pitch / 4) + i] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * 255));
      }
    glow_ = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (!glow_) return;
    SDL_SetTextureBlendMode(glow_, SDL_BLENDMODE_ADD);
  }
  SDL_SetTextureColorMod(glow_, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
  SDL_SetTextureAlphaMod(glow_, static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5));
  SDL_FRect dst{static_cast<float>(x - radius), static_cast<float>(y - radius), static_cast<float>(2 * radius),
                static_cast<float>(2 * radius)};
  SDL_RenderCopyF(r_, glow_, nullptr, &dst);
}

}  // namespace vx::sdl
