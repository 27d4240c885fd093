#include "game/shell/explosiones.h"

namespace vx {

void ExplosionCambio::on_spawn() {
  game().sonar("sound_explosion");
  sprite = rt().sprite(sprite_);
  xscale = yscale = scale_;
  image_speed = 1;
  // Without its picture the explosion cannot end by itself; change at once.
  if (!sprite) rt().goto_scene(scene_);
}

void ExplosionCambio::on_animation_end() { rt().goto_scene(scene_); }

}  // namespace vx
