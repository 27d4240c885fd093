#pragma once
// Carries out the sound layer's decisions: our own mix (platform/mixer.h)
// fills SDL's audio device. (SDL_mixer would only have opened the device,
// and brings a synthesiser, codecs and their libraries into memory with it.)
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/mixer.h"
#include "platform/sound.h"

namespace vx::sdl {

class SdlAudio final : public SoundOutput {
 public:
  // Opens the audio device (44100 Hz asked, 16-bit stereo); false when there is none.
  bool open();
  ~SdlAudio() override;
  // Takes a sound's samples (16-bit stereo interleaved, 44100 Hz).
  void add(const std::string& name, std::vector<std::int16_t> pcm, SoundClass cls);
  // Makes the sounds' samples on a thread of its own, in the order given,
  // and takes each as it is ready, so start-up does not wait for them. A loop
  // started before its samples are there starts when they arrive.
  using Maker = std::function<std::vector<std::int16_t>()>;
  struct Later {
    std::string name;
    SoundClass cls;
    Maker make;
    std::function<Mixer::Reader()> open_stream = {};  // instead of make, for a sound played as it is read
  };
  void add_later(std::vector<Later> makers);
  void start(int channel, const std::string& clip, bool loop) override;
  void set_gain(int channel, double gain) override;
  void halt(int channel) override;
  // Holds every sound where it is (the game in the background), or lets them go on.
  void pause(bool paused);
  // The same for the game's own pause; the channels go on once neither holds them.
  void hold(bool on) override;

 private:
  static void fill(void* self, Uint8* stream, int bytes);

  Mixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  int channels_ = 2;
  bool open_ = false;
  bool away_ = false, held_ = false;  // the two reasons to hold every sound
  std::mutex mutex_;                  // mixer_, shared with the maker thread and the audio callback
  std::atomic<bool> stop_{false};
  std::thread maker_;
};

}  // namespace vx::sdl
