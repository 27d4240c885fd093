// The game as a window runs it, without the window: start-up to the first
// menu frame, and a whole busy level frame, both drawn into the software
// renderer (an off-screen picture) with the window's drawing code.
//
//   BM_StartToFirstMenuFrame - the catalogues, the game, the drawing backend
//       and its fonts built afresh, frames 1 and 2 run and the menu drawn,
//       its pictures rasterised at the 1200 x 720 window's scale (1.5).
//   BM_LevelFrame/simulated   - a frame of a Rookie level at stage 30, fire
//       held, over the ten seconds from half a minute in, drawn into a sink
//       that draws nothing;
//   BM_LevelFrame/drawn       - the same frame drawn into the software renderer.
// drawn minus simulated is what drawing a level frame costs.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/setup.h"
#include "game/player/craft.h"
#include "platform/headless/offscreen.h"
#include "platform/input.h"
#include "platform/sdl/sdl_draw.h"

#ifndef VEXTREL_SOURCE_ASSETS
#define VEXTREL_SOURCE_ASSETS "assets"
#endif

namespace vx {
namespace {

GameOptions bench_options() {
  GameOptions o;
  o.save_path = (std::filesystem::temp_directory_path() / "vextrel-bench-frames.ini").string();
  return o;
}

void run_drawn(GameSetup& g, Draw& d, SDL_Renderer* r) {
  g.begin_frame();
  g.rt.set_draw(&d);
  g.run_frame();
  d.end();
  SDL_RenderFlush(r);
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
  long rasterised = 0;
  for (auto _ : state) {
    RuntimeSetup world(VEXTREL_SOURCE_ASSETS, 7);
    GameSetup g(*world.rt, bench_options());
    headless::Offscreen screen;
    if (!screen.open()) return state.SkipWithError("no off-screen renderer");
    {
      sdl::SdlDraw draw(screen.renderer(), world.sprites, 1.5);
      g.start();
      run_drawn(g, draw, screen.renderer());  // the start scene
      run_drawn(g, draw, screen.renderer());  // the menu
      rasterised = draw.rasterised();
      world.rt->set_draw(nullptr);
    }
  }
  state.counters["pictures"] = static_cast<double>(rasterised);
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond);

// A Rookie level at stage 30 with fire held, as the busy windowed run plays it.
struct BusyLevel {
  RuntimeSetup world{VEXTREL_SOURCE_ASSETS, 30};
  GameSetup game{*world.rt, bench_options()};
  headless::Offscreen screen;
  std::unique_ptr<sdl::SdlDraw> draw;

  BusyLevel() {
    game.start();
    frame([](Input&) {});
    world.rt->enter_scene("room_nivel");
    for (const char* f : {"novato_nivel=1", "novato_stage=30", "clasico_avion=5", "clasico_velocidad=5"}) {
      const std::string s = f;
      set_state_field(game.game->st, s.substr(0, s.find('=')), s.substr(s.find('=') + 1));
    }
    set_state_field(game.game->st, "clasico_spr_clasico_avion", "spr_clasico_player_05");
    frame([](Input& in) {
      in.pointer_move(400, 240);
      in.pointer_button(true);
    });
    frame([](Input& in) {
      in.pointer_button(false);
      in.key_event(keys::J, true);
    });
    if (screen.open()) draw = std::make_unique<sdl::SdlDraw>(screen.renderer(), world.sprites, 1.0);
  }
  ~BusyLevel() { world.rt->set_draw(nullptr); }
  template <class F>
  void frame(F&& input) {
    game.begin_frame();
    input(world.rt->input());
    game.run_frame();
  }
  // Keeps the craft in the fight and moving, not fully opaque so nothing
  // ends the level, while every touch is still tested.
  void play(bool drawn) {
    if (auto* c = world.rt->first<obj_jugador>()) {
      c->alpha = 0.5;
      c->vida = 3;
      c->x = 100 + (game.frame * 3) % 600;
    }
    if (drawn && draw) {
      run_drawn(game, *draw, screen.renderer());
    } else {
      world.rt->set_draw(nullptr);
      frame([](Input&) {});
    }
  }
};

void BM_LevelFrame(benchmark::State& state, bool drawn) {
  BusyLevel l;
  if (drawn && !l.draw) return state.SkipWithError("no off-screen renderer");
  for (int i = 0; i < 1800; ++i) l.play(false);
  l.play(true);  // its pictures rasterised before the timing starts
  for (auto _ : state) l.play(drawn);
  state.counters["entities"] = static_cast<double>(l.world.rt->entities().size());
}
// Ten seconds of play from half a minute in, so every run times the same stretch of the level.
BENCHMARK_CAPTURE(BM_LevelFrame, simulated, false)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_LevelFrame, drawn, true)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace vx
