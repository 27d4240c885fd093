#pragma once
// The master mix: the sound layer's channels summed with headroom. Each class
// of sound has its own gain, a stopped or replaced sound fades out instead of
// being cut, and a limiter on the sum keeps every sample below full scale.
// It knows no device: the audio callback calls render(), and so can a test.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace vx {

class Mixer final : public SoundOutput {
 public:
  static constexpr int kClipRate = 44100;  // clips are 16-bit stereo interleaved at this rate
  // The limiter's ceiling: what no sample of the output ever exceeds.
  static constexpr double kCeiling = 0.89;  // -1 dBFS
  static constexpr double kFadeSeconds = 0.008;

  // Linear gain of each class before the sum.
  static double class_gain(SoundClass c);

  explicit Mixer(int output_rate = kClipRate);

  // Fills that many frames of a sound as it goes, interleaved stereo at kClipRate.
  using Reader = std::function<void(std::int16_t*, long)>;

  // Takes a clip; a loop asked for before its clip arrived starts now.
  void add(const std::string& name, std::vector<std::int16_t> pcm, SoundClass cls);
  // The same for an endless sound read as it plays: `open` gives each voice its own reader from the start.
  void add_stream(const std::string& name, std::function<Reader()> open, SoundClass cls);
  bool has(const std::string& name) const { return clips_.count(name) != 0; }

  // The channel's sound, if any, fades out and the clip starts in its place.
  void start(int channel, const std::string& clip, bool loop) override;
  void set_gain(int channel, double gain) override;
  void halt(int channel) override;
  // Paused, the output is silent and every voice holds where it is.
  void pause(bool paused) { paused_ = paused; }

  // Writes frames of interleaved S16 with `channels` channels at the output rate.
  void render(std::int16_t* out, long frames, int channels = 2);

  // Voices sounding now, fading ones included.
  int voices() const;

 private:
  struct Clip {
    std::vector<std::int16_t> pcm;
    SoundClass cls;
    std::function<Reader()> open;  // set for a streamed sound, which has no pcm
    long frames() const { return open ? kEndless : static_cast<long>(pcm.size() / 2); }
  };
  static constexpr long kEndless = std::numeric_limits<long>::max();
  struct Voice {
    std::shared_ptr<const Clip> clip;
    int channel = -1;  // -1 once let go: it only fades
    bool loop = false;
    double pos = 0;    // in clip frames
    double gain = 1;   // the class's gain times the channel's
    double level = 0;  // fade: rises to 1 at the start, falls to 0 when let go
    bool fading = false;
    // A streamed sound: what its reader gave, from the frame at pos 0 on
    // (pos counts from the chunk's start, so it stays small however long it plays).
    Reader reader;
    std::vector<std::int16_t> chunk;
  };
  void take_clip(const std::string& name, std::shared_ptr<const Clip> clip);
  // The voice's samples, read on to frame `ahead` past its position at least.
  const std::int16_t* samples(Voice& v, long ahead);
  Voice* voice_on(int channel);
  void release(Voice& v);

  std::map<std::string, std::shared_ptr<const Clip>> clips_;
  std::map<int, std::string> waiting_;  // channel -> loop asked for before its clip came
  std::vector<Voice> voices_;
  std::vector<float> sum_;  // one buffer of the stereo sum, kept between calls
  double step_;             // clip frames per output frame
  double fade_step_;        // level per output frame
  double release_coef_;     // the limiter's recovery per output frame
  double envelope_ = 0;     // the limiter's peak follower
  bool paused_ = false;
};

}  // namespace vx
