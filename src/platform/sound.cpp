#include "platform/sound.h"

#include "platform/log.h"

namespace vx {

void Sound::define(const std::string& name, int length_frames) { lengths_[name] = length_frames < 1 ? 1 : length_frames; }

void Sound::record(const std::string& name, const char* op, int priority) {
  if (recording_) requests_.push({frame_, name, op, priority});
}

void Sound::play(const std::string& name, int priority) {
  record(name, "play", priority);
  start(name, priority, false);
}

void Sound::loop(const std::string& name, int priority) {
  record(name, "loop", priority);
  start(name, priority, true);
}

void Sound::start(const std::string& name, int priority, bool loop) {
  auto it = lengths_.find(name);
  if (it == lengths_.end()) {
    log_once("sound " + name + " is not in the sound catalogue");
    return;
  }
  int pick = -1;
  for (int c = 0; c < kChannels && pick < 0; ++c)
    if (channels_[c].sound.empty()) pick = c;
  if (pick < 0) {
    for (int c = 0; c < kChannels; ++c)
      if (channels_[c].priority < priority && (pick < 0 || channels_[c].order < channels_[pick].order)) pick = c;
    if (pick < 0) return;
    if (out_) out_->halt(pick);
  }
  channels_[pick] = {name, priority, loop ? -1 : it->second, frame_, ++order_};
  if (out_) out_->start(pick, name, loop);
}

bool Sound::is_playing(std::string_view name) const {
  for (const Channel& c : channels_)
    if (c.sound == name) return true;
  return false;
}

void Sound::stop(const std::string& name) {
  record(name, "stop", 0);
  for (int c = 0; c < kChannels; ++c)
    if (channels_[c].sound == name) {
      channels_[c] = {};
      if (out_) out_->halt(c);
    }
}

void Sound::stop_all() {
  record("", "stop_all", 0);
  for (int c = 0; c < kChannels; ++c)
    if (!channels_[c].sound.empty()) {
      channels_[c] = {};
      if (out_) out_->halt(c);
    }
}

void Sound::hold(bool on) {
  if (on == held_) return;
  held_ = on;
  if (out_) out_->hold(on);
}

void Sound::tick() {
  if (held_) return;
  for (Channel& c : channels_)
    if (!c.sound.empty() && c.left > 0 && --c.left == 0) c = {};
}

}  // namespace vx
