#pragma once
// A whole game without a window, for tests: the real kinds, scenes and
// sprite catalogue, local services, and a fresh data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/shell/sonidos.h"

#ifndef VEXTREL_SOURCE_ASSETS
#define VEXTREL_SOURCE_ASSETS "assets"
#endif

namespace vx::test {

inline std::string temp_dir() {
  std::string t = (std::filesystem::temp_directory_path() / "vextrel-test-XXXXXX").string();
  if (!::mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
  return t;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct Harness {
  std::string dir = temp_dir();
  KindRegistry kinds;
  SpriteCatalog sprites;
  PathCatalog paths;
  std::unique_ptr<Runtime> rt;
  long frame = 0;
  Sound sound;
  Ads ads{[this] { return frame; }};
  Analytics analytics{[this] { return frame; }};
  RecordingBrowser browser;
  std::unique_ptr<Game> game;

  explicit Harness(DeviceFacts device = {}) {
    register_kinds(kinds);
    sprites.load(std::string(VEXTREL_SOURCE_ASSETS) + "/sprites/sprites.ini");
    register_paths(paths);
    rt = std::make_unique<Runtime>(kinds, sprites, paths);
    register_scenes(*rt);
    for (const std::string& s : nombres_sonidos()) sound.define(s, 30);
    sound.set_recording(true);
    ads.set_recording(true);
    analytics.set_recording(true);
    Settings set;
    set.ads_app_id_ios = "app-ios";
    set.ads_app_id_android = "app-android";
    set.banner_id_ios = "banner-ios";
    set.banner_id_android = "banner-android";
    set.tracking_id = "track";
    game = std::make_unique<Game>(*rt, Services{&sound, &ads, &analytics, &browser, device}, set, dir + "/data.ini");
  }
  ~Harness() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  GameState& st() { return game->st; }

  // A stand-in for a picture the catalogue lacks, so that entities have shapes.
  const SpriteDef* picture(const std::string& name, double w = 40, double hgt = 40, int frames = 21) {
    if (const SpriteDef* s = sprites.find(name)) return s;
    SpriteDef d;
    d.name = name;
    d.width = w;
    d.height = hgt;
    d.origin_x = w / 2;
    d.origin_y = hgt / 2;
    d.s_right = w;
    d.s_bottom = hgt;
    d.frames = frames;
    return &sprites.add(d);
  }
  std::string save_path() const { return dir + "/data.ini"; }

  // Starts the game as the executable does: the start scene in frame 1.
  void start() {
    frame = 1;
    rt->enter_scene("cargando");
    frame = 0;
  }
  // Runs one frame; `input` is applied before its handlers.
  template <class F>
  void run(F&& input) {
    ++frame;
    sound.set_frame(frame);
    rt->input().begin_frame();
    input(rt->input());
    rt->input().latch();
    sound.tick();
    rt->run_frame();
  }
  void run() {
    run([](Input&) {});
  }
  void run_frames(int n) {
    for (int i = 0; i < n; ++i) run();
  }
  // A key pressed in one frame and released in the next.
  void tap_key(int code) {
    run([code](Input& in) { in.key_event(code, true); });
    run([code](Input& in) { in.key_event(code, false); });
  }
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& c : analytics.calls())
      if (c.op == "event") out.push_back(c.args[1].text);
    return out;
  }
};

}  // namespace vx::test
