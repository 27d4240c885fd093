#include "game/shell/sonidos.h"

#include <array>
#include <cmath>

#include "platform/synth.h"

namespace vx {

namespace {

using synth::Envelope;
using synth::Voice;
using synth::Wave;

// A struck envelope: up at once, then an exponential fall over `fall` seconds.
constexpr Envelope golpe(double fall, double bend = 4.0) {
  return Envelope{.attack = 0.001, .decay = 0, .sustain = 1, .release = fall, .bend = bend};
}

struct Receta {
  std::string_view nombre;
  double pico_db;     // level of the loudest sample
  double bucle_s;     // length of the loop in seconds; 0 for a one-shot
  std::vector<Voice> voces;
  void (*partitura)(synth::Mix&) = nullptr;  // notes added on top of the voices
};

void musica(synth::Mix& mix);

// Loop length of the shield hum. Every frequency and rate in it is a whole
// number of cycles in this time (multiples of 2/3 Hz), so the end meets the start.
constexpr double kEscudoS = 1.5;
// The hum's fade in and out overlap across the loop point and, being straight
// and equally long, sum to a steady level.
constexpr Envelope kEscudoEnv{.attack = 0.05, .decay = 0, .sustain = 1, .release = 0.05, .bend = 0};

// Steps of the power-up arpeggio, and the fanfare's notes and final chord.
constexpr Envelope kPaso{.attack = 0.002, .release = 0.06, .bend = 3};
constexpr Envelope kFanfarria{.attack = 0.004, .release = 0.03};
constexpr Envelope kFinFanfarria{.attack = 0.004, .decay = 0.2, .sustain = 0.7, .release = 0.25, .bend = 3};

constexpr double kBpm = 128;
constexpr int kCompases = 32;
constexpr double kMusicaS = kCompases * 4 * 60.0 / kBpm;

const std::vector<Receta>& recetas() {
  static const std::vector<Receta> r = {
      {"sound_click", -6, 0,
       {
           {.wave = Wave::triangle, .length = 0.002, .freq = 1800, .sweep = -7, .sweep_time = 0.03,
            .env = golpe(0.045, 5), .volume = 1.0, .lowpass = 6000},
           {.wave = Wave::noise, .length = 0.001, .freq = 44100, .env = golpe(0.012), .volume = 0.35,
            .highpass = 2500, .seed = 11},
       }},
      {"sound_explosion", -3, 0,
       {
           // Bright burst darkening as it falls.
           {.wave = Wave::noise, .length = 0.04, .freq = 9000, .sweep = -30, .sweep_time = 0.7,
            .env = golpe(0.75, 4), .volume = 1.0, .lowpass = 7000, .lowpass_end = 250, .seed = 21},
           // Rumble underneath.
           {.wave = Wave::noise, .length = 0.1, .freq = 1200, .sweep = -12, .env = golpe(0.7, 3),
            .volume = 0.8, .pan = -0.15, .lowpass = 600, .lowpass_end = 150, .seed = 22},
           // The thump.
           {.wave = Wave::sine, .length = 0.02, .freq = 120, .sweep = -24, .sweep_time = 0.3,
            .env = golpe(0.45, 3), .volume = 1.0},
           // Debris crackle.
           {.wave = Wave::noise, .start = 0.05, .length = 0.1, .freq = 3000, .tremolo_rate = 23,
            .tremolo_depth = 0.9, .env = golpe(0.4, 3), .volume = 0.3, .pan = 0.3, .highpass = 1500,
            .seed = 23},
       }},
      {"sound_moneda", -3, 0,
       {
           {.wave = Wave::square, .length = 0.06, .freq = 987.77, .duty = 0.25,
            .env = {.attack = 0.002, .release = 0.012}, .volume = 0.8, .lowpass = 7000},
           {.wave = Wave::square, .start = 0.065, .length = 0.03, .freq = 1318.51, .duty = 0.25,
            .env = {.attack = 0.002, .release = 0.1, .bend = 3}, .volume = 0.8, .lowpass = 7000},
           {.wave = Wave::sine, .start = 0.065, .length = 0.03, .freq = 2637.02,
            .env = {.attack = 0.002, .release = 0.08, .bend = 4}, .volume = 0.2},
       }},
      {"sound_powerups", -3, 0,
       {
           // Each step bends up a semitone as it sounds.
           {.wave = Wave::square, .length = 0.045, .freq = 523.25, .duty = 0.375, .sweep = 1,
            .env = kPaso, .volume = 0.7, .pan = -0.2, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.05, .length = 0.045, .freq = 659.26, .duty = 0.375, .sweep = 1,
            .env = kPaso, .volume = 0.7, .pan = -0.1, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.1, .length = 0.045, .freq = 783.99, .duty = 0.375, .sweep = 1,
            .env = kPaso, .volume = 0.7, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.15, .length = 0.045, .freq = 1046.5, .duty = 0.375, .sweep = 1,
            .env = kPaso, .volume = 0.7, .pan = 0.1, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.2, .length = 0.06, .freq = 1318.51, .duty = 0.375, .sweep = 1,
            .vibrato_rate = 14, .vibrato_depth = 0.3, .env = {.attack = 0.002, .release = 0.09, .bend = 3},
            .volume = 0.75, .pan = 0.2, .lowpass = 5000},
           // A rising sine under the steps.
           {.wave = Wave::sine, .length = 0.25, .freq = 400, .sweep = 24,
            .env = {.attack = 0.02, .release = 0.08, .bend = 2}, .volume = 0.25},
       }},
      {"sound_cristal_roto", -3, 0,
       {
           {.wave = Wave::noise, .length = 0.01, .freq = 44100, .env = golpe(0.3, 5), .volume = 1.0,
            .highpass = 3500, .seed = 31},
           {.wave = Wave::noise, .start = 0.03, .length = 0.005, .freq = 44100, .env = golpe(0.2, 5),
            .volume = 0.6, .pan = -0.3, .highpass = 5000, .seed = 32},
           // Shards: high, unrelated pitches, scattered in time and across the stereo field.
           {.wave = Wave::sine, .length = 0.002, .freq = 3150, .env = golpe(0.15), .volume = 0.45,
            .pan = 0.4},
           {.wave = Wave::sine, .start = 0.04, .length = 0.002, .freq = 4410, .env = golpe(0.14),
            .volume = 0.4, .pan = -0.5},
           {.wave = Wave::sine, .start = 0.09, .length = 0.002, .freq = 5280, .env = golpe(0.16),
            .volume = 0.4, .pan = 0.2},
           {.wave = Wave::sine, .start = 0.15, .length = 0.002, .freq = 6130, .env = golpe(0.12),
            .volume = 0.35, .pan = -0.2},
           {.wave = Wave::triangle, .start = 0.22, .length = 0.002, .freq = 3730, .env = golpe(0.14),
            .volume = 0.3, .pan = 0.5},
           {.wave = Wave::sine, .start = 0.3, .length = 0.002, .freq = 4870, .env = golpe(0.18),
            .volume = 0.3, .pan = -0.4},
       }},
      {"sound_achievements", -3, 0,
       {
           {.wave = Wave::square, .length = 0.09, .freq = 392.0, .duty = 0.25, .env = kFanfarria,
            .volume = 0.6, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.12, .length = 0.09, .freq = 523.25, .duty = 0.25,
            .env = kFanfarria, .volume = 0.6, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.24, .length = 0.09, .freq = 659.26, .duty = 0.25,
            .env = kFanfarria, .volume = 0.6, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.36, .length = 0.09, .freq = 783.99, .duty = 0.25,
            .env = kFanfarria, .volume = 0.6, .lowpass = 5000},
           {.wave = Wave::square, .start = 0.48, .length = 0.45, .freq = 1046.5, .duty = 0.25,
            .vibrato_rate = 6, .vibrato_depth = 0.15, .env = kFinFanfarria, .volume = 0.6, .lowpass = 5000},
           // The chord the last note lands on.
           {.wave = Wave::triangle, .start = 0.48, .length = 0.45, .freq = 659.26, .env = kFinFanfarria,
            .volume = 0.35, .pan = -0.3},
           {.wave = Wave::triangle, .start = 0.48, .length = 0.45, .freq = 783.99, .env = kFinFanfarria,
            .volume = 0.35, .pan = 0.3},
           {.wave = Wave::triangle, .start = 0.48, .length = 0.45, .freq = 261.63, .env = kFinFanfarria,
            .volume = 0.5},
       }},
      {"sound_lanzar_misil", -6, 0,
       {
           {.wave = Wave::noise, .length = 0.02, .freq = 12000, .sweep = -18, .sweep_time = 0.14,
            .env = {.attack = 0.003, .release = 0.12, .bend = 2}, .volume = 0.8, .lowpass = 6000,
            .lowpass_end = 2000, .highpass = 1200, .seed = 41},
           {.wave = Wave::square, .length = 0.01, .freq = 900, .duty = 0.25, .sweep = -19, .sweep_time = 0.1,
            .env = golpe(0.08, 3), .volume = 0.35, .lowpass = 3000},
       }},
      {"sound_rayo", -3, 0,
       {
           {.wave = Wave::saw, .length = 0.01, .freq = 1600, .sweep = -30, .sweep_time = 0.1,
            .env = golpe(0.12, 3), .volume = 0.5, .lowpass = 6000},
           // Crackle: coarse noise chopped quickly.
           {.wave = Wave::noise, .length = 0.2, .freq = 5000, .tremolo_rate = 37, .tremolo_depth = 0.95,
            .env = {.attack = 0.002, .release = 0.35, .bend = 3}, .volume = 0.8, .highpass = 800, .seed = 51},
           // Buzz: a low square wobbling fast.
           {.wave = Wave::square, .length = 0.15, .freq = 62, .duty = 0.3, .vibrato_rate = 17,
            .vibrato_depth = 1.5, .env = {.attack = 0.002, .release = 0.3, .bend = 2}, .volume = 0.35,
            .lowpass = 1800},
           // The boom.
           {.wave = Wave::sine, .start = 0.01, .length = 0.05, .freq = 90, .sweep = -19, .sweep_time = 0.4,
            .env = golpe(0.54, 3), .volume = 1.0},
       }},
      {"sound_escudo", -6, kEscudoS,
       {
           {.wave = Wave::sine, .length = kEscudoS, .freq = 220, .tremolo_rate = 2, .tremolo_depth = 0.35,
            .env = kEscudoEnv, .volume = 0.5},
           // 2/3 Hz above: one slow swell per loop.
           {.wave = Wave::sine, .length = kEscudoS, .freq = 331 / kEscudoS, .env = kEscudoEnv,
            .volume = 0.35},
           {.wave = Wave::triangle, .length = kEscudoS, .freq = 110, .tremolo_rate = 2, .tremolo_depth = 0.2,
            .env = kEscudoEnv, .volume = 0.3},
           {.wave = Wave::sine, .length = kEscudoS, .freq = 330, .tremolo_rate = 2, .tremolo_depth = 0.8,
            .env = kEscudoEnv, .volume = 0.2},
           {.wave = Wave::sine, .length = kEscudoS, .freq = 660, .tremolo_rate = 4, .tremolo_depth = 0.9,
            .env = kEscudoEnv, .volume = 0.08},
       }},
      {"sound_musica", -6, kMusicaS, {}, musica},
      {"sound_caja", -3, 0,
       {
           {.wave = Wave::sine, .length = 0.002, .freq = 180, .sweep = -3, .sweep_time = 0.05,
            .env = golpe(0.145, 5), .volume = 1.0},
           {.wave = Wave::triangle, .length = 0.002, .freq = 420, .sweep = -2, .sweep_time = 0.05,
            .env = golpe(0.07, 5), .volume = 0.5},
           {.wave = Wave::sine, .length = 0.002, .freq = 710, .env = golpe(0.04, 5), .volume = 0.3},
           {.wave = Wave::noise, .length = 0.001, .freq = 44100, .env = golpe(0.025), .volume = 0.5,
            .lowpass = 3000, .highpass = 500, .seed = 61},
           // The lid rattling back.
           {.wave = Wave::sine, .start = 0.03, .length = 0.002, .freq = 260, .env = golpe(0.09, 5),
            .volume = 0.35},
       }},
  };
  return r;
}

// ---------------------------------------------------------------------------
// The music: D dorian, 128 BPM, 32 bars. Four bars of intro, an eight-bar
// tune (A), a contrasting eight (B), A again varied, and four bars of outro
// that lead back into the intro.

enum Instrumento { kLead, kEco, kBajo, kPad, kArp, kCampana, kBombo, kRedoble, kCharles };

const std::vector<synth::Instrument>& instrumentos() {
  static constexpr Envelope kLeadEnv{
      .attack = 0.008, .decay = 0.2, .sustain = 0.6, .release = 0.12, .bend = 3};
  static constexpr Envelope kBajoEnv{
      .attack = 0.004, .decay = 0.12, .sustain = 0.5, .release = 0.06, .bend = 2};
  static const std::vector<synth::Instrument> r = {
      // kLead: a mellow pulse doubled by a triangle.
      {{{.voice = {.wave = Wave::square, .duty = 0.3, .vibrato_rate = 5, .vibrato_depth = 0.12,
                   .env = kLeadEnv, .volume = 0.32, .lowpass = 2800},
         .gate = 0.9},
        {.voice = {.wave = Wave::triangle, .vibrato_rate = 5, .vibrato_depth = 0.12, .env = kLeadEnv,
                   .volume = 0.4},
         .gate = 0.9}}},
      // kEco: the lead's echoes, darker; the score throws them to the sides.
      {{{.voice = {.wave = Wave::square, .duty = 0.3, .env = kLeadEnv, .volume = 0.3, .lowpass = 1400},
         .gate = 0.9}}},
      // kBajo
      {{{.voice = {.wave = Wave::square, .env = kBajoEnv, .volume = 0.28, .lowpass = 450}, .gate = 0.9},
        {.voice = {.wave = Wave::sine, .env = kBajoEnv, .volume = 0.32}, .gate = 0.9}}},
      // kPad: a soft saw drifting slowly in pitch, so a chord's notes beat against each other.
      {{{.voice = {.wave = Wave::saw, .vibrato_rate = 0.4, .vibrato_depth = 0.06,
                   .env = {.attack = 0.35, .release = 0.7, .bend = 2}, .volume = 0.15, .lowpass = 900}}}},
      // kArp
      {{{.voice = {.wave = Wave::square, .duty = 0.2, .env = golpe(0.15, 4), .volume = 0.2, .lowpass = 3500},
         .gate = 0.2}}},
      // kCampana: a bell for the intro and outro, with two faster-fading partials.
      {{{.voice = {.wave = Wave::sine, .env = golpe(1.2, 4), .volume = 0.3}, .gate = 0.1},
        {.voice = {.wave = Wave::sine, .env = golpe(0.5, 4), .volume = 0.1}, .semitones = 12, .gate = 0.1},
        {.voice = {.wave = Wave::sine, .env = golpe(0.25, 4), .volume = 0.05}, .semitones = 19.02,
         .gate = 0.1}}},
      // kBombo: a falling sine with a soft click on top.
      {{{.voice = {.wave = Wave::sine, .freq = 220, .sweep = -24, .sweep_time = 0.05, .env = golpe(0.25, 4),
                   .volume = 0.65},
         .gate = 0, .fixed_pitch = true},
        {.voice = {.wave = Wave::noise, .freq = 44100, .env = golpe(0.01), .volume = 0.15, .lowpass = 2000,
                   .seed = 71},
         .gate = 0, .fixed_pitch = true}}},
      // kRedoble: snare.
      {{{.voice = {.wave = Wave::noise, .freq = 44100, .env = golpe(0.14, 4), .volume = 0.5, .pan = -0.1,
                   .lowpass = 8000, .highpass = 1000, .seed = 72},
         .gate = 0, .fixed_pitch = true},
        {.voice = {.wave = Wave::triangle, .freq = 190, .sweep = -5, .sweep_time = 0.08,
                   .env = golpe(0.08, 4), .volume = 0.45},
         .gate = 0, .fixed_pitch = true}}},
      // kCharles: hi-hat.
      {{{.voice = {.wave = Wave::noise, .freq = 44100, .env = golpe(0.035, 4), .volume = 0.7, .pan = 0.25,
                   .highpass = 6000, .seed = 73},
         .gate = 0, .fixed_pitch = true}}},
  };
  return r;
}

struct Acorde {
  std::string_view nombre;
  int bajo;                   // root for the bass
  std::array<int, 3> notas;   // for the pad, around middle C
};

constexpr std::array<Acorde, 7> kAcordes{{
    {"Dm", 38, {62, 65, 69}},
    {"G", 43, {62, 67, 71}},
    {"Am", 45, {64, 69, 72}},
    {"C", 36, {64, 67, 72}},
    {"F", 41, {65, 69, 72}},
    {"Em", 40, {64, 67, 71}},
    {"A", 45, {64, 69, 73}},
}};

// Sixteen steps a bar; a digit is a hit at that strength (1 soft .. 9 full), '.' is nothing.
struct Ritmo {
  std::string_view bombo, caja, charles;
};
enum { kSuave, kBase, kEmpuje, kFinal };
constexpr std::array<Ritmo, 4> kRitmos{{
    {"9.......7.......", "................", "..5...5...5...5."},  // kSuave
    {"9.....6.9.......", "....8.......8...", "3.6.3.6.3.6.3.6."},  // kBase
    {"9...8...9...8...", "....8.......8..3", "4252425242524252"},  // kEmpuje
    {"9.......9.......", "....6...5.6.7889", "3.5.3.5.3.5....."},  // kFinal: the fill back to the top
}};

// One bar. Melodies are eight eighth-note steps: a note name starts a note,
// '-' holds it (also across bar lines), '.' rests.
struct Compas {
  std::string_view acorde;
  int ritmo;
  std::string_view melodia;
  std::string_view campana;
};

constexpr std::array<Compas, kCompases> kPartitura{{
    // Intro.
    {"Dm", kSuave, "", "D6 - - - A5 - - -"},
    {"G", kSuave, "", "B5 - - - G5 - - -"},
    {"Am", kSuave, "", "C6 - - - E5 - - -"},
    {"C", kSuave, "", "G5 - - - - - - -"},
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
    {"F", kEmpuje, "A5 - - - C6 - A5 -", ""},
    {"C", kEmpuje, "G5 - - - E5 - G5 -", ""},
    {"G", kEmpuje, "D6 - - - B5 - G5 -", ""},
    {"Am", kEmpuje, "C6 - B5 - A5 - - -", ""},
    {"F", kEmpuje, "A5 - C6 - D6 - C6 A5", ""},
    {"C", kEmpuje, "G5 - - - E5 - C5 E5", ""},
    {"Em", kEmpuje, "G5 - - - B5 - E5 G5", ""},
    {"A", kEmpuje, "A5 - - - E5 - C#5 E5", ""},
    // A, varied and climbing.
    {"Dm", kBase, "D5 - - A4 D5 - E5 F5", ""},
    {"G", kBase, "G5 - F5 E5 D5 - B4 -", ""},
    {"Am", kBase, "C5 - E5 G5 A5 - C6 -", ""},
    {"C", kBase, "B5 - A5 G5 E5 - - -", ""},
    {"Dm", kEmpuje, "D6 - - A5 D6 - C6 A5", ""},
    {"G", kEmpuje, "B5 - A5 G5 B5 - D6 -", ""},
    {"Am", kEmpuje, "C6 - B5 A5 E5 - G5 -", ""},
    {"C", kEmpuje, "G5 - E5 - D5 - - -", ""},
    // Outro.
    {"Dm", kSuave, "", "F5 - - - A5 - - -"},
    {"G", kSuave, "", "G5 - - - B5 - - -"},
    {"Am", kSuave, "", "A5 - - - C6 - - -"},
    {"C", kFinal, "", "E5 - - - - - . ."},
}};

const Acorde& acorde(std::string_view nombre) {
  for (const Acorde& a : kAcordes)
    if (a.nombre == nombre) return a;
  return kAcordes[0];
}

// "C#5" -> 73; -1 for anything that is not a note name.
int nota_midi(std::string_view s) {
  static constexpr std::array<int, 7> kClases{9, 11, 0, 2, 4, 5, 7};  // A..G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return -1;
  int n = kClases[s[0] - 'A'];
  std::size_t i = 1;
  if (s[i] == '#') ++n, ++i;
  else if (s[i] == 'b') --n, ++i;
  if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
  return n + 12 * (s[i] - '0' + 1);
}

// Turns one melody line, bar after bar, into notes (one step is half a beat).
class Melodia {
 public:
  explicit Melodia(std::vector<synth::Note>& out) : out_(out) {}

  void compas(int numero, std::string_view pasos) {
    double beat = numero * 4.0;
    if (pasos.empty()) {
      cerrar();
      return;
    }
    std::size_t i = 0;
    while (i < pasos.size()) {
      while (i < pasos.size() && pasos[i] == ' ') ++i;
      std::size_t j = i;
      while (j < pasos.size() && pasos[j] != ' ') ++j;
      if (j == i) break;
      const std::string_view t = pasos.substr(i, j - i);
      if (t == "-") {
        if (abierta_) out_.back().beats += 0.5;
      } else {
        cerrar();
        const int p = nota_midi(t);
        if (p >= 0) {
          out_.push_back({beat, 0.5, p, std::fmod(beat, 2.0) == 0 ? 1.0 : 0.85, -1});
          abierta_ = true;
        }
      }
      beat += 0.5;
      i = j;
    }
  }
  void cerrar() { abierta_ = false; }

 private:
  std::vector<synth::Note>& out_;
  bool abierta_ = false;
};

void ritmo(std::vector<synth::Note>& notas, int compas, std::string_view pasos, int instrumento) {
  for (std::size_t i = 0; i < pasos.size() && i < 16; ++i)
    if (pasos[i] >= '1' && pasos[i] <= '9')
      notas.push_back({compas * 4.0 + i * 0.25, 0.25, 60, (pasos[i] - '0') / 9.0, instrumento});
}

void musica(synth::Mix& mix) {
  std::vector<synth::Note> notas;
  std::vector<synth::Note> lead, campana;
  Melodia m_lead(lead), m_campana(campana);
  // Bass steps: offsets from the root and strengths, eighth notes.
  static constexpr std::array<int, 8> kBajoPasos{0, 0, 12, 0, 7, 0, 12, 7};
  static constexpr std::array<double, 8> kBajoFuerza{1, 0.6, 0.8, 0.6, 0.9, 0.6, 0.8, 0.65};
  // Arpeggio: up and down the chord, a cycle of six sixteenths against bars
  // of sixteen so its accents drift.
  static constexpr std::array<int, 6> kArpPasos{0, 1, 2, 3, 2, 1};
  int arp = 0;

  for (int c = 0; c < kCompases; ++c) {
    const Compas& bar = kPartitura[c];
    const Acorde& a = acorde(bar.acorde);
    const double b0 = c * 4.0;
    for (int i = 0; i < 3; ++i) notas.push_back({b0, 4.0, a.notas[i], 1.0, kPad, 0.5 * (i - 1)});
    for (int i = 0; i < 8; ++i)
      notas.push_back({b0 + i * 0.5, 0.45, a.bajo + kBajoPasos[i], kBajoFuerza[i], kBajo});
    const std::array<int, 4> tonos{a.notas[0] + 12, a.notas[1] + 12, a.notas[2] + 12, a.notas[0] + 24};
    for (int i = 0; i < 16; ++i, ++arp)
      notas.push_back({b0 + i * 0.25, 0.25, tonos[kArpPasos[arp % 6]], i % 4 == 0 ? 1.0 : 0.7, kArp,
                       i % 2 == 0 ? -0.45 : 0.45});
    const Ritmo& r = kRitmos[bar.ritmo];
    ritmo(notas, c, r.bombo, kBombo);
    ritmo(notas, c, r.caja, kRedoble);
    ritmo(notas, c, r.charles, kCharles);
    m_lead.compas(c, bar.melodia);
    m_campana.compas(c, bar.campana);
  }
  for (synth::Note n : lead) {
    n.instrument = kLead;
    notas.push_back(n);
    // Echoes three eighths apart, ping-pong.
    notas.push_back({n.beat + 0.75, n.beats, n.pitch, n.velocity * 0.45, kEco, -0.6});
    notas.push_back({n.beat + 1.5, n.beats, n.pitch, n.velocity * 0.22, kEco, 0.6});
  }
  for (synth::Note n : campana) {
    n.instrument = kCampana;
    notas.push_back(n);
  }
  synth::sequence(mix, instrumentos(), notas, kBpm);
}

const Receta* buscar(std::string_view name) {
  for (const Receta& r : recetas())
    if (r.nombre == name) return &r;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& nombres_sonidos() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Receta& r : recetas()) n.emplace_back(r.nombre);
    return n;
  }();
  return names;
}

std::vector<int16_t> sonido_pcm(std::string_view name) {
  const Receta* r = buscar(name);
  if (!r) return {};
  synth::Mix mix = r->bucle_s > 0 ? synth::Mix::looping(std::lround(r->bucle_s * synth::kSampleRate))
                                  : synth::Mix();
  for (const Voice& v : r->voces) mix.add(v);
  if (r->partitura) r->partitura(mix);
  return mix.to_pcm_peak(r->pico_db);
}

bool sonido_en_bucle(std::string_view name) {
  const Receta* r = buscar(name);
  return r && r->bucle_s > 0;
}

}  // namespace vx
