/*
 * Sends the game's advertising requests. Spawning an ad kind logs its event, sets the device's
 * identifiers and then makes its request; that order matters for the banner, which is added with
 * the bannerId just stored in the game state.
 */
#include "game/shell/ads.h"
#include "game/game.h"

namespace vx {

namespace {
// Each ad kind sets the advertising identifiers of the device's system.
void set_ad_ids(Game& g) {
  switch (g.device().os) {
    case Os::ios:
      g.ads().initialise(g.settings.ads_app_id_ios);
      g.st.bannerId = g.settings.banner_id_ios;
      break;
    case Os::android:
      g.ads().initialise(g.settings.ads_app_id_android);
      g.st.bannerId = g.settings.banner_id_android;
      break;
    case Os::other: break;
  }
}
}  // namespace

void script_mostrar_banner(Game& g) { g.ads().move_banner((g.device().display_width - g.ads().banner_width()) / 2, 0); }

void script_ocultar_banner(Game& g) { g.ads().move_banner(-500, -500); }

void count_interstitial(Game& g, double limit, double x, double y) {
  g.st.intersticial += 1;
  // The count is raised before this strict test: from 0 with a limit of 3, the fourth call spawns
  // the ad. The start-up count of 10 makes the first one come sooner.
  if (g.st.intersticial > limit) {
    g.st.intersticial = 0;
    g.rt.spawn<objShowInterstitial>(x, y);
  }
}

void objAddBanner::on_spawn() {
  Game& g = game();
  g.send_event("objAddBanner");
  set_ad_ids(g);
  g.ads().add_banner(g.st.bannerId, g.device().model == 2 ? 4 : 3);
  script_mostrar_banner(g);
}

void objLoadInterstitial::on_spawn() {
  Game& g = game();
  g.send_event("objLoadInterstitial");
  set_ad_ids(g);
  g.ads().load_interstitial();
}

void objShowInterstitial::on_spawn() {
  Game& g = game();
  g.send_event("objShowInterstitial");
  set_ad_ids(g);
  g.ads().show_interstitial();
  destroy();
}

}  // namespace vx
