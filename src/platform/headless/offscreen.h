#pragma once
// An 800 x 480 picture drawn without a window: an SDL software renderer on
// a surface. Headless runs draw into it only in the frames they capture.
#include <SDL2/SDL.h>

#include <string>

#include "platform/sdl/sdl_owners.h"

namespace vx::headless {

class Offscreen {
 public:
  bool open();
  SDL_Renderer* renderer() { return renderer_.get(); }
  // Writes the current picture as PNG; false (with a message) on failure.
  bool save_png(const std::string& path);

 private:
  // In this order, so the renderer goes before the surface it draws on.
  sdl::SurfacePtr surface_;
  sdl::RendererPtr renderer_;
};

}  // namespace vx::headless
