/*
 * Runs the panel that waits for the starting tap and the two screens that follow a won or lost
 * level. Modes are table rows of pointers to GameState members, so one loop serves them: it tests
 * a row's flag, then reads or writes through the row's other pointers. The result screens do their
 * accounting once, in on_spawn, and save at its end; drawing only reads the state, so it shows
 * figures already updated. A mode needs a row in kInicios to start, and one in kEtapas or kPuntos
 * to have its result counted.
 */
#include "game/screens/pantallas.h"

#include <cmath>
#include <cstdio>

#include "engine/core.h"
#include "game/shell/anuncios.h"
#include "game/shell/dibujo.h"
#include "game/shell/navegacion.h"
#include "game/text/textos.h"
#include "platform/log.h"

namespace vx {

namespace {

// Cuts the fraction before formatting, because %.0f alone would round: 12.9 gives "12", not "13".
// The buffer holds 95 characters and the terminator; snprintf cuts off anything longer.
std::string con_numero(const char* texto, double n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s%.0f", texto, std::trunc(n));
  return buf;
}

// The stage modes: what a won or lost level reports.
struct Etapa {
  double GameState::*bandera;
  // Levels completed in the mode; a win adds one and a loss leaves it alone.
  double GameState::*etapa;
  const char* completado;
  const char* muertes;
};
const Etapa kEtapas[] = {
    {&GameState::novato_nivel, &GameState::novato_stage, "NOVATO NIVEL COMPLETADO ", "MUERTES NOVATO "},
    {&GameState::clasico_nivel, &GameState::clasico_stage, "CLASICO NIVEL COMPLETADO ", "MUERTES CLASICO "},
    {&GameState::batalla_nivel, &GameState::batalla_stage, "BATALLA NIVEL COMPLETADO ", "MUERTES BATALLA "},
    {&GameState::bomber_nivel, &GameState::bomber_stage, "EXPERTO/BOMBER NIVEL COMPLETADO ", "MUERTES EXPERTO/BOMBER "},
    {&GameState::meteorito_nivel, &GameState::meteorito_stage, "METEORITO NIVEL COMPLETADO ", "MUERTES meteorito "},
    {&GameState::divozurir_nivel, &GameState::divozurir_stage, "DIVOZURIR NIVEL COMPLETADO ", "MUERTES DIVOZURIR "},
    {&GameState::snake_nivel, &GameState::snake_stage, "SNAKE NIVEL COMPLETADO ", "MUERTES SNAKE "},
};

// Battle's flag holds its level number; the others are 1 while chosen.
bool activa(const GameState& st, double GameState::*bandera) {
  // The comparison is between member pointers, so it asks which field was passed, not what it
  // holds. A value of 3 is active for battle but not for another mode.
  return bandera == &GameState::batalla_nivel ? st.*bandera > 0 : st.*bandera == 1;
}

// The score modes, in the order the game-over screen updates them.
struct Puntos {
  double GameState::*bandera;
  // The finished run's result, which replaces the best when it is higher.
  double GameState::*reloj;
  double GameState::*mejor;
  const char* evento;
};
const Puntos kPuntos[] = {
    {&GameState::competicion_nivel, &GameState::competicion_reloj, &GameState::competicion_stage, "COMPETICION PUNTOS "},
    {&GameState::destruccion_nivel, &GameState::destruccion_reloj, &GameState::destruccion_stage, "DESTRUCCION PUNTOS "},
    {&GameState::spaceinvaders_nivel, &GameState::spaceinvaders_reloj, &GameState::spaceinvaders_stage,
     "SPACEINVADERS PUNTOS "},
    {&GameState::esquivar_nivel, &GameState::esquivar_reloj, &GameState::esquivar_stage, "ESQUIVAR PUNTOS "},
    {&GameState::racing_nivel, &GameState::racing_reloj, &GameState::racing_stage, "RACING PUNTOS "},
};

// What the level-start tap creates for each mode, in the order the flags are tested.
struct Inicio {
  double GameState::*bandera;
  // Looked up by name in the kind registry at the tap, so a misspelt name shows up only as a log
  // line then.
  const char* kind;
};
const Inicio kInicios[] = {
    {&GameState::novato_nivel, "obj_novato_nivel"},         {&GameState::clasico_nivel, "obj_clasico_boss"},
    {&GameState::batalla_nivel, "obj_batalla_nivel"},       {&GameState::bomber_nivel, "obj_bomber_nivel"},
    {&GameState::meteorito_nivel, "obj_meteorito_nivel"},   {&GameState::divozurir_nivel, "obj_divozurir_nivel"},
    {&GameState::snake_nivel, "obj_snake_nivel"},           {&GameState::competicion_nivel, "obj_competicion_nivel"},
    {&GameState::racing_nivel, "obj_racing_nivel"},         {&GameState::destruccion_nivel, "obj_destruccion_nivel"},
    {&GameState::spaceinvaders_nivel, "obj_spaceinvaders_nivel"}, {&GameState::esquivar_nivel, "obj_esquivar_nivel"},
};

void titulo(Entity& e, std::string_view texto) {
  TextStyle ts;
  ts.font = Font::f30;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  texto_sombra(e.rt().draw(), 400, 115, texto, ts);
}

}  // namespace

void PantallaBase::on_step() {
  script_mostrar_banner(game());
  paso_navegacion(*this);
}

// Prepares the level behind the panel: full health and the background pictures are set before the
// tap creates the mode's entity.
void obj_tocar_para_empezar::on_spawn() {
  st().health = 100;
  set_timer(0, 0.5 * FRAME_RATE);
  parpadeo = 0;
  depth = -1000;  // the panel covers everything until the tap
  auto& b = rt().backgrounds();
  b[0].picture = rt().sprite("back_nivel_0");
  b[1].picture = b[2].picture = rt().sprite("back_nivel_1");
  // Goes over every layer, not just the three set above, so a layer whose picture is null is
  // hidden.
  for (auto& layer : b) layer.visible = layer.picture != nullptr;
}

// Sets the timer again at each firing to keep the blink going: half a second shown, half a second
// hidden.
void obj_tocar_para_empezar::on_timer(int k) {
  if (k != 0) return;
  parpadeo = parpadeo == 0 ? 1 : 0;
  set_timer(0, 0.5 * FRAME_RATE);
}

// A release anywhere on the screen starts the level. The panel then goes even if no flag was
// active or the kind was not found; its absence is what level_running in pause.cpp takes as a
// started level.
void obj_tocar_para_empezar::on_step() {
  paso_navegacion(*this);
  script_mostrar_banner(game());
  if (!rt().input().pointer_released()) return;
  // The loop does not stop at the first match: each row whose flag is active creates its entity.
  for (const Inicio& i : kInicios) {
    if (!activa(st(), i.bandera)) continue;
    if (const KindInfo* k = rt().kinds().find(i.kind))
      rt().spawn(k->id, x, y);
    else
      log_once(std::string("this build has no ") + i.kind + " yet; the level cannot start");
  }
  destroy();
}

void obj_tocar_para_empezar::on_draw() {
  Draw& d = rt().draw();
  const double lang = st().language;
  // Drawn first and fully opaque, so it hides the level's backgrounds and the help below lies on
  // plain black.
  d.rect(0, 0, 800, 480, kBlack, 1, false);
  TextStyle ts;
  ts.font = Font::f20;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  if (parpadeo == 0) d.text(400, 390, std::string(text::texto("Tap to start", lang)) + " !!!", ts);
  if (const SpriteDef* s = rt().sprite("spr_clasico_device_tilt")) d.sprite(*s, 0, 400, 200, 1, 1, 0, kWhite, 1);
  if (const SpriteDef* s = rt().sprite("spr_clasico_power_disparo")) d.sprite(*s, 0, 430, 210, 1, 1, 0, kWhite, 1);
  // Uses the running frame, so this picture is animated while the two above stay on frame 0.
  if (const SpriteDef* s = rt().sprite("spr_clasico_speed")) d.sprite(*s, frame(), 350, 230, 1, 1, 0, kWhite, 1);
  ts.halign = HAlign::right;
  d.text(220, 180, text::texto("Left", lang), ts);
  ts.halign = HAlign::left;
  d.text(580, 180, text::texto("Right", lang), ts);
  ts.halign = HAlign::center;
  d.text(275, 300, text::texto("Speed", lang), ts);
  d.text(525, 300, text::texto("Attack", lang), ts);
}

// Credits the win to the active stage mode. The stage is raised before the event is sent, so the
// event carries the new total: from stage 4 the text ends in 5.
void obj_nivel_terminado::on_spawn() {
  Game& g = game();
  script_botones_HOME_BACKSPACE_MENU_normal(*this);
  g.sound().stop("sound_escudo");
  contar_intersticial(g, 1, x, y);
  for (const Etapa& e : kEtapas) {
    if (!activa(g.st, e.bandera)) continue;
    g.st.*(e.etapa) += 1;
    // Battle's flag is also its level number, so it moves on with the stage: 3 becomes 4, which
    // still counts as active.
    if (e.bandera == &GameState::batalla_nivel) g.st.batalla_nivel += 1;
    g.evento(con_numero(e.completado, g.st.*(e.etapa)));
  }
  g.save();
}

void obj_nivel_terminado::on_draw() { titulo(*this, text::texto("Level completed", st().language)); }

// Records a loss: stage modes send a deaths event and keep their stage, score modes may raise
// their best.
void obj_avion_destruido::on_spawn() {
  Game& g = game();
  script_botones_HOME_BACKSPACE_MENU_normal(*this);
  g.sound().stop("sound_escudo");
  contar_intersticial(g, 4, x, y);
  for (const Etapa& e : kEtapas)
    if (activa(g.st, e.bandera)) g.evento(con_numero(e.muertes, g.st.*(e.bandera)));
  for (const Puntos& p : kPuntos) {
    if (g.st.*(p.bandera) != 1) continue;
    // An equal score changes nothing. The event sends the best, not this run's result: with a best
    // of 120, a run of 95 still reports 120.
    if (g.st.*(p.reloj) > g.st.*(p.mejor)) g.st.*(p.mejor) = g.st.*(p.reloj);
    g.evento(con_numero(p.evento, g.st.*(p.mejor)));
  }
  g.save();
}

// on_spawn has already stored a new best, so a record just set is the one shown. Only competicion
// and racing show it; the other modes, score modes included, get the plain title.
void obj_avion_destruido::on_draw() {
  const GameState& s = st();
  const std::string record(text::texto("My record", s.language));
  if (s.competicion_nivel > 0) titulo(*this, con_numero((record + " ").c_str(), s.competicion_stage));
  if (s.racing_nivel > 0) titulo(*this, con_numero((record + " ").c_str(), s.racing_stage));
  if (s.competicion_nivel <= 0 && s.racing_nivel <= 0) titulo(*this, text::texto("Game over", s.language));
}

}  // namespace vx
