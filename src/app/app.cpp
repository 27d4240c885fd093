#include "app/app.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "app/dump.h"
#include "app/options.h"
#include "app/script.h"
#include "engine/core.h"
#include "game/game.h"
#include "game/shell/sonidos.h"
#include "game/text/textos.h"
#include "platform/headless/offscreen.h"
#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_draw.h"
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

// The stand-in advertisements, drawn only when asked for.
void draw_ad_placeholders(Game& g, Draw& d, long frame) {
  Ads& ads = g.ads();
  const double k = 800.0 / std::max(1, g.device().display_width);
  if (ads.banner_added() && ads.banner_x() > -400) {
    const double x = ads.banner_x() * k, w = 320 * g.device().display_width / 800.0 * k;
    d.rect(x, 0, x + w, 50, 0x3A3F4A, 0.9, false);
    d.rect(x, 0, x + w, 50, 0xC8CCD6, 1, true);
    TextStyle ts;
    ts.font = Font::f12;
    ts.halign = HAlign::center;
    ts.valign = VAlign::middle;
    d.text(x + w / 2, 25, "AD", ts);
  }
  if (frame - ads.interstitial_shown_at() < 2 * FRAME_RATE) {
    d.rect(0, 0, 800, 480, 0x101018, 0.92, false);
    TextStyle ts;
    ts.font = Font::f30;
    ts.halign = HAlign::center;
    ts.valign = VAlign::middle;
    d.text(400, 240, "AD", ts);
  }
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
    std::cout << text::tabla_json();
    return 0;
  }

  if (SDL_Init(0) != 0) {
    log_message(std::string("cannot start SDL: ") + SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();

  const std::string assets = find_assets(o);
  const std::string data_dir = o.data_dir.empty() ? default_data_dir() : o.data_dir;
  if (!make_dirs(data_dir)) log_message("cannot make the data folder " + data_dir + "; progress will not be saved");

  KindRegistry kinds;
  register_kinds(kinds);
  SpriteCatalog sprites;
  sprites.load(assets + "/sprites/sprites.ini");
  PathCatalog paths;
  register_paths(paths);
  Runtime rt(kinds, sprites, paths);
  if (!o.seed_given) o.seed = std::random_device{}();
  rt.rng().seed_with(o.seed);
  register_scenes(rt);

  // Check the runner's requests before anything starts.
  std::string start = o.scene.empty() ? "menu" : o.scene;
  if (!rt.has_scene(start)) {
    std::cerr << "vextrel: no scene named " << start << "\n" << usage();
    return 2;
  }
  for (const auto& [field, value] : o.sets) {
    GameState probe;
    if (!set_state_field(probe, field, value)) {
      std::cerr << "vextrel: --set " << field << "=" << value << ": unknown field or not a number\n" << usage();
      return 2;
    }
  }
  std::vector<ScriptEvent> script;
  if (!o.input_file.empty()) {
    std::ifstream in(o.input_file, std::ios::binary);
    if (!in) {
      std::cerr << "vextrel: cannot read the input script " << o.input_file << "\n";
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!parse_script(ss.str(), kinds, script, error)) {
      std::cerr << "vextrel: " << error << "\n";
      return 2;
    }
  }

  long frame = 0;
  FrameSource frame_of = [&frame] { return frame; };
  const bool recording = !o.dump_file.empty() || !o.dump_at.empty();

  std::unique_ptr<sdl::SdlWindow> window;
  std::unique_ptr<sdl::SdlAudio> audio;
  DeviceFacts device;
  if (!o.headless) {
    window = std::make_unique<sdl::SdlWindow>();
    if (!window->open(1200, 720)) return 1;
    device = sdl::sdl_device_facts(true);
  }
  if (!o.device_lang.empty()) device.language = o.device_lang;
  if (o.device_os_given) device.os = o.device_os;

  Sound sound;
  sound.set_recording(recording);
  if (!o.headless) {
    audio = std::make_unique<sdl::SdlAudio>();
    if (audio->open()) sound.set_output(audio.get());
  }
  for (const std::string& name : nombres_sonidos()) {
    // A loop plays until stopped, whatever its length: without a device there is nothing to render.
    if (!audio && sonido_en_bucle(name)) {
      sound.define(name, 1);
      continue;
    }
    std::vector<std::int16_t> pcm = sonido_pcm(name);
    // Lengths in whole frames, so "is playing" is the same with or without a device.
    sound.define(name, static_cast<int>((pcm.size() / 2 * FRAME_RATE + 44099) / 44100));
    if (audio) audio->add(name, std::move(pcm));
  }

  Ads ads(frame_of);
  ads.set_recording(recording);
  ads.set_display_width(device.display_width);
  Analytics analytics(frame_of);
  analytics.set_recording(recording);
  analytics.set_log_file(data_dir + "/analytics.jsonl");
  std::unique_ptr<Browser> browser;
  if (o.headless)
    browser = std::make_unique<RecordingBrowser>();
  else
    browser = std::make_unique<sdl::SdlBrowser>();

  Game game(rt, Services{&sound, &ads, &analytics, browser.get(), device}, Settings::load(assets + "/settings.ini"),
            data_dir + "/data.ini");
  game.start_scene = start;
  game.after_load = [&o](GameState& st) {
    for (const auto& [field, value] : o.sets) set_state_field(st, field, value);
  };

  std::unique_ptr<sdl::SdlDraw> window_draw;
  if (window) {
    window_draw = std::make_unique<sdl::SdlDraw>(window->renderer(), sprites, 2.0);
    window_draw->preload();
  }
  std::unique_ptr<headless::Offscreen> offscreen;
  std::unique_ptr<sdl::SdlDraw> offscreen_draw;
  if (!o.screenshots.empty()) {
    offscreen = std::make_unique<headless::Offscreen>();
    if (offscreen->open()) offscreen_draw = std::make_unique<sdl::SdlDraw>(offscreen->renderer(), sprites, 1.0);
  }
  NullDraw null_draw;

  auto screenshot_for = [&](long f) -> const std::string* {
    for (const auto& [at, file] : o.screenshots)
      if (at == f) return &file;
    return nullptr;
  };

  std::size_t next_event = 0;
  bool stop = false;
  // One simulated frame; `events` is false for catch-up frames of a window.
  auto step = [&](bool events) {
    ++frame;
    Input& in = rt.input();
    in.begin_frame();
    sound.set_frame(frame);
    if (window && events && !window->pump(in)) {
      --frame;  // the window closed before frame F ran
      stop = true;
      return;
    }
    for (; next_event < script.size() && script[next_event].frame <= frame; ++next_event) {
      const ScriptEvent& e = script[next_event];
      if (e.frame < frame) continue;
      switch (e.type) {
        case ScriptEvent::Type::key_down: in.key_event(e.key, true); break;
        case ScriptEvent::Type::key_up: in.key_event(e.key, false); break;
        case ScriptEvent::Type::pointer_down:
        case ScriptEvent::Type::pointer_up: {
          const bool down = e.type == ScriptEvent::Type::pointer_down;
          in.pointer_move(e.x, e.y);
          in.pointer_button(down);
          if (down)
            in.set_contacts({{e.x, e.y}});
          else
            in.set_contacts({});
          break;
        }
        case ScriptEvent::Type::tilt: in.set_tilt(e.tilt); break;
        case ScriptEvent::Type::set: set_state_field(game.st, e.field, e.value); break;
        case ScriptEvent::Type::spawn: rt.spawn(e.kind, e.x, e.y); break;
        case ScriptEvent::Type::quit: stop = true; break;
      }
    }
    if (stop) {
      --frame;  // frame F did not run
      return;
    }
    in.latch();
    sound.tick();

    const std::string* shot = screenshot_for(frame);
    std::unique_ptr<TeeDraw> tee;
    Draw* d = &null_draw;
    if (window_draw && shot && offscreen_draw) {
      tee = std::make_unique<TeeDraw>(*window_draw, *offscreen_draw);
      d = tee.get();
    } else if (window_draw) {
      d = window_draw.get();
    } else if (shot && offscreen_draw) {
      d = offscreen_draw.get();
    }
    rt.set_draw(d);
    rt.run_frame();
    if (o.ads_placeholder) draw_ad_placeholders(game, *d, frame);
    d->end();
    if (shot && offscreen) offscreen->save_png(*shot);
    for (const auto& [at, file] : o.dump_at)
      if (at == frame) write_dump(game, frame, file);
    if (rt.quit_requested()) stop = true;
    if (o.frames >= 0 && frame >= o.frames) stop = true;
  };

  frame = 1;  // the start scene's entity spawns in frame 1
  sound.set_frame(frame);
  rt.enter_scene("cargando");
  frame = 0;

  if (o.frames != 0) {
    if (!window) {
      while (!stop) step(true);
    } else {
      const double tick = 1.0 / FRAME_RATE;
      const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
      Uint64 last = SDL_GetPerformanceCounter();
      double acc = tick;
      while (!stop) {
        const Uint64 now = SDL_GetPerformanceCounter();
        acc += std::min(0.25, (now - last) / freq);  // after a stall, catch up at most a quarter second
        last = now;
        bool first = true;
        while (acc >= tick && !stop) {
          step(first);
          first = false;
          acc -= tick;
        }
        if (!first) window->present();
        if (acc < tick) SDL_Delay(1);
      }
    }
  }

  if (!o.dump_file.empty()) write_dump(game, frame, o.dump_file);
  rt.set_draw(nullptr);
  offscreen_draw.reset();
  offscreen.reset();
  window_draw.reset();
  window.reset();
  audio.reset();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return 0;
}

}  // namespace vx
