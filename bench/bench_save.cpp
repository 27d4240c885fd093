// Cost of one save of the game state (written beside, flushed to disk and
// renamed over the old file) and of one load of that file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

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
    if (dir.empty()) return;
    std::remove(file.c_str());
    std::remove((file + ".tmp").c_str());
    ::rmdir(dir.c_str());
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

}  // namespace
}  // namespace vx
