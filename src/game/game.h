#pragma once
// The game's context: its state, its settings and the services its entities
// call. Entities reach it through their runtime.
#include <functional>
#include <string>

#include "engine/runtime.h"
#include "game/game_entity.h"
#include "game/shell/game_state.h"
#include "game/shell/save_file.h"
#include "game/shell/sounds.h"
#include "platform/services.h"
#include "platform/sound.h"

namespace vx {

// Values supplied by whoever ships the game (assets/settings.ini).
struct Settings {
  std::string ads_app_id_ios, ads_app_id_android;
  std::string banner_id_ios, banner_id_android;
  std::string tracking_id;
  std::string rate_url_ios, rate_url_android;
  std::string more_games_url_ios, more_games_url_android;
  // Reads the file; missing keys stay empty (the game runs the same without ads).
  static Settings load(const std::string& path);
};

struct Services {
  Sound* sound;
  Ads* ads;
  Analytics* analytics;
  Browser* browser;
  DeviceFacts device;
};

class Game {
 public:
  Game(Runtime& rt, Services svc, Settings settings, std::string save_path);

  Runtime& rt;
  GameState st;
  Services svc;
  Settings settings;
  std::string save_path;
  std::string start_scene = "menu";
  // Runs right after the state is loaded at start-up (the runner's --set).
  std::function<void(GameState&)> after_load;

  Sound& sound() { return *svc.sound; }
  Ads& ads() { return *svc.ads; }
  Analytics& analytics() { return *svc.analytics; }
  Browser& browser() { return *svc.browser; }
  const DeviceFacts& device() const { return svc.device; }

  // Loads the state at start-up. A save file that is there but cannot be
  // read is left as it is, said on the console, and not saved over. The
  // first load takes the folder's lock: while another copy of the game holds
  // it, this one saves nothing for its whole run (said once), even after
  // that copy quits, since its own state is older than what that one saved.
  void load();
  // Hands the state to the save writer; the frame goes on at once.
  void save();
  // Waits until every save handed over is on disk (quitting, going to the
  // background, tests that read the file).
  void flush_saves() { saver_.flush(); }
  // Hands over the state as it is now and waits for it, at most `limit`
  // (every way out of the game); false when the writer had not finished.
  bool save_before_leaving(std::chrono::milliseconds limit);
  // Saves written whole so far (the browser keeps the file after each).
  long saves_written() const { return saver_.written(); }
  // True while progress is not being kept: saves fail (a full disk, a
  // read-only folder), or are held back from the start. The screen shows a sign.
  bool saves_failing() const { return saver_.failing() || saves_held_back_; }
  // True when the last save handed to the writer failed.
  bool last_save_failed() const { return saver_.failing(); }
  // True when this session saves nothing: its save file could not be read,
  // or another copy of the game keeps progress in the same folder.
  bool saves_held_back() const { return saves_held_back_; }
  // A sound effect: once, at priority 50 (100 for the loud ones), only while sound is on.
  // `variation` lets the sound layer play a recording that fits the event.
  void play_sound(const std::string& sound, int priority = 50, std::string_view variation = {});
  // An analytics event under the version category.
  void send_event(const std::string& action);

 private:
  void set_aside_foreign_file();
  // Before the writer, so that it is let go only once the writer has finished.
  FolderLock lock_;
  bool kept_by_another_ = false;
  SaveWriter saver_;
  bool saves_held_back_ = false;
};

// Every entity kind of the game, listed once.
void register_kinds(KindRegistry& kinds);
// Every scene and its layout.
void register_scenes(Runtime& rt);
// The game's paths.
void register_paths(PathCatalog& paths);

}  // namespace vx
