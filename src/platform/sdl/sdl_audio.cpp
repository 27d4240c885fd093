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
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : clips_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
}

void SdlAudio::add(const std::string& name, std::vector<std::int16_t> pcm) {
  Clip& c = clips_[name];
  c.pcm = std::move(pcm);
  if (open_ && !c.pcm.empty())
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
}

void SdlAudio::start(int channel, const std::string& sound, bool loop) {
  auto it = clips_.find(sound);
  if (!open_ || it == clips_.end() || !it->second.chunk) return;
  Mix_PlayChannel(channel, it->second.chunk, loop ? -1 : 0);
}

void SdlAudio::halt(int channel) {
  if (open_) Mix_HaltChannel(channel);
}

}  // namespace vx::sdl
