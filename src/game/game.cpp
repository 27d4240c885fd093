#include "game/game.h"

#include <ctime>

#include "game/shell/save_file.h"
#include "platform/ini_store.h"
#include "platform/log.h"

namespace vx {

Settings Settings::load(const std::string& path) {
  IniStore ini;
  if (ini.open(path).outcome != ReadOutcome::read) log_message("settings file not found: " + path);
  auto get = [&](const char* k) {
    const std::string_view key = k;
    const std::size_t dot = key.find('.');
    const std::string* v = ini.read_text(std::string(key.substr(0, dot)), std::string(key.substr(dot + 1)));
    return v ? *v : std::string();
  };
  Settings s;
  s.ads_app_id_ios = get("ads.app_id_ios");
  s.ads_app_id_android = get("ads.app_id_android");
  s.banner_id_ios = get("ads.banner_id_ios");
  s.banner_id_android = get("ads.banner_id_android");
  s.tracking_id = get("analytics.tracking_id");
  s.rate_url_ios = get("store.rate_url_ios");
  s.rate_url_android = get("store.rate_url_android");
  s.more_games_url_ios = get("store.more_games_url_ios");
  s.more_games_url_android = get("store.more_games_url_android");
  return s;
}

Game::Game(Runtime& r, Services s, Settings set, std::string path)
    : rt(r), svc(std::move(s)), settings(std::move(set)), save_path(std::move(path)), saver_(save_path) {
  rt.owner = this;
}

void Game::load() {
  if (!save_path.empty() && !lock_.held() && !kept_by_another_) {
    std::string why;
    switch (lock_.take(save_path + ".lock", &why)) {
      case FolderLock::Outcome::held: break;
      case FolderLock::Outcome::taken:
        // Saving beside it would undo, every second, what that copy wins.
        kept_by_another_ = true;
        log_message("another copy of the game is running and keeps the progress in " + IniStore::folder_of(save_path) +
                    ": this one plays on without saving, even once that one quits (start the game again to " +
                    "keep progress)");
        break;
      case FolderLock::Outcome::cannot_make:
        break;  // a folder where nothing can be made fails its saves too, and says so then
      case FolderLock::Outcome::no_locks:
        log_message("cannot lock " + save_path + ".lock (" + why +
                    "): a second copy of the game on this folder could undo this one's progress");
        break;
    }
  }
  // Saves killed in earlier runs (a phone ending the game mid-write) leave
  // their temporary files; nothing else would ever remove them. Only the
  // copy that keeps progress does it.
  if (!kept_by_another_)
    if (const int n = IniStore::remove_stale_temporaries(save_path, std::time(nullptr)))
      log_message("removed " + std::to_string(n) + " unfinished save file(s) left beside " + save_path);
  saver_.flush();  // a load sees every save handed over before it
  const ReadResult r = script_cargar_datos(st, save_path);
  saves_held_back_ = kept_by_another_ || r.outcome == ReadOutcome::unreadable;
  if (r.outcome == ReadOutcome::unreadable)
    log_message("the save file " + save_path + " cannot be read (" + r.reason +
                "): it is left as it is, and nothing is saved over it this session");
  for (const std::string& entry : r.not_numbers)
    log_message("the save file " + save_path + " holds " + entry + ", which is not a number: it is passed over");
  // Text with none of the game's entries in it (another encoding, another
  // program's file): its bytes are kept under a name of their own before
  // the first save could replace them.
  if (r.outcome == ReadOutcome::read && r.has_text && r.known == 0 && !kept_by_another_) set_aside_foreign_file();
}

void Game::set_aside_foreign_file() {
  const SetAside a = IniStore::set_aside(save_path, "unreadable");
  if (a.outcome == SetAside::Outcome::moved) {
    log_message("the save file " + save_path + " holds no progress the game can read (another encoding or another " +
                "program's file): its bytes are kept as " + a.to + ", and progress starts afresh");
    return;
  }
  // A link the player made stays a link, and its target is left alone.
  saves_held_back_ = true;
  log_message(
      "the save file " + save_path + " holds no progress the game can read, and " +
      (a.outcome == SetAside::Outcome::link ? std::string("is a link") : "cannot be moved aside (" + a.reason + ")") +
      ": it is left as it is, and nothing is saved over it this session");
}

void Game::save() {
  if (!saves_held_back_) saver_.submit(st);
}

bool Game::save_before_leaving(std::chrono::milliseconds limit) {
  save();
  return saver_.flush_for(limit);
}

GameState& state_of(Runtime& rt) { return game_of(rt).st; }

Runtime& runtime_of(Game& g) { return g.rt; }

GameState& state_of(Game& g) { return g.st; }

void GameEntity::play_sound(const std::string& sound, int priority, std::string_view variation) const {
  game().play_sound(sound, priority, variation);
}

void Game::play_sound(const std::string& name, int priority, std::string_view variation) {
  if (st.musica == 1) sound().play(name, priority, variation);
}

void Game::send_event(const std::string& action) { analytics().event(st.analiticas_version, action); }

}  // namespace vx
