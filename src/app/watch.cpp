/*
 * Turns a recording into a printed link, and a link or recording into the starting state of a
 * watched run. Both directions meet in a RunLink: a recording fills one from its script and the
 * options, a link is decoded into one, and the result is either encoded for printing or copied
 * into the options, the world's generator and the Watched output. Failures travel up as false with
 * a reason, which the two entry points print. A run can later be started over by rebuilding its
 * runtime and game in place.
 */
#include "app/watch.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/core.h"
#include "game/game.h"
#include "game/shell/game_state.h"
#include "platform/sdl/sdl_audio.h"

#ifndef VEXTREL_SITE
#define VEXTREL_SITE "https://vextrel.example/play/"
#endif

namespace vx {

namespace {

// Larger than any recording of a long session, and than any link.
constexpr off_t kMaxWatchFile = 64 << 20;

// A file's text, at most `most` bytes; false with why.
bool read_text(const std::string& path, off_t most, std::string& text, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    why = "no such file";
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    why = "a folder";
    return false;
  }
  if (st.st_size > most) {
    why = "larger than any run";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  // An empty file sets the fail bit on ss, not on in, so it still passes and gives an empty text.
  if (in) ss << in.rdbuf();
  if (!in || in.bad()) {
    why = "cannot be read";
    return false;
  }
  text = ss.str();
  return true;
}

// A file holding a link is one line of it, blanks around it aside.
bool holds_a_link(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  const auto last = text.find_last_not_of(" \t\r\n");
  const std::string_view line = std::string_view(text).substr(first, last - first + 1);
  // A line break left inside the trimmed text means several lines, so the text is then read as a
  // recording.
  return line.find('\n') == std::string_view::npos && looks_like_link(line);
}

}  // namespace

bool run_from_recording(const std::string& text, const KindRegistry& kinds, const Options& o, RunLink& out,
                        std::string& error) {
  Script script;
  if (!parse_script(text, kinds, script, error)) return false;
  // A seed in both places must be the same one: 7 in the script passes with --seed 7 and is
  // refused with --seed 8.
  if (script.seed && o.seed_given && *script.seed != o.seed) {
    error = "its seed " + std::to_string(*script.seed) + " differs from --seed " + std::to_string(o.seed);
    return false;
  }
  if (!script.seed && !o.seed_given) {
    error = "it has no seed line, and no --seed was given: the run it plays is not known";
    return false;
  }
  // Nothing is written to out before this point, so a refusal leaves the caller's run as it was.
  out = RunLink{};
  out.seed = script.seed ? *script.seed : o.seed;
  out.scene = o.scene.empty() ? "menu" : o.scene;
  out.sets = o.sets;
  // As a run without a window has them (the runner's own rule).
  if (!o.device_lang.empty()) out.device.language = o.device_lang;
  if (o.device_os_given) out.device.os = o.device_os;
  out.device.touch_screen = out.device.os != Os::other;
  out.events = std::move(script.events);
  return true;
}

std::string share_site(const Options& o) { return o.site.empty() ? std::string(VEXTREL_SITE) : o.site; }

int share_run(const Options& o, const std::string& assets) {
  auto refuse = [&](const std::string& why) {
    std::cerr << "vextrel: --share " << o.share_file << ": " << why << "\n";
    return 2;
  };
  std::string text, error;
  if (!read_text(o.share_file, kMaxWatchFile, text, error)) return refuse(error);
  RuntimeSetup world(assets);
  RunLink run;
  if (!run_from_recording(text, world.kinds, o, run, error)) return refuse(error);
  if (!world.rt->has_scene(run.scene)) return refuse("no scene named " + run.scene);
  for (const auto& [field, value] : run.sets) {
    // A fresh state for each field only tries the value out; nothing set here is kept.
    GameState probe;
    if (!set_state_field(probe, field, value))
      return refuse("--set " + field + "=" + value + ": unknown field or not a number");
  }
  std::string payload;
  if (!encode_run(run, payload, error)) return refuse(error);
  std::cout << make_link(share_site(o), payload) << "\n";
  return 0;
}

bool prepare_watch(Options& o, RuntimeSetup& world, Watched& out) {
  auto refuse = [&](const std::string& why) {
    std::cerr << "vextrel: --watch: " << why << "\n";
    return false;
  };
  RunLink run;
  std::string text, error;
  bool link = looks_like_link(o.watch);
  if (link) {
    text = o.watch;
  } else {
    if (!read_text(o.watch, kMaxWatchFile, text, error))
      return refuse(o.watch + " is not a run link, and as a file it is " + error);
    link = holds_a_link(text);
  }
  if (link) {
    if (const LinkResult r = decode_link(text, world.kinds, run); !r) return refuse(r.reason);
  } else if (!run_from_recording(text, world.kinds, o, run, error)) {
    return refuse(o.watch + ": " + error);
  }
  // Reached only with a complete run, so a refusal leaves both the options and out unchanged.
  o.seed = run.seed;
  o.seed_given = true;
  world.rt->rng().seed_with(o.seed);
  o.scene = run.scene;
  o.sets = run.sets;
  // A negative count means none was given. With the last event at frame 300 the end is 300 + 2 *
  // 60 = 420, and with no events 120. This relies on the events being in frame order, and must
  // come before they are moved out below.
  if (o.frames < 0) o.frames = (run.events.empty() ? 0 : run.events.back().frame) + 2 * FRAME_RATE;
  out.events = std::move(run.events);
  out.device = run.device;
  return true;
}

// Copied field by field: a field added to GameOptions has to be added here too, or a remade game
// gets its default.
GameOptions copy_watch_options(const GameOptions& o) {
  GameOptions again;
  again.save_path = o.save_path;
  again.analytics_log = o.analytics_log;
  again.device = o.device;
  again.settings = o.settings;
  again.recording = o.recording;
  again.audio = o.audio;
  return again;
}

// In place, so that whatever refers to `g` refers to the new game. A failure
// to make it (memory) could leave nothing there: noexcept ends the program then.
void remake_watched_game(RuntimeSetup& world, GameSetup& g, std::uint64_t seed, const GameOptions& options) noexcept {
  // The options are read again after g is destroyed, so they must not be a reference into g.
  sdl::SdlAudio* audio = options.audio;
  g.sound.stop_all();  // the old game's loops would play on over the new one's
  g.sound.hold(false);
  // g was built over the runtime, so it goes first; the assignment below then frees the old
  // runtime.
  std::destroy_at(&g);
  world.rt = std::make_unique<Runtime>(world.kinds, world.sprites, world.paths);
  world.rt->rng().seed_with(seed);
  register_scenes(*world.rt);
  GameOptions again = copy_watch_options(options);
  again.audio = nullptr;  // its samples are made once, for the first game
  std::construct_at(&g, *world.rt, std::move(again));
  if (audio) g.sound.set_output(audio);
}

}  // namespace vx
