// Start-up and drawing costs of our own assets: rendering the sound
// catalogue, and drawing texts cached and uncached.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <string>

#include "game/shell/sounds.h"
#include "platform/headless/offscreen.h"
#include "platform/sdl/sdl_text.h"

namespace {

void BM_RenderAllSounds(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : vx::sound_names()) benchmark::DoNotOptimize(vx::sound_pcm(name));
}
BENCHMARK(BM_RenderAllSounds)->Unit(benchmark::kMillisecond);

void BM_TextCached(benchmark::State& state) {
  vx::headless::Offscreen screen;
  if (!screen.open()) return state.SkipWithError("no off-screen renderer");
  vx::sdl::TextRenderer text(screen.renderer());
  vx::TextStyle style;
  style.font = vx::Font::f20;
  for (auto _ : state) text.draw(400, 240, "Нажмите, чтобы начать !!!", style);
  state.counters["renders"] = static_cast<double>(text.renders());
}
BENCHMARK(BM_TextCached);

// A number that changes every frame: shaped and rendered each time.
void BM_TextChanging(benchmark::State& state) {
  vx::headless::Offscreen screen;
  if (!screen.open()) return state.SkipWithError("no off-screen renderer");
  vx::sdl::TextRenderer text(screen.renderer());
  vx::TextStyle style;
  style.font = vx::Font::f12;
  long n = 0;
  for (auto _ : state) text.draw(400, 240, "مستوى:  " + std::to_string(n++), style);
}
BENCHMARK(BM_TextChanging);

}  // namespace
