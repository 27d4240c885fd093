// Fuzz target: the runner's input-script parser, fed any text. Beyond the
// sanitizers it checks that an accepted script comes back ordered by frame
// and that every event, written as a line the way --record writes it, parses
// back to the same event.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script.h"
#include "script_kinds.h"

using vx::fuzz::kinds;
using vx::fuzz::same;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  vx::Script script;
  std::string error;
  if (!vx::parse_script(text, kinds(), script, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  long last = 0;
  for (const vx::ScriptEvent& e : script.events) {
    if (e.frame < last || e.frame < 1) std::abort();
    last = e.frame;
    vx::Script back;
    if (!vx::parse_script(vx::format_event(e) + "\n", kinds(), back, error) || back.events.size() != 1 ||
        !same(back.events[0], e))
      std::abort();
  }
  return 0;
}
