#include "game/screens/craft_selection.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core.h"
#include "game/game.h"
#include "game/player/craft.h"
#include "game/player/craft_table.h"
#include "game/player/weapon.h"
#include "game/screens/buttons.h"
#include "game/shell/ads.h"
#include "game/shell/drawing.h"
#include "game/shell/explosions.h"
#include "game/shell/navigation.h"
#include "game/shell/pulse.h"
#include "game/text/texts.h"

namespace vx {

namespace {

// The widest the speed and power labels are drawn; a longer word is drawn smaller.
constexpr double kSpeedLabelWidth = 130, kPowerLabelWidth = 140;

const PowerInfo kPowers[] = {
    {"power_escudo", "Shield", "spr_habilidad_escudo"},
    {"power_bomba", "Detonation", "spr_habilidad_bomba"},
    {"power_small", "Small", "spr_habilidad_small"},
    {"power_aviones_small", "Clon", "spr_habilidad_aviones_small"},
    {"power_invisibilidad", "Invisibility", "spr_habilidad_invisibilidad"},
};

}  // namespace

const PowerInfo* power_info(const std::string& power) {
  for (const PowerInfo& h : kPowers)
    if (power == h.power) return &h;
  return nullptr;
}

void obj_seleccion_player::on_spawn() {
  // A new interstitial is asked for every time the craft choice opens.
  rt().spawn<objLoadInterstitial>(x, y);
  st().clasico_skill_left = "0";
}

void obj_seleccion_player::on_step() {
  navigation_step(*this);
  script_mostrar_banner(game());
  GameState& s = st();
  // The steering keys (arrows, d-pad, stick) step through the craft as releasing a tile chooses one.
  const Input& in = rt().input();
  const int step = (in.key_pressed(keys::B) ? 1 : 0) - (in.key_pressed(keys::V) ? 1 : 0);
  if (step != 0) {
    const int n = valid_craft(s.clasico_avion) ? static_cast<int>(s.clasico_avion) : 1;
    play_sound("sound_click");
    s.clasico_avion = (n - 1 + step + 15) % 15 + 1;
    game().save();
  }
  if (!valid_craft(s.clasico_avion)) return;
  const CraftSpec& a = craft_spec(s.clasico_avion);
  s.clasico_spr_clasico_avion = craft_sprite(static_cast<int>(s.clasico_avion));
  s.clasico_velocidad = a.speed;
  s.clasico_skill_left = a.power;
}

void obj_seleccion_player::on_draw() {
  TextStyle ts;
  ts.font = Font::f20;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  shadowed_text(rt().draw(), 280, 115, text::localised("Select spacecraft", st().language), ts);
}

void CraftTile::fields(FieldSink& out) const {
  out.num("control_index", control_index);
  out.num("image_num", image_num);
}

void CraftTile::on_spawn() {
  sprite = rt().sprite("spr_craft_tile");
  image_speed = 0;
}

ScreenBox CraftTile::touch_area() const {
  return {x - kCraftColumnPitch / 2, y - kCraftRowPitch / 2, x + kCraftColumnPitch / 2, y + kCraftRowPitch / 2};
}

void CraftTile::on_step() {
  const Input& in = rt().input();
  const ScreenBox area = touch_area();
  alpha = in.pointer_held() && area.contains(in.pointer_x(), in.pointer_y()) ? 0.5 : 1;
  if (in.tapped(area)) {
    play_sound("sound_click");
    st().clasico_avion = n_;
    game().save();
  }
}

void CraftTile::on_draw() {
  Draw& d = rt().draw();
  if (sprite) d.sprite(*sprite, st().clasico_avion == n_ ? 1 : 0, x, y, 1, 1, 0, kWhite, alpha);
  // The banking sweep, 0.4 of a frame per drawn frame, end to end and back.
  image_num += control_index == 0 ? 0.4 : -0.4;
  if (image_num < 0) control_index = 0;
  if (image_num > 20) control_index = 1;
  if (const SpriteDef* craft = rt().sprite(craft_sprite(n_)))
    d.sprite(*craft, static_cast<int>(std::trunc(image_num)), x, y, 1, 1, 0, kWhite, alpha);
}

void obj_clasico_seleccion_avion_big::on_spawn() {
  sprite = rt().sprite("spr_craft_choice_play");
  image_speed = 0;
}

ScreenBox obj_clasico_seleccion_avion_big::touch_area() const { return thumb_area(*this); }

void obj_clasico_seleccion_avion_big::on_step() {
  pulse(*this, control, 0.005, 0.95);
  const Input& in = rt().input();
  bool over = false, tapped = false;
  rt().each<obj_clasico_seleccion_avion_big>([&](const obj_clasico_seleccion_avion_big& b) {
    const ScreenBox area = b.touch_area();
    over = over || area.contains(in.pointer_x(), in.pointer_y());
    tapped = tapped || in.tapped(area);
  });
  alpha = in.pointer_held() && over ? 0.5 : 1;
  // Enter (a pad's Start) presses it too.
  if (tapped || in.key_released(keys::Enter)) {
    rt().spawn<obj_clasico_explosion_elegir_avion>(x, y);
    destroy();
  }
}

void obj_clasico_seleccion_avion_big::on_draw() {
  draw_self();
  TextStyle ts;
  ts.font = Font::f20;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  ts.alpha = alpha;
  ts.wrap = 110;
  shadowed_text(rt().draw(), x, y - 75, text::localised("Play", st().language), ts);
}

void obj_clasico_healthbar_velocidad::on_spawn() {
  sprite = rt().sprite("spr_speedometer");
  image_speed = 0;
}

void obj_clasico_healthbar_velocidad::on_draw() {
  Draw& d = rt().draw();
  d.bar(x - 25, y + 30, x + 25, y + 40, st().clasico_velocidad * 10, 0x404040, 0xFFFF00, true, true);
  TextStyle ts;
  ts.font = Font::f12;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  ts.wrap = 420;
  ts.fit = kSpeedLabelWidth;  // long words in some languages are drawn smaller, clear of their neighbours
  shadowed_text(d, x, y + 3, text::localised("Speed", st().language), ts);
  if (sprite) d.sprite(*sprite, 0, x, y - 30, 1, 1, 0, kWhite, 1);
}

void obj_clasico_healthbar_habilidades::on_draw() {
  const PowerInfo* h = power_info(st().clasico_skill_left);
  if (!h) return;
  Draw& d = rt().draw();
  TextStyle ts;
  ts.font = Font::f12;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  ts.wrap = 420;
  ts.fit = kPowerLabelWidth;
  shadowed_text(d, x, y + 3, text::localised(h->name, st().language), ts);
  if (const SpriteDef* icon = rt().sprite(h->icon)) d.sprite(*icon, 0, x, y - 30, 1, 1, 0, kWhite, 1);
}

// obj_seleccion_player_01 to _15, in their order.
void register_craft_tiles(KindRegistry& k) {
  [&k]<int... N>(std::integer_sequence<int, N...>) { (k.add<CraftTileOf<N + 1>>(craft_tile_kind(N + 1)), ...); }
  (std::make_integer_sequence<int, 15>{});
}

std::string craft_tile_kind(int number) {
  char kind[32];
  std::snprintf(kind, sizeof kind, "obj_seleccion_player_%02d", number);
  return kind;
}

// Tiles in five columns on the left; on the right the speed bar and the power
// box above the preview, which flies over the Play button.
void place_craft_selection(Runtime& rt) {
  rt.spawn<obj_seleccion_player>(400, 240);
  for (int n = 1; n <= 15; ++n) {
    const int c = (n - 1) % 5, r = (n - 1) / 5;
    rt.spawn(craft_tile_kind(n), 70 + kCraftColumnPitch * c, 195 + kCraftRowPitch * r);
  }
  rt.spawn<obj_clasico_seleccion_avion_big>(650, 418);
  // Each label gets the room between its neighbours: the speed's from the tiles' edge (462) to the
  // power's, the power's to the screen's edge.
  rt.spawn<obj_clasico_healthbar_velocidad>(548, 180);
  rt.spawn<obj_clasico_healthbar_habilidades>(720, 180);
  // The live preview: the craft and its weapon behave as they do on this screen.
  rt.spawn<obj_clasico_objeto_aleatorio>(0, 0);
  rt.spawn<obj_jugador>(400, 400);
}

}  // namespace vx
