#pragma once
// Carries out the sound layer's decisions on SDL_mixer channels.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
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
  void start(int channel, const std::string& sound, bool loop) override;
  void halt(int channel) override;

 private:
  struct Clip {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<std::string, Clip> clips_;
  bool open_ = false;
};

}  // namespace vx::sdl
