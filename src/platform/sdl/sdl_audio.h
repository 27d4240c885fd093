#pragma once
// Carries out the sound layer's decisions on SDL_mixer channels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <map>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace vx::sdl {

class SdlAudio final : public SoundOutput {
 public:
  // Opens the audio device (44100 Hz, 16-bit stereo); false when there is none.
  bool open();
  ~SdlAudio() override;
  // Takes a sound's samples (16-bit stereo interleaved, 44100 Hz).
  void add(const std::string& name, std::vector<std::int16_t> pcm);
  // Makes the sounds' samples on a thread of its own, in the order given,
  // and takes each as it is ready, so start-up does not wait for them. A loop
  // started before its samples are there starts when they arrive.
  using Maker = std::function<std::vector<std::int16_t>()>;
  void add_later(std::vector<std::pair<std::string, Maker>> makers);
  void start(int channel, const std::string& sound, bool loop) override;
  void halt(int channel) override;
  // Holds every channel where it is (the game in the background), or lets them go on.
  void pause(bool paused);
  // The same for the game's own pause; the channels go on once neither holds them.
  void hold(bool on) override;

 private:
  struct Clip {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<std::string, Clip> clips_;
  bool open_ = false;
  bool away_ = false, held_ = false;  // the two reasons to hold the channels
  void hold_channels();
  std::mutex mutex_;  // clips_ and waiting_, shared with the maker thread
  std::map<int, std::string> waiting_;  // channel -> loop asked for before its samples came
  std::atomic<bool> stop_{false};
  std::thread maker_;
};

}  // namespace vx::sdl
