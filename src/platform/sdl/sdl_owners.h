#pragma once
// One owner per kind of SDL resource: each frees what it holds when it goes,
// on every way out, so no code path frees by hand.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

namespace vx::sdl {

// The deleter that hands a pointer to its freeing function; one type per function.
template <auto Free>
struct Release {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, Release<SDL_FreeSurface>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Release<SDL_DestroyTexture>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Release<SDL_DestroyRenderer>>;
using WindowPtr = std::unique_ptr<SDL_Window, Release<SDL_DestroyWindow>>;
using SensorPtr = std::unique_ptr<SDL_Sensor, Release<SDL_SensorClose>>;
using RwPtr = std::unique_ptr<SDL_RWops, Release<SDL_RWclose>>;
using FontPtr = std::unique_ptr<TTF_Font, Release<TTF_CloseFont>>;
template <class T>
using SdlMemoryPtr = std::unique_ptr<T, Release<SDL_free>>;

// SDL_ttf started for as long as this lives: fonts held beside it must be
// declared after it, so that they close before it stops.
class TtfLibrary {
 public:
  TtfLibrary() : ready_(TTF_Init() >= 0) {}
  ~TtfLibrary() {
    if (ready_) TTF_Quit();
  }
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  bool ready() const { return ready_; }

 private:
  bool ready_;
};

}  // namespace vx::sdl
