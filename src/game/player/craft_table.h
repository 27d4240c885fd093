#pragma once
// The fifteen craft as data: speed, gauges, volley and special power.
#include <array>
#include <string>
#include <vector>

namespace vx {

enum class Side { centre, left, right };  // which side gauge a missile needs

struct Shot {
  double dx, dy;  // spawn offset from the craft; y downward
  Side side = Side::centre;
  bool empties = false;  // empties its side gauge once created
};

struct CraftSpec {
  double speed;                      // pixels per frame
  double charge;                     // main gauge per frame
  double charge_right, charge_left;  // side gauges per frame
  std::vector<Shot> volley;          // in firing order
  const char* power;                 // clasico_skill_left
};

// Craft 1 to 15; any other number reads as craft 1, so a damaged save can't
// take the weapon out of its table.
const CraftSpec& craft_spec(double number);
// The craft's picture, spr_clasico_player_01 to spr_clasico_player_15.
std::string craft_sprite(int number);
// True for a craft number the tables know (a whole number from 1 to 15).
bool valid_craft(double number);

}  // namespace vx
