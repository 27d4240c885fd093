#pragma once
// A whole game without a window, for tests, built as the executable builds
// it, in a fresh data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/setup.h"
#include "game/game.h"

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

// The first line where two texts differ, both shown, for a readable failure.
inline std::string first_difference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "none";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(n) + ":\n  wanted: " + la.substr(0, 300) + "\n  got:    " + lb.substr(0, 300);
  }
}

// The game built by the executable's own set-up, headless: the real kinds,
// scenes, pictures and sound lengths, services that record every call.
inline GameOptions harness_options(const std::string& dir, DeviceFacts device) {
  GameOptions o;
  o.save_path = dir + "/data.ini";
  o.device = std::move(device);
  o.recording = true;
  o.settings.ads_app_id_ios = "app-ios";
  o.settings.ads_app_id_android = "app-android";
  o.settings.banner_id_ios = "banner-ios";
  o.settings.banner_id_android = "banner-android";
  o.settings.tracking_id = "track";
  return o;
}

struct Harness {
  std::string dir = temp_dir();
  RuntimeSetup world{VEXTREL_SOURCE_ASSETS};
  GameSetup setup;
  KindRegistry& kinds = world.kinds;
  SpriteCatalog& sprites = world.sprites;
  std::unique_ptr<Runtime>& rt = world.rt;
  long& frame = setup.frame;
  Sound& sound = setup.sound;
  Ads& ads = setup.ads;
  Analytics& analytics = setup.analytics;
  Browser& browser = *setup.browser;
  std::unique_ptr<Game>& game = setup.game;

  explicit Harness(DeviceFacts device = {}) : setup(*world.rt, harness_options(dir, std::move(device))) {}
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
  // The save file, once every save handed over so far is in it.
  std::string save_path() const {
    game->flush_saves();
    return dir + "/data.ini";
  }

  // Starts the game as the executable does: the start scene in frame 1.
  void start() { setup.start(); }
  // Runs one frame; `input` is applied before its handlers.
  template <class F>
  void run(F&& input) {
    setup.begin_frame();
    input(rt->input());
    setup.run_frame();
    game->flush_saves();  // saves are written off the frame; tests read the file right after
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
