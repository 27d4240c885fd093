#pragma once
// Drawing helpers the game's kinds share.
#include <string_view>

#include "platform/draw.h"

namespace vx {

// The depth of the controls drawn over the level (the fire and boost icons, the play-time clock):
// under the craft, every hazard and the broken glass (depth 0 and less), over the speed streaks
// (50), so they never hide what the player must see.
constexpr int kHudDepth = 45;

// Shadowed text: black at (x + dx, y + dy), then white at (x, y).
inline void shadowed_text(Draw& d, double x, double y, std::string_view s, TextStyle st, double dx = 2, double dy = 2) {
  st.colour = kBlack;
  d.text(x + dx, y + dy, s, st);
  st.colour = kWhite;
  d.text(x, y, s, st);
}

}  // namespace vx
