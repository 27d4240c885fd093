#pragma once
// The runner's JSON dump of the running game.
#include <string>

#include "game/game.h"

namespace vx {

std::string make_dump(Game& g, long frame);
// Writes the dump; false with a message when the file cannot be written.
bool write_dump(Game& g, long frame, const std::string& path);

}  // namespace vx
