#include "game/player/craft_table.h"

#include <cmath>
#include <cstdio>

namespace vx {

namespace {

constexpr Side L = Side::left, R = Side::right;

const std::array<CraftSpec, 15> kCraftSpecs = {{
    /* 1 */ {5, 0.23, 0.22, 0.22, {{0, 25}}, "power_escudo"},
    /* 2 */ {5.5, 0.13, 0.12, 0.11, {{-15, 25}, {15, 25}}, "power_bomba"},
    /* 3 */ {10, 0.08, 0.07, 0.07, {{-20, 25}, {0, 25}, {20, 25}}, "power_small"},
    /* 4 */ {8, 0.105, 0.095, 0.095, {{0, 25}, {-10, 25, L, true}, {10, 25, R, true}}, "power_aviones_small"},
    // Craft 5: each gauge pays for two missiles and empties after its second.
    /* 5 */ {5, 0.09, 0.08, 0.08,
             {{0, 25}, {-16, 40, L}, {-12, 40, R}, {12, 40, L, true}, {16, 40, R, true}}, "power_invisibilidad"},
    // Craft 6: each gauge pays for four missiles and empties after its last.
    /* 6 */ {5.5, 0.18, 0.15, 0.15,
             {{0, 25}, {-10, -15, L}, {10, -15, R}, {-10, 0, L}, {10, 0, R}, {-10, 15, L}, {10, 15, R},
              {-10, 30, L, true}, {10, 30, R, true}},
             "power_escudo"},
    /* 7 */ {5, 0.13, 0.12, 0.12, {{-35, 30}, {35, 30}}, "power_aviones_small"},
    /* 8 */ {6, 0.13, 0.08, 0.08, {{0, 25}, {-10, 25, L, true}, {10, 15, R, true}}, "power_bomba"},
    /* 9 */ {8, 0.16, 0.15, 0.15, {{0, 25}, {-10, 25, L, true}, {10, 25, R, true}}, "power_small"},
    /* 10 */ {9, 0.085, 0.085, 0.085, {{-35, 25}, {-20, 25}, {20, 25}, {35, 25}}, "power_invisibilidad"},
    /* 11 */ {6, 0.13, 0.12, 0.12, {{0, 25}, {-10, 25, L, true}, {10, 25, R, true}}, "power_escudo"},
    /* 12 */ {4.9, 0.115, 0.08, 0.08, {{0, 25}, {-10, 25, L, true}, {10, 25, R, true}}, "power_bomba"},
    /* 13 */ {5, 0.115, 0.08, 0.08, {{0, 25}, {-10, 25, L, true}, {10, 25, R, true}}, "power_small"},
    /* 14 */ {6, 0.115, 0.08, 0.08,
              {{0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}, {0, 25}},
              "power_invisibilidad"},
    /* 15 */ {7, 0.13, 0.095, 0.095, {{0, 25}, {-10, 25, L, true}, {10, 25, R, true}}, "power_aviones_small"},
}};

}  // namespace

std::string craft_sprite(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "spr_clasico_player_%02d", n);
  return name;
}

bool valid_craft(double n) { return n >= 1 && n <= 15 && n == std::floor(n); }

const CraftSpec& craft_spec(double n) { return kCraftSpecs[valid_craft(n) ? static_cast<std::size_t>(n) - 1 : 0]; }

}  // namespace vx
