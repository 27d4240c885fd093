#include "game/screens/mode_selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "game/game.h"
#include "game/shell/ads.h"
#include "game/shell/drawing.h"
#include "game/shell/explosions.h"
#include "game/shell/navigation.h"
#include "game/text/texts.h"

namespace vx {

void obj_modos::on_spawn() {
  for (const Mode& m : modes()) st().*(m.flag) = 0;
  // Without a touch screen the keys are the way in: show where they stand from the start.
  focus = game().device().touch_screen ? -1 : 0;
}

void obj_modos::on_step() {
  navigation_step(*this);
  script_mostrar_banner(game());
  // Test keys: every stage and best score one up or down, without limits.
  const Input& in = rt().input();
  for (int key : {keys::F1, keys::F2}) {
    if (!in.key_pressed(key)) continue;
    for (const Mode& m : modes()) st().*(m.stage) += key == keys::F1 ? 1 : -1;
    game().save();
  }
  // The steering keys (arrows, d-pad, stick) walk the tiles in reading order; Enter (a pad's
  // Start) chooses the tile in focus, or shows the focus first.
  if (rt().exists<obj_modos_explosion>()) return;
  const int count = static_cast<int>(kModes);
  if (in.key_pressed(keys::V)) focus = focus < 0 ? 0 : (focus + count - 1) % count;
  if (in.key_pressed(keys::B)) focus = focus < 0 ? 0 : (focus + 1) % count;
  if (!in.key_released(keys::Enter)) return;
  if (focus < 0) {
    focus = 0;
    return;
  }
  for (Entity* e : rt().entities())
    if (auto* tile = e->as<ModeTile>(); tile && tile->alive() && tile->row().tile_place == focus) {
      tile->choose();
      return;
    }
}

void obj_modos::on_draw() {
  TextStyle ts;
  ts.font = Font::f20;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  shadowed_text(rt().draw(), 400, 115, text::localised("Game modes", st().language), ts);
}

double ModeTile::number() const {
  const Mode& m = row();
  const double v = st().*(m.stage);
  return m.score ? v : v - 1;
}

void ModeTile::on_spawn() {
  sprite = rt().sprite("spr_mode_tile");
  image_speed = 0;
  image_index = row().tile_frame;
}

void ModeTile::on_step() {
  // Once a mode is chosen the others wait for the scene to change: a second
  // tile released during the explosion would start a second mode.
  if (rt().exists<obj_modos_explosion>()) {
    alpha = 1;
    return;
  }
  const Input& in = rt().input();
  const ScreenBox area = touch_area();
  if (in.tapped(area)) {
    choose();
    return;
  }
  alpha = in.pointer_held() && area.contains(in.pointer_x(), in.pointer_y()) ? 0.5 : 1;
}

ScreenBox ModeTile::touch_area() const {
  return {x - kTileHalfWidth, y - kTileRowPitch / 2, x + kTileHalfWidth, y + kTileRowPitch / 2};
}

void ModeTile::choose() {
  const Mode& m = row();
  rt().spawn<obj_modos_explosion>(x, y);
  game().send_event(m.tile);
  // Battle's flag carries the Battle level to be played. A stage below the
  // ladder's first (F2 sets every stage to 0, a damaged save may hold any)
  // would choose no level at all, leaving an empty level that nothing ends:
  // it starts again at level 1, stage 1.
  if (m.flag_is_level && !(st().*(m.stage) >= 1)) st().*(m.stage) = 1;
  st().*(m.flag) = m.flag_is_level ? st().*(m.stage) : 1;
  destroy();
}

void ModeTile::on_draw() {
  const Mode& m = row();
  Draw& d = rt().draw();
  draw_self();
  if (const SpriteDef* icon = rt().sprite("spr_seleccion_mundo_icono"))
    d.sprite(*icon, m.icon, x + kTileIconX, y, xscale, yscale, angle, kWhite, alpha);
  if (const obj_modos* screen = rt().first<obj_modos>(); screen && screen->focus == m.tile_place)
    for (double grow : {1.0, 2.0})
      d.rect(x - kTileHalfWidth - grow, y - 32 - grow, x + kTileHalfWidth + grow, y + 32 + grow, 0xFFE066, 1, true);
  TextStyle ts;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  ts.font = Font::f15;
  // Centred on the tile, a name may spread as far each way as the nearer side of its band allows.
  ts.fit = 2 * (std::min(-kTileNameLeft, kTileNameRight) - kTileNameClear);
  ts.colour = kBlack;
  const std::string_view name = text::localised(m.name, st().language);
  d.text(x + 2, y, name, ts);
  ts.colour = kWhite;
  d.text(x, y - 2, name, ts);
  const double n = number();
  char num[48];
  std::snprintf(num, sizeof num, "%.0f", std::trunc(n));
  ts.font = n > 99 ? Font::f20 : Font::f30;
  // A long best score stays inside its slot.
  ts.fit = 2 * (std::min(kTileNumberX - kTileNumberLeft, kTileNumberRight - kTileNumberX) - kTileNumberClear);
  ts.colour = kBlack;
  d.text(x + kTileNumberX + 2, y, num, ts);
  ts.colour = kWhite;
  d.text(x + kTileNumberX, y - 2, num, ts);
}

// One tile kind per row, named by the row and listed in the order of the
// tiles' places.
void register_mode_tiles(KindRegistry& k) {
  using Add = void (*)(KindRegistry&);
  static constexpr auto kAdd = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Add, kModes>{
        [](KindRegistry& r) { r.add<ModeTileOf<static_cast<ModeId>(I)>>(mode(static_cast<ModeId>(I)).tile); }...};
  }
  (std::make_index_sequence<kModes>{});
  for (int place = 0; place < static_cast<int>(kModes); ++place)
    for (const Mode& m : modes())
      if (m.tile_place == place) kAdd[static_cast<std::size_t>(m.id)](k);
}

// Three columns of four, in the table's order: the stage modes first, then
// Battle and the score modes.
void place_mode_tiles(Runtime& rt) {
  const KindRegistry& k = rt.kinds();
  for (int place = 0; place < static_cast<int>(kModes); ++place) {
    const int column = place % 3, row = place / 3;
    for (const Mode& m : modes())
      if (m.tile_place == place)
        rt.spawn(k.find(m.tile)->id, 135 + kTileColumnPitch * column, 180 + kTileRowPitch * row);
  }
}

}  // namespace vx
