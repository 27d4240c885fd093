/*
 * Connects the mixer to an SDL audio device. Callers' requests, clips made on the maker thread and
 * SDL's callback all reach the one mixer_, and mutex_ keeps them apart. Until open() succeeds,
 * sounds and channel requests are dropped, so open() has to come before add() or add_later().
 * After that, fill() pulls the mix whenever the device wants more.
 */
#include "platform/sdl/sdl_audio.h"

#include "platform/log.h"

namespace vx::sdl {

bool SdlAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_message(std::string("no audio: ") + SDL_GetError());
    return false;
  }
  // 44100 Hz asked, but a browser may give 48000 Hz, or a device one
  // channel: the mix follows what was given. The samples are always 16-bit
  // (SDL converts if the device wants others).
  SDL_AudioSpec want{}, got{};
  want.freq = Mixer::kClipRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::fill;
  want.userdata = this;
  device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    log_message(std::string("no audio device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_ = Mixer(got.freq);
    channels_ = got.channels;
    open_ = true;
  }
  // SDL opens a device paused; the callback runs only from here on, when the mixer already has the
  // real rate.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SdlAudio::~SdlAudio() {
  // The maker thread uses mixer_ and mutex_, so it must end first. It reads stop_ between sounds,
  // so the join waits for the one in progress.
  stop_ = true;
  if (maker_.joinable()) maker_.join();
  if (!open_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto* a = static_cast<SdlAudio*>(self);
  std::lock_guard<std::mutex> lock(a->mutex_);
  // Two bytes a sample: 4096 bytes are 1024 stereo frames, or 2048 with one channel.
  const long frames = bytes / (2L * a->channels_);
  a->mixer_.render(reinterpret_cast<std::int16_t*>(stream), frames, a->channels_);
}

void SdlAudio::add(const std::string& name, std::vector<std::int16_t> pcm, SoundClass cls) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_) mixer_.add(name, std::move(pcm), cls);
}

void SdlAudio::add_later(std::vector<Later> makers) {
  // Assigning over a joinable thread would end the program, so a second batch blocks the caller
  // until the first is done.
  if (maker_.joinable()) maker_.join();
  maker_ = std::thread([this, makers = std::move(makers)] {
    for (const Later& m : makers) {
      if (stop_) return;
      if (m.open_stream) {
        m.open_stream();  // the first reader finds the sound's level, here rather than in the audio callback
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_) mixer_.add_stream(m.name, m.open_stream, m.cls);
      } else {
        // make() runs before add() takes the lock, so a slow sound does not hold up the callback.
        add(m.name, m.make(), m.cls);
      }
    }
  });
}

void SdlAudio::start(int channel, const std::string& clip, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_) mixer_.start(channel, clip, loop);
}

void SdlAudio::set_gain(int channel, double gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_) mixer_.set_gain(channel, gain);
}

void SdlAudio::halt(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_) mixer_.halt(channel);
}

void SdlAudio::pause(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  away_ = paused;
  mixer_.pause(away_ || held_);
}

void SdlAudio::hold(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  held_ = on;
  mixer_.pause(away_ || held_);
}

}  // namespace vx::sdl
