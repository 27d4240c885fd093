#include "app/setup.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "game/shell/sounds.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/synth.h"

namespace vx {

namespace {

// Lengths in whole frames, so "is playing" is the same with or without a device.
int length_in_frames(const std::vector<std::int16_t>& pcm) {
  const long samples = static_cast<long>(pcm.size() / 2);
  return static_cast<int>((samples * FRAME_RATE + synth::kSampleRate - 1) / synth::kSampleRate);
}

// The one-shot sounds' lengths, rendered once a process: tests build many games.
const std::map<std::string, int>& one_shot_lengths() {
  static const std::map<std::string, int> lengths = [] {
    std::map<std::string, int> out;
    for (const std::string& name : sound_names())
      if (!sound_loops(name)) out[name] = length_in_frames(sound_pcm(name));
    return out;
  }();
  return lengths;
}

void define_sounds(Sound& sound, sdl::SdlAudio* audio) {
  for (const std::string& name : sound_names()) {
    if (sound_loops(name))
      sound.define(name, 1, sound_class(name));  // a loop plays until stopped, whatever its length
    else
      sound.define(name, one_shot_lengths().at(name), sound_class(name));
  }
  if (!audio) return;
  // The device's samples are made beside the game, the loops (the menu's
  // music) first: the first frame does not wait for the synthesiser.
  std::vector<sdl::SdlAudio::Later> makers;
  for (int loops = 1; loops >= 0; --loops)
    for (const std::string& name : sound_names()) {
      if (sound_loops(name) != (loops == 1)) continue;
      if (sound_streams(name))  // the music: played as it is read, never kept whole
        makers.push_back({name, sound_class(name), {}, [name] { return sound_reader(name); }});
      else
        makers.push_back({name, sound_class(name), [name] { return sound_pcm(name); }});
    }
  audio->add_later(std::move(makers));
}

}  // namespace

RuntimeSetup::RuntimeSetup(const std::string& assets, std::optional<std::uint64_t> seed) {
  register_kinds(kinds);
  sprites.load(assets + "/sprites/sprites.ini");
  register_paths(paths);
  rt = std::make_unique<Runtime>(kinds, sprites, paths);
  if (seed) rt->rng().seed_with(*seed);
  register_scenes(*rt);
}

GameSetup::GameSetup(Runtime& runtime, GameOptions o) : rt(runtime), browser(std::move(o.browser)) {
  sound.set_recording(o.recording);
  if (o.audio) sound.set_output(o.audio);
  define_sounds(sound, o.audio);
  ads.set_recording(o.recording);
  ads.set_display_width(o.device.display_width);
  analytics.set_recording(o.recording);
  if (!o.analytics_log.empty()) analytics.set_log_file(o.analytics_log);
  if (!browser) browser = std::make_unique<RecordingBrowser>();
  game = std::make_unique<Game>(rt, Services{&sound, &ads, &analytics, browser.get(), o.device}, std::move(o.settings),
                                std::move(o.save_path));
}

void GameSetup::start() {
  frame = 1;
  sound.set_frame(frame);
  rt.enter_scene("cargando");
  frame = 0;
}

void GameSetup::begin_frame() {
  ++frame;
  rt.input().begin_frame();
  sound.set_frame(frame);
}

void GameSetup::run_frame() {
  rt.input().latch();
  pause.before_frame(*game);
  sound.tick();
  rt.run_frame();
  pause.draw(*game);
}

}  // namespace vx
