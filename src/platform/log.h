#pragma once
// One place for the game's messages to the player's console.
#include <string>

namespace vx {

// Prints "vextrel: <message>" to standard error.
void log_message(const std::string& message);
// The same, but each distinct message only once per run (missing files are
// asked for every frame; one line is enough).
void log_once(const std::string& message);

}  // namespace vx
