// Every entity kind of the game: each folder lists its own. Kinds are
// numbered in this order, and the touch handlers a toucher takes from the
// kinds' traits follow that numbering, so the order is part of the game.
#include "game/folder_kinds.h"
#include "game/game.h"

namespace vx {

void register_kinds(KindRegistry& k) {
  register_shell_kinds(k);
  register_screen_kinds(k);
  register_player_kinds(k);
  register_hazard_kinds(k);
  register_mode_kinds(k);
  register_boss_kinds(k);
  k.finish();
}

}  // namespace vx
