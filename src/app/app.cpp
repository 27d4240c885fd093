#include "app/app.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "app/dump.h"
#include "app/frame_loop.h"
#include "app/options.h"
#include "app/script.h"
#include "app/setup.h"
#include "game/text/texts.h"
#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"

#ifndef VEXTREL_SOURCE_ASSETS
#define VEXTREL_SOURCE_ASSETS "assets"
#endif

namespace vx {

namespace {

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
    for (const char* rel : {"assets", "../assets", "../share/vextrel/assets"})
      if (is_dir(b + rel)) return b + rel;
  }
  return VEXTREL_SOURCE_ASSETS;
}

std::string default_data_dir() {
  std::string dir = ".";
  if (char* p = SDL_GetPrefPath("Corvalline", "Vextrel")) {
    dir = p;
    SDL_free(p);
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
  }
  return dir;
}

// The runner's requests checked against the game before any device opens:
// false with a message when one names nothing there.
bool check_requests(const Options& o, const RuntimeSetup& world, const std::string& start,
                    std::vector<ScriptEvent>& script) {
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
  std::ifstream in(o.input_file, std::ios::binary);
  if (!in) {
    std::cerr << "vextrel: cannot read the input script " << o.input_file << "\n";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  if (!parse_script(ss.str(), world.kinds, script, error)) {
    std::cerr << "vextrel: " << error << "\n";
    return false;
  }
  return true;
}

// Everything from SDL's start to its end, once the options are read.
int run_game(Options o) {
  const std::string assets = find_assets(o);
  const std::string data_dir = o.data_dir.empty() ? default_data_dir() : o.data_dir;
  if (!make_dirs(data_dir)) log_message("cannot make the data folder " + data_dir + "; progress will not be saved");

  if (!o.seed_given) o.seed = std::random_device{}();
  RuntimeSetup world(assets, o.seed);
  const std::string start = o.scene.empty() ? "menu" : o.scene;
  std::vector<ScriptEvent> script;
  if (!check_requests(o, world, start, script)) return 2;

  std::unique_ptr<sdl::SdlWindow> window;
  GameOptions go;
  if (!o.headless) {
    window = std::make_unique<sdl::SdlWindow>();
    if (!window->open(1200, 720)) return 1;
    go.device = sdl::sdl_device_facts(true);
  }
  if (!o.device_lang.empty()) go.device.language = o.device_lang;
  if (o.device_os_given) go.device.os = o.device_os;

  std::unique_ptr<sdl::SdlAudio> audio;
  if (!o.headless) {
    audio = std::make_unique<sdl::SdlAudio>();
    if (audio->open()) go.audio = audio.get();
  }
  go.save_path = data_dir + "/data.ini";
  go.analytics_log = data_dir + "/analytics.jsonl";
  go.settings = Settings::load(assets + "/settings.ini");
  go.recording = !o.dump_file.empty() || !o.dump_at.empty();
  if (!o.headless) go.browser = std::make_unique<sdl::SdlBrowser>();

  GameSetup g(*world.rt, std::move(go));
  g.game->start_scene = start;
  g.game->after_load = [&o](GameState& st) {
    for (const auto& [field, value] : o.sets) set_state_field(st, field, value);
  };
  {
    FrameLoop loop(g, world.sprites, o, std::move(script), window.get());
    g.start();
    loop.run();
  }
  if (!o.dump_file.empty()) write_dump(*g.game, g.frame, o.dump_file);
  return 0;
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

  if (SDL_Init(0) != 0) {
    log_message(std::string("cannot start SDL: ") + SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  const int status = run_game(std::move(o));
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return status;
}

}  // namespace vx
