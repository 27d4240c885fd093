#pragma once
// The sound layer. Which sounds play is decided here, frame by frame, from
// the sounds' lengths, so the game sees the same "is playing" with or
// without an audio device. An output (the audio device) only carries out the
// decisions on its channels.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_log.h"

namespace vx {

// What a sound is for: the mix sets each class's level, and a sound that
// tells the player something never gives its channel to a mere effect.
enum class SoundClass { effect, cue, ui, music };

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // `clip` is the recording to play: the sound's own or one of its variations.
  virtual void start(int channel, const std::string& clip, bool loop) = 0;
  // Copies of a sound merged into one channel play it louder than one copy.
  virtual void set_gain(int /*channel*/, double /*gain*/) {}
  virtual void halt(int channel) = 0;
  // Every channel stands where it is (true) or goes on (false): the game's pause.
  virtual void hold(bool /*on*/) {}
};

struct SoundRequest {
  long frame;
  std::string sound;
  std::string op;  // play, loop, stop, stop_all
  int priority;    // 0 for stop and stop_all
};

class Sound {
 public:
  static constexpr int kChannels = 16;

  // Registers a sound (or a variation of one) and its length in frames.
  void define(const std::string& name, int length_frames, SoundClass cls = SoundClass::effect);
  bool defined(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }
  void set_output(SoundOutput* out) { out_ = out; }
  void set_frame(long frame) { frame_ = frame; }
  // Keeps every request for the runner's dump (off in normal play, where the list would only grow).
  void set_recording(bool on) { recording_ = on; }

  // Plays once. When every channel is busy, a sound takes a one-shot's
  // channel: the lowest priority first, an effect before a cue, the oldest
  // first; of its own priority it takes only a class it outranks or shares,
  // and a loop only from a lower priority. With none, it is not played.
  //
  // `variation` picks the recording (a defined name; empty: the sound's
  // own); the request keeps the name. Requests of one sound in the same
  // frame share one channel, louder the more there are, and play:
  // a longer variation if any asked for one; else the sound's own if more
  // plain requests came than requests of shorter variations (a hit asks for
  // a short one, and the burst it leaves asks plainly: only a plain request
  // beyond those is a kill); else the shortest variation asked for.
  void play(const std::string& name, int priority, std::string_view variation = {});
  void loop(const std::string& name, int priority);
  bool is_playing(std::string_view name) const;
  void stop(const std::string& name);
  void stop_all();
  // Ends the one-shot sounds whose time is up; called once per frame.
  void tick();
  // While held (the game paused) the sounds' time stands still and the
  // output holds every channel, so a loop and a sound cut short both go on
  // from where they were when the hold ends.
  void hold(bool on);
  bool held() const { return held_; }

  const RecordLog<SoundRequest>& requests() const { return requests_; }

 private:
  struct Definition {
    int length;
    SoundClass cls;
  };
  struct Channel {
    std::string sound;
    std::string clip;  // the recording the output plays
    int priority = 0;
    int left = 0;  // frames to go; -1 loops
    long started = 0;
    long order = 0;
    SoundClass cls = SoundClass::effect;
    // This frame's requests, by what they asked for.
    int plain = 0, shorter = 0, longer = 0;
    std::string shortest, longest;
  };
  // Counts a request into the channel and picks what it plays; true when that changed.
  bool merge(Channel& ch, const std::string& clip);
  void start(const std::string& name, int priority, bool loop, std::string_view variation);
  int take_channel(int priority, SoundClass cls, bool loop);

  std::map<std::string, Definition, std::less<>> sounds_;
  Channel channels_[kChannels];
  SoundOutput* out_ = nullptr;
  long frame_ = 0, order_ = 0;
  bool recording_ = false;
  bool held_ = false;
  void record(const std::string& name, const char* op, int priority);
  RecordLog<SoundRequest> requests_;
};

}  // namespace vx
