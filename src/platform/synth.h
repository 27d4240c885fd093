#pragma once
// A small synthesiser: the game's sounds are recipes of voices rendered here,
// so every sound is made from data in the repository. Knows nothing about the
// game. Output is 16-bit signed stereo, interleaved, at kSampleRate.
#include <cstdint>
#include <memory>
#include <vector>

namespace vx::synth {

constexpr int kSampleRate = 44100;

enum class Wave { sine, square, triangle, saw, noise };

// Times in seconds. Attack rises straight to 1, decay falls to the sustain
// level, release falls from wherever the gate left it to silence. bend 0
// makes decay and release straight lines; larger values make them drop fast
// and then linger, like a struck or plucked thing (4 to 6 is strongly so).
// The gate is held at least through the attack, so a zero length is a strike.
struct Envelope {
  double attack = 0.005;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.05;
  double bend = 0.0;
};

// One oscillator through its envelope and filters. The sound lasts
// length (the gate) plus the release.
struct Voice {
  Wave wave = Wave::sine;
  double start = 0.0;   // seconds from the start of the mix
  double length = 0.1;  // seconds the gate is held
  // Pitch in Hz. For noise: how often a new random value is drawn (values in
  // between are interpolated), so lower is duller; at or above kSampleRate it is white.
  double freq = 440.0;
  double duty = 0.5;           // square only: fraction of the period spent high
  double sweep = 0.0;          // semitones the pitch glides by, exponentially...
  double sweep_time = 0.0;     // ...over this time (0: over the gate), then holds
  double vibrato_rate = 0.0;   // Hz
  double vibrato_depth = 0.0;  // semitones either way
  double tremolo_rate = 0.0;   // Hz; the level dips from full, starting at full
  double tremolo_depth = 0.0;  // 0..1: how far it dips
  Envelope env{};
  double volume = 1.0;
  double pan = 0.0;                  // -1 left .. 1 right
  double lowpass = 0.0;              // Hz, one pole; 0: off
  double lowpass_end = 0.0;          // Hz the low-pass glides to by the end; 0: it stays
  double highpass = 0.0;             // Hz, one pole; 0: off
  double phase = 0.0;                // starting phase, 0..1 of a period
  std::uint32_t seed = 0x2545F491u;  // noise only: its own fixed sequence
};

double midi_hz(double note);  // 69 is 440 Hz

// The soft limiter the output goes through: straight up to a knee, then
// bending smoothly towards full scale, which only gross overloads reach.
double soft_limit(double x);

// Voices summed into a float stereo buffer.
class Mix {
 public:
  // Grows to fit every voice added.
  Mix() = default;
  // Fixed length; whatever sounds past the end wraps to the start (and what
  // starts before 0 wraps to the end), so the buffer loops seamlessly.
  static Mix looping(long frames);

  void add(const Voice& v);

  long frames() const { return static_cast<long>(left_.size()); }
  const std::vector<float>& left() const { return left_; }
  const std::vector<float>& right() const { return right_; }

  // Interleaved PCM after multiplying by gain and soft limiting.
  std::vector<std::int16_t> to_pcm(double gain) const;
  // The same with the gain chosen so the loudest sample comes out at
  // peak_dbfs (at most 0). All zeros for a silent mix.
  std::vector<std::int16_t> to_pcm_peak(double peak_dbfs) const;

 private:
  std::vector<float> left_, right_;
  bool loop_ = false;
};

// A loop of voices played as it is read, a step at a time, so that a long
// piece (the music) never sits whole in memory. From its second time round
// it reads as the PCM of Mix::looping of the same voices (to a rounding);
// the first time round has no tails of a previous pass at its start.
class Stream {
 public:
  Stream(std::shared_ptr<const std::vector<Voice>> voices, long loop_frames, double gain);
  ~Stream();
  Stream(Stream&&) noexcept;
  Stream& operator=(Stream&&) noexcept;

  // The next frames, interleaved stereo PCM after the gain and soft limiting.
  void read(std::int16_t* out, long frames);

  // The gain Mix::to_pcm_peak would choose for the looping mix of the voices,
  // found by playing the loop through once without keeping it.
  static double gain_for_peak(std::shared_ptr<const std::vector<Voice>> voices, long loop_frames, double peak_dbfs);

 private:
  struct State;
  void mix(float* left, float* right, long frames);
  std::unique_ptr<State> s_;
};

// Music: notes played by instruments made of layers of voices.
struct Layer {
  // Everything but start, length and (unless fixed_pitch) freq is used as is.
  Voice voice{};
  double semitones = 0.0;    // offset from the note's pitch; fractions detune
  double gate = 1.0;         // fraction of the note's length the gate is held
  bool fixed_pitch = false;  // use voice.freq and ignore the note (drums)
};

struct Instrument {
  std::vector<Layer> layers;
};

struct Note {
  double beat = 0.0;      // start
  double beats = 1.0;     // length
  int pitch = 69;         // MIDI note number
  double velocity = 1.0;  // scales the layers' volume
  int instrument = 0;     // index into the instruments; unknown ones are skipped
  double pan = 0.0;       // added to the layers' pan
};

// The notes' voices at the tempo, beat 0 at time 0.
std::vector<Voice> sequence(const std::vector<Instrument>& instruments, const std::vector<Note>& notes, double bpm);
// Adds them to the mix.
void sequence(Mix& mix, const std::vector<Instrument>& instruments, const std::vector<Note>& notes, double bpm);

}  // namespace vx::synth
