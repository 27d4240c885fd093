#pragma once
// Drawing helpers the game's kinds share.
#include <string_view>

#include "platform/draw.h"

namespace vx {

// Shadowed text: black at (x + dx, y + dy), then white at (x, y).
inline void shadowed_text(Draw& d, double x, double y, std::string_view s, TextStyle st, double dx = 2,
                          double dy = 2) {
  st.colour = kBlack;
  d.text(x + dx, y + dy, s, st);
  st.colour = kWhite;
  d.text(x, y, s, st);
}

}  // namespace vx
