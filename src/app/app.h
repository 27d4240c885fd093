#pragma once
// The game's executable: options, set-up, the frame loop and the automation runner.

namespace vx {

// Runs the game with its command line; returns the process's exit code.
int run_app(int argc, const char* const* argv);

}  // namespace vx
