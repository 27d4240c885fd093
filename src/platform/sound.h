#pragma once
// The sound layer. Which sounds play is decided here, frame by frame, from
// the sounds' lengths, so the game sees the same "is playing" with or
// without an audio device. An output (SDL_mixer) only carries out the
// decisions on its channels.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_log.h"

namespace vx {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void start(int channel, const std::string& sound, bool loop) = 0;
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

  // Registers a sound and its length in frames.
  void define(const std::string& name, int length_frames);
  bool defined(std::string_view name) const { return lengths_.find(name) != lengths_.end(); }
  void set_output(SoundOutput* out) { out_ = out; }
  void set_frame(long frame) { frame_ = frame; }
  // Keeps every request for the runner's dump (off in normal play, where the list would only grow).
  void set_recording(bool on) { recording_ = on; }

  // Plays once. When every channel is busy, a sound takes the channel of the
  // oldest sound of lower priority; with none, it is not played.
  void play(const std::string& name, int priority);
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
  struct Channel {
    std::string sound;
    int priority = 0;
    int left = 0;  // frames to go; -1 loops
    long started = 0;
    long order = 0;
  };
  void start(const std::string& name, int priority, bool loop);

  std::map<std::string, int, std::less<>> lengths_;
  Channel channels_[kChannels];
  SoundOutput* out_ = nullptr;
  long frame_ = 0, order_ = 0;
  bool recording_ = false;
  bool held_ = false;
  void record(const std::string& name, const char* op, int priority);
  RecordLog<SoundRequest> requests_;
};

}  // namespace vx
