#pragma once
// An 800 x 480 picture drawn without a window: an SDL software renderer on
// a surface. Headless runs draw into it only in the frames they capture.
#include <SDL2/SDL.h>

#include <string>

namespace vx::headless {

class Offscreen {
 public:
  bool open();
  ~Offscreen();
  SDL_Renderer* renderer() { return renderer_; }
  // Writes the current picture as PNG; false (with a message) on failure.
  bool save_png(const std::string& path);

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace vx::headless
