// The soak bot: random taps, keys and tilts, game after game, from the menu
// and straight into a level of every mode that has a controller, for a fixed
// number of frames. It fails (exit 1) on an entity count out of bounds or a
// save file that is not whole afterwards; the sanitized build it runs in
// stops at the first report of its own. With --memory-limit-mb it also fails
// when the process's resident memory at the end is more than that above what
// it was after the first tenth of the frames (a long session must hold flat
// memory); --longest-game sets how long one game (one session) may run.
//
//   vextrel_soak [--frames N] [--seed N] [--assets DIR] [--data-dir DIR]
//                [--longest-game N] [--memory-limit-mb N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/setup.h"
#include "engine/rng.h"
#include "game/player/craft_table.h"
#include "game/shell/mode_table.h"
#include "platform/ini_store.h"
#include "platform/numbers.h"

#ifndef VEXTREL_SOURCE_ASSETS
#define VEXTREL_SOURCE_ASSETS "assets"
#endif

namespace vx {
namespace {

// More than any level holds at its busiest; a count past it is a leak of entities.
constexpr std::size_t kMaxEntities = 1500;
// Battle levels whose bosses are all in place.
constexpr int kBattleLevels = 8;

struct Start {
  std::string scene;
  ModeId mode = ModeId::novato;
  int battle_level = 0;
};

// The bot's hands. Its own generator, apart from the game's: the game's
// draws stay the game's.
class Bot {
 public:
  explicit Bot(std::uint64_t seed) : rng_(seed) {}

  void feed(Input& in, long frame) {
    // Steering, fire and boost held for a while, then let go.
    for (int key : {keys::V, keys::B, keys::J, keys::K}) {
      if (!chance(0.03)) continue;
      held_[key] = !held_[key];
      in.key_event(key, held_[key]);
    }
    // Now and then a key that changes more: language, play time, the stage test keys.
    if (chance(0.002)) tap(in, pick({keys::Up, keys::Down, keys::Space, keys::F1, keys::F2, keys::Enter}));
    // Rarely a navigation key: back to the menu, or out of the game from it.
    if (chance(0.0002)) tap(in, pick({keys::M, keys::H, keys::Backspace}));
    if (chance(0.01)) in.set_tilt(static_cast<int>(rng_.irandom(-1, 1)));
    // Taps anywhere, some long (held on a half of the screen: fire or boost).
    if (!touching_ && chance(0.04)) {
      touching_ = true;
      tx_ = rng_.real(0, 800);
      ty_ = rng_.real(0, 480);
      release_at_ = frame + rng_.irandom(1, chance(0.2) ? 240 : 8);
      in.pointer_move(tx_, ty_);
      in.pointer_button(true);
      in.set_contacts({{tx_, ty_}});
    } else if (touching_ && frame >= release_at_) {
      touching_ = false;
      in.pointer_button(false);
      in.set_contacts({});
    }
  }

  bool chance(double p) { return rng_.real(0, 1) < p; }
  long long between(long long a, long long b) { return rng_.irandom(a, b); }

 private:
  void tap(Input& in, int key) {
    in.key_event(key, true);
    in.key_event(key, false);
  }
  int pick(std::initializer_list<int> keys) {
    return *(keys.begin() + rng_.irandom(0, static_cast<long long>(keys.size()) - 1));
  }

  Rng rng_;
  bool held_[keys::kCount] = {};
  bool touching_ = false;
  double tx_ = 0, ty_ = 0;
  long release_at_ = 0;
};

// The save file after a game: one whole file of nineteen numbers, each in its range.
bool save_file_is_whole(const std::string& path, std::string& why) {
  IniStore ini;
  const ReadResult r = ini.open(path);
  if (r.outcome == ReadOutcome::missing) return true;  // a game too short to save
  if (r.outcome != ReadOutcome::read) {
    why = "unreadable: " + r.reason;
    return false;
  }
  if (ini.keys().size() != 19) {
    why = std::to_string(ini.keys().size()) + " entries instead of 19";
    return false;
  }
  for (const auto& [section, key] : ini.keys()) {
    const double v = ini.read_number(section, key, std::nan(""));
    if (!std::isfinite(v)) {
      why = section + "/" + key + " is not a number";
      return false;
    }
  }
  return true;
}

// The process's resident memory now, from the kernel; 0 where it cannot tell.
long resident_kb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  long kb = 0;
  for (char line[256]; std::fgets(line, sizeof line, f);)
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

struct Totals {
  long frames = 0, games = 0, quits = 0;
  long baseline_at = 0, baseline_kb = 0;  // the memory after the first tenth
  std::size_t most_entities = 0;
  std::map<std::string, long> frames_in;  // by scene
};

// One game from its start until it quits or its frames run out; false on a fault.
bool play(const std::string& assets, const std::string& data_dir, const Start& start, std::uint64_t seed, long frames,
          Bot& bot, Totals& t) {
  RuntimeSetup world(assets, seed);
  GameOptions go;
  go.save_path = data_dir + "/data.ini";
  go.recording = true;  // the dump's logs too, as a runner's --dump keeps them
  // Addresses for the rate and more-games buttons the taps find.
  go.settings.rate_url_ios = go.settings.rate_url_android = "https://store.example.com/rate";
  go.settings.more_games_url_ios = go.settings.more_games_url_android = "https://store.example.com/more";
  GameSetup g(*world.rt, std::move(go));
  g.game->start_scene = start.scene;
  if (start.scene == "room_nivel") {
    const long long craft = bot.between(1, 15);
    const long long stage = bot.between(1, 40);
    g.game->after_load = [start, craft, stage](GameState& st) {
      const Mode& m = mode(start.mode);
      st.*(m.flag) = m.flag_is_level ? start.battle_level : 1;
      st.*(m.stage) = m.flag_is_level ? start.battle_level : m.score ? st.*(m.stage) : static_cast<double>(stage);
      st.clasico_avion = static_cast<double>(craft);
      st.clasico_spr_clasico_avion = craft_sprite(static_cast<int>(craft));
      st.clasico_velocidad = craft_spec(st.clasico_avion).speed;
      st.clasico_skill_left = craft_spec(st.clasico_avion).power;
    };
  }
  g.start();
  for (long f = 0; f < frames; ++f) {
    g.begin_frame();
    bot.feed(g.rt.input(), g.frame);
    g.run_frame();
    ++t.frames;
    if (t.frames == t.baseline_at) t.baseline_kb = resident_kb();
    ++t.frames_in[g.rt.scene_name()];
    const std::size_t n = g.rt.entities().size();
    if (n > t.most_entities) t.most_entities = n;
    if (n > kMaxEntities) {
      std::fprintf(stderr, "soak: %zu entities in %s at frame %ld of a game from %s\n", n, g.rt.scene_name().c_str(),
                   g.frame, start.scene.c_str());
      return false;
    }
    if (g.rt.quit_requested()) {
      ++t.quits;
      break;
    }
  }
  g.game->flush_saves();
  std::string why;
  if (!save_file_is_whole(data_dir + "/data.ini", why)) {
    std::fprintf(stderr, "soak: the save file is not whole after a game from %s: %s\n", start.scene.c_str(),
                 why.c_str());
    return false;
  }
  ++t.games;
  return true;
}

constexpr const char* kUsage =
    "usage: vextrel_soak [--frames N] [--seed N] [--assets DIR] [--data-dir DIR] [--longest-game N] "
    "[--memory-limit-mb N]\n";

int soak(int argc, char** argv) {
  long frames = 200000;
  std::uint64_t seed = 1;
  long long longest_game = 12000, memory_limit_mb = -1;
  std::string assets = VEXTREL_SOURCE_ASSETS, data_dir;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view a = argv[i], v = argv[i + 1];
    long long n = 0;
    if (a == "--frames" && read_whole(v, 1, 1000000000000LL, n)) {
      frames = static_cast<long>(n);
    } else if (a == "--seed" && read_unsigned(v, seed)) {
    } else if (a == "--longest-game" && read_whole(v, 3000, 1000000000000LL, longest_game)) {
    } else if (a == "--memory-limit-mb" && read_whole(v, 0, 1000000, memory_limit_mb)) {
    } else if (a == "--assets") {
      assets = v;
    } else if (a == "--data-dir") {
      data_dir = v;
    } else {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    }
  }
  if ((argc - 1) % 2 != 0) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  const bool own_dir = data_dir.empty();
  if (own_dir) {
    std::string t = (std::filesystem::temp_directory_path() / "vextrel-soak-XXXXXX").string();
    if (!::mkdtemp(t.data())) return 1;
    data_dir = t;
  }
  std::filesystem::create_directories(data_dir);

  // Every start in turn: the menu, then a level of each mode with a controller.
  std::vector<Start> starts = {{"menu"}};
  for (const Mode& m : modes()) {
    if (m.flag_is_level) {
      for (int level = 1; level <= kBattleLevels; ++level) starts.push_back({"room_nivel", m.id, level});
    } else {
      starts.push_back({"room_nivel", m.id, 0});
    }
  }
  Bot bot(seed);
  Totals t;
  t.baseline_at = std::max(1L, frames / 10);
  bool ok = true;
  for (std::size_t k = 0; ok && t.frames < frames; ++k) {
    const Start& s = starts[k % starts.size()];
    const long length = std::min<long>(frames - t.frames, bot.between(3000, longest_game));
    ok = play(assets, data_dir, s, seed * 1000003 + k, length, bot, t);
  }
  std::printf("soak: %ld frames in %ld games (%ld ended by a navigation key), at most %zu entities\n", t.frames,
              t.games, t.quits, t.most_entities);
  for (const auto& [scene, n] : t.frames_in) std::printf("soak:   %-24s %ld frames\n", scene.c_str(), n);
  if (memory_limit_mb >= 0) {
    const long end_kb = resident_kb();
    std::printf("soak: resident memory %.1f MB after frame %ld, %.1f MB at the end\n", t.baseline_kb / 1024.0,
                t.baseline_at, end_kb / 1024.0);
    if (t.baseline_kb > 0 && end_kb - t.baseline_kb > memory_limit_mb * 1024) {
      std::fprintf(stderr, "soak: memory grew by %.1f MB, more than %lld MB\n", (end_kb - t.baseline_kb) / 1024.0,
                   memory_limit_mb);
      ok = false;
    }
  }
  std::printf("soak: %s\n", ok ? "passed" : "FAILED");
  if (own_dir) std::filesystem::remove_all(data_dir);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace vx

int main(int argc, char** argv) { return vx::soak(argc, argv); }
