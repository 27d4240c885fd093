#include "platform/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace vx::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;
// Envelope, pitch, filter and tremolo move at this many samples a step and are
// interpolated in between: inaudible at 0.7 ms, and it keeps exp() out of the inner loop.
constexpr long kBlock = 32;
// Shortest attack and release: anything quicker clicks.
constexpr double kMinAttack = 0.001;
constexpr double kMinRelease = 0.002;
constexpr double kKnee = 0.6;
// Longest voice and furthest start accepted: far beyond any sound, short of exhausting memory.
constexpr double kMaxSeconds = 600;

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

const std::array<float, kTableSize + 1>& sine_table() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2 * kPi * i / kTableSize));
    return t;
  }();
  return table;
}

inline double table_sine(const std::array<float, kTableSize + 1>& t, double phase) {
  const double x = phase * kTableSize;
  const int i = static_cast<int>(x);
  const double f = x - i;
  return t[i] + (t[i + 1] - t[i]) * f;
}

// Smooths the corners of saw and square so high notes do not alias into hiss.
inline double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// xorshift32: the noise must be the same every run and independent of the game's generator.
inline double next_noise(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return static_cast<std::int32_t>(s) * (1.0 / 2147483648.0);
}

class EnvelopeTimes {
 public:
  EnvelopeTimes(double attack, double decay, double sustain, double gate, double release, double bend)
      : attack_(attack),
        decay_(decay),
        sustain_(sustain),
        gate_(gate),
        release_(release),
        bend_(bend),
        norm_(bend < 1e-6 ? 0.0 : 1 / (1 - std::exp(-bend))) {
    gate_level_ = held(gate);
  }

  double at(double t) const {
    if (t < gate_) return held(t);
    return gate_level_ * (1 - shape((t - gate_) / release_));
  }

 private:
  // 0..1 onto 0..1: straight, or an exponential scaled to end exactly at 1.
  double shape(double u) const {
    if (u <= 0) return 0;
    if (u >= 1) return 1;
    if (norm_ == 0) return u;
    return (1 - std::exp(-bend_ * u)) * norm_;
  }
  double held(double t) const {
    if (t < attack_) return t / attack_;
    t -= attack_;
    if (decay_ <= 0 || t >= decay_) return sustain_;
    return 1 - (1 - sustain_) * shape(t / decay_);
  }

  double attack_, decay_, sustain_, gate_, release_, bend_, norm_, gate_level_ = 0;
};

}  // namespace

double midi_hz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

double soft_limit(double x) {
  const double a = std::fabs(x);
  if (a <= kKnee) return x;
  const double y = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return x < 0 ? -y : y;
}

namespace {

// Per-step controls: level, phase increment, low-pass coefficient.
struct Controls {
  double amp, inc, lp;
};

// What a voice carries from one step to the next.
struct Oscillator {
  double phase = 0;
  std::uint32_t seed = 1;
  double noise_prev = 0, noise_next = 0;
  double duty = 0.5;
  double hp_coef = 0, hp_state = 0, lp_state = 0;
};

struct Target {
  float* left;
  float* right;
  long frames;
  bool loop;
  double gain_l, gain_r;
};

// One step of samples with the controls ramping from c0 to c1. Specialised
// per wave and filter so the inner loop carries no decisions.
template <Wave kWave, bool kHighpass, bool kLowpass>
void run_block(Oscillator& o, float* buf, long count, const Controls& c0, const Controls& c1) {
  const auto& table = sine_table();
  double hp_state = o.hp_state, lp_state = o.lp_state;
  const double hp_coef = o.hp_coef;
  const double step = 1.0 / count;
  const double d_amp = (c1.amp - c0.amp) * step, d_inc = (c1.inc - c0.inc) * step, d_lp = (c1.lp - c0.lp) * step;
  double amp = c0.amp, inc = c0.inc, lp = c0.lp;
  double phase = o.phase;
  const double duty = o.duty;
  const double dc = 2 * duty - 1;  // a square's average, taken out so mixes stay centred
  for (long i = 0; i < count; ++i, amp += d_amp, inc += d_inc, lp += d_lp) {
    double x;
    const double dt = std::min(inc, 0.5);
    if constexpr (kWave == Wave::sine) {
      x = table_sine(table, phase);
    } else if constexpr (kWave == Wave::square) {
      x = phase < duty ? 1.0 : -1.0;
      x += poly_blep(phase, dt);
      double p2 = phase + 1 - duty;
      if (p2 >= 1) p2 -= 1;
      x -= poly_blep(p2, dt);
      x -= dc;
    } else if constexpr (kWave == Wave::triangle) {
      x = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
    } else if constexpr (kWave == Wave::saw) {
      x = 2 * phase - 1 - poly_blep(phase, dt);
    } else {
      x = inc >= 1 ? next_noise(o.seed) : o.noise_prev + (o.noise_next - o.noise_prev) * phase;
    }
    phase += inc;
    if (phase >= 1) {
      phase -= 1;
      if (phase >= 1) phase -= std::floor(phase);  // more than a period a sample: only noise does that
      if constexpr (kWave == Wave::noise) {
        if (inc < 1) {  // white noise draws every sample instead
          o.noise_prev = o.noise_next;
          o.noise_next = next_noise(o.seed);
        }
      }
    }
    if constexpr (kHighpass) {
      hp_state += hp_coef * (x - hp_state);
      x -= hp_state;
    }
    if constexpr (kLowpass) {
      lp_state += lp * (x - lp_state);
      x = lp_state;
    }
    buf[i] = static_cast<float>(x * amp);
  }
  o.phase = phase;
  o.hp_state = hp_state;
  o.lp_state = lp_state;
}

template <Wave kWave>
void run_block_filtered(bool hp, bool lp, Oscillator& o, float* buf, long count, const Controls& c0,
                        const Controls& c1) {
  if (hp && lp)
    run_block<kWave, true, true>(o, buf, count, c0, c1);
  else if (hp)
    run_block<kWave, true, false>(o, buf, count, c0, c1);
  else if (lp)
    run_block<kWave, false, true>(o, buf, count, c0, c1);
  else
    run_block<kWave, false, false>(o, buf, count, c0, c1);
}

// The usual case of adding a step to the mix: a fixed count and no overlap let
// the compiler use vector instructions.
void accumulate_block(float* __restrict left, float* __restrict right, const float* __restrict buf, float gl,
                      float gr) {
  for (long k = 0; k < kBlock; ++k) {
    left[k] += buf[k] * gl;
    right[k] += buf[k] * gr;
  }
}

// Renders one step of a voice into buf.
void synthesise_block(Wave wave, bool hp, bool lp, Oscillator& o, float* buf, long count, const Controls& c0,
                      const Controls& c1) {
  switch (wave) {
    case Wave::sine: run_block_filtered<Wave::sine>(hp, lp, o, buf, count, c0, c1); break;
    case Wave::square: run_block_filtered<Wave::square>(hp, lp, o, buf, count, c0, c1); break;
    case Wave::triangle: run_block_filtered<Wave::triangle>(hp, lp, o, buf, count, c0, c1); break;
    case Wave::saw: run_block_filtered<Wave::saw>(hp, lp, o, buf, count, c0, c1); break;
    case Wave::noise: run_block_filtered<Wave::noise>(hp, lp, o, buf, count, c0, c1); break;
  }
}

// Adds one step of a voice to the target at w, wrapping or skipping what
// falls outside; w moves on by count.
void write_block(const float* buf, const Target& out, long& w, long count) {
  const float gl = static_cast<float>(out.gain_l), gr = static_cast<float>(out.gain_r);
  long i = 0;
  while (i < count) {
    if (w < 0) {  // before the start of a growing mix: dropped
      const long skip = std::min(count - i, -w);
      i += skip;
      w += skip;
      continue;
    }
    const long run = std::min(count - i, out.frames - w);
    if (run == kBlock) {
      accumulate_block(out.left + w, out.right + w, buf + i, gl, gr);
    } else {
      for (long k = 0; k < run; ++k) {
        out.left[w + k] += buf[i + k] * gl;
        out.right[w + k] += buf[i + k] * gr;
      }
    }
    i += run;
    w += run;
    if (w == out.frames && out.loop) w = 0;
  }
}

bool damaged(const Voice& v) {
  for (double x :
       {v.start,       v.length,     v.freq,         v.env.attack,    v.env.decay,    v.env.release,   v.volume,
        v.sweep,       v.sweep_time, v.vibrato_rate, v.vibrato_depth, v.tremolo_rate, v.tremolo_depth, v.lowpass,
        v.lowpass_end, v.highpass,   v.phase,        v.pan,           v.duty,         v.env.sustain,   v.env.bend})
    if (!std::isfinite(x)) return true;
  return v.volume == 0 || v.freq < 0 || v.length > kMaxSeconds || v.env.release > kMaxSeconds ||
         std::fabs(v.start) > kMaxSeconds || std::fabs(v.sweep) > 120;
}

// One voice rendered a step at a time: what Mix::add writes at once, and
// what a Stream reads as it goes.
class VoiceRender {
 public:
  explicit VoiceRender(const Voice& v)
      : v_(v),
        attack_(std::max(v.env.attack, kMinAttack)),
        n_gate_(std::lround(std::max(v.length, attack_) * kRate)),
        n_release_(std::lround(std::max(v.env.release, kMinRelease) * kRate)),
        n_total_(n_gate_ + n_release_),
        start_(std::lround(v.start * kRate)),
        env_{attack_,         std::max(v.env.decay, 0.0), std::clamp(v.env.sustain, 0.0, 1.0),
             n_gate_ / kRate, n_release_ / kRate,         std::max(v.env.bend, 0.0)},
        total_time_(n_total_ / kRate),
        sweep_time_(v.sweep_time > 0 ? v.sweep_time : std::max(n_gate_ / kRate, 1 / kRate)),
        lp_ratio_((v.lowpass > 0 && v.lowpass_end > 0) ? v.lowpass_end / v.lowpass : 1.0),
        lp_fixed_(v.lowpass > 0 ? 1 - std::exp(-2 * kPi * v.lowpass / kRate) : 1.0),
        inc_fixed_(v.freq / kRate),
        pitch_moves_(v.sweep != 0 || v.vibrato_depth != 0) {
    osc_.phase = v.phase - std::floor(v.phase);
    osc_.seed = v.seed ? v.seed : 1u;
    osc_.noise_prev = next_noise(osc_.seed);
    osc_.noise_next = next_noise(osc_.seed);
    osc_.duty = std::clamp(v.duty, 0.01, 0.99);
    osc_.hp_coef = v.highpass > 0 ? 1 - std::exp(-2 * kPi * v.highpass / kRate) : 0.0;
    c0_ = controls(0);
  }

  long start() const { return start_; }
  long frames() const { return n_total_; }
  double gain_left() const { return v_.pan > 0 ? 1 - std::min(v_.pan, 1.0) : 1.0; }
  double gain_right() const { return v_.pan < 0 ? 1 + std::max(v_.pan, -1.0) : 1.0; }

  // The next step (at most kBlock samples) into buf; 0 once the voice is over.
  long next(float* buf) {
    if (i0_ >= n_total_) return 0;
    const long i1 = std::min(i0_ + kBlock, n_total_);
    const Controls c1 = controls(i1);
    synthesise_block(v_.wave, osc_.hp_coef > 0, v_.lowpass > 0, osc_, buf, i1 - i0_, c0_, c1);
    c0_ = c1;
    const long count = i1 - i0_;
    i0_ = i1;
    return count;
  }

 private:
  // Only what moves is recomputed each step; exp() and friends are the cost here.
  Controls controls(long i) const {
    const double t = i / kRate;
    double amp = env_.at(t) * v_.volume;
    if (v_.tremolo_depth != 0) amp *= 1 - v_.tremolo_depth * 0.5 * (1 - std::cos(2 * kPi * v_.tremolo_rate * t));
    double inc = inc_fixed_;
    if (pitch_moves_) {
      double semis = v_.sweep * std::min(t / sweep_time_, 1.0);
      if (v_.vibrato_depth != 0) semis += v_.vibrato_depth * std::sin(2 * kPi * v_.vibrato_rate * t);
      inc *= std::exp2(semis / 12);
    }
    double lp = lp_fixed_;
    if (v_.lowpass > 0 && lp_ratio_ != 1.0)
      lp = 1 - std::exp(-2 * kPi * v_.lowpass * std::pow(lp_ratio_, t / total_time_) / kRate);
    return Controls{amp, inc, lp};
  }

  Voice v_;
  double attack_;
  long n_gate_, n_release_, n_total_, start_;
  EnvelopeTimes env_;
  double total_time_, sweep_time_, lp_ratio_, lp_fixed_, inc_fixed_;
  bool pitch_moves_;
  Oscillator osc_;
  Controls c0_{};
  long i0_ = 0;
};

// The input soft_limit turns into y (0 <= y < 1).
double soft_limit_inverse(double y) {
  if (y <= kKnee) return y;
  return kKnee + (1 - kKnee) * std::atanh((y - kKnee) / (1 - kKnee));
}

}  // namespace

Mix Mix::looping(long frames) {
  Mix m;
  frames = std::max(frames, 1L);
  m.left_.assign(frames, 0.0f);
  m.right_.assign(frames, 0.0f);
  m.loop_ = true;
  return m;
}

void Mix::add(const Voice& v) {
  // A damaged recipe is skipped rather than allowed to allocate without bound or index out of range.
  if (damaged(v)) return;
  VoiceRender r(v);
  const long start = r.start();
  if (!loop_) {
    if (start + r.frames() <= 0) return;
    if (start + r.frames() > frames()) {
      left_.resize(start + r.frames(), 0.0f);
      right_.resize(start + r.frames(), 0.0f);
    }
  }
  long w = start;
  if (loop_) w = ((start % frames()) + frames()) % frames();
  const Target out{left_.data(), right_.data(), frames(), loop_, r.gain_left(), r.gain_right()};
  float buf[kBlock];
  for (long count; (count = r.next(buf)) > 0;) write_block(buf, out, w, count);
}

namespace {

// The gain that brings a mix whose loudest sample is `peak` out at peak_dbfs
// after the soft limit; 0 for silence.
double peak_gain(double peak, double peak_dbfs) {
  if (peak <= 0) return 0;
  const double target = std::clamp(std::pow(10.0, std::min(peak_dbfs, 0.0) / 20), 1e-6, 0.999);
  return soft_limit_inverse(target) / peak;
}

inline std::int16_t to_s16(double x) {
  const double y = soft_limit(x) * 32767;
  return static_cast<std::int16_t>(y < 0 ? y - 0.5 : y + 0.5);  // round half away from zero
}

}  // namespace

std::vector<std::int16_t> Mix::to_pcm(double gain) const {
  std::vector<std::int16_t> out(2 * left_.size());
  for (std::size_t i = 0; i < left_.size(); ++i) {
    out[2 * i] = to_s16(left_[i] * gain);
    out[2 * i + 1] = to_s16(right_[i] * gain);
  }
  return out;
}

std::vector<std::int16_t> Mix::to_pcm_peak(double peak_dbfs) const {
  double peak = 0;
  for (std::size_t i = 0; i < left_.size(); ++i) {
    peak = std::max(peak, std::fabs(static_cast<double>(left_[i])));
    peak = std::max(peak, std::fabs(static_cast<double>(right_[i])));
  }
  if (peak <= 0) return std::vector<std::int16_t>(2 * left_.size(), 0);
  return to_pcm(peak_gain(peak, peak_dbfs));
}

std::vector<Voice> sequence(const std::vector<Instrument>& instruments, const std::vector<Note>& notes, double bpm) {
  std::vector<Voice> out;
  if (bpm <= 0) return out;
  const double beat_s = 60.0 / bpm;
  for (const Note& note : notes) {
    if (note.instrument < 0 || note.instrument >= static_cast<int>(instruments.size())) continue;
    for (const Layer& layer : instruments[note.instrument].layers) {
      Voice v = layer.voice;
      v.start = note.beat * beat_s;
      v.length = note.beats * beat_s * layer.gate;
      if (!layer.fixed_pitch) v.freq = midi_hz(note.pitch + layer.semitones);
      v.volume *= note.velocity;
      v.pan = std::clamp(v.pan + note.pan, -1.0, 1.0);
      out.push_back(v);
    }
  }
  return out;
}

void sequence(Mix& mix, const std::vector<Instrument>& instruments, const std::vector<Note>& notes, double bpm) {
  for (const Voice& v : sequence(instruments, notes, bpm)) mix.add(v);
}

// ---------------------------------------------------------------------------
// Stream

struct Stream::State {
  struct Playing {
    Playing(const Voice& v, std::int64_t first)
        : render(v),
          at(first),
          gl(static_cast<float>(render.gain_left())),
          gr(static_cast<float>(render.gain_right())) {}
    VoiceRender render;
    std::int64_t at;  // stream frame of its next sample: 64 bits, as a long is 32 in the browser
    float gl, gr;
    float buf[kBlock] = {};
    long have = 0, used = 0;
  };
  std::shared_ptr<const std::vector<Voice>> voices;
  std::vector<long> starts;        // each voice's first frame within the loop
  std::vector<std::size_t> order;  // voices by start
  long loop = 1;
  double gain = 1;
  std::int64_t now = 0;         // stream frames read so far
  std::int64_t pass_start = 0;  // stream frame where the current time round began
  std::size_t next = 0;         // next voice of this round to start, in `order`
  std::vector<Playing> playing;
  std::vector<float> left, right;
};

Stream::Stream(std::shared_ptr<const std::vector<Voice>> voices, long loop_frames, double gain)
    : s_(std::make_unique<State>()) {
  s_->loop = std::max(loop_frames, 1L);
  s_->gain = gain;
  for (std::size_t i = 0; i < voices->size(); ++i) {
    const long start = std::lround((*voices)[i].start * kRate);
    s_->starts.push_back(((start % s_->loop) + s_->loop) % s_->loop);  // as a looping mix wraps it
    if (!damaged((*voices)[i])) s_->order.push_back(i);
  }
  std::stable_sort(s_->order.begin(), s_->order.end(),
                   [this](std::size_t a, std::size_t b) { return s_->starts[a] < s_->starts[b]; });
  s_->voices = std::move(voices);
}

Stream::~Stream() = default;
Stream::Stream(Stream&&) noexcept = default;
Stream& Stream::operator=(Stream&&) noexcept = default;

void Stream::mix(float* left, float* right, long frames) {
  State& s = *s_;
  std::fill(left, left + frames, 0.0f);
  std::fill(right, right + frames, 0.0f);
  const std::int64_t end = s.now + frames;
  // Start every voice that begins before the end of this read, round after round.
  for (;;) {
    if (s.next == s.order.size()) {
      if (s.pass_start + s.loop >= end) break;
      s.pass_start += s.loop;
      s.next = 0;
      if (s.order.empty()) break;
      continue;
    }
    const std::size_t i = s.order[s.next];
    const std::int64_t at = s.pass_start + s.starts[i];
    if (at >= end) break;
    s.playing.emplace_back((*s.voices)[i], at);
    ++s.next;
  }
  for (State::Playing& p : s.playing) {
    while (p.at < end) {
      if (p.used == p.have) {
        p.have = p.render.next(p.buf);
        p.used = 0;
        if (p.have == 0) break;
      }
      const long n = static_cast<long>(std::min<std::int64_t>(p.have - p.used, end - p.at));
      const long w = static_cast<long>(p.at - s.now);
      for (long k = 0; k < n; ++k) {
        left[w + k] += p.buf[p.used + k] * p.gl;
        right[w + k] += p.buf[p.used + k] * p.gr;
      }
      p.used += n;
      p.at += n;
    }
  }
  s.playing.erase(
      std::remove_if(s.playing.begin(), s.playing.end(), [](const State::Playing& p) { return p.have == 0; }),  // over
      s.playing.end());
  s.now = end;
}

void Stream::read(std::int16_t* out, long frames) {
  State& s = *s_;
  s.left.resize(std::max<std::size_t>(s.left.size(), frames));
  s.right.resize(s.left.size());
  mix(s.left.data(), s.right.data(), frames);
  for (long i = 0; i < frames; ++i) {
    out[2 * i] = to_s16(s.left[i] * s.gain);
    out[2 * i + 1] = to_s16(s.right[i] * s.gain);
  }
}

double Stream::gain_for_peak(std::shared_ptr<const std::vector<Voice>> voices, long loop_frames, double peak_dbfs) {
  // The second time round holds every tail the loop wraps: from the longest
  // overhang on, one loop's length of the stream reads as the looping mix.
  long overhang = 0;
  loop_frames = std::max(loop_frames, 1L);
  for (const Voice& v : *voices) {
    if (damaged(v)) continue;
    const VoiceRender r(v);
    const long start = ((r.start() % loop_frames) + loop_frames) % loop_frames;
    overhang = std::max(overhang, start + r.frames() - loop_frames);
  }
  Stream s(std::move(voices), loop_frames, 1);
  constexpr long kStep = 4096;
  std::vector<float> l(kStep), r(kStep);
  double peak = 0;
  for (long at = 0; at < overhang + loop_frames; at += kStep) {
    const long n = std::min(kStep, overhang + loop_frames - at);
    s.mix(l.data(), r.data(), n);
    for (long i = std::max(0L, overhang - at); i < n; ++i)
      peak = std::max({peak, std::fabs(static_cast<double>(l[i])), std::fabs(static_cast<double>(r[i]))});
  }
  return peak_gain(peak, peak_dbfs);
}

}  // namespace vx::synth
