/*
 * Lets the player choose a craft and shows what the choice means. The chosen number in the game
 * state links the entities: a tile writes and saves it, the screen entity turns it into sprite,
 * speed and power on every step, and the speed bar and power box draw from those values. The tile
 * kinds must be registered before the screen is placed, because the tiles are created by name.
 */
#include "game/screens/seleccion.h"

#include <cmath>
#include <cstdio>

#include "engine/core.h"
#include "game/player/arma.h"
#include "game/player/aviones.h"
#include "game/player/jugador.h"
#include "game/shell/anuncios.h"
#include "game/shell/dibujo.h"
#include "game/shell/explosiones.h"
#include "game/shell/navegacion.h"
#include "game/shell/pulso.h"
#include "game/text/textos.h"

namespace vx {

namespace {

const Habilidad kHabilidades[] = {
    {"power_escudo", "Shield", "spr_habilidad_escudo"},
    {"power_bomba", "Detonation", "spr_habilidad_bomba"},
    {"power_small", "Small", "spr_habilidad_small"},
    {"power_aviones_small", "Clon", "spr_habilidad_aviones_small"},
    {"power_invisibilidad", "Invisibility", "spr_habilidad_invisibilidad"},
};

}  // namespace

// Returns a pointer into the static table, so the caller never frees it and it stays valid. A
// value with no row, such as the "0" set when the screen opens, gives null.
const Habilidad* habilidad(const std::string& poder) {
  for (const Habilidad& h : kHabilidades)
    if (poder == h.poder) return &h;
  return nullptr;
}

void obj_seleccion_player::on_spawn() {
  // A new interstitial is asked for every time the craft choice opens.
  rt().spawn<objLoadInterstitial>(x, y);
  // Matches no power, so the power box stays empty until on_step copies one from a valid craft.
  st().clasico_skill_left = "0";
}

void obj_seleccion_player::on_step() {
  paso_navegacion(*this);
  script_mostrar_banner(game());
  GameState& s = st();
  // With an invalid number the sprite, speed and power keep their last values, and the craft table
  // is not read.
  if (!avion_valido(s.clasico_avion)) return;
  const Avion& a = avion(s.clasico_avion);
  // Copied on every step rather than at the tap, so a tile only has to change clasico_avion, and a
  // choice already in the state is applied when the screen opens.
  s.clasico_spr_clasico_avion = sprite_de_avion(static_cast<int>(s.clasico_avion));
  s.clasico_velocidad = a.velocidad;
  s.clasico_skill_left = a.poder;
}

void obj_seleccion_player::on_draw() {
  TextStyle ts;
  ts.font = Font::f20;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  texto_sombra(rt().draw(), 280, 115, text::texto("Select spacecraft", st().language), ts);
}

void TileAvion::fields(FieldSink& out) const {
  out.num("control_index", control_index);
  out.num("image_num", image_num);
}

void TileAvion::on_spawn() {
  sprite = rt().sprite("spr_seleccion_player_tile");
  // Stops the automatic animation; on_draw picks the frames itself.
  image_speed = 0;
}

// Dims while the pointer is held over the tile and chooses on release. The choice is saved at
// once, without waiting for Play.
void TileAvion::on_step() {
  const Input& in = rt().input();
  const bool sobre = contains_point(in.pointer_x(), in.pointer_y());
  alpha = in.pointer_held() && sobre ? 0.5 : 1;
  if (in.pointer_released() && sobre) {
    game().sonar("sound_click");
    st().clasico_avion = n_;
    game().save();
  }
}

void TileAvion::on_draw() {
  Draw& d = rt().draw();
  // Frame 1 marks the chosen tile, frame 0 the others.
  if (sprite) d.sprite(*sprite, st().clasico_avion == n_ ? 1 : 0, x, y, 1, 1, 0, kWhite, alpha);
  // The banking sweep, 0.4 of a frame per drawn frame, end to end and back.
  image_num += control_index == 0 ? 0.4 : -0.4;
  // The direction turns only after a limit is passed, so image_num can reach about -0.4 or 20.4.
  // Truncation toward zero in the draw below turns these into frames 0 and 20.
  if (image_num < 0) control_index = 0;
  if (image_num > 20) control_index = 1;
  if (const SpriteDef* craft = rt().sprite(sprite_de_avion(n_)))
    d.sprite(*craft, static_cast<int>(std::trunc(image_num)), x, y, 1, 1, 0, kWhite, alpha);
}

void obj_clasico_seleccion_avion_big::on_spawn() {
  sprite = rt().sprite("spr_clasico_seleccion_avion_big");
  image_speed = 0;
}

void obj_clasico_seleccion_avion_big::on_step() {
  pulso(*this, control, 0.005, 0.95);
  const Input& in = rt().input();
  // The pointer over any button of this kind counts for them all, so several would dim and fire
  // together.
  bool sobre = false;
  rt().each<obj_clasico_seleccion_avion_big>(
      [&](Entity& b) { sobre = sobre || b.contains_point(in.pointer_x(), in.pointer_y()); });
  alpha = in.pointer_held() && sobre ? 0.5 : 1;
  if (in.pointer_released() && sobre) {
    // No scene is changed here; the button hands over to the explosion entity created in its place
    // and removes itself.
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
  texto_sombra(rt().draw(), x, y - 75, text::texto("Play", st().language), ts);
}

void obj_clasico_healthbar_velocidad::on_spawn() {
  sprite = rt().sprite("spr_clasico_healthbar_velocidad");
  image_speed = 0;
}

void obj_clasico_healthbar_velocidad::on_draw() {
  Draw& d = rt().draw();
  // The speed is scaled by ten for the bar, so a speed of 7 is passed as 70.
  d.bar(x - 25, y + 30, x + 25, y + 40, st().clasico_velocidad * 10, 0x404040, 0xFFFF00, true, true);
  TextStyle ts;
  ts.font = Font::f12;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  ts.wrap = 420;
  ts.fit = 120;  // long words in some languages are drawn smaller, clear of their neighbours
  texto_sombra(d, x, y + 3, text::texto("Speed", st().language), ts);
  if (sprite) d.sprite(*sprite, 0, x, y - 30, 1, 1, 0, kWhite, 1);
}

// Looks up the power on every draw, so name and icon follow the chosen craft; without a known
// power nothing is drawn.
void obj_clasico_healthbar_habilidades::on_draw() {
  const Habilidad* h = habilidad(st().clasico_skill_left);
  if (!h) return;
  Draw& d = rt().draw();
  TextStyle ts;
  ts.font = Font::f12;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  ts.wrap = 420;
  ts.fit = 110;
  texto_sombra(d, x, y + 3, text::texto(h->nombre, st().language), ts);
  if (const SpriteDef* icon = rt().sprite(h->icono)) d.sprite(*icon, 0, x, y - 30, 1, 1, 0, kWhite, 1);
}

// The number in each name must equal the template argument, which becomes the value stored in
// clasico_avion. colocar_seleccion builds the same names, with two digits.
void registrar_tiles_avion(KindRegistry& k) {
  k.add<TileAvionN<1>>("obj_seleccion_player_01");
  k.add<TileAvionN<2>>("obj_seleccion_player_02");
  k.add<TileAvionN<3>>("obj_seleccion_player_03");
  k.add<TileAvionN<4>>("obj_seleccion_player_04");
  k.add<TileAvionN<5>>("obj_seleccion_player_05");
  k.add<TileAvionN<6>>("obj_seleccion_player_06");
  k.add<TileAvionN<7>>("obj_seleccion_player_07");
  k.add<TileAvionN<8>>("obj_seleccion_player_08");
  k.add<TileAvionN<9>>("obj_seleccion_player_09");
  k.add<TileAvionN<10>>("obj_seleccion_player_10");
  k.add<TileAvionN<11>>("obj_seleccion_player_11");
  k.add<TileAvionN<12>>("obj_seleccion_player_12");
  k.add<TileAvionN<13>>("obj_seleccion_player_13");
  k.add<TileAvionN<14>>("obj_seleccion_player_14");
  k.add<TileAvionN<15>>("obj_seleccion_player_15");
}

// Tiles in five columns on the left; on the right the speed bar and the power
// box above the preview, which flies over the Play button.
void colocar_seleccion(Runtime& rt) {
  rt.spawn<obj_seleccion_player>(400, 240);
  for (int n = 1; n <= 15; ++n) {
    // The longest name takes 23 characters and a terminator, so 32 is enough.
    char kind[32];
    std::snprintf(kind, sizeof kind, "obj_seleccion_player_%02d", n);
    // Tile 8 gives column 2, row 1 and stands at x 246, y 287.
    const int c = (n - 1) % 5, r = (n - 1) / 5;
    rt.spawn(kind, 70 + 88 * c, 195 + 92 * r);
  }
  rt.spawn<obj_clasico_seleccion_avion_big>(650, 418);
  rt.spawn<obj_clasico_healthbar_velocidad>(548, 180);
  rt.spawn<obj_clasico_healthbar_habilidades>(740, 180);
  // The live preview: the craft and its weapon behave as they do on this screen.
  rt.spawn<obj_clasico_objeto_aleatorio>(0, 0);
  rt.spawn<obj_jugador>(400, 400);
}

}  // namespace vx
