#include "game/screens/pantallas.h"

#include "game/shell/anuncios.h"
#include "game/shell/navegacion.h"

namespace vx {

void PantallaBase::on_step() {
  script_mostrar_banner(game());
  paso_navegacion(*this);
}

// A new interstitial is asked for every time the craft choice opens.
void obj_seleccion_player::on_spawn() { rt().spawn<objLoadInterstitial>(x, y); }

void obj_nivel_terminado::on_spawn() {
  contar_intersticial(game(), 1, x, y);
  game().save();
  script_botones_HOME_BACKSPACE_MENU_normal(*this);
}

void obj_avion_destruido::on_spawn() {
  contar_intersticial(game(), 4, x, y);
  game().save();
  script_botones_HOME_BACKSPACE_MENU_normal(*this);
}

}  // namespace vx
