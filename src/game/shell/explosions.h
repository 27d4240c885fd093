#pragma once
// The scene-change explosions: each plays its sprite's animation once and
// then opens its scene, so the sprite's frame count sets how long the change takes.
#include "game/game_entity.h"

namespace vx {

class SceneChangeExplosion : public GameEntity {
 public:
  void on_spawn() override;
  void on_animation_end() override;

 protected:
  SceneChangeExplosion(const char* sprite, double scale, const char* scene)
      : sprite_(sprite), scale_(scale), scene_(scene) {}

 private:
  const char* sprite_;
  double scale_;
  const char* scene_;
};

class obj_boton_menu_play_explosion : public SceneChangeExplosion {
 public:
  obj_boton_menu_play_explosion() : SceneChangeExplosion("spr_button_menu_play_explosion", 1.2, "modos") {}
};

class obj_boton_repetir_explosion : public SceneChangeExplosion {
 public:
  obj_boton_repetir_explosion() : SceneChangeExplosion("spr_button_repeat_explosion", 1, "clasico_seleccion_avion") {}
};

class obj_modos_explosion : public SceneChangeExplosion {
 public:
  obj_modos_explosion() : SceneChangeExplosion("spr_modes_explosion", 1, "clasico_seleccion_avion") {}
};

class obj_clasico_explosion_elegir_avion : public SceneChangeExplosion {
 public:
  obj_clasico_explosion_elegir_avion() : SceneChangeExplosion("spr_craft_choice_explosion", 1, "room_nivel") {}
};

// After a won level the stage is already raised and the mode still chosen:
// "Next Level" goes straight to the level's start panel with the same craft,
// where "Repeat" goes back to the craft choice.
class obj_boton_next_level_explosion : public SceneChangeExplosion {
 public:
  obj_boton_next_level_explosion() : SceneChangeExplosion("spr_button_next_level_explosion", 1, "room_nivel") {}
};

}  // namespace vx
