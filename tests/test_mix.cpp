// The master mix: headroom and the limiter, cues that get through a crowd of
// explosions, copies merged, variations chosen, and stops that fade.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core.h"
#include "game/hazards/formations.h"
#include "game/player/craft.h"
#include "game/shell/sounds.h"
#include "harness.h"
#include "level_run.h"
#include "platform/input.h"
#include "platform/mixer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sound.h"

namespace vx {
namespace {

constexpr long kPerFrame = Mixer::kClipRate / FRAME_RATE;  // 735

// The whole catalogue, rendered once for the suite (the music is the slow one).
struct Catalogue {
  Mixer mixer;
  std::map<std::string, std::vector<std::int16_t>> pcm;
  Catalogue() {
    for (const std::string& n : sound_names()) {
      pcm[n] = sound_pcm(n);
      mixer.add(n, pcm[n], sound_class(n));
    }
  }
  static const Catalogue& get() {
    static const Catalogue c;
    return c;
  }
  // The sound layer with the game's lengths and classes.
  void define(Sound& s) const {
    for (const auto& [n, p] : pcm) {
      const long frames = static_cast<long>(p.size() / 2);
      s.define(n,
               sound_loops(n) ? 1 : static_cast<int>((frames * FRAME_RATE + Mixer::kClipRate - 1) / Mixer::kClipRate),
               sound_class(n));
    }
  }
};

void render(Mixer& m, std::vector<std::int16_t>& out, long frames) {
  const std::size_t at = out.size();
  out.resize(at + 2 * frames);
  m.render(out.data() + at, frames);
}

int peak(const std::vector<std::int16_t>& x, std::size_t from = 0) {
  int p = 0;
  for (std::size_t i = from; i < x.size(); ++i) p = std::max(p, std::abs(static_cast<int>(x[i])));
  return p;
}

long full_scale_samples(const std::vector<std::int16_t>& x) {
  return std::count_if(x.begin(), x.end(), [](std::int16_t s) { return s >= 32767 || s <= -32767; });
}

double energy(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b, std::size_t from) {
  double e = 0;
  for (std::size_t i = from; i < a.size(); ++i) {
    const double d = static_cast<double>(a[i]) - (i < b.size() ? b[i] : 0);
    e += d * d;
  }
  return e;
}

// A clip of n frames of a sine at `level` of full scale, the same on both sides.
std::vector<std::int16_t> sine(double hz, double level, long n) {
  std::vector<std::int16_t> pcm(2 * n);
  for (long i = 0; i < n; ++i)
    pcm[2 * i] = pcm[2 * i + 1] =
        static_cast<std::int16_t>(std::lround(level * 32767 * std::sin(2 * M_PI * hz * i / Mixer::kClipRate)));
  return pcm;
}

// ---------------------------------------------------------------------------
// Headroom

// Battle 15 with fire held for 20 s, the music under it, then the craft's
// loss: the fight's own requests, variations and all, through the mix.
TEST(Mix, ABusyFightNeverReachesFullScale) {
  Mixer mix = Catalogue::get().mixer;
  test::LevelRun f;
  f.h.sound.set_output(&mix);
  f.battle(15);
  f.h.sound.loop("sound_musica", 100);
  f.h.run([](Input& in) { in.key_event(keys::J, true); });
  std::vector<std::int16_t> out;
  for (int i = 0; i < 20 * FRAME_RATE; ++i) {
    f.step();
    render(mix, out, kPerFrame);
  }
  if (Entity* craft = f.h.rt->first<obj_jugador>()) craft->destroy();
  for (int i = 0; i < 3 * FRAME_RATE; ++i) {
    f.h.run();
    render(mix, out, kPerFrame);
  }
  long explosions = 0;
  for (const SoundRequest& r : f.h.sound.requests()) explosions += r.sound == "sound_explosion";
  ASSERT_GT(explosions, 200) << "the fight is not busy enough to show anything";
  EXPECT_EQ(full_scale_samples(out), 0);
  EXPECT_LE(peak(out), std::lround(Mixer::kCeiling * 32767) + 1);
  EXPECT_GT(peak(out), 0.5 * 32767) << "headroom is not silence";
}

TEST(Mix, TheLimiterHoldsAPileUpAndLeavesAQuietSoundAlone) {
  Mixer m;
  m.add("loud", sine(110, 1.0, Mixer::kClipRate), SoundClass::effect);
  m.add("quiet", sine(440, 0.1, Mixer::kClipRate), SoundClass::effect);
  m.start(0, "quiet", false);
  std::vector<std::int16_t> out;
  render(m, out, 2000);
  const double expected = 0.1 * Mixer::class_gain(SoundClass::effect) * 32767;
  EXPECT_NEAR(peak(out, 200), expected, 2) << "below the ceiling the mix is linear";
  for (int c = 1; c < Sound::kChannels; ++c) m.start(c, "loud", false);  // in phase: they add up
  out.clear();
  render(m, out, 20000);
  EXPECT_EQ(full_scale_samples(out), 0);
  EXPECT_LE(peak(out), std::lround(Mixer::kCeiling * 32767) + 1);
  EXPECT_GT(peak(out), 0.8 * Mixer::kCeiling * 32767);
}

// ---------------------------------------------------------------------------
// Cues through a crowd

struct CueCase {
  const char* sound;
  int priority;
  bool loops;
};

// Sixteen explosions one frame apart fill every channel; the cue comes next.
TEST(Mix, ACueIsHeardWhileEveryChannelIsBusyWithExplosions) {
  const CueCase cases[] = {
      {"sound_caja", 50, false},     {"sound_cristal_roto", 50, false}, {"sound_lanzar_misil", 50, false},
      {"sound_powerups", 50, false}, {"sound_moneda", 50, false},       {"sound_rayo", 100, false},
      {"sound_escudo", 100, true},
  };
  for (const CueCase& c : cases) {
    SCOPED_TRACE(c.sound);
    std::vector<std::int16_t> with, without;
    for (bool cue : {true, false}) {
      Sound s;
      Catalogue::get().define(s);
      Mixer m = Catalogue::get().mixer;
      s.set_output(&m);
      std::vector<std::int16_t>& out = cue ? with : without;
      long f = 0;
      for (; f < Sound::kChannels; ++f) {
        s.set_frame(f);
        s.play("sound_explosion", 50);
        render(m, out, kPerFrame);
        s.tick();
      }
      s.set_frame(f);
      if (cue) {
        c.loops ? s.loop(c.sound, c.priority) : s.play(c.sound, c.priority);
        EXPECT_TRUE(s.is_playing(c.sound));
      }
      render(m, out, Mixer::kClipRate / 4);
    }
    // What the cue adds to the crowd is most of what it holds alone.
    const std::vector<std::int16_t>& alone = Catalogue::get().pcm.at(c.sound);
    const std::size_t from = 2 * Sound::kChannels * kPerFrame;
    std::vector<std::int16_t> shifted(from, 0);
    const std::size_t n = std::min(alone.size(), with.size() - from);
    shifted.insert(shifted.end(), alone.begin(), alone.begin() + static_cast<long>(n));
    const double g = Mixer::class_gain(sound_class(c.sound));
    EXPECT_GT(energy(with, without, from), 0.25 * g * g * energy(shifted, {}, from));
  }
}

// A cue is not cut short by the explosions after it, and an explosion finds
// its channel among the effects, never among the cues.
TEST(Mix, ExplosionsTakeEachOthersChannelsNotACues) {
  Sound s;
  Catalogue::get().define(s);
  s.set_frame(0);
  s.play("sound_caja", 50);
  for (long f = 1; f <= 3 * Sound::kChannels; ++f) {
    s.set_frame(f);
    s.play("sound_explosion", 50);
    EXPECT_TRUE(s.is_playing("sound_caja")) << f;
  }
  for (int c = 1; c < Sound::kChannels; ++c) {
    s.set_frame(100 + c);
    s.play("sound_cristal_roto", 50);
  }
  EXPECT_TRUE(s.is_playing("sound_caja"));
  s.set_frame(200);
  s.play("sound_explosion", 50);  // sixteen cues: no room for an effect
  EXPECT_FALSE(s.is_playing("sound_explosion"));
}

// ---------------------------------------------------------------------------
// Copies and variations

struct ClipLog : SoundOutput {
  std::map<int, std::string> clip;
  std::map<int, double> gain;
  int starts = 0;
  void start(int ch, const std::string& c, bool) override {
    clip[ch] = c;
    gain[ch] = 1;
    ++starts;
  }
  void set_gain(int ch, double g) override { gain[ch] = g; }
  void halt(int ch) override { clip.erase(ch); }
};

TEST(Mix, CopiesInOneFrameShareAChannelAndTheRequestsStayInTheLog) {
  Sound s;
  Catalogue::get().define(s);
  s.set_recording(true);
  ClipLog out;
  s.set_output(&out);
  s.set_frame(5);
  for (int i = 0; i < 6; ++i) s.play("sound_explosion", 50);
  EXPECT_EQ(out.clip.size(), 1u);
  EXPECT_GT(out.gain[0], 1.5);
  EXPECT_LT(out.gain[0], 6.0 / 2) << "far below what six copies in phase would add up to";
  EXPECT_EQ(s.requests().size(), 6u);
  s.set_frame(6);  // the next frame is a new copy
  s.play("sound_explosion", 50);
  EXPECT_EQ(out.clip.size(), 2u);
  // Fifteen channels are still there for other sounds.
  for (int i = 0; i < Sound::kChannels - 2; ++i) {
    s.set_frame(7 + i);
    s.play("sound_caja", 50);
  }
  EXPECT_EQ(out.clip.size(), static_cast<std::size_t>(Sound::kChannels));
}

TEST(Mix, TheVariationFitsWhatTheFrameAskedFor) {
  const char* tick = kExplosionTick;
  const char* heavy = kExplosionHeavy;
  const char* plain = "";
  struct Case {
    std::vector<const char*> asked;
    const char* plays;
  } cases[] = {
      {{plain}, "sound_explosion"},               // an enemy or an escort destroyed
      {{tick}, tick},                             // a missile through a meteor
      {{tick, plain}, tick},                      // a missile and the burst it leaves on a rock
      {{tick, plain, plain}, "sound_explosion"},  // ... and the bomb it killed
      {{plain, plain, tick}, "sound_explosion"},
      {{heavy, heavy}, heavy},  // the craft and its wreck
      {{plain, tick, heavy}, heavy},
  };
  for (const Case& c : cases) {
    Sound s;
    Catalogue::get().define(s);
    ClipLog out;
    s.set_output(&out);
    std::string trace;
    for (const char* v : c.asked) {
      s.play("sound_explosion", 50, v);
      trace += std::string(*v ? v : "plain") + " ";
    }
    SCOPED_TRACE(trace);
    EXPECT_EQ(out.clip.size(), 1u);
    EXPECT_EQ(out.clip[0], c.plays);
    EXPECT_TRUE(s.is_playing("sound_explosion"));
    EXPECT_FALSE(s.is_playing(tick));
  }
  // The variations are the catalogue's own: light, the sound, heavy.
  const auto seconds = [](const char* n) { return Catalogue::get().pcm.at(n).size() / 2.0 / Mixer::kClipRate; };
  EXPECT_LT(seconds(tick), 0.5 * seconds("sound_explosion"));
  EXPECT_GT(seconds(heavy), 1.4 * seconds("sound_explosion"));
}

// What the game's events play, as the fight asks for them.
TEST(Mix, EachExplosionOfTheGameFitsItsEvent) {
  struct Case {
    const char* event;
    std::function<void(test::LevelRun&)> act;
    const char* plays;
  } cases[] = {
      {"a missile on a rock, which it cannot harm",
       [](test::LevelRun& f) { f.hit(*f.h.rt->spawn<obj_roca>(600, 200)); }, kExplosionTick},
      {"a missile killing a bomb", [](test::LevelRun& f) { f.hit(*f.h.rt->spawn<obj_bomba>(600, 200)); },
       "sound_explosion"},
      {"the craft lost",
       [](test::LevelRun& f) {
         f.h.rt->first<obj_jugador>()->destroy();
         f.h.run();
       },
       kExplosionHeavy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    ClipLog out;
    test::LevelRun f;
    f.h.sound.set_output(&out);
    f.start("novato_nivel", 1, "novato_stage", 1);
    f.step(5);
    out.clip.clear();
    c.act(f);
    std::set<std::string> played;
    for (const auto& [ch, clip] : out.clip) played.insert(clip);
    EXPECT_EQ(played.count(c.plays), 1u);
    for (const char* other : {kExplosionTick, "sound_explosion", kExplosionHeavy})
      if (std::string(other) != c.plays) {
        EXPECT_EQ(played.count(other), 0u) << other;
      }
  }
}

// ---------------------------------------------------------------------------
// Stops

// Largest step between neighbouring samples of the left side.
int largest_step(const std::vector<std::int16_t>& x) {
  int m = 0;
  for (std::size_t i = 2; i < x.size(); i += 2) m = std::max(m, std::abs(x[i] - x[i - 2]));
  return m;
}

TEST(Mix, StoppingFadesInsteadOfCutting) {
  enum How { halt, replace, stop_by_name, stop_all };
  for (How how : {halt, replace, stop_by_name, stop_all}) {
    SCOPED_TRACE(how);
    Sound s;
    s.define("hum", 1, SoundClass::cue);
    s.define("blip", 10, SoundClass::cue);
    Mixer m;
    s.set_output(&m);
    // 1 s of a 220 Hz sine: the stop below comes near a crest.
    m.add("hum", sine(220, 0.7, Mixer::kClipRate), SoundClass::cue);
    m.add("blip", sine(220, 0.0, 1000), SoundClass::cue);
    s.loop("hum", 100);
    std::vector<std::int16_t> out;
    render(m, out, 1000 + 50);
    const int playing = largest_step(out);
    switch (how) {
      case halt: m.halt(0); break;
      case replace: m.start(0, "blip", false); break;
      case stop_by_name: s.stop("hum"); break;
      case stop_all: s.stop_all(); break;
    }
    render(m, out, 2000);
    EXPECT_LE(largest_step(out), playing * 5 / 4) << "a cut near a crest would step by the whole crest";
    EXPECT_EQ(peak(out, out.size() - 1000), 0) << "and it does end";
    EXPECT_GT(peak(out, 2 * 1050), 1000) << "it fades, not stops dead";
  }
}

// ---------------------------------------------------------------------------
// The device's side

TEST(Mix, AnotherDeviceRateKeepsThePitchAndOneChannelGetsBothSides) {
  Mixer m(48000);
  m.add("a", sine(441, 0.5, Mixer::kClipRate), SoundClass::effect);
  m.start(0, "a", true);
  std::vector<std::int16_t> out(48000);
  m.render(out.data(), 48000, 1);
  int crossings = 0;
  for (std::size_t i = 1; i < out.size(); ++i) crossings += out[i - 1] < 0 && out[i] >= 0;
  EXPECT_NEAR(crossings, 441, 2);
  EXPECT_NEAR(peak(out, 1000), 0.5 * Mixer::class_gain(SoundClass::effect) * 32767, 40);
}

// A sound read as it plays mixes exactly as the same samples held whole, at
// the clips' rate and resampled for another.
TEST(Mix, AStreamedLoopPlaysAsTheSameLoopHeldWhole) {
  const std::vector<std::int16_t> loop = sine(331, 0.6, 4410);
  auto open = [&loop]() -> Mixer::Reader {
    auto at = std::make_shared<long>(0);
    return [&loop, at](std::int16_t* out, long frames) {
      for (long i = 0; i < frames; ++i, *at = (*at + 1) % 4410) {
        out[2 * i] = loop[2 * *at];
        out[2 * i + 1] = loop[2 * *at + 1];
      }
    };
  };
  for (int rate : {Mixer::kClipRate, 48000, 22050}) {
    SCOPED_TRACE(rate);
    Mixer held(rate), streamed(rate);
    held.add("m", loop, SoundClass::music);
    streamed.add_stream("m", open, SoundClass::music);
    held.start(0, "m", true);
    streamed.start(0, "m", true);
    std::vector<std::int16_t> a, b;
    for (long n : {1L, 1024L, 333L, 20000L, 7L, 4096L}) {
      render(held, a, n);
      render(streamed, b, n);
    }
    EXPECT_EQ(a, b);
    EXPECT_GT(peak(a), 1000);
  }
}

TEST(Mix, ALoopAskedForBeforeItsSamplesStartsWhenTheyComeAndPauseHolds) {
  Mixer m;
  m.start(3, "music", true);
  std::vector<std::int16_t> out;
  render(m, out, 500);
  EXPECT_EQ(peak(out), 0);
  m.add("music", sine(300, 0.5, Mixer::kClipRate), SoundClass::music);
  render(m, out, 500);
  EXPECT_GT(peak(out, 1000), 0);
  m.pause(true);
  const std::size_t at = out.size();
  render(m, out, 500);
  EXPECT_EQ(peak(out, at), 0);
  m.pause(false);
  EXPECT_EQ(m.voices(), 1);
  m.halt(3);
  render(m, out, 2000);
  EXPECT_EQ(m.voices(), 0);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// SDL's disk driver stands in for a device: what the game's audio sends to
// it is written to a file, as fast as it is asked for. After the silence
// before the sound starts (whole device buffers), the file must hold what
// the mixer renders for it.
TEST(Mix, TheDevicePlaysTheMixAsTheMixerRendersIt) {
  const std::string dir = test::temp_dir(), file = dir + "/device.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  const std::vector<std::int16_t> pcm = sound_pcm("sound_rayo");
  {
    sdl::SdlAudio audio;
    ASSERT_TRUE(audio.open()) << SDL_GetError();
    audio.add("sound_rayo", pcm, SoundClass::cue);
    audio.start(3, "sound_rayo", false);
    // Past the sound's end and beyond.
    for (int i = 0; i < 5000 && std::filesystem::file_size(file) < 8 * pcm.size(); ++i) SDL_Delay(1);
  }
  const std::string raw = test::read_file(file);
  std::vector<std::int16_t> played(raw.size() / 2);
  std::memcpy(played.data(), raw.data(), played.size() * 2);
  const auto first = std::find_if(played.begin(), played.end(), [](std::int16_t s) { return s != 0; });
  ASSERT_NE(first, played.end());
  const long buffer = 2 * 1024;  // frames a callback asks for, two channels each
  const long start = (first - played.begin()) / buffer * buffer;
  Mixer mixer;
  mixer.add("sound_rayo", pcm, SoundClass::cue);
  mixer.start(3, "sound_rayo", false);
  std::vector<std::int16_t> expected(pcm.size() + 2 * buffer);
  mixer.render(expected.data(), static_cast<long>(expected.size() / 2));
  ASSERT_GE(played.size(), start + expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), played.begin() + start));
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vx
