#pragma once
// The mode selection: the screen entity and the twelve mode tiles.
#include "game/game_entity.h"
#include "game/shell/mode_table.h"
#include "platform/input.h"

namespace vx {

// The bands of a mode tile, in pixels from its centre: the name lies between the icon (56 wide,
// 95 left of the centre) and the rim of the number slot, the number inside the slot (93 right of
// the centre). The tile's picture (tools/art/gen_screens_modes.py) draws the slots.
constexpr double kTileIconX = -95, kTileNumberX = 93;
constexpr double kTileNameLeft = -67, kTileNameRight = 67;
constexpr double kTileNumberLeft = 68, kTileNumberRight = 118;
constexpr double kTileNameClear = 5, kTileNumberClear = 2;  // space kept inside each band
// The tiles stand in three columns 265 apart and four rows 76 apart. A tile's
// picture is 260 x 64; it takes touches across its picture's width and its
// row's whole height, the gaps included, so 76 high: a thumb's size.
constexpr double kTileColumnPitch = 265, kTileRowPitch = 76, kTileHalfWidth = 130;

class obj_modos : public GameEntity {
 public:
  // The tile the keys or a gamepad point at (its place, 0 to 11); with a touch screen -1 until one
  // of them is used, without one the first tile from the start.
  int focus = -1;
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
};

// A mode's tile; the mode table says which tile goes where.
class ModeTile : public GameEntity {
 public:
  using kind_family = ModeTile;
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
  // The number the tile shows: stages completed, or the best score.
  double number() const;
  // Chooses the tile's mode: its explosion takes its place and leads on.
  void choose();
  // Where a touch or the pointer hits it.
  ScreenBox touch_area() const;
  const Mode& row() const { return mode(id_); }

 protected:
  explicit ModeTile(ModeId id) : id_(id) {}
  ModeId id_;
};

template <ModeId Id>
class ModeTileOf : public ModeTile {
 public:
  ModeTileOf() : ModeTile(Id) {}
};

// The tiles' kinds by their names, for code that needs one by its type.
using obj_modos_novato = ModeTileOf<ModeId::novato>;
using obj_modos_meteorito = ModeTileOf<ModeId::meteorito>;
using obj_modos_snake = ModeTileOf<ModeId::snake>;
using obj_modos_bomber = ModeTileOf<ModeId::bomber>;
using obj_modos_divozurir = ModeTileOf<ModeId::divozurir>;
using obj_modos_clasico = ModeTileOf<ModeId::clasico>;
using obj_modos_batalla = ModeTileOf<ModeId::batalla>;
using obj_modos_racing = ModeTileOf<ModeId::racing>;
using obj_modos_competicion = ModeTileOf<ModeId::competicion>;
using obj_modos_spaceinvaders = ModeTileOf<ModeId::spaceinvaders>;
using obj_modos_destruccion = ModeTileOf<ModeId::destruccion>;
using obj_modos_esquivar = ModeTileOf<ModeId::esquivar>;

// Registers a tile kind for each mode row, named by the row, and places the tiles on the screen.
void register_mode_tiles(KindRegistry& k);
void place_mode_tiles(Runtime& rt);

}  // namespace vx
