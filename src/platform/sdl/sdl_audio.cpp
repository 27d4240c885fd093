#include "platform/sdl/sdl_audio.h"

#include "platform/log.h"

namespace vx::sdl {

bool SdlAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_message(std::string("no audio: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(Mixer::kClipRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log_message(std::string("no audio device: ") + Mix_GetError());
    return false;
  }
  // A browser may give 48000 Hz, or a device one channel: the mix follows what was given.
  int rate = Mixer::kClipRate, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS) {
    log_message("no audio: the device does not take 16-bit samples");
    Mix_CloseAudio();
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_ = Mixer(rate);
    channels_ = channels;
  }
  Mix_SetPostMix(&SdlAudio::post_mix, this);
  open_ = true;
  return true;
}

SdlAudio::~SdlAudio() {
  stop_ = true;
  if (maker_.joinable()) maker_.join();
  if (!open_) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
}

void SdlAudio::post_mix(void* self, Uint8* stream, int bytes) {
  auto* a = static_cast<SdlAudio*>(self);
  std::lock_guard<std::mutex> lock(a->mutex_);
  const long frames = bytes / (2L * a->channels_);
  a->mixer_.render(reinterpret_cast<std::int16_t*>(stream), frames, a->channels_);
}

void SdlAudio::add(const std::string& name, std::vector<std::int16_t> pcm, SoundClass cls) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_) mixer_.add(name, std::move(pcm), cls);
}

void SdlAudio::add_later(std::vector<Later> makers) {
  if (maker_.joinable()) maker_.join();
  maker_ = std::thread([this, makers = std::move(makers)] {
    for (const Later& m : makers) {
      if (stop_) return;
      if (m.open_stream) {
        m.open_stream();  // the first reader finds the sound's level, here rather than in the audio callback
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_) mixer_.add_stream(m.name, m.open_stream, m.cls);
      } else {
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
