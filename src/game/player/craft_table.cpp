/*
 * Keeps the fifteen craft in a constant table and answers lookups by craft number. Numbers start
 * at 1 and table rows at 0, and craft_spec does that shift behind the range check in valid_craft.
 * The shared volley is copied into the rows that name it while the table is being built, so it
 * must stay defined above the table. Both are built at program start, so another file's static
 * initialiser must not count on them being ready.
 */
#include "game/player/craft_table.h"

#include <cmath>
#include <cstdio>

namespace vx {

namespace {

// Short names for the rows below. A shot that names no side keeps the defaults of Shot: the
// centre, emptying nothing. In the rows that use L and R, the shot that empties a gauge is the
// last one of its side, so another shot for that side belongs before it.
constexpr Side L = Side::left, R = Side::right;

// The volley most craft share: a centre missile and one from each side
// gauge, which it empties.
const std::vector<Shot> kCentreAndSidePair = {
    {0, 25}, {.dx = -10, .dy = 25, .side = L, .empties = true}, {.dx = 10, .dy = 25, .side = R, .empties = true}};

// Laid out by hand: one craft a row, with its reason beside it.
// clang-format off
const std::array<CraftSpec, 15> kCraftSpecs = {{
    // Craft 1
    {.speed = 5,
     .charge = 0.23,
     .charge_right = 0.22,
     .charge_left = 0.22,
     .volley = {{0, 25}},
     .power = "power_escudo"},
    // Craft 2
    {.speed = 5.5,
     .charge = 0.13,
     .charge_right = 0.12,
     .charge_left = 0.11,
     .volley = {{-15, 25}, {15, 25}},
     .power = "power_bomba"},
    // Craft 3
    {.speed = 10,
     .charge = 0.08,
     .charge_right = 0.07,
     .charge_left = 0.07,
     .volley = {{-20, 25}, {0, 25}, {20, 25}},
     .power = "power_small"},
    // Craft 4
    {.speed = 8,
     .charge = 0.105,
     .charge_right = 0.095,
     .charge_left = 0.095,
     .volley = kCentreAndSidePair,
     .power = "power_aviones_small"},
    // Craft 5: each gauge pays for two missiles and empties after its second.
    {.speed = 5,
     .charge = 0.09,
     .charge_right = 0.08,
     .charge_left = 0.08,
     .volley = {{0, 25},
                {.dx = -16, .dy = 40, .side = L},
                {.dx = -12, .dy = 40, .side = R},
                {.dx = 12, .dy = 40, .side = L, .empties = true},
                {.dx = 16, .dy = 40, .side = R, .empties = true}},
     .power = "power_invisibilidad"},
    // Craft 6: each gauge pays for four missiles and empties after its last.
    {.speed = 5.5,
     .charge = 0.18,
     .charge_right = 0.15,
     .charge_left = 0.15,
     .volley = {{0, 25},
                {.dx = -10, .dy = -15, .side = L},
                {.dx = 10, .dy = -15, .side = R},
                {.dx = -10, .dy = 0, .side = L},
                {.dx = 10, .dy = 0, .side = R},
                {.dx = -10, .dy = 15, .side = L},
                {.dx = 10, .dy = 15, .side = R},
                {.dx = -10, .dy = 30, .side = L, .empties = true},
                {.dx = 10, .dy = 30, .side = R, .empties = true}},
     .power = "power_escudo"},
    // Craft 7
    {.speed = 5,
     .charge = 0.13,
     .charge_right = 0.12,
     .charge_left = 0.12,
     .volley = {{-35, 30}, {35, 30}},
     .power = "power_aviones_small"},
    // Craft 8
    {.speed = 6,
     .charge = 0.13,
     .charge_right = 0.08,
     .charge_left = 0.08,
     .volley = {{0, 25},
                {.dx = -10, .dy = 25, .side = L, .empties = true},
                {.dx = 10, .dy = 15, .side = R, .empties = true}},
     .power = "power_bomba"},
    // Craft 9
    {.speed = 8,
     .charge = 0.16,
     .charge_right = 0.15,
     .charge_left = 0.15,
     .volley = kCentreAndSidePair,
     .power = "power_small"},
    // Craft 10
    {.speed = 9,
     .charge = 0.085,
     .charge_right = 0.085,
     .charge_left = 0.085,
     .volley = {{-35, 25}, {-20, 25}, {20, 25}, {35, 25}},
     .power = "power_invisibilidad"},
    // Craft 11
    {.speed = 6,
     .charge = 0.13,
     .charge_right = 0.12,
     .charge_left = 0.12,
     .volley = kCentreAndSidePair,
     .power = "power_escudo"},
    // Craft 12
    {.speed = 4.9,
     .charge = 0.115,
     .charge_right = 0.08,
     .charge_left = 0.08,
     .volley = kCentreAndSidePair,
     .power = "power_bomba"},
    // Craft 13
    {.speed = 5,
     .charge = 0.115,
     .charge_right = 0.08,
     .charge_left = 0.08,
     .volley = kCentreAndSidePair,
     .power = "power_small"},
    // Craft 14
    {.speed = 6,
     .charge = 0.115,
     .charge_right = 0.08,
     .charge_left = 0.08,
     .volley = {{0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}},
     .power = "power_invisibilidad"},
    // Craft 15
    {.speed = 7,
     .charge = 0.13,
     .charge_right = 0.095,
     .charge_left = 0.095,
     .volley = kCentreAndSidePair,
     .power = "power_aviones_small"},
}};
// clang-format on

}  // namespace

// The number is padded to two digits: 4 gives spr_clasico_player_04 and 12 gives
// spr_clasico_player_12. The range is not checked here, so 16 yields a name outside the craft's
// set; obj_jugador::preview tests valid_craft first. The prefix takes 19 characters and an int at
// most 11, which with the closing null makes 31 and fits the buffer.
std::string craft_sprite(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "spr_clasico_player_%02d", n);
  return name;
}

// The number is a double, so fractions have to be ruled out as well: 7 passes, while 0, 7.5 and
// 15.5 fail. NaN fails the first comparison. A number that passes can be cast to an integer
// without loss.
bool valid_craft(double n) { return n >= 1 && n <= 15 && n == std::floor(n); }

// Craft 1 reads row 0 and craft 15 row 14; 0, 16 and 2.5 fall back to row 0. The check has to come
// before the cast, because converting a negative, huge or NaN double to size_t is undefined. The
// reference points into the table itself, so it stays valid while the program runs and nothing is
// copied.
const CraftSpec& craft_spec(double n) { return kCraftSpecs[valid_craft(n) ? static_cast<std::size_t>(n) - 1 : 0]; }

}  // namespace vx
