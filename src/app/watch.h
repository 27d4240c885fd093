#pragma once
// The runner's --share and --watch: a recording made into a link, and a
// link (or a recording) made into a run that keeps nothing of the watcher's.
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run_link.h"
#include "app/script.h"
#include "app/setup.h"
#include "platform/services.h"

namespace vx {

// A recording as the run it plays, started as `--input` starts it with the
// same options: the recording's seed (or --seed), --scene or the menu,
// --set, and the device facts of a run without a window. False with why.
bool run_from_recording(const std::string& text, const KindRegistry& kinds, const Options& o, RunLink& out,
                        std::string& error);

// The address a shared link starts with: --site, else the build's.
std::string share_site(const Options& o);

// --share: prints the link of the recording and returns 0, or says why
// not on standard error and returns 2.
int share_run(const Options& o, const std::string& assets);

// What a watched run gives the game besides the options.
struct Watched {
  std::vector<ScriptEvent> events;
  DeviceFacts device;
};

// --watch: reads the link, the file holding one, or the recording, and
// sets the run's seed (the world's generator too), scene and start fields
// in `o`, and its end when --frames is not given: two seconds after its
// last event. False with a message on standard error.
bool prepare_watch(Options& o, RuntimeSetup& world, Watched& out);

// A watch's game options again: all but the browser, which a watch has none of.
GameOptions copy_watch_options(const GameOptions& o);

// A watched run's game made again as it was at its start, in the same
// places (a frame loop holds them): a fresh runtime over the same
// catalogues, seeded with `seed`, and a fresh set-up in `g` from a copy of
// `options`, a watch's, which hold no browser. The sounds' samples already
// on the audio device are kept. The caller sets the game's start again.
void remake_watched_game(RuntimeSetup& world, GameSetup& g, std::uint64_t seed, const GameOptions& options) noexcept;

}  // namespace vx
