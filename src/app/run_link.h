#pragma once
// A run as a link: the site's address, then "#run=" and the run packed into
// URL-safe base64. Whoever opens it watches the same game frame for frame,
// since the simulation is the same everywhere given its seed, its start and
// its input.
//
// The payload, before base64: a format byte, the simulation version and
// the run's unpacked length as varints, the run deflated (raw deflate, from
// a dictionary of what nearly every run starts with), and a CRC-32 of
// everything before it. The format byte first and the CRC last
// stay where they are in every format, so any later game can tell a damaged
// link from one it is too old to read.
//
// The run, unpacked: the start scene; the seed; the device facts the game
// reads (language code, system, touch screen, model, display width); the
// fields set as the run started (what --set gives); then every event of the
// input script by frame, each a frame delta and one kind byte, then what
// that kind carries. Coordinates are integers where they are whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/script.h"
#include "engine/kind.h"
#include "platform/services.h"

namespace vx {

// The link's own layout; a later game reading an older format may still
// play it if its simulation version is the one it plays.
inline constexpr int kLinkFormat = 1;

// What a decoder holds to, whatever it is given.
inline constexpr std::size_t kMaxLinkText = 64 * 1024;        // characters of the whole link
inline constexpr std::size_t kMaxRunBytes = 4 * 1024 * 1024;  // the run unpacked
inline constexpr std::size_t kMaxRunEvents = 100000;
inline constexpr std::size_t kMaxRunText = 256;  // a scene, field, value or kind name

struct RunLink {
  std::string scene = "menu";
  std::uint64_t seed = 0;
  DeviceFacts device;
  std::vector<std::pair<std::string, std::string>> sets;  // FIELD, VALUE, set right after start-up's load
  std::vector<ScriptEvent> events;                        // by frame, as an input script holds them
};

// Why a link was refused: the simulation version apart, as the runner names
// both versions then.
enum class LinkRefusal { none, damaged, other_simulation, newer_format, too_large };

struct LinkResult {
  LinkRefusal refusal = LinkRefusal::none;
  std::string reason;  // empty when read
  int simulation = 0;  // the link's, once it was read that far
  explicit operator bool() const { return refusal == LinkRefusal::none; }
};

// The payload (the part after "#run="); false with the reason when the run
// cannot be put in a link (a key no script names, too long a run).
bool encode_run(const RunLink& run, std::string& payload, std::string& error);
// site + "#run=" + payload.
std::string make_link(std::string_view site, std::string_view payload);
// Reads a link: a whole address with "#run=", or the fragment alone from
// "#run=" or "run="; blanks around it are ignored. Never reads more than
// the caps above; every kind, field and key must be one this game has.
LinkResult decode_link(std::string_view link, const KindRegistry& kinds, RunLink& out);
// True when the text is meant as a link rather than a file name or a script.
bool looks_like_link(std::string_view text);

// The payload's two steps, for whoever makes a link by hand (the fuzz
// target, tests of damaged links): raw deflate, and the sealed payload of a
// head (which may say anything) and a deflated run, checksum and all.
std::string deflate_run_bytes(std::string_view bytes);
std::string seal_payload(int format, std::uint64_t simulation, std::uint64_t length, std::string_view deflated);

}  // namespace vx
