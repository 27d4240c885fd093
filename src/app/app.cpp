#include "app/app.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "app/dump.h"
#include "app/frame_loop.h"
#include "app/options.h"
#include "app/record.h"
#include "app/script.h"
#include "app/setup.h"
#include "app/watch.h"
#include "game/text/texts.h"
#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_web.h"
#include "platform/sdl/sdl_window.h"

#ifndef VEXTREL_SOURCE_ASSETS
#define VEXTREL_SOURCE_ASSETS "assets"
#endif
#ifndef VEXTREL_INSTALLED_ASSETS
#define VEXTREL_INSTALLED_ASSETS "../share/vextrel/assets"
#endif

namespace vx {

namespace {

// The window's loop, for the page's questions (browser build).
const FrameLoop* shown_loop = nullptr;

// SIGINT and SIGTERM end the run as quitting does: the frame loop stops at
// the next frame and the progress is saved on the way out.
volatile std::sig_atomic_t stop_signal = 0;
void on_stop_signal(int) { stop_signal = 1; }

void catch_stop_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM}) ::sigaction(sig, &sa, nullptr);
}

// How long a way out of the game waits for its last save.
constexpr std::chrono::milliseconds kLeavingSaveLimit{2000};

bool is_dir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool make_dirs(const std::string& path) {
  std::string part;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (!part.empty() && !is_dir(part) && ::mkdir(part.c_str(), 0755) != 0 && !is_dir(part)) return false;
    }
    if (i < path.size()) part += path[i];
  }
  return is_dir(path);
}

std::string find_assets(const Options& o) {
  if (!o.assets_dir.empty()) return o.assets_dir;
  if (const char* env = std::getenv("VEXTREL_ASSETS")) return env;
  if (char* base = SDL_GetBasePath()) {
    const std::string b = base;
    SDL_free(base);
    // Beside a build, or where `cmake --install` puts them from the executable's folder.
    for (const char* rel : {"assets", "../assets", VEXTREL_INSTALLED_ASSETS})
      if (is_dir(b + rel)) return b + rel;
  }
  return VEXTREL_SOURCE_ASSETS;
}

bool usable_dir(const std::string& dir) { return make_dirs(dir) && ::access(dir.c_str(), W_OK | X_OK) == 0; }

// A folder of this user's own under the temporary folder: made here with
// mode 0700, or already there, owned by this user and not a link (another
// user could have made it first to read or swap the save).
bool own_temporary_dir(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0 &&
         ::access(dir.c_str(), W_OK | X_OK) == 0;
}

struct DataFolder {
  std::string dir;   // empty: nowhere to keep progress
  std::string note;  // said once when the usual place could not be used
};

// Where progress is kept: the system's place for the user's data, else the
// home folder's (a XDG_DATA_HOME that is empty, relative or no usable
// folder is ignored, as the convention says), else a folder of the user's own under the temporary
// folder, which is said since the system may clear it. Never the current
// folder, which can be anywhere.
DataFolder find_data_folder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty one is as good as none, and a relative one would name a folder
  // under wherever the game was started from: the convention says to ignore
  // both, where SDL would take either as it is.
  const bool xdg_ignored = xdg && *xdg != '/' && !sdl::web::kInBrowser;
  if (char* p = xdg_ignored ? nullptr : SDL_GetPrefPath("Corvalline", "Vextrel")) {
    std::string dir = p;
    SDL_free(p);
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    if (sdl::web::kInBrowser || usable_dir(dir)) return {dir, ""};
  }
  const std::string under_home = "/.local/share/Corvalline/Vextrel";
  const char* home = std::getenv("HOME");
  std::string why = "no usable folder for the game's data";
  if (xdg_ignored && *xdg)
    why = std::string("XDG_DATA_HOME (") + xdg + ") is not an absolute path, so it is ignored";
  else if (xdg && *xdg)
    why += std::string(" in XDG_DATA_HOME (") + xdg + ")";
  if (xdg && home && *home && usable_dir(home + under_home))
    return {home + under_home, *xdg ? why + "; progress is kept in " + home + under_home : ""};
  if (xdg && !*xdg) xdg = nullptr;  // from here on, said as if it were not set
  if (home && *home) {
    why += std::string(xdg_ignored && xdg ? "; no usable one in" : xdg ? " or" : " in") + " HOME (" + home + ")";
  } else {
    why += xdg ? ", and HOME is not set" : ": HOME is not set";
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
      const std::string dir = pw->pw_dir + under_home;
      if (usable_dir(dir)) return {dir, why + "; progress is kept in " + dir};
    }
  }
  const char* tmp = std::getenv("TMPDIR");
  const std::string dir = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/vextrel-" + std::to_string(::getuid());
  if (own_temporary_dir(dir))
    return {dir, why + "; progress is kept in " + dir + ", a temporary folder the system may clear"};
  return {"", why + ", nor in " + dir + "; progress will not be saved"};
}

// A file the run will write, tried before frame 1 so that a run that could
// not keep its results stops at once instead of after all its frames.
bool can_write(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool check_outputs(const Options& o) {
  std::vector<std::pair<const char*, std::string>> files;
  if (!o.dump_file.empty()) files.emplace_back("--dump", o.dump_file);
  for (const auto& [frame, file] : o.dump_at) files.emplace_back("--dump-at", file);
  for (const auto& [frame, file] : o.screenshots) files.emplace_back("--screenshot", file);
  if (!o.stats_file.empty()) files.emplace_back("--stats", o.stats_file);
  for (const auto& [option, file] : files) {
    if (!can_write(file)) {
      std::cerr << "vextrel: " << option << " " << file << ": cannot write there (" << std::strerror(errno) << ")\n";
      return false;
    }
  }
  return true;
}

// The runner's requests checked against the game before any device opens:
// false with a message when one names nothing there.
bool check_requests(const Options& o, const RuntimeSetup& world, const std::string& start, Script& script) {
  if (!world.rt->has_scene(start)) {
    std::cerr << "vextrel: no scene named " << start << "\n" << usage();
    return false;
  }
  for (const auto& [field, value] : o.sets) {
    GameState probe;
    if (!set_state_field(probe, field, value)) {
      std::cerr << "vextrel: --set " << field << "=" << value << ": unknown field or not a number\n" << usage();
      return false;
    }
  }
  if (o.input_file.empty()) return true;
  struct stat st {};
  std::ifstream in(o.input_file, std::ios::binary);
  if (::stat(o.input_file.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || !in) {
    std::cerr << "vextrel: cannot read the input script " << o.input_file << (S_ISDIR(st.st_mode) ? " (a folder)" : "")
              << "\n";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    std::cerr << "vextrel: cannot read the input script " << o.input_file << "\n";
    return false;
  }
  std::string error;
  if (!parse_script(ss.str(), world.kinds, script, error)) {
    std::cerr << "vextrel: " << error << "\n";
    return false;
  }
  if (script.seed && o.seed_given && *script.seed != o.seed) {
    std::cerr << "vextrel: the input script's seed " << *script.seed << " differs from --seed " << o.seed << "\n";
    return false;
  }
  return true;
}

// The folders the run was given, checked before anything starts: one that
// cannot serve is refused with a message, as a bad value is (exit 2).
bool check_folders(const Options& o) {
  struct stat st {};
  if (!o.assets_dir.empty() && !is_dir(o.assets_dir)) {
    std::cerr << "vextrel: --assets " << o.assets_dir << ": "
              << (::stat(o.assets_dir.c_str(), &st) == 0 ? "not a folder" : "no such folder") << "\n";
    return false;
  }
  if (!o.assets_dir.empty() && ::stat((o.assets_dir + "/sprites/sprites.ini").c_str(), &st) != 0) {
    std::cerr << "vextrel: --assets " << o.assets_dir << ": not the game's assets (no sprites/sprites.ini in it)\n";
    return false;
  }
  if (o.data_dir.empty() || make_dirs(o.data_dir)) return true;
  const int e = errno;
  if (::stat(o.data_dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    std::cerr << "vextrel: --data-dir " << o.data_dir << ": not a folder\n";
  else
    std::cerr << "vextrel: --data-dir " << o.data_dir << ": cannot make the folder (" << std::strerror(e) << ")\n";
  return false;
}

// Everything from SDL's start to its end, once the options are read.
int run_game(Options o) {
  if (!check_folders(o)) return 2;
  const std::string assets = find_assets(o);
  if (!o.share_file.empty()) return share_run(o, assets);
  DataFolder folder = o.data_dir.empty() ? find_data_folder() : DataFolder{o.data_dir, ""};
  const std::string& data_dir = folder.dir;

  if (!o.seed_given) o.seed = std::random_device{}();
  RuntimeSetup world(assets, o.seed);
  // A watched run is the link's: its seed, start and input, and nothing of it is kept.
  const bool watching = !o.watch.empty();
  Watched watched;
  const bool frames_given = o.frames >= 0;
  if (watching && !prepare_watch(o, world, watched)) return 2;
  const std::string start = o.scene.empty() ? "menu" : o.scene;
  Script script;
  if (!check_requests(o, world, start, script) || !check_outputs(o)) return 2;
  if (watching) script.events = std::move(watched.events);
  if (script.seed && !o.seed_given) {
    o.seed = *script.seed;  // a recording plays with the seed it was made with
    world.rt->rng().seed_with(o.seed);
  }
  InputRecorder recorder;
  if (!o.record_file.empty()) {
    std::string error;
    if (!recorder.open(o.record_file, error)) {
      std::cerr << "vextrel: --record: " << error << "\n";
      return 2;
    }
  }
  if (is_dir(data_dir)) set_log_file(data_dir + "/vextrel.log");
  if (!folder.note.empty()) log_message(folder.note);  // after the log is set, so the log keeps it too

  std::unique_ptr<sdl::SdlWindow> window;
  GameOptions go;
  if (!o.headless) {
    window = std::make_unique<sdl::SdlWindow>();
    if (is_dir(data_dir) && !sdl::web::kInBrowser) window->keep_place_in(data_dir + "/window.ini");
    if (!window->open(1200, 720)) return 1;
    go.device = sdl::sdl_device_facts(true);
  }
  if (!o.device_lang.empty()) go.device.language = o.device_lang;
  if (o.device_os_given) go.device.os = o.device_os;
  // Without a window there is no screen to ask: phones and tablets have a touch screen.
  if (o.headless) go.device.touch_screen = go.device.os != Os::other;
  if (watching) go.device = watched.device;  // the recorded player's device, not this one

  std::unique_ptr<sdl::SdlAudio> audio;
  if (!o.headless) {
    audio = std::make_unique<sdl::SdlAudio>();
    if (audio->open()) go.audio = audio.get();
  }
  // With no folder at all the session plays on and keeps nothing (said above).
  // A watched run saves nothing, logs no analytics and opens no browser: its
  // taps are the recorded player's, not this one's.
  if (!data_dir.empty() && !watching) {
    go.save_path = data_dir + "/data.ini";
    go.analytics_log = data_dir + "/analytics.jsonl";
  }
  go.settings = Settings::load(assets + "/settings.ini");
  go.recording = !o.dump_file.empty() || !o.dump_at.empty();
  if (!o.headless && !watching) go.browser = std::make_unique<sdl::SdlBrowser>();

  const GameOptions watch_options = copy_watch_options(go);  // a watch's restart makes its game again from them
  GameSetup g(*world.rt, std::move(go));
  auto set_start = [&o, &start](Game& game) {
    game.start_scene = start;
    game.after_load = [&o](GameState& st) {
      for (const auto& [field, value] : o.sets) set_state_field(st, field, value);
    };
  };
  set_start(*g.game);
  bool outputs_ok = true;
  {
    FrameLoop loop(g, world.sprites, o, std::move(script.events), window.get());
    loop.set_stop_flag(&stop_signal);
    if (recorder.is_open()) loop.set_recorder(&recorder);
    if (watching && window) {
      // Without --frames a watch in a window ends where the run does and
      // stands still there under its bar, until restart or home.
      loop.set_watching(frames_given ? -1 : o.frames);
      if (!frames_given) o.frames = -1;
      loop.set_restart_handler([&] {
        remake_watched_game(world, g, o.seed, watch_options);
        set_start(*g.game);
      });
    }
    auto save_now = [&g] {
      g.game->save();
      g.game->flush_saves();
      sdl::web::keep_file(g.game->save_path);
    };
    loop.set_pause_handler([&audio, save_now](bool paused) {
      if (audio) audio->pause(paused);
      // A phone may end the game from here without a word: the progress goes to disk now.
      if (paused) save_now();
    });
    if constexpr (sdl::web::kInBrowser) {
      loop.set_save_handler([&g] { sdl::web::keep_file(g.game->save_path); });
      sdl::web::on_page_hidden([&loop](bool away) { loop.set_page_away(away); });
      // On the menu the page decides; a back there may be the last thing the
      // player does, so the progress is kept first.
      sdl::web::on_back([&loop, save_now] {
        if (loop.request_back()) return true;
        save_now();
        return false;
      });
      loop.set_playing_handler([](bool playing) { sdl::web::playing(playing); });
      shown_loop = &loop;
    }
    g.start();
    loop.run();
    outputs_ok = !loop.output_failed();
    if (!o.stats_file.empty() && !loop.stats().write(o.stats_file)) {
      log_message("cannot write the stats " + o.stats_file);
      outputs_ok = false;
    }
  }
  // Every way out (the menu, the window closed, a signal, the end of --frames)
  // keeps the state as it is now, not only what was saved before.
  // A run that could not keep its progress at the end says so and fails.
  if (!g.game->save_before_leaving(kLeavingSaveLimit)) {
    log_message("could not finish saving " + g.game->save_path + " within 2 s; the last whole save is kept");
    outputs_ok = false;
  } else if (g.game->last_save_failed()) {
    log_message("the last save failed: progress since the last save that worked is not kept in " + g.game->save_path);
    outputs_ok = false;
  }
  // The run ended (the game or the script quit) before a frame it was to keep.
  if (const std::string late = kept_frame_after(o, g.frame); !late.empty()) {
    log_message(late + ": the run ended at frame " + std::to_string(g.frame) + ", before it");
    outputs_ok = false;
  }
  if (!o.dump_file.empty() && !write_dump(*g.game, g.frame, o.dump_file)) outputs_ok = false;
  if (!recorder.close()) {
    log_message("cannot write the recording " + o.record_file);
    outputs_ok = false;
  }
  return outputs_ok ? 0 : 1;
}

}  // namespace

int run_app(int argc, const char* const* argv) {
  Options o;
  std::string error;
  if (!parse_options(argc, argv, o, error)) {
    std::cerr << "vextrel: " << error << "\n" << usage();
    return 2;
  }
  if (o.help) {
    std::cout << usage();
    return 0;
  }
  if (o.print_texts) {
    std::cout << text::table_json();
    return 0;
  }

  if constexpr (!sdl::web::kInBrowser) catch_stop_signals();
  if (SDL_Init(0) != 0) {
    log_message(std::string("cannot start SDL: ") + SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  const bool watch = !o.watch.empty();
  const int status = run_game(std::move(o));
  // Only a run refused or failed at its start gets here in a page.
  sdl::web::exited(status, watch);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return status;
}

}  // namespace vx

// The page's status question (the browser build exports it).
extern "C" const char* vextrel_status() {
  static std::string text;
  text = vx::shown_loop ? vx::shown_loop->status_json() : "{}";
  return text.c_str();
}
