#pragma once
// The runner's input script: one event a line, "FRAME EVENT ...", applied
// before the handlers of that frame run. A recording (--record) is written
// in the same form, so any run can be played again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/kind.h"
#include "platform/input.h"

namespace vx {

// What the simulation plays, as a number. Raise it with every change to
// the simulation that is meant and makes a recorded run play differently:
// the same change that has tools/make_replay.py and tools/record_replays.sh
// make the committed replays again. A link or a recording of another
// version is refused rather than played into a different game. A recording
// without a "simulation" line (every one made before the line was written)
// counts as the current version.
inline constexpr int kSimulationVersion = 1;

struct ScriptEvent {
  enum class Type { key_down, key_up, pointer_down, pointer_up, pointer_move, touch, tilt, set, spawn, quit };
  long frame = 0;
  Type type = Type::quit;
  int key = 0;
  double x = 0, y = 0;
  std::vector<Contact> contacts;  // touch: every contact on the screen, none when empty
  int tilt = 0;
  std::string field, value, kind;
  int line = 0;
};

struct Script {
  std::vector<ScriptEvent> events;    // ordered by frame, in file order within a frame
  std::optional<std::uint64_t> seed;  // from a "seed N" line
};

// Parses the whole script; on the first bad line returns false with a
// message naming it. Blank lines, lines starting with '#' and the rest of a
// line from a word that starts with '#' are skipped. A "simulation N" line
// naming another version than kSimulationVersion is refused.
bool parse_script(const std::string& text, const KindRegistry& kinds, Script& out, std::string& error);
bool parse_script(const std::string& text, const KindRegistry& kinds, std::vector<ScriptEvent>& out,
                  std::string& error);
// The key code for a script key name, or -1; and the name for a code, or empty.
int script_key(const std::string& name);
std::string script_key_name(int code);
// One event as a script line (without the newline), which parses back to the same event.
std::string format_event(const ScriptEvent& e);
// A number as the script writes it: the shortest text that reads back exactly.
std::string format_script_number(double v);

}  // namespace vx
