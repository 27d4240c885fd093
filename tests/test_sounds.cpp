// The synthesiser and the sound catalogue built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/shell/sounds.h"
#include "platform/synth.h"

namespace vx {
namespace {

using synth::Mix;
using synth::Voice;
using synth::Wave;

// Held as a double so that dividing a frame count by it gives fractions of a second.
constexpr double kRate = synth::kSampleRate;

// Rounds instead of truncating, because a product such as 0.7 times the rate can fall just short
// of a whole number.
long frame(double seconds) { return std::lround(seconds * kRate); }

// Upward zero crossings of x in [from, to).
int upward_crossings(const std::vector<float>& x, long from, long to) {
  int n = 0;
  // Begins at 1 at the earliest, since each sample is compared with the one before it, and stops
  // at the end of x even if `to` lies beyond it.
  for (long i = std::max(from, 1L); i < to && i < static_cast<long>(x.size()); ++i)
    if (x[i - 1] < 0 && x[i] >= 0) ++n;
  return n;
}

// Unlike upward_crossings this does not clamp its range: `to` must not exceed the size of x. An
// empty range gives 0.
double peak(const std::vector<float>& x, long from, long to) {
  double p = 0;
  for (long i = from; i < to; ++i) p = std::max(p, static_cast<double>(std::fabs(x[i])));
  return p;
}

// How much a signal changes from one sample to the next, relative to its size:
// about 1.1 for white noise, near 0 for anything dull.
double roughness(const std::vector<float>& x) {
  // Dividing by the size makes the measure independent of volume. The samples 1, -1, 1, -1 give
  // steps of 6 over a size of 3, so 2; a constant signal gives 0. The signal must not be silent,
  // as the division would then be 0 by 0.
  double steps = 0, size = 0;
  for (std::size_t i = 1; i < x.size(); ++i) {
    steps += std::fabs(x[i] - x[i - 1]);
    size += std::fabs(x[i]);
  }
  return steps / size;
}

// ---------------------------------------------------------------------------
// Synthesiser

TEST(Synth, WavesSoundAtTheirPitch) {
  for (Wave w : {Wave::sine, Wave::square, Wave::triangle, Wave::saw}) {
    Mix m;
    m.add({.wave = w, .length = 1.0, .freq = 441});
    // A pitch of 441 Hz crosses upwards 441 times in one second; the tolerance of 2 is for the
    // cycles cut at either end.
    EXPECT_NEAR(upward_crossings(m.left(), 0, frame(1.0)), 441, 2) << "wave " << static_cast<int>(w);
    EXPECT_EQ(m.left(), m.right()) << "centred voices are the same on both sides";
  }
}

// For the sum to stay near zero, the high level must outweigh the low one as the pulse narrows: at
// a duty of 0.125 it is high for one eighth of the time, so it must stand seven times as far from
// zero as the low level.
TEST(Synth, SquareDutyIsTheTimeSpentHighAroundZero) {
  for (double duty : {0.125, 0.25, 0.5, 0.75}) {
    Mix m;
    m.add({.wave = Wave::square, .length = 1.0, .freq = 200, .duty = duty});
    long high = 0;
    double sum = 0;
    const long n = frame(1.0);
    for (long i = 0; i < n; ++i) {
      high += m.left()[i] > 0;
      sum += m.left()[i];
    }
    EXPECT_NEAR(static_cast<double>(high) / n, duty, 0.02) << duty;
    EXPECT_NEAR(sum / n, 0.0, 0.01) << "a narrow pulse must not push the mix off centre: " << duty;
  }
}

// The envelope rises until 0.1 s, falls to 0.5 by 0.2 s, holds until the length of 0.5 s is up and
// is silent at 0.7 s. The release is added after the length, which is why the mix has frame(0.7)
// frames.
TEST(Synth, EnvelopeRisesHoldsAndReleasesToSilence) {
  Mix m;
  m.add({.wave = Wave::sine,
         .length = 0.5,
         .freq = 1000,
         .env = {.attack = 0.1, .decay = 0.1, .sustain = 0.5, .release = 0.2}});
  const auto& x = m.left();
  ASSERT_EQ(m.frames(), frame(0.7));
  EXPECT_EQ(x[0], 0.0f);
  EXPECT_LT(peak(x, 0, frame(0.01)), 0.11);                      // still rising
  // The window of 10 ms holds ten cycles of the 1000 Hz tone, so its peak is the envelope's height
  // and not a chance point on the wave.
  EXPECT_NEAR(peak(x, frame(0.095), frame(0.105)), 1.0, 0.02);   // top of the attack
  EXPECT_NEAR(peak(x, frame(0.3), frame(0.5)), 0.5, 0.02);       // sustained
  EXPECT_NEAR(peak(x, frame(0.595), frame(0.605)), 0.25, 0.02);  // half way down the release
  EXPECT_LT(peak(x, frame(0.698), frame(0.7)), 0.01);
}

TEST(Synth, BendMakesTheReleaseDropFastThenLinger) {
  Mix straight, bent;
  straight.add({.length = 0.01, .freq = 1000, .env = {.attack = 0.001, .release = 0.4, .bend = 0}});
  bent.add({.length = 0.01, .freq = 1000, .env = {.attack = 0.001, .release = 0.4, .bend = 5}});
  // The release runs from 0.01 s to 0.41 s, so a quarter of it has passed at 0.11 s and a straight
  // one has 0.75 left. The bend changes only the curve, hence the equal frame counts below.
  const long q = frame(0.11);  // a quarter into the release
  EXPECT_NEAR(peak(straight.left(), q - 50, q + 50), 0.75, 0.02);
  EXPECT_LT(peak(bent.left(), q - 50, q + 50), 0.35);
  EXPECT_EQ(straight.frames(), bent.frames());
}

TEST(Synth, SweepAndVibratoMovePitch) {
  Mix sweep;
  // Twelve semitones double the pitch over the voice's length, from 220 to 440 Hz: 440 x 0.05 s is
  // 22 crossings at the end, and 220 x 0.05 s is 11 at the start.
  sweep.add({.wave = Wave::sine, .length = 1.0, .freq = 220, .sweep = 12});
  EXPECT_NEAR(upward_crossings(sweep.left(), frame(0.95), frame(1.0)), 22, 2);  // an octave up at the end
  EXPECT_NEAR(upward_crossings(sweep.left(), 0, frame(0.05)), 11, 2);

  // Vibrato of two semitones at 1 Hz: fast on the way up, slow on the way down.
  Mix vib;
  vib.add({.wave = Wave::sine, .length = 1.0, .freq = 1000, .vibrato_rate = 1, .vibrato_depth = 2});
  // At 1 Hz the vibrato is highest at 0.25 s and lowest at 0.75 s, so the two windows are centred
  // there. Two semitones are a factor of about 1.12, which gives roughly 112 and 89 crossings
  // where the plain tone has 100.
  const int up = upward_crossings(vib.left(), frame(0.2), frame(0.3));
  const int down = upward_crossings(vib.left(), frame(0.7), frame(0.8));
  EXPECT_GT(up, 100 * 1.10);
  EXPECT_LT(down, 100 * 0.90);
}

TEST(Synth, FiltersShapeNoise) {
  // Zero leaves a filter out, so noise(0, 0) is the reference. Roughness is relative to size, so a
  // filter cannot pass merely by making the noise quieter.
  auto noise = [](double lowpass, double highpass) {
    Mix m;
    m.add({.wave = Wave::noise, .length = 0.5, .freq = 44100, .lowpass = lowpass, .highpass = highpass});
    return roughness(m.left());
  };
  const double white = noise(0, 0);
  EXPECT_GT(white, 0.9);
  EXPECT_LT(noise(300, 0), white / 3);
  EXPECT_GT(noise(0, 8000), white * 1.2);
  // A falling low-pass is dull by its end.
  Mix closing;
  closing.add({.wave = Wave::noise,
               .length = 0.5,
               .freq = 44100,
               .env = {.release = 0.01},
               .lowpass = 15000,
               .lowpass_end = 200});
  const std::vector<float> head(closing.left().begin(), closing.left().begin() + frame(0.05));
  // The tail stops at 0.5 s, where the release begins, so it compares the filter's closing and not
  // the fade.
  const std::vector<float> tail(closing.left().begin() + frame(0.45), closing.left().begin() + frame(0.5));
  EXPECT_LT(roughness(tail), roughness(head) / 3);
}

TEST(Synth, NoiseIsFixedBySeed) {
  auto render = [](std::uint32_t seed) {
    Mix m;
    m.add({.wave = Wave::noise, .length = 0.1, .freq = 44100, .seed = seed});
    return m.left();
  };
  // The sample vectors are compared exactly. Seed 0 has a check of its own because some generators
  // never leave a state of zero.
  EXPECT_EQ(render(5), render(5));
  EXPECT_NE(render(5), render(6));
  EXPECT_GT(peak(render(0), 0, frame(0.1)), 0.5) << "a zero seed still makes noise";
}

TEST(Synth, PanSendsAVoiceToOneSide) {
  Mix m;
  m.add({.length = 0.1, .freq = 500, .pan = -1});
  m.add({.start = 0.2, .length = 0.1, .freq = 500, .pan = 0.5});
  EXPECT_GT(peak(m.left(), 0, frame(0.1)), 0.9);
  // The first voice is looked for up to 0.15 s, which takes in its release but ends before the
  // second voice starts at 0.2 s.
  EXPECT_EQ(peak(m.right(), 0, frame(0.15)), 0.0);
  // At a pan of 0.5 the left side has half the level of the right.
  EXPECT_NEAR(peak(m.right(), frame(0.2), frame(0.3)) / peak(m.left(), frame(0.2), frame(0.3)), 2.0, 0.01);
}

TEST(Synth, LoopingMixWrapsWhatRunsPastItsEnd) {
  // With its release this voice ends at 1.35 s, so 0.35 s of it must come round to the start of
  // the one-second loop. The next voice starts before zero, which in the loop means 0.95 s.
  const Voice across{.wave = Wave::saw, .start = 0.75, .length = 0.5, .freq = 300, .env = {.release = 0.1}};
  const Voice early{.wave = Wave::triangle, .start = -0.05, .length = 0.1, .freq = 200};
  Mix loop = Mix::looping(frame(1.0));
  loop.add(across);
  loop.add(early);
  Mix flat;  // the same voices laid out without wrapping, shifted by a whole loop
  Voice a = across, e = early;
  // Shifting both by one whole loop keeps their place within it and leaves no voice starting
  // before zero.
  a.start += 1.0;
  e.start += 1.0;
  flat.add(a);
  flat.add(e);
  ASSERT_EQ(loop.frames(), frame(1.0));
  const long n = loop.frames();
  for (long i = 0; i < n; ++i) {
    float folded = 0;
    // Adds up the flat frames that fall on the same loop frame: i, i + n, i + 2n and so on.
    for (long k = i; k < flat.frames(); k += n) folded += flat.left()[k];
    ASSERT_NEAR(loop.left()[i], folded, 1e-6) << "frame " << i;
  }
  EXPECT_GT(peak(loop.left(), 0, frame(0.3)), 0.5) << "the tail came round";
}

// Each voice has a single bad field and defaults for the rest. A flat mix must not grow for it; a
// loop has a fixed length, so there the check is that it stays silent.
TEST(Synth, DamagedVoicesAreSkipped) {
  const double nan = std::nan(""), inf = INFINITY;
  const Voice bad[] = {
      {.freq = nan},   {.length = inf},  {.start = nan}, {.length = 1e12}, {.freq = -100}, {.env = {.release = inf}},
      {.volume = nan}, {.lowpass = nan}, {.sweep = 1e9},
  };
  for (const Voice& v : bad) {
    Mix m;
    m.add(v);
    EXPECT_EQ(m.frames(), 0);
    Mix loop = Mix::looping(1000);
    loop.add(v);
    EXPECT_EQ(peak(loop.left(), 0, 1000), 0.0);
  }
  // A negative length becomes one frame, so the loop still has a length to wrap by.
  EXPECT_EQ(Mix::looping(-5).frames(), 1);
}

TEST(Synth, OutputIsSoftLimitedAndLevelled) {
  Mix m;
  m.add({.wave = Wave::square, .length = 0.2, .freq = 100, .volume = 1.0});
  m.add({.wave = Wave::saw, .length = 0.2, .freq = 150, .volume = 1.0});

  const std::vector<int16_t> loud = m.to_pcm(20.0);  // grossly too loud
  ASSERT_EQ(loud.size(), 2 * static_cast<std::size_t>(m.frames()));
  for (std::size_t i = 0; i < loud.size(); ++i) {
    // The output alternates left and right, so sample 5 is the right side of frame 2.
    const float x = i % 2 ? m.right()[i / 2] : m.left()[i / 2];
    ASSERT_GE(loud[i], -32767);
    // A sample too large for 16 bits would come out with its sign turned over. Values within 0.01
    // of zero are exempt, as they may round to 0.
    ASSERT_FALSE(x > 0.01f && loud[i] <= 0) << "no wrap-around at " << i;
    ASSERT_FALSE(x < -0.01f && loud[i] >= 0) << "no wrap-around at " << i;
  }
  // Quiet signals pass unchanged.
  EXPECT_DOUBLE_EQ(synth::soft_limit(0.3), 0.3);
  EXPECT_LT(synth::soft_limit(0.9), 0.9);
  // The limiter must keep rising without passing 1, and treat both signs alike. A flat stretch
  // would lose detail in loud passages, and uneven halves would push the sound off centre.
  for (double x = 0; x < 3; x += 0.01) {
    ASSERT_LT(synth::soft_limit(x), synth::soft_limit(x + 0.01)) << x;
    ASSERT_LE(synth::soft_limit(x), 1.0) << x;
    ASSERT_EQ(synth::soft_limit(-x), -synth::soft_limit(x)) << x;
  }

  for (double db : {-12.0, -6.0, -3.0, -1.0}) {
    const std::vector<int16_t> pcm = m.to_pcm_peak(db);
    int p = 0;
    for (int16_t s : pcm) p = std::max(p, std::abs(static_cast<int>(s)));
    // The level is relative to 32767: -6 dB asks for a peak of about 16422.
    EXPECT_NEAR(p, 32767 * std::pow(10.0, db / 20), 1.5) << db;
  }
  // Silence has no peak to raise to a level, so it must come out as zeros: 100 frames, 200
  // samples.
  const std::vector<int16_t> silent = Mix::looping(100).to_pcm_peak(-3);
  EXPECT_EQ(silent, std::vector<int16_t>(200, 0));
}

TEST(Synth, SequencerPlaysNotesAtTheirBeats) {
  const std::vector<synth::Instrument> instruments = {
      {{{.voice = {.wave = Wave::sine, .env = {.attack = 0.001, .release = 0.01}}}}},
      {{{.voice = {.wave = Wave::sine, .freq = 1000, .env = {.release = 0.01}}, .fixed_pitch = true}}},
  };
  Mix m;
  // At 120 BPM a beat lasts half a second. Pitch 69 is 440 Hz and each 12 above doubles it, so 81
  // is 880 Hz. The second instrument has a fixed pitch, so its note's 20 must be ignored in favour
  // of 1000 Hz.
  synth::sequence(m, instruments,
                  {{.beat = 2, .beats = 2, .pitch = 69, .velocity = 1.0, .instrument = 0},
                   {.beat = 6, .beats = 1, .pitch = 81, .velocity = 0.5, .instrument = 0},
                   {.beat = 8, .beats = 1, .pitch = 20, .velocity = 1.0, .instrument = 1},
                   {.beat = 9, .beats = 1, .pitch = 69, .velocity = 1.0, .instrument = 0, .pan = -1},
                   {.beat = 20, .beats = 1, .pitch = 69, .velocity = 1.0, .instrument = 7}},
                  120);
  const auto& x = m.left();
  long first = 0;
  while (first < m.frames() && x[first] == 0) ++first;
  // A sine starts from zero, so the first sample that is not zero may come a frame late.
  EXPECT_NEAR(first, frame(1.0), 1);                                   // beat 2 at 120 BPM
  EXPECT_NEAR(upward_crossings(x, frame(1.1), frame(1.9)), 352, 2);    // 440 Hz for 0.8 s
  EXPECT_NEAR(upward_crossings(x, frame(3.05), frame(3.45)), 352, 2);  // an octave up
  EXPECT_NEAR(peak(x, frame(3.05), frame(3.45)), 0.5, 0.01);           // half velocity
  EXPECT_NEAR(upward_crossings(x, frame(4.05), frame(4.45)), 400, 2);  // a drum keeps its own pitch
  EXPECT_GT(peak(x, frame(4.55), frame(4.95)), 0.9);
  EXPECT_EQ(peak(m.right(), frame(4.55), frame(4.95)), 0.0) << "the note's pan";
  // The last playable note ends at 5 s plus a short release. The note for instrument 7 stands at
  // 10 s and would double the length if it were laid down.
  EXPECT_LT(m.frames(), frame(5.1)) << "an unknown instrument plays nothing";
}

// ---------------------------------------------------------------------------
// Catalogue

struct ExpectedSound {
  const char* name;
  // The shortest and longest length allowed in seconds, both ends included.
  double min_s, max_s;
  bool loops;
  bool steady;  // a steady sound whose level must carry across its loop point
};

// This must be the complete list: the first catalogue test compares it with sound_names() in both
// directions, so a sound added to or taken from the catalogue needs the same change here.
constexpr ExpectedSound kExpectedSounds[] = {
    {"sound_click", 0.04, 0.06, false, false},        {"sound_explosion", 0.6, 0.9, false, false},
    {"explosion_tick", 0.1, 0.2, false, false},       {"explosion_heavy", 1.2, 1.7, false, false},
    {"sound_moneda", 0.15, 0.25, false, false},       {"sound_powerups", 0.3, 0.4, false, false},
    {"sound_cristal_roto", 0.4, 0.6, false, false},   {"sound_achievements", 1.0, 1.4, false, false},
    {"sound_lanzar_misil", 0.12, 0.18, false, false}, {"sound_rayo", 0.5, 0.7, false, false},
    {"sound_escudo", 1.0, 2.0, true, true},           {"sound_musica", 40.0, 70.0, true, false},
    {"sound_caja", 0.1, 0.2, false, false},
};

struct RenderedSound {
  std::string name;
  std::vector<int16_t> pcm;
  // The samples are stereo pairs, so there are half as many frames as samples.
  long frames() const { return static_cast<long>(pcm.size() / 2); }
  // Sample of channel c at frame i, reading the sound as a loop.
  double at(long i, int c) const {
    const long n = frames();
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: -1 becomes n - 1, the last frame. The sound must not be empty.
    i = ((i % n) + n) % n;
    return pcm[2 * i + c];
  }
  double peak_dbfs() const {
    int p = 0;
    for (int16_t s : pcm) p = std::max(p, std::abs(static_cast<int>(s)));
    // Full scale is 0 dB, half of it about -6, and silence gives minus infinity.
    return 20 * std::log10(p / 32767.0);
  }
};

class Catalogue : public ::testing::Test {
 protected:
  // Rendered once for the whole suite: the music is the slow one.
  static void SetUpTestSuite() {
    // Owned by the suite, created before its first test and deleted after its last. The tests
    // share it, so they must only read it.
    sounds_ = new std::vector<RenderedSound>;
    for (const std::string& n : sound_names()) sounds_->push_back({n, sound_pcm(n)});
  }
  static void TearDownTestSuite() {
    delete sounds_;
    sounds_ = nullptr;
  }
  // The pointer leads into the shared vector and is null for a name that was not rendered.
  static const RenderedSound* lookup(const std::string& n) {
    for (const RenderedSound& s : *sounds_)
      if (s.name == n) return &s;
    return nullptr;
  }
  static std::vector<RenderedSound>* sounds_;
};
std::vector<RenderedSound>* Catalogue::sounds_ = nullptr;

TEST_F(Catalogue, EverySoundIsThereWithItsLengthAndLevel) {
  std::set<std::string> expected;
  for (const ExpectedSound& e : kExpectedSounds) expected.insert(e.name);
  // begin() and end() come from two separate calls, so sound_names() has to hand back the same
  // container each time. The set merges equal names, which is why the sizes are compared as well.
  const std::set<std::string> names(sound_names().begin(), sound_names().end());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(names.size(), sound_names().size()) << "no name twice";

  for (const ExpectedSound& e : kExpectedSounds) {
    SCOPED_TRACE(e.name);
    const RenderedSound* s = lookup(e.name);
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->pcm.empty());
    EXPECT_EQ(s->pcm.size() % 2, 0u);
    const double seconds = s->frames() / kRate;
    EXPECT_GE(seconds, e.min_s);
    EXPECT_LE(seconds, e.max_s);
    EXPECT_EQ(sound_loops(e.name), e.loops);
    // The music sits under the effects.
    if (std::string(e.name) == "sound_musica") {
      EXPECT_NEAR(s->peak_dbfs(), -6, 1);
    } else {
      EXPECT_GE(s->peak_dbfs(), -7);
      EXPECT_LE(s->peak_dbfs(), -2);
    }
    if (!e.loops) {
      // One-shots start from and fade back to silence: no click either end.
      for (int c = 0; c < 2; ++c) {
        // 300 of 32767 is under one per cent, about -41 dB. Frame -1 is the last one, by way of
        // the loop reading in at().
        EXPECT_LE(std::abs(s->at(0, c)), 300);
        EXPECT_LE(std::abs(s->at(-1, c)), 300);
      }
    }
  }
}

TEST_F(Catalogue, RenderingIsTheSameEveryTime) {
  // Compares a second rendering with the stored one sample by sample, so no rendering may depend
  // on what was rendered before it.
  for (const RenderedSound& s : *sounds_) EXPECT_EQ(sound_pcm(s.name), s.pcm) << s.name;
}

TEST_F(Catalogue, UnknownNamesGiveNothing) {
  // A name must match exactly: another case, a trailing space or a mere beginning of a name is not
  // accepted.
  for (const char* n : {"", "sound_nada", "SOUND_CLICK", "sound_click ", "sound_"}) {
    EXPECT_TRUE(sound_pcm(n).empty()) << '"' << n << '"';
    EXPECT_FALSE(sound_loops(n)) << '"' << n << '"';
  }
}

// Played over and over, the join is no rougher than the sound just before it:
// neither its step nor its change of slope exceeds what the last 10 ms hold.
TEST_F(Catalogue, LoopsJoinWithoutAClick) {
  for (const ExpectedSound& e : kExpectedSounds) {
    if (!e.loops) continue;
    SCOPED_TRACE(e.name);
    const RenderedSound& s = *lookup(e.name);
    // step(0) is the jump across the join, from the last frame to the first.
    auto step = [&](long i, int c) { return std::fabs(s.at(i, c) - s.at(i - 1, c)); };
    // The second difference, which shows a kink even where the level itself meets. It spans three
    // frames, so both bend(0) and bend(1) reach across the join.
    auto bend = [&](long i, int c) { return std::fabs(s.at(i, c) - 2 * s.at(i - 1, c) + s.at(i - 2, c)); };
    for (int c = 0; c < 2; ++c) {
      double max_step = 0, max_bend = 0;
      // Stays within the loop's end, so the join is not measured against itself.
      for (long i = -441; i < -1; ++i) {
        max_step = std::max(max_step, step(i, c));
        max_bend = std::max(max_bend, bend(i, c));
      }
      // The extra 2 allows for rounding to whole sample values, which matters when the end is
      // nearly silent and max_step is close to 0.
      EXPECT_LE(step(0, c), 1.5 * max_step + 2) << "channel " << c;
      EXPECT_LE(std::max(bend(0, c), bend(1, c)), 1.5 * max_bend + 2) << "channel " << c;
    }
    if (e.steady) {
      // No dip or swell where the loop turns: the 30 ms either side are equally loud.
      auto rms = [&](long from, long to) {
        double q = 0;
        for (long i = from; i < to; ++i) q += s.at(i, 0) * s.at(i, 0) + s.at(i, 1) * s.at(i, 1);
        // Each frame contributes two samples, hence the 2 in the divisor.
        return std::sqrt(q / (2.0 * (to - from)));
      };
      const long w = frame(0.03);
      EXPECT_NEAR(rms(0, w) / rms(-w, 0), 1.0, 0.1);
    }
  }
}

// A second-order filter (the audio cookbook's), run over one side of a sound.
struct Biquad {
  // The coefficients are already divided by a0, which is therefore not stored.
  double b0, b1, b2, a1, a2;
  // The default q of 0.7071 gives the flattest pass band, with no bump at the corner.
  static Biquad highpass(double hz, double q = 0.7071) {
    const double w = 2 * M_PI * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  }
  static Biquad high_shelf(double hz, double db, double q) {
    // A is the square root of the shelf's gain, which is why db is divided by 40 and not 20: 4 dB
    // gives A = 1.26, and far above the corner the gain is A squared, 1.58.
    const double A = std::pow(10, db / 40), w = 2 * M_PI * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w),
                 r = 2 * std::sqrt(A) * alpha, a0 = (A + 1) - (A - 1) * c + r;
    return {A * ((A + 1) + (A - 1) * c + r) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0,
            A * ((A + 1) + (A - 1) * c - r) / a0, 2 * ((A - 1) - (A + 1) * c) / a0, ((A + 1) - (A - 1) * c - r) / a0};
  }
  std::vector<double> run(const std::vector<double>& x) const {
    std::vector<double> y(x.size());
    // Starts as if silence had come before, so runs do not affect each other.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      y[i] = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      // The older value of each pair must be moved first, or x2 and y2 would receive the new
      // sample.
      x2 = x1, x1 = x[i], y2 = y1, y1 = y[i];
    }
    return y;
  }
};

struct Listened {
  std::vector<double> left, right;
  explicit Listened(const RenderedSound& s) {
    for (long i = 0; i < s.frames(); ++i) {
      // Brings the samples into the range from -1 to 1, which the loudness scale expects.
      left.push_back(s.at(i, 0) / 32768);
      right.push_back(s.at(i, 1) / 32768);
    }
  }
  // Works on a copy, so filters can be chained and the original still compared with the result.
  Listened through(const Biquad& f) const {
    Listened out = *this;
    out.left = f.run(left);
    out.right = f.run(right);
    return out;
  }
  // Loudness of the loudest 400 ms, K-weighted, in LUFS: how loud it strikes the ear.
  double loudness() const {
    const Listened k = through(Biquad::high_shelf(1681.97, 4.0, 0.7072)).through(Biquad::highpass(38.14, 0.5003));
    const long window = frame(0.4), n = static_cast<long>(left.size());
    double sum = 0, best = 0;
    // A running sum: each step adds the frame that enters the window and takes off the one that
    // leaves it, so the cost does not grow with the window's length.
    for (long i = 0; i < n + window; ++i) {
      if (i < n) sum += k.left[i] * k.left[i] + k.right[i] * k.right[i];
      if (i >= window && i - window < n)
        sum -= k.left[i - window] * k.left[i - window] + k.right[i - window] * k.right[i - window];
      best = std::max(best, sum);
    }
    // The sum is divided by the full window even for a shorter sound, so a steady 100 ms tone
    // reads 6 dB below the same tone held for 400 ms. The tiny addend keeps the logarithm finite
    // for silence.
    return -0.691 + 10 * std::log10(best / window + 1e-12);
  }
  double energy() const {
    double e = 0;
    for (std::size_t i = 0; i < left.size(); ++i) e += left[i] * left[i] + right[i] * right[i];
    return e;
  }
};

// Within a class the sounds are about as loud as each other, and a pickup's
// jingle does not drown the explosion it comes with.
TEST_F(Catalogue, LoudnessSitsInABandByClass) {
  std::map<SoundClass, std::pair<double, double>> range;
  std::map<std::string, double> lufs;
  for (const RenderedSound& s : *sounds_) {
    if (s.name == "sound_click" || s.name == "explosion_tick" || s.name == "sound_lanzar_misil")
      continue;  // meant small
    const double l = Listened(s).loudness();
    lufs[s.name] = l;
    // The first sound of a class sets both ends of its range; later ones can only widen it.
    auto [it, fresh] = range.try_emplace(sound_class(s.name), l, l);
    it->second = {std::min(it->second.first, l), std::max(it->second.second, l)};
  }
  for (const auto& [cls, r] : range) EXPECT_LE(r.second - r.first, 4.5) << "class " << static_cast<int>(cls);
  // Limited on one side only: a pickup may be quieter than the explosion by any amount.
  EXPECT_LE(lufs["sound_powerups"] - lufs["sound_explosion"], 3.5);
  EXPECT_LE(lufs["sound_moneda"] - lufs["sound_explosion"], 3.5);
}

// A phone's speaker plays little below 400 Hz: the cues that warn keep most
// of their loudness through such a filter, and the glass is not a hiss.
TEST_F(Catalogue, WarningsCarryOnASmallSpeaker) {
  for (const char* n : {"sound_caja", "sound_escudo", "sound_rayo", "sound_cristal_roto"}) {
    const Listened s(*lookup(n));
    // The difference is what the filter takes away, so the sound's own level does not matter.
    EXPECT_LE(s.loudness() - s.through(Biquad::highpass(400)).loudness(), 4.0) << n;
  }
  const Listened glass(*lookup("sound_cristal_roto"));
  // Running the filter twice makes its slope steeper, so less from below 8000 Hz is counted as
  // hiss. Less than a tenth of the energy may remain.
  EXPECT_LT(glass.through(Biquad::highpass(8000)).through(Biquad::highpass(8000)).energy() / glass.energy(), 0.1);
}

// The music is played from a reader, a step at a time: from its second time
// round it is the same loop as the whole rendering, to a rounding.
TEST_F(Catalogue, ALoopReadAsItPlaysIsTheLoopRenderedWhole) {
  for (const ExpectedSound& e : kExpectedSounds) {
    SCOPED_TRACE(e.name);
    const auto read = sound_reader(e.name);
    if (!e.loops) {
      EXPECT_FALSE(read);
      EXPECT_FALSE(sound_streams(e.name));
      continue;
    }
    ASSERT_TRUE(read);
    const RenderedSound& whole = *lookup(e.name);
    // Room for two rounds of two channels. The reads below count in frames, so the place to write
    // to is twice the frame number, and the last read is cut to what is left.
    std::vector<std::int16_t> twice(4 * whole.frames());
    // Odd-sized reads, as an audio callback at another rate would ask.
    for (long at = 0, step = 1000; at < 2 * whole.frames(); at += step, step = step * 7 % 3001 + 1)
      read(twice.data() + 2 * at, std::min(step, 2 * whole.frames() - at));
    int worst = 0;
    long off = 0;
    for (long i = 0; i < whole.frames(); ++i)
      for (int c = 0; c < 2; ++c) {
        // Only the second round is compared, by starting whole.frames() into the buffer. A
        // difference of 1 is accepted as rounding, but `off` keeps even those rare.
        const int d = std::abs(twice[2 * (whole.frames() + i) + c] - static_cast<int>(whole.at(i, c)));
        worst = std::max(worst, d);
        off += d > 0;
      }
    EXPECT_LE(worst, 1);
    EXPECT_LT(off, whole.frames() / 100);
  }
  EXPECT_TRUE(sound_streams("sound_musica")) << "the music is never kept whole";
  EXPECT_FALSE(sound_reader("sound_nada"));
}

TEST_F(Catalogue, SoundsAreDistinct) {
  struct Traits {
    double seconds, crossings_per_s, roughness;
  };
  std::vector<Traits> r;
  for (const RenderedSound& s : *sounds_) {
    double crossings = 0, steps = 0, size = 0;
    for (long i = 1; i < s.frames(); ++i) {
      // Counts crossings in both directions, on the left channel alone.
      crossings += (s.at(i, 0) >= 0) != (s.at(i - 1, 0) >= 0);
      steps += std::fabs(s.at(i, 0) - s.at(i - 1, 0));
      size += std::fabs(s.at(i, 0));
    }
    const double seconds = s.frames() / kRate;
    r.push_back({seconds, crossings / seconds, steps / size});
  }
  // More than a tenth of the larger value: 100 and 89 are apart, 100 and 91 are not.
  auto apart = [](double a, double b) { return std::fabs(a - b) > 0.1 * std::max(a, b); };
  for (std::size_t i = 0; i < r.size(); ++i)
    for (std::size_t j = i + 1; j < r.size(); ++j) {
      EXPECT_NE((*sounds_)[i].pcm, (*sounds_)[j].pcm);
      // One clear difference in length, pitch or roughness is enough for a pair.
      EXPECT_TRUE(apart(r[i].seconds, r[j].seconds) || apart(r[i].crossings_per_s, r[j].crossings_per_s) ||
                  apart(r[i].roughness, r[j].roughness))
          << (*sounds_)[i].name << " and " << (*sounds_)[j].name << " are too alike";
    }
}

}  // namespace
}  // namespace vx
