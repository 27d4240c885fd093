#pragma once
// One place for the game's messages to the player's console.
#include <string>

namespace vx {

// Prints "vextrel: <message>" to standard error, and appends it to the log
// file when one is set.
void log_message(const std::string& message);
// The same, but each distinct message only once per run (missing files are
// asked for every frame; one line is enough).
void log_once(const std::string& message);
// Where messages are also kept (the data folder's vextrel.log, where a phone
// shows no console); empty: none. A log grown past a megabyte starts afresh.
void set_log_file(const std::string& path);

}  // namespace vx
