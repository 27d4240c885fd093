#pragma once
// The advertising hooks: the banner routines and the three ad kinds.
#include "game/game_entity.h"

namespace vx {

// Centres the banner at the top of the display.
void script_mostrar_banner(Game& g);
// Moves the banner out of sight.
void script_ocultar_banner(Game& g);
// The result screens' interstitial pacing: counts one screen and, past the
// limit, resets the counter and shows an interstitial.
void count_interstitial(Game& g, double limit, double x, double y);

class objAddBanner : public GameEntity {
 public:
  void on_spawn() override;
};

class objLoadInterstitial : public GameEntity {
 public:
  void on_spawn() override;
};

class objShowInterstitial : public GameEntity {
 public:
  void on_spawn() override;
};

}  // namespace vx
