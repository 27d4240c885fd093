// Cost of the master mix: one audio callback's worth (1024 frames) with the
// music and N explosions sounding, through the limiter, at the catalogue's
// rate and at a browser's 48 kHz (where every voice is resampled); and of
// the music synthesised as it plays, which the callback also pays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/sounds.h"
#include "platform/mixer.h"

namespace vx {
namespace {

const Mixer& catalogue(int rate) {
  static Mixer m44(Mixer::kClipRate), m48(48000);
  static const bool loaded = [] {
    for (const std::string& n : sound_names()) {
      const std::vector<std::int16_t> pcm = sound_pcm(n);
      m44.add(n, pcm, sound_class(n));
      m48.add(n, pcm, sound_class(n));
    }
    return true;
  }();
  (void)loaded;
  return rate == Mixer::kClipRate ? m44 : m48;
}

void BM_MixCallback(benchmark::State& state) {
  Mixer m = catalogue(static_cast<int>(state.range(1)));
  const int explosions = static_cast<int>(state.range(0));
  std::vector<std::int16_t> out(2 * 1024);
  long rendered = 0;
  for (auto _ : state) {
    // Keep the crowd sounding: the explosions start again as they end.
    if (rendered % 32 == 0) {
      m.start(0, "sound_musica", true);
      for (int c = 1; c <= explosions; ++c) m.start(c, "sound_explosion", false);
    }
    m.render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
    ++rendered;
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixCallback)->Args({0, 44100})->Args({15, 44100})->Args({15, 48000});

// The music synthesised as it plays: one callback's worth, averaged over the piece.
void BM_MusicReadAsItPlays(benchmark::State& state) {
  const auto read = sound_reader("sound_musica");
  if (!read) return state.SkipWithError("no music");
  std::vector<std::int16_t> out(2 * 1024);
  for (auto _ : state) {
    read(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MusicReadAsItPlays);

}  // namespace
}  // namespace vx
