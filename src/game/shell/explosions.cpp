#include "game/shell/explosions.h"

namespace vx {

void SceneChangeExplosion::on_spawn() {
  play_sound("sound_explosion");
  sprite = rt().sprite(sprite_);
  xscale = yscale = scale_;
  image_speed = 1;
  // Without its picture the explosion cannot end by itself; change at once.
  if (!sprite) rt().goto_scene(scene_);
}

void SceneChangeExplosion::on_animation_end() { rt().goto_scene(scene_); }

}  // namespace vx
