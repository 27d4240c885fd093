#pragma once
// The runner's input script: one event a line, "FRAME EVENT ...", applied
// before the handlers of that frame run.
#include <string>
#include <vector>

#include "engine/kind.h"

namespace vx {

struct ScriptEvent {
  enum class Type { key_down, key_up, pointer_down, pointer_up, tilt, set, spawn, quit };
  long frame = 0;
  Type type = Type::quit;
  int key = 0;
  double x = 0, y = 0;
  int tilt = 0;
  std::string field, value, kind;
  int line = 0;
};

// Parses the whole script; on the first bad line returns false with a
// message naming it. Blank lines and lines starting with '#' are skipped.
// Events come back ordered by frame, in file order within a frame.
bool parse_script(const std::string& text, const KindRegistry& kinds, std::vector<ScriptEvent>& out,
                  std::string& error);
// The key code for a script key name, or -1.
int script_key(const std::string& name);

}  // namespace vx
