// Cost of one save of the game state (written beside, flushed to disk and
// renamed over the old file) and of one load of that file; of a load of a file
// swollen with junk keys, by its size; and of what a frame pays when it saves
// through the writer thread, next to the save it no longer waits for.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/shell/save_file.h"

namespace vx {
namespace {

// A fresh folder under /tmp for one benchmark's file, removed with it.
struct TempFolder {
  std::string dir, file;
  TempFolder() {
    char tmpl[] = "/tmp/vextrel_bench_XXXXXX";
    if (::mkdtemp(tmpl)) {
      dir = tmpl;
      file = dir + "/data.ini";
    }
  }
  ~TempFolder() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

void BM_Save(benchmark::State& state) {
  TempFolder tmp;
  if (tmp.dir.empty()) return state.SkipWithError("no temporary folder");
  const GameState st{};
  for (auto _ : state)
    if (!script_guardar_datos(st, tmp.file)) return state.SkipWithError("save failed");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  TempFolder tmp;
  if (tmp.dir.empty()) return state.SkipWithError("no temporary folder");
  if (!script_guardar_datos(GameState{}, tmp.file)) return state.SkipWithError("save failed");
  GameState st;
  for (auto _ : state) {
    script_cargar_datos(st, tmp.file);
    benchmark::DoNotOptimize(st);
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// A damaged file of N junk keys before the real ones: the time grows with N,
// not with N squared (60,000 keys once took seconds).
void BM_LoadJunkKeys(benchmark::State& state) {
  TempFolder tmp;
  if (tmp.dir.empty()) return state.SkipWithError("no temporary folder");
  {
    std::ofstream out(tmp.file, std::ios::binary);
    out << "[SEC101]\n";
    for (long i = 0; i < state.range(0); ++i) out << "junk" << i << "=" << i << "\n";
    out << "global.novato_stage=7\n";
  }
  GameState st;
  for (auto _ : state) {
    script_cargar_datos(st, tmp.file);
    benchmark::DoNotOptimize(st);
  }
  if (st.novato_stage != 7) state.SkipWithError("the real key was not read");
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadJunkKeys)->RangeMultiplier(4)->Range(1000, 64000)->Complexity()->Unit(benchmark::kMillisecond);

// What a frame pays to save: the state handed to the writer thread. Every
// iteration saves, as a game that saved every frame would; the thread
// coalesces and writes behind it.
void BM_SaveHandOver(benchmark::State& state) {
  TempFolder tmp;
  if (tmp.dir.empty()) return state.SkipWithError("no temporary folder");
  SaveWriter writer(tmp.file);
  GameState st{};
  for (auto _ : state) {
    st.tiempo_sec = static_cast<double>(state.iterations() % 60);
    writer.submit(st);
  }
  writer.flush();
  state.counters["written"] = static_cast<double>(writer.written());
  state.counters["replaced"] = static_cast<double>(writer.replaced());
}
BENCHMARK(BM_SaveHandOver)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vx
