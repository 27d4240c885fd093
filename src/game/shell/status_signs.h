#pragma once
// Signs drawn over every screen, outside the simulation: what they show
// comes from the platform (the save writer's thread), so they never enter a
// frame's state or a dump.
#include "platform/draw.h"

namespace vx {

class Game;

// The crossed-out disk in the top band while saves fail: the game's own
// writes, or the copy a browser keeps of them (`copy_failing`, which only
// the app can know).
void draw_status_signs(const Game& g, Draw& d, bool copy_failing = false);

}  // namespace vx
