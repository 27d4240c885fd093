#pragma once
// The mode selection: the screen entity and the twelve mode tiles.
#include "game/game.h"
#include "game/shell/mode_table.h"

namespace vx {

class obj_modos : public GameEntity {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
};

// A mode's tile; the mode table says which tile goes where.
class ModeTile : public GameEntity {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
  // The number the tile shows: stages completed, or the best score.
  double number() const;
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

// Registers the twelve tile kinds and places them on the screen.
void register_mode_tiles(KindRegistry& k);
void place_mode_tiles(Runtime& rt);

}  // namespace vx
