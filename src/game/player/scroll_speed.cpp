/*
 * Turns the running mode's progress and the shared enemy speed into downward motion, for the three
 * background layers and for falling entities. Both start from clasico_velocidad_enemigos, so a
 * change to that field moves scenery and entities together.
 */
#include "game/player/scroll_speed.h"

#include <algorithm>

#include "game/shell/mode_table.h"

namespace vx {

double stage_value(const GameState& st) {
  double v = 10;
  // A later active row wins; Battle and Dodge keep 10.
  for (const Mode& m : modes()) {
    if (!is_active(st, m)) continue;
    if (m.speed_value == SpeedValue::stage) v = st.*(m.stage);
    if (m.speed_value == SpeedValue::score) v = st.*(m.score);
  }
  return v;
}

void script_velocidad_backgrounds(Game& g) {
  const GameState& st = state_of(g);
  Runtime& rt = runtime_of(g);
  const double v = std::min(stage_value(st), 50.0);
  const double s = st.clasico_velocidad_enemigos;
  auto& layers = rt.backgrounds();
  const SpriteDef* pic0 = rt.sprite("back_level_0");
  const SpriteDef* pic1 = rt.sprite("back_level_1");
  // At enemy speed 2 and stage value 10 the layers move at about 2.67, 4.83 and 6.67; the cap of
  // 50 stops their growth at 5.33, 8.17 and 13.33.
  const double speeds[3] = {s + v / 15, 2 + s + v / 12, 3 + s + v / 6};
  for (int i = 0; i < 3; ++i) {
    BackgroundLayer& b = layers[static_cast<std::size_t>(i)];
    b.visible = true;
    b.picture = i == 0 ? pic0 : pic1;
    b.tile_v = true;
    b.vspeed = speeds[i];
  }
  layers[1].x = 0;
  layers[2].x = 200;
}

void script_velocidad_objeto(Entity& e) {
  const GameState& st = state_of(e.rt());
  e.set_vspeed(st.clasico_velocidad_enemigos + std::min(stage_value(st), 200.0) / 15);
}

}  // namespace vx
