/*
 * Runs the mode selection screen from one table, whose rows tie a tile's kind, label and pictures
 * to the game state members holding that mode's stage or best score and its flag. The screen
 * entity clears the flags when it spawns, and a tile released under the pointer sets its own
 * mode's flag, spawns the explosion and destroys itself. Tile kinds have to be registered before
 * the tiles are placed, because placing looks each kind up by the name in its row.
 */
#include "game/screens/modos.h"

#include <cmath>
#include <cstdio>

#include "game/shell/anuncios.h"
#include "game/shell/dibujo.h"
#include "game/shell/explosiones.h"
#include "game/shell/navegacion.h"
#include "game/text/textos.h"

namespace vx {

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. A row's position matters: it sets the tile's place on the screen, and
// registrar_tiles pairs it with a type by index, so reordering rows means changing that list too.
const std::array<Modo, 12>& modos() {
  using S = GameState;
  static const std::array<Modo, 12> kModos = {{
      {"obj_modos_novato", "Rookie", 0, 0, &S::novato_stage, &S::novato_nivel, false},
      {"obj_modos_meteorito", "Meteorite", 0, 1, &S::meteorito_stage, &S::meteorito_nivel, false},
      {"obj_modos_snake", "Snake", 0, 2, &S::snake_stage, &S::snake_nivel, false},
      {"obj_modos_bomber", "Expert", 0, 3, &S::bomber_stage, &S::bomber_nivel, false},
      {"obj_modos_divozurir", "DivozUrir", 0, 4, &S::divozurir_stage, &S::divozurir_nivel, false},
      {"obj_modos_clasico", "Classic", 0, 5, &S::clasico_stage, &S::clasico_nivel, false},
      {"obj_modos_batalla", "Battle", 2, 6, &S::batalla_stage, &S::batalla_nivel, false},
      {"obj_modos_racing", "Racing", 1, 7, &S::racing_stage, &S::racing_nivel, true},
      {"obj_modos_competicion", "Competition", 1, 8, &S::competicion_stage, &S::competicion_nivel, true},
      {"obj_modos_spaceinvaders", "Medals", 1, 9, &S::spaceinvaders_stage, &S::spaceinvaders_nivel, true},
      {"obj_modos_destruccion", "Destruction", 1, 10, &S::destruccion_stage, &S::destruccion_nivel, true},
      {"obj_modos_esquivar", "Dodge", 1, 11, &S::esquivar_stage, &S::esquivar_nivel, true},
  }};
  return kModos;
}

void obj_modos::on_spawn() {
  // Clears what an earlier choice left, so that the flag a tile sets next is the only one standing
  // among the modes.
  for (const Modo& m : modos()) st().*(m.bandera) = 0;
}

void obj_modos::on_step() {
  paso_navegacion(*this);
  script_mostrar_banner(game());
  // Test keys: every stage and best score one up or down, without limits.
  const Input& in = rt().input();
  for (int key : {keys::F1, keys::F2}) {
    if (!in.key_pressed(key)) continue;
    for (const Modo& m : modos()) st().*(m.etapa) += key == keys::F1 ? 1 : -1;
    game().save();
  }
}

void obj_modos::on_draw() {
  TextStyle ts;
  ts.font = Font::f20;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  texto_sombra(rt().draw(), 400, 115, text::texto("Game modes", st().language), ts);
}

// A stage mode stores the stage to play, so the completed ones are one fewer: stage 5 shows 4. A
// score mode shows its stored best unchanged.
double TileModo::numero() const {
  const Modo& m = modos()[static_cast<std::size_t>(i_)];
  const double v = st().*(m.etapa);
  return m.puntos ? v : v - 1;
}

void TileModo::on_spawn() {
  sprite = rt().sprite("spr_modos_tile");
  image_speed = 0;
  image_index = modos()[static_cast<std::size_t>(i_)].marco;
}

void TileModo::on_step() {
  const Input& in = rt().input();
  const bool sobre = contains_point(in.pointer_x(), in.pointer_y());
  // Only the place of the release counts: a press that slides off the tile before it ends chooses
  // nothing.
  if (in.pointer_released() && sobre) {
    const Modo& m = modos()[static_cast<std::size_t>(i_)];
    rt().spawn<obj_modos_explosion>(x, y);
    game().evento(m.kind);
    // Battle's flag carries the Battle level to be played.
    st().*(m.bandera) = m.bandera == &GameState::batalla_nivel ? st().batalla_stage : 1;
    destroy();
    return;
  }
  alpha = in.pointer_held() && sobre ? 0.5 : 1;
}

void TileModo::on_draw() {
  const Modo& m = modos()[static_cast<std::size_t>(i_)];
  Draw& d = rt().draw();
  draw_self();
  if (const SpriteDef* icon = rt().sprite("spr_seleccion_mundo_icono"))
    d.sprite(*icon, m.icono, x - 95, y, xscale, yscale, angle, kWhite, alpha);
  TextStyle ts;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  ts.font = Font::f15;
  ts.fit = 124;  // the band between the icon and the number
  ts.colour = kBlack;
  const std::string_view nombre = text::texto(m.nombre, st().language);
  // The black copy goes first, so the white one, 2 pixels left and up, lies over it and leaves a
  // shadow.
  d.text(x + 2, y, nombre, ts);
  ts.colour = kWhite;
  d.text(x, y - 2, nombre, ts);
  const double n = numero();
  char num[48];
  // Truncating first keeps the format from rounding up: 12.7 shows as 12, not 13.
  std::snprintf(num, sizeof num, "%.0f", std::trunc(n));
  // Two digits keep the large font; from 100 on the smaller one is used.
  ts.font = n > 99 ? Font::f20 : Font::f30;
  ts.fit = 62;  // a long best score stays inside its slot
  ts.colour = kBlack;
  d.text(x + 95, y, num, ts);
  ts.colour = kWhite;
  d.text(x + 93, y - 2, num, ts);
}

void registrar_tiles(KindRegistry& k) {
  k.add<obj_modos_novato>(modos()[0].kind);
  k.add<obj_modos_meteorito>(modos()[1].kind);
  k.add<obj_modos_snake>(modos()[2].kind);
  k.add<obj_modos_bomber>(modos()[3].kind);
  k.add<obj_modos_divozurir>(modos()[4].kind);
  k.add<obj_modos_clasico>(modos()[5].kind);
  k.add<obj_modos_batalla>(modos()[6].kind);
  k.add<obj_modos_racing>(modos()[7].kind);
  k.add<obj_modos_competicion>(modos()[8].kind);
  k.add<obj_modos_spaceinvaders>(modos()[9].kind);
  k.add<obj_modos_destruccion>(modos()[10].kind);
  k.add<obj_modos_esquivar>(modos()[11].kind);
}

// Three columns of four, in the table's order: the stage modes first, then
// Battle and the score modes. Tiles 64 high: easy to hit with a thumb.
void colocar_tiles(Runtime& rt) {
  const KindRegistry& k = rt.kinds();
  for (int i = 0; i < 12; ++i) {
    // Index 7, for example, falls in column 1, row 2: x = 135 + 265 = 400, y = 180 + 152 = 332.
    const double x = 135 + 265 * (i % 3), y = 180 + 76 * (i / 3);
    rt.spawn(k.find(modos()[static_cast<std::size_t>(i)].kind)->id, x, y);
  }
}

}  // namespace vx
