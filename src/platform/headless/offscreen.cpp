/*
 * Draws through a software renderer into a surface in memory and saves it as PNG; open() comes
 * first, since save_png() gives false without a surface.
 */
#include "platform/headless/offscreen.h"

#include <SDL2/SDL_image.h>

#include "platform/log.h"

namespace vx::headless {

bool Offscreen::open() {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface_) {
    log_message(std::string("cannot make an off-screen picture: ") + SDL_GetError());
    return false;
  }
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    log_message(std::string("cannot draw off-screen: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool Offscreen::save_png(const std::string& path) {
  if (!surface_) return false;
  // SDL may hold draw calls back in a batch; flushing puts them into the surface before its pixels
  // are read.
  SDL_RenderFlush(renderer_.get());
  if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
    log_message("cannot write the screenshot " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace vx::headless
