// The busiest moments of the modes and fights, simulated headless: one frame
// of the whole game (timers, updates, motion, touches, the draw calls into a
// sink that draws nothing) a minute or so into the level. The frame budget
// at 60 frames a second is 16.7 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/setup.h"
#include "game/player/craft.h"
#include "platform/input.h"

#ifndef VEXTREL_SOURCE_ASSETS
#define VEXTREL_SOURCE_ASSETS "assets"
#endif

namespace vx {
namespace {

struct Level {
  RuntimeSetup world{VEXTREL_SOURCE_ASSETS, 7};
  std::unique_ptr<GameSetup> game;

  Level(const char* flag, double value, const char* stage_field, double stage) {
    GameOptions o;
    o.save_path = (std::filesystem::temp_directory_path() / "vextrel-bench-data.ini").string();
    game = std::make_unique<GameSetup>(*world.rt, std::move(o));
    game->start();
    frame();
    world.rt->enter_scene("room_nivel");
    set_state_field(game->game->st, flag, std::to_string(value));
    set_state_field(game->game->st, stage_field, std::to_string(stage));
    set_state_field(game->game->st, "clasico_avion", "4");
    set_state_field(game->game->st, "clasico_spr_clasico_avion", "spr_clasico_player_04");
    set_state_field(game->game->st, "clasico_velocidad", "8");
    frame([](Input& in) {
      in.pointer_move(400, 240);
      in.pointer_button(true);
    });
    frame([](Input& in) {
      in.pointer_button(false);
      in.key_event(keys::J, true);  // fire held all along
    });
  }
  template <class F>
  void frame(F&& input) {
    game->begin_frame();
    input(world.rt->input());
    game->run_frame();
  }
  void frame() {
    frame([](Input&) {});
  }
  // Runs on with the craft kept in the fight, steering from side to side: not
  // fully opaque, so nothing ends the run, while every touch is still tested.
  // Nor does the level end: the clocks to collect and the boss's health hold.
  double hold_health = 0;
  void play(int frames) {
    GameState& st = game->game->st;
    st.clasico_skill_ojo = 2;
    for (int i = 0; i < frames; ++i) {
      st.clasico_reloj = 999;
      if (hold_health > 0) st.health = hold_health;
      if (auto* c = world.rt->first<obj_jugador>()) {
        c->alpha = 0.5;
        c->vida = 3;
        c->x = 100 + (i * 3) % 600;
      }
      frame();
    }
  }
};

void run_busy(benchmark::State& state, const char* flag, double value, const char* stage_field, double stage,
              int warm_up, double hold_health = 0) {
  Level l(flag, value, stage_field, stage);
  l.hold_health = hold_health;
  l.play(warm_up);
  std::size_t entities = 0;
  for (auto _ : state) {
    l.play(1);
    entities = l.world.rt->entities().size();
  }
  state.counters["entities"] = static_cast<double>(entities);
}

void BM_ExpertStage60AMinuteIn(benchmark::State& s) { run_busy(s, "bomber_nivel", 1, "bomber_stage", 60, 3600); }
void BM_ClassicStage30AMinuteIn(benchmark::State& s) {
  run_busy(s, "clasico_nivel", 1, "clasico_stage", 30, 3600, 150);
}
void BM_Boss08VolleysAMinuteIn(benchmark::State& s) { run_busy(s, "batalla_nivel", 8, "batalla_stage", 60, 3600, 80); }
// Boss 11 at its fastest: two ships every 0.1 s once the health is below 20.
void BM_Boss11FastestStream(benchmark::State& s) {
  Level l("batalla_nivel", 11, "batalla_stage", 11);
  l.hold_health = 15;
  l.play(1200);
  for (auto _ : s) l.play(1);
  s.counters["entities"] = static_cast<double>(l.world.rt->entities().size());
}
// The squadron four seconds in: its 37 ships falling in and joining their path.
void BM_Boss13Squadron(benchmark::State& s) { run_busy(s, "batalla_nivel", 13, "batalla_stage", 13, 240, 100); }

BENCHMARK(BM_ExpertStage60AMinuteIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassicStage30AMinuteIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Boss08VolleysAMinuteIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Boss11FastestStream)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Boss13Squadron)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vx
