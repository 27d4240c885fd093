#pragma once
// Builds a whole game the same way for the executable and for the tests, in
// two steps: first what needs no device (the catalogues and the runtime with
// its scenes, so the runner's requests can be checked against them), then the
// sounds, the services and the Game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/kind.h"
#include "engine/path.h"
#include "engine/runtime.h"
#include "engine/sprite.h"
#include "game/game.h"
#include "game/screens/pause.h"
#include "platform/services.h"
#include "platform/sound.h"

namespace vx {

namespace sdl {
class SdlAudio;
}

// The game's kinds, pictures and paths, and a runtime over them with every scene.
struct RuntimeSetup {
  // assets: the assets folder. seed: the random generator's; none keeps the runtime's own.
  explicit RuntimeSetup(const std::string& assets, std::optional<std::uint64_t> seed = std::nullopt);
  RuntimeSetup(const RuntimeSetup&) = delete;
  RuntimeSetup& operator=(const RuntimeSetup&) = delete;

  KindRegistry kinds;
  SpriteCatalog sprites;
  PathCatalog paths;
  std::unique_ptr<Runtime> rt;  // refers to the three above
};

struct GameOptions {
  std::string save_path;      // the save file (data.ini)
  std::string analytics_log;  // every analytics call is appended here; empty: no file
  DeviceFacts device;
  Settings settings;
  // Keep every sound, advertising and analytics request (the runner's dump, tests).
  bool recording = false;
  // The audio device, which is given every sound's samples. Null: no device;
  // the one-shot sounds are rendered once a process only to learn their lengths.
  sdl::SdlAudio* audio = nullptr;
  std::unique_ptr<Browser> browser;  // null: one that only records
};

// The sound catalogue, the services and the Game over a runtime, and the
// frame count they all read.
struct GameSetup {
  GameSetup(Runtime& rt, GameOptions options);
  GameSetup(const GameSetup&) = delete;
  GameSetup& operator=(const GameSetup&) = delete;

  Runtime& rt;
  long frame = 0;  // the frame being run; 0 before the first
  Sound sound;
  Ads ads{[this] { return frame; }};
  Analytics analytics{[this] { return frame; }};
  std::unique_ptr<Browser> browser;
  std::unique_ptr<Game> game;
  Pause pause;

  // Enters the start-up scene as frame 1 does, so the start scene's entities
  // spawn in frame 1; the frame count stays 0 until the first frame runs.
  void start();
  // Opens the next frame: the input's one-frame marks clear and the sound layer's clock moves on.
  void begin_frame();
  // Runs the opened frame's handlers after the input given to it is latched;
  // a paused frame only draws, the pause over it.
  void run_frame();
};

}  // namespace vx
