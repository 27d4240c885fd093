#pragma once
// The runner's --record: the seed, the state the session began with and
// every input it was given, written as an input script that plays the same
// game again (headless or in a window alike).
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/script.h"
#include "game/shell/game_state.h"
#include "platform/input.h"

namespace vx {

class InputRecorder {
 public:
  // Opens the file for writing; false with the reason when it cannot be.
  bool open(const std::string& path, std::string& error);
  // The head of the script: the seed, how the run was started, and a `set`
  // line at frame 1 for each stored field and each field in `also`, so the
  // replay starts from this session's state whatever its save file holds.
  void begin(std::uint64_t seed, const std::string& scene, const GameState& st, const std::vector<std::string>& also);
  // One frame's input calls, in order, and the script's own events of that
  // frame (set, spawn, quit). Only what changed the input is written.
  void frame(long frame, const std::vector<InputCall>& calls, const std::vector<ScriptEvent>& script_events);
  // False when anything failed to reach the file.
  bool close();
  bool is_open() const { return out_.is_open(); }

 private:
  void line(const ScriptEvent& e);

  std::ofstream out_;
  std::string path_;
  std::set<std::string> head_fields_;  // set by the head: frame 1's own sets of them are in it already
  // The input as a replay of what is written so far leaves it.
  bool keys_[keys::kCount] = {};
  bool button_ = false;
  double px_ = -1, py_ = -1;
  std::vector<Contact> contacts_;
  int tilt_ = 0;
};

}  // namespace vx
