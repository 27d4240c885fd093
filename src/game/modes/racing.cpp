#include "game/modes/racing.h"

#include "engine/core.h"
#include "game/modes/drops.h"
#include "game/modes/level_display.h"
#include "game/player/craft.h"
#include "game/player/weapon.h"

namespace vx {

void obj_racing_nivel::fields(FieldSink& out) const {
  out.num("xx", xx);
  out.num("dir", dir);
}

void obj_racing_nivel::on_spawn() {
  depth = -100;  // the level display stays over the field
  GameState& s = st();
  s.clasico_web = 0;
  rt().spawn<obj_jugador>(400, 400);
  rt().spawn<obj_clasico_objeto_aleatorio>(0, 0);
  s.racing_reloj = 0;
  xx = 400;
  dir = 0;
  set_timer(0, 0.5 * FRAME_RATE);
  set_timer(1, 3 * FRAME_RATE);
  set_timer(2, 1 * FRAME_RATE);
}

void obj_racing_nivel::on_step() { level_frame(*this); }

void obj_racing_nivel::on_timer(int k) {
  Game& g = game();
  switch (k) {
    case 0:
      // The lane drifts by 20 to 50 pixels a coin and turns back at its bounds,
      // holding the new direction for 3 s; coins stay within x 71 to 729.
      if (dir == 1) {
        if (xx > 120) {
          xx -= random_int(g, 20, 50);
        } else {
          dir = 2;
          set_timer(1, 3 * FRAME_RATE);
        }
      }
      if (dir == 2) {
        if (xx < 680) {
          xx += random_int(g, 20, 50);
        } else {
          dir = 1;
          set_timer(1, 3 * FRAME_RATE);
        }
      }
      rt().spawn<obj_racing_moneda>(xx, -50);
      set_timer(0, 0.75 * FRAME_RATE);
      break;
    case 1:
      dir = random_int(g, 1, 2);
      set_timer(1, rt().rng().real(2, 4) * FRAME_RATE);
      break;
    case 2:
      script_crear_bombas(g);  // nothing while the score is 0: the level copy is the score
      set_timer(2, rt().rng().real(1, 3) * FRAME_RATE);
      break;
    default: break;
  }
}

void obj_racing_nivel::on_draw() {
  const Mode& m = mode(ModeId::racing);
  draw_level_display(*this, m, score_display(st(), m));
}

}  // namespace vx
