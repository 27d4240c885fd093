#pragma once
// The fifteen craft as data: speed, gauges, volley and special power.
#include <array>
#include <string>
#include <vector>

namespace vx {

enum class Lado { centro, izquierda, derecha };  // which side gauge a missile needs

struct Disparo {
  double dx, dy;            // spawn offset from the craft; y downward
  Lado lado = Lado::centro;
  bool vacia = false;       // empties its side gauge once created
};

struct Avion {
  double velocidad;                          // pixels per frame
  double carga;                              // main gauge per frame
  double carga_derecha, carga_izquierda;     // side gauges per frame
  std::vector<Disparo> volea;                // in firing order
  const char* poder;                         // clasico_skill_left
};

// Craft 1 to 15; any other number reads as craft 1, so a damaged save can't
// take the weapon out of its table.
const Avion& avion(double numero);
// The craft's picture, spr_clasico_player_01 to spr_clasico_player_15.
std::string sprite_de_avion(int numero);
// True for a craft number the tables know (a whole number from 1 to 15).
bool avion_valido(double numero);

}  // namespace vx
