#include "game/shell/sounds.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/synth.h"

namespace vx {

namespace {

using synth::Envelope;
using synth::Voice;
using synth::Wave;

// A struck envelope: up at once, then an exponential fall over `fall` seconds.
constexpr Envelope strike(double fall, double bend = 4.0) {
  return Envelope{.attack = 0.001, .decay = 0, .sustain = 1, .release = fall, .bend = bend};
}

struct SoundRecipe {
  std::string_view name;
  double peak_db;  // level of the loudest sample
  double loop_s;   // length of the loop in seconds; 0 for a one-shot
  std::vector<Voice> voices;
  std::vector<Voice> (*compose)() = nullptr;  // notes' voices added to the voices
};

std::vector<Voice> compose_music();

// Loop length of the shield hum. Every frequency and rate in it is a whole
// number of cycles in this time (multiples of 2/3 Hz), so the end meets the start.
constexpr double kShieldLoopS = 1.5;
// The hum's fade in and out overlap across the loop point and, being straight
// and equally long, sum to a steady level.
constexpr Envelope kShieldEnvelope{.attack = 0.05, .decay = 0, .sustain = 1, .release = 0.05, .bend = 0};

// Steps of the power-up arpeggio, and the fanfare's notes and final chord.
constexpr Envelope kArpeggioStep{.attack = 0.002, .release = 0.06, .bend = 3};
constexpr Envelope kFanfare{.attack = 0.004, .release = 0.03};
constexpr Envelope kFanfareEnd{.attack = 0.004, .decay = 0.2, .sustain = 0.7, .release = 0.25, .bend = 3};

constexpr double kBpm = 128;
constexpr int kBars = 32;
constexpr double kMusicS = kBars * 4 * 60.0 / kBpm;

const std::vector<SoundRecipe>& recipes() {
  // Laid out by hand: each layer of a recipe on its own lines, as it is tuned.
  // clang-format off
  static const std::vector<SoundRecipe> r = {
      {"sound_click", -4, 0,
       {
           {.wave = Wave::triangle, .length = 0.002, .freq = 1800, .sweep = -7, .sweep_time = 0.03,
            .env = strike(0.045, 5), .volume = 1.0, .lowpass = 6000},
           {.wave = Wave::noise, .length = 0.001, .freq = 44100, .env = strike(0.012), .volume = 0.35,
            .highpass = 2500, .seed = 11},
       }},
      {"sound_explosion", -2.2, 0,
       {
           // Bright burst darkening as it falls.
           {.wave = Wave::noise, .length = 0.04, .freq = 9000, .sweep = -30, .sweep_time = 0.7,
            .env = strike(0.75, 4), .volume = 1.0, .lowpass = 7000, .lowpass_end = 250, .seed = 21},
           // Rumble underneath.
           {.wave = Wave::noise, .length = 0.15, .freq = 1200, .sweep = -12, .env = strike(0.65, 3),
            .volume = 1.0, .pan = -0.15, .lowpass = 600, .lowpass_end = 150, .seed = 22},
           // The thump.
           {.wave = Wave::sine, .length = 0.02, .freq = 120, .sweep = -24, .sweep_time = 0.3,
            .env = strike(0.45, 3), .volume = 1.0},
           // Debris crackle.
           {.wave = Wave::noise, .start = 0.05, .length = 0.1, .freq = 3000, .tremolo_rate = 23,
            .tremolo_depth = 0.9, .env = strike(0.4, 3), .volume = 0.3, .pan = 0.3, .highpass = 1500,
            .seed = 23},
       }},
      // A hit that does not kill: a short knock with a little grit.
      {"explosion_tick", -6, 0,
       {
           {.wave = Wave::noise, .length = 0.01, .freq = 6000, .sweep = -18, .sweep_time = 0.12,
            .env = strike(0.14, 4), .volume = 0.9, .lowpass = 5000, .lowpass_end = 900, .seed = 24},
           {.wave = Wave::sine, .length = 0.01, .freq = 220, .sweep = -12, .sweep_time = 0.08,
            .env = strike(0.1, 3), .volume = 0.8},
           {.wave = Wave::triangle, .length = 0.002, .freq = 1250, .sweep = -5, .sweep_time = 0.04,
            .env = strike(0.05, 4), .volume = 0.35},
       }},
      // The craft's loss and a boss's end: a deeper blast that rolls on, with
      // a second burst as the wreck breaks up.
      {"explosion_heavy", -2.2, 0,
       {
           {.wave = Wave::noise, .length = 0.08, .freq = 7000, .sweep = -34, .sweep_time = 1.1,
            .env = strike(1.2, 4), .volume = 1.0, .lowpass = 6000, .lowpass_end = 160, .seed = 25},
           {.wave = Wave::noise, .length = 0.2, .freq = 900, .sweep = -12, .env = strike(1.3, 3),
            .volume = 0.9, .pan = -0.15, .lowpass = 500, .lowpass_end = 100, .seed = 26},
           {.wave = Wave::sine, .length = 0.04, .freq = 90, .sweep = -24, .sweep_time = 0.5,
            .env = strike(0.8, 3), .volume = 1.0},
           // Its second harmonic, which a small speaker can still play.
           {.wave = Wave::triangle, .length = 0.04, .freq = 180, .sweep = -24, .sweep_time = 0.5,
            .env = strike(0.5, 3), .volume = 0.35},
           {.wave = Wave::noise, .start = 0.28, .length = 0.05, .freq = 5000, .sweep = -24, .sweep_time = 0.6,
            .env = strike(0.7, 4), .volume = 0.6, .pan = 0.25, .lowpass = 4000, .lowpass_end = 300, .seed = 27},
           {.wave = Wave::noise, .start = 0.08, .length = 0.3, .freq = 3000, .tremolo_rate = 19,
            .tremolo_depth = 0.9, .env = strike(0.7, 3), .volume = 0.3, .pan = 0.3, .highpass = 1500,
            .seed = 28},
       }},
      {"sound_moneda", -4.5, 0,
       {
           {.wave = Wave::square, .length = 0.06, .freq = 987.77, .duty = 0.25,
            .env = {.attack = 0.002, .release = 0.012}, .volume = 0.8, .lowpass = 7000},
           {.wave = Wave::square, .start = 0.065, .length = 0.03, .freq = 1318.51, .duty = 0.25,
            .env = {.attack = 0.002, .release = 0.1, .bend = 3}, .volume = 0.8, .lowpass = 7000},
           {.wave = Wave::sine, .start = 0.065, .length = 0.03, .freq = 2637.02,
            .env = {.attack = 0.002, .release = 0.08, .bend = 4}, .volume = 0.2},
       }},
      {"sound_powerups", -6.8, 0,
       {
           // Each step bends up a semitone as it sounds.
           {.wave = Wave::square, .length = 0.045, .freq = 523.25, .duty = 0.375, .sweep = 1,
            .env = kArpeggioStep, .volume = 0.7, .pan = -0.2, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.05, .length = 0.045, .freq = 659.26, .duty = 0.375, .sweep = 1,
            .env = kArpeggioStep, .volume = 0.7, .pan = -0.1, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.1, .length = 0.045, .freq = 783.99, .duty = 0.375, .sweep = 1,
            .env = kArpeggioStep, .volume = 0.7, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.15, .length = 0.045, .freq = 1046.5, .duty = 0.375, .sweep = 1,
            .env = kArpeggioStep, .volume = 0.7, .pan = 0.1, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.2, .length = 0.06, .freq = 1318.51, .duty = 0.375, .sweep = 1,
            .vibrato_rate = 14, .vibrato_depth = 0.3, .env = {.attack = 0.002, .release = 0.09, .bend = 3},
            .volume = 0.75, .pan = 0.2, .lowpass = 5000},
           // A rising sine under the steps.
           {.wave = Wave::sine, .length = 0.25, .freq = 400, .sweep = 24,
            .env = {.attack = 0.02, .release = 0.08, .bend = 2}, .volume = 0.25},
       }},
      {"sound_cristal_roto", -3, 0,
       {
           // Noise drawn at 16 kHz and low-passed: a crack, not a hiss (white noise put most of it above 8 kHz).
           {.wave = Wave::noise, .length = 0.01, .freq = 16000, .env = strike(0.3, 5), .volume = 1.0,
            .lowpass = 7000, .highpass = 2000, .seed = 31},
           {.wave = Wave::noise, .start = 0.03, .length = 0.005, .freq = 16000, .env = strike(0.2, 5),
            .volume = 0.6, .pan = -0.3, .lowpass = 8000, .highpass = 3000, .seed = 32},
           // Shards: high, unrelated pitches, scattered in time and across the stereo field.
           {.wave = Wave::sine, .length = 0.002, .freq = 3150, .env = strike(0.15), .volume = 0.45,
            .pan = 0.4},
           {.wave = Wave::sine, .start = 0.04, .length = 0.002, .freq = 4410, .env = strike(0.14),
            .volume = 0.4, .pan = -0.5},
           {.wave = Wave::sine, .start = 0.09, .length = 0.002, .freq = 5280, .env = strike(0.16),
            .volume = 0.4, .pan = 0.2},
           {.wave = Wave::sine, .start = 0.15, .length = 0.002, .freq = 6130, .env = strike(0.12),
            .volume = 0.35, .pan = -0.2},
           {.wave = Wave::triangle, .start = 0.22, .length = 0.002, .freq = 3730, .env = strike(0.14),
            .volume = 0.3, .pan = 0.5},
           {.wave = Wave::sine, .start = 0.3, .length = 0.002, .freq = 4870, .env = strike(0.18),
            .volume = 0.3, .pan = -0.4},
       }},
      {"sound_achievements", -6.8, 0,
       {
           {.wave = Wave::square, .length = 0.09, .freq = 392.0, .duty = 0.25, .env = kFanfare,
            .volume = 0.6, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.12, .length = 0.09, .freq = 523.25, .duty = 0.25,
            .env = kFanfare, .volume = 0.6, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.24, .length = 0.09, .freq = 659.26, .duty = 0.25,
            .env = kFanfare, .volume = 0.6, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.36, .length = 0.09, .freq = 783.99, .duty = 0.25,
            .env = kFanfare, .volume = 0.6, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.48, .length = 0.45, .freq = 1046.5, .duty = 0.25,
            .vibrato_rate = 6, .vibrato_depth = 0.15, .env = kFanfareEnd, .volume = 0.6, .lowpass = 5000},
           // The chord the last note lands on.
           {.wave = Wave::triangle, .start = 0.48, .length = 0.45, .freq = 659.26, .env = kFanfareEnd,
            .volume = 0.35, .pan = -0.3},
           {.wave = Wave::triangle, .start = 0.48, .length = 0.45, .freq = 783.99, .env = kFanfareEnd,
            .volume = 0.35, .pan = 0.3},
           {.wave = Wave::triangle, .start = 0.48, .length = 0.45, .freq = 261.63, .env = kFanfareEnd,
            .volume = 0.5},
       }},
      {"sound_lanzar_misil", -6, 0,
       {
           {.wave = Wave::noise, .length = 0.02, .freq = 12000, .sweep = -18, .sweep_time = 0.14,
            .env = {.attack = 0.003, .release = 0.12, .bend = 2}, .volume = 0.8, .lowpass = 6000,
            .lowpass_end = 2000, .highpass = 1200, .seed = 41},
           {.wave = Wave::square, .length = 0.01, .freq = 900, .duty = 0.25, .sweep = -19, .sweep_time = 0.1,
            .env = strike(0.08, 3), .volume = 0.35, .lowpass = 3000},
       }},
      {"sound_rayo", -2.2, 0,
       {
           {.wave = Wave::saw, .length = 0.01, .freq = 1600, .sweep = -30, .sweep_time = 0.1,
            .env = strike(0.12, 3), .volume = 0.5, .lowpass = 6000},
           // Crackle: coarse noise chopped quickly.
           {.wave = Wave::noise, .length = 0.2, .freq = 5000, .tremolo_rate = 37, .tremolo_depth = 0.95,
            .env = {.attack = 0.002, .release = 0.35, .bend = 3}, .volume = 0.8, .highpass = 800, .seed = 51},
           // Buzz: a low square wobbling fast.
           {.wave = Wave::square, .length = 0.15, .freq = 62, .duty = 0.3, .vibrato_rate = 17,
            .vibrato_depth = 1.5, .env = {.attack = 0.002, .release = 0.3, .bend = 2}, .volume = 0.35,
            .lowpass = 1800},
           // The boom.
           {.wave = Wave::sine, .start = 0.01, .length = 0.05, .freq = 90, .sweep = -19, .sweep_time = 0.4,
            .env = strike(0.54, 3), .volume = 0.4},
           // A buzz in the middle of the range, where a phone's speaker still plays.
           {.wave = Wave::saw, .length = 0.12, .freq = 186, .vibrato_rate = 17, .vibrato_depth = 1.2,
            .env = {.attack = 0.002, .release = 0.3, .bend = 2}, .volume = 0.6, .lowpass = 3500,
            .highpass = 500},
       }},
      {"sound_escudo", -6.8, kShieldLoopS,
       {
           {.wave = Wave::sine, .length = kShieldLoopS, .freq = 220, .tremolo_rate = 2, .tremolo_depth = 0.35,
            .env = kShieldEnvelope, .volume = 0.25},
           // 2/3 Hz above: one slow swell per loop.
           {.wave = Wave::sine, .length = kShieldLoopS, .freq = 331 / kShieldLoopS, .env = kShieldEnvelope,
            .volume = 0.25},
           {.wave = Wave::triangle, .length = kShieldLoopS, .freq = 110, .tremolo_rate = 2, .tremolo_depth = 0.2,
            .env = kShieldEnvelope, .volume = 0.2},
           {.wave = Wave::sine, .length = kShieldLoopS, .freq = 330, .tremolo_rate = 2, .tremolo_depth = 0.8,
            .env = kShieldEnvelope, .volume = 0.2},
           {.wave = Wave::sine, .length = kShieldLoopS, .freq = 660, .tremolo_rate = 4, .tremolo_depth = 0.9,
            .env = kShieldEnvelope, .volume = 0.3},
           // The shimmer a phone's speaker can play: the hum below 400 Hz is lost on it.
           {.wave = Wave::triangle, .length = kShieldLoopS, .freq = 880, .tremolo_rate = 2, .tremolo_depth = 0.5,
            .env = kShieldEnvelope, .volume = 0.4, .pan = -0.2},
           {.wave = Wave::sine, .length = kShieldLoopS, .freq = 1100, .tremolo_rate = 4, .tremolo_depth = 0.6,
            .env = kShieldEnvelope, .volume = 0.25, .pan = 0.2},
           {.wave = Wave::sine, .length = kShieldLoopS, .freq = 1320, .tremolo_rate = 2, .tremolo_depth = 0.8,
            .env = kShieldEnvelope, .volume = 0.08},
       }},
      {"sound_musica", -6, kMusicS, {}, compose_music},
      {"sound_caja", -2.2, 0,
       {
           {.wave = Wave::sine, .length = 0.002, .freq = 180, .sweep = -3, .sweep_time = 0.05,
            .env = strike(0.145, 5), .volume = 0.5},
           {.wave = Wave::triangle, .length = 0.002, .freq = 420, .sweep = -2, .sweep_time = 0.05,
            .env = strike(0.07, 5), .volume = 0.5},
           {.wave = Wave::sine, .length = 0.002, .freq = 710, .env = strike(0.04, 5), .volume = 0.3},
           {.wave = Wave::noise, .length = 0.001, .freq = 44100, .env = strike(0.025), .volume = 0.35,
            .lowpass = 3000, .highpass = 500, .seed = 61},
           // The lid rattling back.
           {.wave = Wave::sine, .start = 0.03, .length = 0.002, .freq = 260, .env = strike(0.09, 5),
            .volume = 0.35},
           // The box's ring: the warning must carry on a phone's speaker, which plays
           // nothing of the 180 Hz body, so its energy is in these partials.
           {.wave = Wave::triangle, .length = 0.01, .freq = 540, .sweep = -2, .sweep_time = 0.05,
            .env = strike(0.175, 2), .volume = 0.9},
           {.wave = Wave::sine, .length = 0.005, .freq = 1270, .env = strike(0.17, 2), .volume = 0.5,
            .pan = -0.15},
           {.wave = Wave::sine, .length = 0.005, .freq = 1930, .env = strike(0.12, 2), .volume = 0.3,
            .pan = 0.15},
           {.wave = Wave::sine, .start = 0.03, .length = 0.005, .freq = 2610, .env = strike(0.06, 4),
            .volume = 0.18},
       }},
  };
  // clang-format on
  return r;
}

// ---------------------------------------------------------------------------
// The music: D dorian, 128 BPM, 32 bars. Four bars of intro, an eight-bar
// tune (A), a contrasting eight (B), A again varied, and four bars of outro
// that lead back into the intro.

enum Part { kLead, kEcho, kBass, kPad, kArp, kBell, kKick, kSnare, kHiHat };

const std::vector<synth::Instrument>& instruments() {
  static constexpr Envelope kLeadEnv{.attack = 0.008, .decay = 0.2, .sustain = 0.6, .release = 0.12, .bend = 3};
  static constexpr Envelope kBassEnv{.attack = 0.004, .decay = 0.12, .sustain = 0.5, .release = 0.06, .bend = 2};
  // Laid out by hand: each instrument on its own lines, as it is tuned.
  // clang-format off
  static const std::vector<synth::Instrument> r = {
      // kLead: a mellow pulse doubled by a triangle.
      {{{.voice = {.wave = Wave::square, .duty = 0.3, .vibrato_rate = 5, .vibrato_depth = 0.12,
                   .env = kLeadEnv, .volume = 0.32, .lowpass = 2800},
         .gate = 0.9},
        {.voice = {.wave = Wave::triangle, .vibrato_rate = 5, .vibrato_depth = 0.12, .env = kLeadEnv,
                   .volume = 0.4},
         .gate = 0.9}}},
      // kEcho: the lead's echoes, darker; the score throws them to the sides.
      {{{.voice = {.wave = Wave::square, .duty = 0.3, .env = kLeadEnv, .volume = 0.3, .lowpass = 1400},
         .gate = 0.9}}},
      // kBass
      {{{.voice = {.wave = Wave::square, .env = kBassEnv, .volume = 0.28, .lowpass = 450}, .gate = 0.9},
        {.voice = {.wave = Wave::sine, .env = kBassEnv, .volume = 0.32}, .gate = 0.9}}},
      // kPad: a soft saw drifting slowly in pitch, so a chord's notes beat against each other.
      {{{.voice = {.wave = Wave::saw, .vibrato_rate = 0.4, .vibrato_depth = 0.06,
                   .env = {.attack = 0.35, .release = 0.7, .bend = 2}, .volume = 0.15, .lowpass = 900}}}},
      // kArp
      {{{.voice = {.wave = Wave::square, .duty = 0.2, .env = strike(0.15, 4), .volume = 0.2, .lowpass = 3500},
         .gate = 0.2}}},
      // kBell: a bell for the intro and outro, with two faster-fading partials.
      {{{.voice = {.wave = Wave::sine, .env = strike(1.2, 4), .volume = 0.3}, .gate = 0.1},
        {.voice = {.wave = Wave::sine, .env = strike(0.5, 4), .volume = 0.1}, .semitones = 12, .gate = 0.1},
        {.voice = {.wave = Wave::sine, .env = strike(0.25, 4), .volume = 0.05}, .semitones = 19.02,
         .gate = 0.1}}},
      // kKick: a falling sine with a soft click on top.
      {{{.voice = {.wave = Wave::sine, .freq = 220, .sweep = -24, .sweep_time = 0.05, .env = strike(0.25, 4),
                   .volume = 0.65},
         .gate = 0, .fixed_pitch = true},
        {.voice = {.wave = Wave::noise, .freq = 44100, .env = strike(0.01), .volume = 0.15, .lowpass = 2000,
                   .seed = 71},
         .gate = 0, .fixed_pitch = true}}},
      // kSnare
      {{{.voice = {.wave = Wave::noise, .freq = 44100, .env = strike(0.14, 4), .volume = 0.5, .pan = -0.1,
                   .lowpass = 8000, .highpass = 1000, .seed = 72},
         .gate = 0, .fixed_pitch = true},
        {.voice = {.wave = Wave::triangle, .freq = 190, .sweep = -5, .sweep_time = 0.08,
                   .env = strike(0.08, 4), .volume = 0.45},
         .gate = 0, .fixed_pitch = true}}},
      // kHiHat
      {{{.voice = {.wave = Wave::noise, .freq = 44100, .env = strike(0.035, 4), .volume = 0.7, .pan = 0.25,
                   .highpass = 6000, .seed = 73},
         .gate = 0, .fixed_pitch = true}}},
  };
  // clang-format on
  return r;
}

struct Chord {
  std::string_view name;
  int bass;                  // root for the bass
  std::array<int, 3> notes;  // for the pad, around middle C
};

constexpr std::array<Chord, 7> kChords{{
    {"Dm", 38, {62, 65, 69}},
    {"G", 43, {62, 67, 71}},
    {"Am", 45, {64, 69, 72}},
    {"C", 36, {64, 67, 72}},
    {"F", 41, {65, 69, 72}},
    {"Em", 40, {64, 67, 71}},
    {"A", 45, {64, 69, 73}},
}};

// Sixteen steps a bar; a digit is a hit at that strength (1 soft .. 9 full), '.' is nothing.
struct Rhythm {
  std::string_view kick, snare, hihat;
};
enum { kSoft, kBase, kDrive, kFill };
constexpr std::array<Rhythm, 4> kRhythms{{
    {"9.......7.......", "................", "..5...5...5...5."},  // kSoft
    {"9.....6.9.......", "....8.......8...", "3.6.3.6.3.6.3.6."},  // kBase
    {"9...8...9...8...", "....8.......8..3", "4252425242524252"},  // kDrive
    {"9.......9.......", "....6...5.6.7889", "3.5.3.5.3.5....."},  // kFill: the fill back to the top
}};

// One bar. Melodies are eight eighth-note steps: a note name starts a note,
// '-' holds it (also across bar lines), '.' rests.
struct Bar {
  std::string_view chord;
  int rhythm;
  std::string_view melody;
  std::string_view bell;
};

constexpr std::array<Bar, kBars> kScore{{
    // Intro.
    {"Dm", kSoft, "", "D6 - - - A5 - - -"},
    {"G", kSoft, "", "B5 - - - G5 - - -"},
    {"Am", kSoft, "", "C6 - - - E5 - - -"},
    {"C", kSoft, "", "G5 - - - - - - -"},
    // A.
    {"Dm", kBase, "D5 - - A4 D5 - E5 F5", ""},
    {"G", kBase, "G5 - F5 E5 D5 - B4 -", ""},
    {"Am", kBase, "C5 - - E5 A5 - G5 E5", ""},
    {"C", kBase, "G5 - - - E5 - . .", ""},
    {"Dm", kBase, "D5 - - A4 D5 - E5 F5", ""},
    {"G", kBase, "G5 - A5 B5 D6 - B5 -", ""},
    {"Am", kBase, "A5 - G5 E5 C5 - E5 -", ""},
    {"C", kBase, "E5 - D5 C5 D5 - - -", ""},
    // B.
    {"F", kDrive, "A5 - - - C6 - A5 -", ""},
    {"C", kDrive, "G5 - - - E5 - G5 -", ""},
    {"G", kDrive, "D6 - - - B5 - G5 -", ""},
    {"Am", kDrive, "C6 - B5 - A5 - - -", ""},
    {"F", kDrive, "A5 - C6 - D6 - C6 A5", ""},
    {"C", kDrive, "G5 - - - E5 - C5 E5", ""},
    {"Em", kDrive, "G5 - - - B5 - E5 G5", ""},
    {"A", kDrive, "A5 - - - E5 - C#5 E5", ""},
    // A, varied and climbing.
    {"Dm", kBase, "D5 - - A4 D5 - E5 F5", ""},
    {"G", kBase, "G5 - F5 E5 D5 - B4 -", ""},
    {"Am", kBase, "C5 - E5 G5 A5 - C6 -", ""},
    {"C", kBase, "B5 - A5 G5 E5 - - -", ""},
    {"Dm", kDrive, "D6 - - A5 D6 - C6 A5", ""},
    {"G", kDrive, "B5 - A5 G5 B5 - D6 -", ""},
    {"Am", kDrive, "C6 - B5 A5 E5 - G5 -", ""},
    {"C", kDrive, "G5 - E5 - D5 - - -", ""},
    // Outro.
    {"Dm", kSoft, "", "F5 - - - A5 - - -"},
    {"G", kSoft, "", "G5 - - - B5 - - -"},
    {"Am", kSoft, "", "A5 - - - C6 - - -"},
    {"C", kFill, "", "E5 - - - - - . ."},
}};

const Chord& chord(std::string_view name) {
  for (const Chord& a : kChords)
    if (a.name == name) return a;
  return kChords[0];
}

// "C#5" -> 73; -1 for anything that is not a note name.
int midi_note(std::string_view s) {
  static constexpr std::array<int, 7> kPitchClasses{9, 11, 0, 2, 4, 5, 7};  // A..G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return -1;
  int n = kPitchClasses[s[0] - 'A'];
  std::size_t i = 1;
  if (s[i] == '#')
    ++n, ++i;
  else if (s[i] == 'b')
    --n, ++i;
  if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
  return n + 12 * (s[i] - '0' + 1);
}

// Turns one melody line, bar after bar, into notes (one step is half a beat).
class Melody {
 public:
  explicit Melody(std::vector<synth::Note>& out) : out_(out) {}

  void bar(int number, std::string_view steps) {
    double beat = number * 4.0;
    if (steps.empty()) {
      close();
      return;
    }
    std::size_t i = 0;
    while (i < steps.size()) {
      while (i < steps.size() && steps[i] == ' ') ++i;
      std::size_t j = i;
      while (j < steps.size() && steps[j] != ' ') ++j;
      if (j == i) break;
      const std::string_view t = steps.substr(i, j - i);
      if (t == "-") {
        if (open_) out_.back().beats += 0.5;
      } else {
        close();
        const int p = midi_note(t);
        if (p >= 0) {
          out_.push_back({beat, 0.5, p, std::fmod(beat, 2.0) == 0 ? 1.0 : 0.85, -1});
          open_ = true;
        }
      }
      beat += 0.5;
      i = j;
    }
  }
  void close() { open_ = false; }

 private:
  std::vector<synth::Note>& out_;
  bool open_ = false;
};

void rhythm(std::vector<synth::Note>& notes, int bar, std::string_view steps, int part) {
  for (std::size_t i = 0; i < steps.size() && i < 16; ++i)
    if (steps[i] >= '1' && steps[i] <= '9')
      notes.push_back({bar * 4.0 + i * 0.25, 0.25, 60, (steps[i] - '0') / 9.0, part});
}

std::vector<Voice> compose_music() {
  std::vector<synth::Note> notes;
  std::vector<synth::Note> lead, bell;
  Melody lead_melody(lead), bell_melody(bell);
  // Bass steps: offsets from the root and strengths, eighth notes.
  static constexpr std::array<int, 8> kBassSteps{0, 0, 12, 0, 7, 0, 12, 7};
  static constexpr std::array<double, 8> kBassStrength{1, 0.6, 0.8, 0.6, 0.9, 0.6, 0.8, 0.65};
  // Arpeggio: up and down the chord, a cycle of six sixteenths against bars
  // of sixteen so its accents drift.
  static constexpr std::array<int, 6> kArpSteps{0, 1, 2, 3, 2, 1};
  int arp = 0;

  for (int c = 0; c < kBars; ++c) {
    const Bar& bar = kScore[c];
    const Chord& a = chord(bar.chord);
    const double b0 = c * 4.0;
    for (int i = 0; i < 3; ++i) notes.push_back({b0, 4.0, a.notes[i], 1.0, kPad, 0.5 * (i - 1)});
    for (int i = 0; i < 8; ++i) notes.push_back({b0 + i * 0.5, 0.45, a.bass + kBassSteps[i], kBassStrength[i], kBass});
    const std::array<int, 4> tones{a.notes[0] + 12, a.notes[1] + 12, a.notes[2] + 12, a.notes[0] + 24};
    for (int i = 0; i < 16; ++i, ++arp)
      notes.push_back(
          {b0 + i * 0.25, 0.25, tones[kArpSteps[arp % 6]], i % 4 == 0 ? 1.0 : 0.7, kArp, i % 2 == 0 ? -0.45 : 0.45});
    const Rhythm& r = kRhythms[bar.rhythm];
    rhythm(notes, c, r.kick, kKick);
    rhythm(notes, c, r.snare, kSnare);
    rhythm(notes, c, r.hihat, kHiHat);
    lead_melody.bar(c, bar.melody);
    bell_melody.bar(c, bar.bell);
  }
  for (synth::Note n : lead) {
    n.instrument = kLead;
    notes.push_back(n);
    // Echoes three eighths apart, ping-pong.
    notes.push_back({n.beat + 0.75, n.beats, n.pitch, n.velocity * 0.45, kEcho, -0.6});
    notes.push_back({n.beat + 1.5, n.beats, n.pitch, n.velocity * 0.22, kEcho, 0.6});
  }
  for (synth::Note n : bell) {
    n.instrument = kBell;
    notes.push_back(n);
  }
  return synth::sequence(instruments(), notes, kBpm);
}

const SoundRecipe* lookup(std::string_view name) {
  for (const SoundRecipe& r : recipes())
    if (r.name == name) return &r;
  return nullptr;
}

// Held as long as the music plays: exactly as many as there are, not the
// capacity a vector grows to by doubling.
std::vector<Voice> all_voices(const SoundRecipe& r) {
  const std::vector<Voice> composed = r.compose ? r.compose() : std::vector<Voice>{};
  std::vector<Voice> v;
  v.reserve(r.voices.size() + composed.size());
  v.insert(v.end(), r.voices.begin(), r.voices.end());
  v.insert(v.end(), composed.begin(), composed.end());
  return v;
}

// Loops longer than this are played from a stream rather than kept whole:
// the music would hold 10 MB as PCM.
constexpr double kLongestKeptWhole = 10;

}  // namespace

const std::vector<std::string>& sound_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const SoundRecipe& r : recipes()) n.emplace_back(r.name);
    return n;
  }();
  return names;
}

std::vector<int16_t> sound_pcm(std::string_view name) {
  const SoundRecipe* r = lookup(name);
  if (!r) return {};
  synth::Mix mix = r->loop_s > 0 ? synth::Mix::looping(std::lround(r->loop_s * synth::kSampleRate)) : synth::Mix();
  for (const Voice& v : all_voices(*r)) mix.add(v);
  return mix.to_pcm_peak(r->peak_db);
}

bool sound_streams(std::string_view name) {
  const SoundRecipe* r = lookup(name);
  return r && r->loop_s > kLongestKeptWhole;
}

std::function<void(std::int16_t*, long)> sound_reader(std::string_view name) {
  const SoundRecipe* r = lookup(name);
  if (!r || r->loop_s <= 0) return {};
  struct Piece {
    std::shared_ptr<const std::vector<Voice>> voices;
    long frames;
    double gain;
  };
  // Found once a process: the level takes a pass through the whole piece.
  static std::mutex mutex;
  static std::map<std::string_view, Piece> pieces;
  Piece piece;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = pieces.find(r->name);
    if (it == pieces.end()) {
      auto voices = std::make_shared<const std::vector<Voice>>(all_voices(*r));
      const long frames = std::lround(r->loop_s * synth::kSampleRate);
      it = pieces.emplace(r->name, Piece{voices, frames, synth::Stream::gain_for_peak(voices, frames, r->peak_db)})
               .first;
    }
    piece = it->second;
  }
  auto stream = std::make_shared<synth::Stream>(piece.voices, piece.frames, piece.gain);
  return [stream](std::int16_t* out, long frames) { stream->read(out, frames); };
}

bool sound_loops(std::string_view name) {
  const SoundRecipe* r = lookup(name);
  return r && r->loop_s > 0;
}

SoundClass sound_class(std::string_view name) {
  // Cues tell the player something: a boss firing, the craft hit, a pickup, the shield, the ray.
  static constexpr std::pair<std::string_view, SoundClass> kClasses[] = {
      {"sound_click", SoundClass::ui},     {"sound_achievements", SoundClass::ui},  {"sound_moneda", SoundClass::cue},
      {"sound_powerups", SoundClass::cue}, {"sound_cristal_roto", SoundClass::cue}, {"sound_rayo", SoundClass::cue},
      {"sound_escudo", SoundClass::cue},   {"sound_caja", SoundClass::cue},         {"sound_musica", SoundClass::music},
  };
  for (const auto& [n, c] : kClasses)
    if (n == name) return c;
  return SoundClass::effect;
}

}  // namespace vx
