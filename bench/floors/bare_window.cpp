// The floor of the game's start-up and memory: a bare SDL window of the
// game's size that shows one frame and ends, with the same renderer the
// game asks for. The game's first menu frame and a level's peak memory are
// measured side by side with this program. Built for the browser too
// (bare_window_web): the floor of the web game's first frame.
//
//   bare_window [WIDTH HEIGHT]   (default 1200 720)
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 1200;
  const int h = argc > 2 ? std::atoi(argv[2]) : 720;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  // As the game's window: no depth or stencil buffer, which 2D drawing never uses.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(r, 800, 480);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(r, 5, 6, 15, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
#ifdef __EMSCRIPTEN__
  // In a page (bench/web_start.py): the moment of the first present, as the
  // game's page records it; the page stays, as the game's does.
  EM_ASM({ window.vextrelReadyAt = performance.now(); });
  return 0;
#endif
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
