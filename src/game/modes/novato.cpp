#include "game/modes/novato.h"

#include "game/hazards/hazards.h"

namespace vx {

namespace {

double r(Game& g, long long a, long long b) { return static_cast<double>(g.rt.rng().irandom(a, b)); }

void spawn_planes(Game& g, std::initializer_list<double> heights) {
  for (double y : heights) g.rt.spawn<obj_clasico_enemigo_aviones>(r(g, 100, 700), y);
}

}  // namespace

const LevelPlan& novato_plan() {
  static const LevelPlan m{
      ModeId::novato,
      5,
      10,
      {
          {1, 4.73, 4.5, 0.01, 0.75,
           [](Game& g, double stage) {
             script_crear_bombas(g);
             spawn_planes(g, {700, 800});
             if (stage > 64) spawn_planes(g, {900});
           }},
          {2, 6.76, 6, 0.01, 2.75, [](Game& g, double) { script_crear_roca(g); }},
          {3, 7.5, 7.5, 0.01, 3.75, [](Game& g, double) { g.rt.spawn<obj_clasico_web>(r(g, 20, 780), -100); }},
          {4, 6.66, 0, 0, 0, [](Game& g, double) { spawn_planes(g, {700, 800}); }},
          {5, 7.87, 0, 0, 0,
           [](Game& g, double stage) {
             g.rt.spawn<obj_clasico_bomba_area>(r(g, 20, 780), -200);
             if (stage > 64) g.rt.spawn<obj_clasico_bomba_area>(r(g, 100, 880), -100);
           }},
          {6, 7.04, 0, 0, 0, [](Game& g, double) { g.rt.spawn<obj_clasico_advertencia_rayo>(r(g, 20, 780), 60); }},
          {7, 9.6, 0, 0, 0, [](Game& g, double) { script_crear_bombas_movimiento(g); }},
          {8, 10.5, 0, 0, 0, [](Game& g, double) { g.rt.spawn<obj_clasico_roca_360_peque>(r(g, 20, 780), -150); }},
          {9, 23, 0, 0, 0, [](Game& g, double) { g.rt.spawn<obj_clasico_roca_360>(r(g, 240, 560), -460); }},
      },
      [](Game& g) { script_crear_bombas(g); },
  };
  return m;
}

}  // namespace vx
