#pragma once
// The spacecraft selection: fifteen craft tiles, the Play button, the speed
// bar and the power box, over a live preview of the chosen craft firing.
#include "game/game_entity.h"
#include "game/player/reactions.h"
#include "platform/input.h"

namespace vx {

// The power's shown name (text key) and icon for a clasico_skill_left value; null for none.
struct PowerInfo {
  const char* power;
  const char* name;
  const char* icon;
};
const PowerInfo* power_info(const std::string& power);

// The craft tiles stand in five columns 88 apart and three rows 92 apart. A
// tile's picture is 80 x 80; it takes touches across its whole cell, gaps included.
constexpr double kCraftColumnPitch = 88, kCraftRowPitch = 92;

class CraftTile : public GameEntity {
 public:
  using kind_family = CraftTile;
  double control_index = 0;
  double image_num = 10;
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
  void fields(FieldSink& out) const override;
  int number() const { return n_; }
  // Where a touch or the pointer hits it.
  ScreenBox touch_area() const;

 protected:
  explicit CraftTile(int n) : n_(n) {}
  int n_;
};

template <int N>
class CraftTileOf : public CraftTile {
 public:
  CraftTileOf() : CraftTile(N) {}
};

class obj_seleccion_player : public GameEntity {
 public:
  static void describe(KindRegistry& k) { k.set_trait<obj_seleccion_player>(trait::preview_screen, 1); }
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
};

// The Play button: pulses, no arming delay, leads to the level.
class obj_clasico_seleccion_avion_big : public GameEntity {
 public:
  static void describe(KindRegistry& k) { k.set_trait<obj_clasico_seleccion_avion_big>(trait::preview_anchor, 1); }
  double control = 0;
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
  void fields(FieldSink& out) const override { out.num("control", control); }
  // Where a touch or the pointer hits it: its picture's shape at its current scale, a thumb at least.
  ScreenBox touch_area() const;
};

class obj_clasico_healthbar_velocidad : public GameEntity {
 public:
  void on_spawn() override;
  void on_draw() override;
};

class obj_clasico_healthbar_habilidades : public GameEntity {
 public:
  void on_draw() override;
};

// Registers the fifteen tile kinds and places the screen's entities.
void register_craft_tiles(KindRegistry& k);
// A craft tile's kind, by the craft's number.
std::string craft_tile_kind(int number);
void place_craft_selection(Runtime& rt);

}  // namespace vx
