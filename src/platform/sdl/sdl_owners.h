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

}  // namespace vx::sdl
