#include "game/shell/status_signs.h"

#include "game/game.h"

namespace vx {

void draw_status_signs(const Game& g, Draw& d, bool copy_failing) {
  if (!g.saves_failing() && !copy_failing) return;
  // In the levels' top band, between the mode's name and the counters, where no play happens.
  if (const SpriteDef* sign = g.rt.sprites().find("spr_save_failed"))
    d.sprite(*sign, 0, 300, 11, 0.5, 0.5, 0, kWhite, 1);
}

}  // namespace vx
