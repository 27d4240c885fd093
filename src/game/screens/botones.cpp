/*
 * Implements tap buttons as one shared step that subclasses fill in: pulse, per-kind hook, pointer
 * test, action, then a second hook. A style constant supplies each kind's picture, pulse, click
 * and label, so several kinds add nothing but an accion. The language and sound buttons change the
 * state and save it, the store buttons open a link, and play, repeat and next level hand over to
 * an explosion entity and remove themselves.
 */
#include "game/screens/botones.h"

#include "engine/core.h"
#include "game/shell/anuncios.h"
#include "game/shell/dibujo.h"
#include "game/shell/explosiones.h"
#include "game/shell/pulso.h"
#include "game/text/textos.h"

namespace vx {

namespace {
const EstiloBoton kPlay{"spr_boton_menu_play", 0.001, 0.97, false, "Tap to start", Font::f20, 0, 70, 800};
const EstiloBoton kIdiomas{"spr_boton_idiomas", 0.005, 0.95, true, "Languages", Font::f12, 0, -65, 100};
const EstiloBoton kMusica{"spr_boton_musica", 0.005, 0.95, true, "Sounds", Font::f12, 0, -65, 110};
const EstiloBoton kValorar{"spr_boton_valorar", 0.005, 0.95, true, "Rate", Font::f12, 0, -65, 110};
const EstiloBoton kMoreGames{"spr_boton_more_games", 0.005, 0.95, true, "More Games", Font::f12, 0, -65, 200};
const EstiloBoton kInicio{"spr_boton_inicio", 0.005, 0.95, true, "Home", Font::f12, 0, -65, 150};
const EstiloBoton kRepetir{"spr_boton_repetir", 0.005, 0.95, false, "Repeat", Font::f20, 0, -100, 800};
const EstiloBoton kNextLevel{"spr_boton_next_level", 0.005, 0.95, false, "Next Level", Font::f20, 0, -100, 800};

const std::string& tienda(Game& g, const std::string& ios, const std::string& otro) {
  return g.device().os == Os::ios ? ios : otro;
}
}  // namespace

void BotonTap::fields(FieldSink& out) const {
  out.num("control_tiempo", control_tiempo);
  out.num("control", control);
}

void BotonTap::on_spawn() {
  sprite = rt().sprite(estilo_.sprite);
  image_speed = 0;
  // Timer 5 is the arming delay: control_tiempo stays 0 until it fires, so a release just after
  // the scene opens does not trigger the button.
  set_timer(5, 1 * FRAME_RATE);
}

void BotonTap::on_timer(int k) {
  if (k == 5) control_tiempo = 1;
}

void BotonTap::on_step() {
  pulso(*this, control, estilo_.paso, estilo_.minimo);
  antes_de_tocar();
  const Input& in = rt().input();
  const bool sobre = contains_point(in.pointer_x(), in.pointer_y());
  alpha = in.pointer_held() && sobre && control_tiempo == 1 ? 0.5 : 1;
  if (in.pointer_released() && sobre && control_tiempo == 1) {
    // The event goes out before accion, which may destroy the button or change the scene.
    game().evento(kind_name());
    if (estilo_.clic) game().sonar("sound_click");
    accion();
    // Play, repeat and next level destroy themselves in accion, so the closing hook must not run
    // on them.
    if (!alive()) return;
  }
  despues();
}

void BotonTap::on_draw() {
  draw_self();
  dibujar_texto();
}

void BotonTap::dibujar_texto() {
  TextStyle ts;
  ts.font = estilo_.fuente;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  ts.alpha = alpha;
  ts.wrap = estilo_.ancho;
  texto_sombra(rt().draw(), x + estilo_.dx, y + estilo_.dy, text::texto(estilo_.texto, st().language), ts);
}

obj_boton_menu_play::obj_boton_menu_play() : BotonTap(kPlay) {}

void obj_boton_menu_play::fields(FieldSink& out) const {
  BotonTap::fields(out);
  out.num("mostrar", mostrar);
}

void obj_boton_menu_play::on_spawn() {
  BotonTap::on_spawn();
  mostrar = 1;
  set_timer(0, 0.6 * FRAME_RATE);
}

void obj_boton_menu_play::on_timer(int k) {
  // The base handler has to be called because it arms the button on timer 5; timer 0 serves only
  // the blinking label.
  BotonTap::on_timer(k);
  if (k != 0) return;
  mostrar = mostrar == 1 ? 0 : 1;
  // The timer is set again at each firing, so the label is hidden for 0.6 seconds, then shown for
  // 0.6 seconds.
  set_timer(0, 0.6 * FRAME_RATE);
}

void obj_boton_menu_play::accion() {
  rt().spawn<obj_boton_menu_play_explosion>(x, y);
  destroy();
}

void obj_boton_menu_play::dibujar_texto() {
  if (mostrar == 0) BotonTap::dibujar_texto();
}

obj_boton_idiomas::obj_boton_idiomas() : BotonTap(kIdiomas) {}

void obj_boton_idiomas::on_spawn() {
  BotonTap::on_spawn();
  text::resolver_idioma(st().language, game().device().language);
}

void obj_boton_idiomas::antes_de_tocar() {
  const double l = st().language;
  // A language number outside 1 to 22 leaves the current picture in place instead of selecting a
  // frame with no language.
  if (l >= 1 && l <= 22) image_index = l;  // one picture per language
}

void obj_boton_idiomas::accion() {
  st().language += 1;
  // The number wraps: from 22 the increment gives 23, which becomes 1.
  if (st().language > 22) st().language = 1;
  game().save();
}

obj_boton_musica::obj_boton_musica() : BotonTap(kMusica) {}

// The click is played before the switch, so it sounds only when switching off,
// and the step after cuts it at once.
void obj_boton_musica::accion() {
  // Any value other than 1 switches to 1, so after a tap the field holds exactly 0 or 1, the two
  // values despues tests for.
  st().musica = st().musica == 1 ? 0 : 1;
  game().save();
}

// The only starter of the music; once going, it plays across scenes until every sound is stopped.
void obj_boton_musica::despues() {
  Sound& s = game().sound();
  if (st().musica == 0) {
    s.stop_all();
    image_index = 1;
  } else {
    image_index = 0;
  }
  // This runs on every step, so the is_playing check keeps the loop from being started again while
  // it is already going.
  if (!s.is_playing("sound_musica") && st().musica == 1) s.loop("sound_musica", 100);
}

obj_boton_valorar::obj_boton_valorar() : BotonTap(kValorar) {}

void obj_boton_valorar::accion() {
  Game& g = game();
  g.browser().open(tienda(g, g.settings.rate_url_ios, g.settings.rate_url_android));
}

obj_boton_more_games::obj_boton_more_games() : BotonTap(kMoreGames) {}

void obj_boton_more_games::accion() {
  Game& g = game();
  g.browser().open(tienda(g, g.settings.more_games_url_ios, g.settings.more_games_url_android));
}

obj_boton_inicio::obj_boton_inicio() : BotonTap(kInicio) {}

void obj_boton_inicio::accion() { rt().goto_scene("menu"); }

obj_boton_repetir::obj_boton_repetir() : BotonTap(kRepetir) {}

void obj_boton_repetir::accion() {
  rt().spawn<obj_boton_repetir_explosion>(x, y);
  destroy();
}

obj_boton_next_level::obj_boton_next_level() : BotonTap(kNextLevel) {}

void obj_boton_next_level::antes_de_tocar() { script_mostrar_banner(game()); }

void obj_boton_next_level::accion() {
  rt().spawn<obj_boton_next_level_explosion>(x, y);
  destroy();
}

}  // namespace vx
