#pragma once
// Each folder of the game registers its own kinds; register_kinds() calls
// them in this order, which is the order the kinds are numbered in.
#include "engine/kind.h"

namespace vx {

void register_shell_kinds(KindRegistry& k);
void register_screen_kinds(KindRegistry& k);
void register_player_kinds(KindRegistry& k);
void register_hazard_kinds(KindRegistry& k);
void register_mode_kinds(KindRegistry& k);
void register_boss_kinds(KindRegistry& k);

}  // namespace vx
