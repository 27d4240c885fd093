/*
 * Starts the game: ads and analytics are set up, saved data is loaded, and control passes to the
 * start scene. The menu entity then shows the banner and runs navigation on each step.
 */
#include "game/shell/startup.h"

#include "game/game.h"
#include "game/shell/ads.h"
#include "game/shell/drawing.h"
#include "game/shell/navigation.h"
#include "game/shell/save_file.h"

namespace vx {

void obj_cargando::on_spawn() {
  Game& g = game();
  g.st.analiticas_version = kVersion;
  g.ads().initialise("");
  g.st.bannerId.clear();
  rt().spawn<objAddBanner>(x, y);
  if (g.device().os == Os::other)
    g.analytics().initialise(0.0, 0);
  else
    g.analytics().initialise(g.settings.tracking_id, 0);
  g.analytics().screen_view("Corvalline | Vextrel");
  g.load();
  // The hook is optional; it runs after the load and before the scene change, so it gets the
  // loaded state.
  if (g.after_load) g.after_load(g.st);
  rt().goto_scene(g.start_scene);
}

void obj_cargando::on_step() { script_ocultar_banner(game()); }

void obj_menu::on_step() {
  script_mostrar_banner(game());
  navigation_step(*this);
}

void obj_menu::on_draw() {
  TextStyle ts;
  ts.font = Font::f12;
  ts.halign = HAlign::center;
  ts.valign = VAlign::middle;
  shadowed_text(rt().draw(), 400, 470, kVersion, ts);
}

}  // namespace vx
