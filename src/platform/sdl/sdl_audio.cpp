#include "platform/sdl/sdl_audio.h"

#include "platform/log.h"

namespace vx::sdl {

bool SdlAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_message(std::string("no audio: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log_message(std::string("no audio device: ") + Mix_GetError());
    return false;
  }
  Mix_AllocateChannels(Sound::kChannels);
  open_ = true;
  return true;
}

SdlAudio::~SdlAudio() {
  stop_ = true;
  if (maker_.joinable()) maker_.join();
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : clips_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
}

void SdlAudio::add(const std::string& name, std::vector<std::int16_t> pcm) {
  std::lock_guard<std::mutex> lock(mutex_);
  Clip& c = clips_[name];
  if (c.chunk) Mix_FreeChunk(c.chunk);
  c.chunk = nullptr;
  c.pcm = std::move(pcm);
  if (open_ && !c.pcm.empty())
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
  if (!c.chunk) return;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->second != name) {
      ++it;
      continue;
    }
    Mix_PlayChannel(it->first, c.chunk, -1);
    it = waiting_.erase(it);
  }
}

void SdlAudio::add_later(std::vector<std::pair<std::string, Maker>> makers) {
  if (maker_.joinable()) maker_.join();
  maker_ = std::thread([this, makers = std::move(makers)] {
    for (const auto& [name, make] : makers) {
      if (stop_) return;
      add(name, make());
    }
  });
}

void SdlAudio::start(int channel, const std::string& sound, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_) return;
  auto it = clips_.find(sound);
  if (it == clips_.end() || !it->second.chunk) {
    if (loop) waiting_[channel] = sound;  // the music asked for in the first frames
    return;
  }
  waiting_.erase(channel);
  Mix_PlayChannel(channel, it->second.chunk, loop ? -1 : 0);
}

void SdlAudio::halt(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.erase(channel);
  if (open_) Mix_HaltChannel(channel);
}

void SdlAudio::pause(bool paused) {
  away_ = paused;
  hold_channels();
}

void SdlAudio::hold(bool on) {
  held_ = on;
  hold_channels();
}

void SdlAudio::hold_channels() {
  if (!open_) return;
  if (away_ || held_)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace vx::sdl
