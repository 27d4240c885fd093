/*
 * Keeps the state of the channels and passes starts and stops to the output, if one is set. play()
 * and loop() log the request and go to start(), which joins a one-shot to a copy from the same
 * frame or asks take_channel() for a place; merge() settles which recording is heard. set_frame()
 * has to move on with each tick(), or later requests would merge with earlier ones.
 */
#include "platform/sound.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace vx {

void Sound::define(const std::string& name, int length_frames, SoundClass cls) {
  // At least one frame: tick() frees only a channel whose count is above 0, so a length of 0 would
  // occupy it until stopped or replaced.
  sounds_[name] = {length_frames < 1 ? 1 : length_frames, cls};
}

void Sound::record(const std::string& name, const char* op, int priority) {
  if (recording_) requests_.push({frame_, name, op, priority});
}

void Sound::play(const std::string& name, int priority, std::string_view variation) {
  record(name, "play", priority);
  start(name, priority, false, variation);
}

void Sound::loop(const std::string& name, int priority) {
  record(name, "loop", priority);
  start(name, priority, true, {});
}

namespace {

// A cue or a jingle outranks an effect of the same priority.
int rank(SoundClass c) { return c == SoundClass::effect ? 0 : 1; }

// How much louder n copies of a sound started together play than one: they
// would add up to n times the level; the player only needs to hear "more".
double merged_gain(int copies) { return std::pow(copies, 0.35); }

}  // namespace

int Sound::take_channel(int priority, SoundClass cls, bool loop) {
  int pick = -1;
  for (int c = 0; c < kChannels; ++c) {
    const Channel& ch = channels_[c];
    if (ch.sound.empty()) return c;
    const bool lower = ch.priority < priority;
    // At equal priority a loop neither takes a channel nor gives one up. Between one-shots of
    // priority 5, a cue can replace an effect, but an effect cannot replace a cue.
    const bool peer = ch.priority == priority && !loop && ch.left != -1 && rank(ch.cls) <= rank(cls);
    if (!lower && !peer) continue;
    if (pick < 0) {
      pick = c;
      continue;
    }
    const Channel& best = channels_[pick];
    if (ch.priority != best.priority) {
      if (ch.priority < best.priority) pick = c;
    } else if (rank(ch.cls) != rank(best.cls)) {
      if (rank(ch.cls) < rank(best.cls)) pick = c;
    } else if (ch.order < best.order) {
      pick = c;
    }
  }
  return pick;
}

void Sound::start(const std::string& name, int priority, bool loop, std::string_view variation) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) {
    log_once("sound " + name + " is not in the sound catalogue");
    return;
  }
  auto clip = sounds_.find(variation);
  if (clip == sounds_.end()) {
    if (!variation.empty()) log_once("sound " + std::string(variation) + " is not in the sound catalogue");
    clip = it;
  }
  if (!loop) {
    for (int c = 0; c < kChannels; ++c) {
      Channel& ch = channels_[c];
      if (ch.sound != name || ch.started != frame_ || ch.left == -1) continue;
      // merge() stands first so that the request is counted even with no output.
      if (merge(ch, clip->first) && out_) out_->start(c, ch.clip, false);
      // One plain and one shorter request count as a single copy, so the gain stays 1; two plain
      // ones give 2 to the power 0.35, about 1.27.
      if (out_) out_->set_gain(c, merged_gain(ch.longer + std::max(ch.plain, ch.shorter)));
      return;
    }
  }
  const int pick = take_channel(priority, it->second.cls, loop);
  if (pick < 0) return;
  if (!channels_[pick].sound.empty() && out_) out_->halt(pick);
  Channel& ch = channels_[pick];
  ch = {};
  ch.sound = name;
  ch.priority = priority;
  // The sound's own length counts whichever variation plays, so is_playing() does not depend on
  // the variation.
  ch.left = loop ? -1 : it->second.length;
  ch.started = frame_;
  ch.order = ++order_;
  ch.cls = it->second.cls;
  merge(ch, clip->first);
  if (out_) out_->start(pick, ch.clip, loop);
}

bool Sound::merge(Channel& ch, const std::string& clip) {
  const int own = sounds_.find(ch.sound)->second.length;
  const int length = sounds_.find(clip)->second.length;
  if (clip == ch.sound) {
    ++ch.plain;
  } else if (length < own) {
    // The first shorter request skips the lookup, because shortest does not name a sound yet.
    if (ch.shorter++ == 0 || length < sounds_.find(ch.shortest)->second.length) ch.shortest = clip;
  } else {
    if (ch.longer++ == 0 || length > sounds_.find(ch.longest)->second.length) ch.longest = clip;
  }
  // With one plain and one shorter request the shortest plays; a second plain one brings back the
  // sound's own.
  const std::string& pick = ch.longer ? ch.longest : ch.plain > ch.shorter ? ch.sound : ch.shortest;
  if (pick == ch.clip) return false;
  ch.clip = pick;
  return true;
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
  // Holds do not nest: a single hold(false) ends any number of hold(true) calls.
  if (on == held_) return;
  held_ = on;
  if (out_) out_->hold(on);
}

void Sound::tick() {
  if (held_) return;
  // A finished one-shot frees its channel without a halt, so the output is not told.
  for (Channel& c : channels_)
    if (!c.sound.empty() && c.left > 0 && --c.left == 0) c = {};
}

}  // namespace vx
