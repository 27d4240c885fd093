#pragma once
// The mode selection: the screen entity and the twelve mode tiles.
#include <array>

#include "game/game.h"

namespace vx {

struct Modo {
  const char* kind;      // the tile's kind name, also its analytics event
  const char* nombre;    // text key of the mode's name
  int marco, icono;      // tile frame, icon frame
  double GameState::*etapa;  // stage or best score
  double GameState::*bandera;
  bool puntos;           // a score mode: shows the best as it stands
};

// The twelve modes in tile order.
const std::array<Modo, 12>& modos();

class obj_modos : public GameEntity {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
};

class TileModo : public GameEntity {
 public:
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
  // The number the tile shows: stages completed, or the best score.
  double numero() const;

 protected:
  explicit TileModo(int i) : i_(i) {}
  int i_;
};

template <int I>
class TileModoN : public TileModo {
 public:
  TileModoN() : TileModo(I) {}
};

using obj_modos_novato = TileModoN<0>;
using obj_modos_meteorito = TileModoN<1>;
using obj_modos_snake = TileModoN<2>;
using obj_modos_bomber = TileModoN<3>;
using obj_modos_divozurir = TileModoN<4>;
using obj_modos_clasico = TileModoN<5>;
using obj_modos_batalla = TileModoN<6>;
using obj_modos_racing = TileModoN<7>;
using obj_modos_competicion = TileModoN<8>;
using obj_modos_spaceinvaders = TileModoN<9>;
using obj_modos_destruccion = TileModoN<10>;
using obj_modos_esquivar = TileModoN<11>;

// Registers the twelve tile kinds and places them on the screen.
void registrar_tiles(KindRegistry& k);
void colocar_tiles(Runtime& rt);

}  // namespace vx
