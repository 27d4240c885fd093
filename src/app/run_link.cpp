/*
 * Packs a run (scene, seed, device, starting fields and input events) into URL-friendly text, and
 * unpacks such text with a check at each step. encode_run validates the run, writes it as bytes
 * through Writer and deflates them against a fixed dictionary; seal_payload then adds a head and a
 * CRC and turns it all into base64. decode_link undoes these steps in reverse and gives the
 * inflated bytes to read_run, whose Reader keeps the first error. The byte layout is spelled out
 * in encode_run and again in read_run and read_event, so a change to one side needs its match on
 * the other.
 */
#include "app/run_link.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/shell/game_state.h"
#include "platform/numbers.h"

namespace vx {

namespace {

// The keys a link names, by their place here: the same set the scripts
// name (Left and Right are V and B). The order is the format's own, and it
// takes all sixteen places of a key's byte: another key is another format.
constexpr int kLinkKeys[] = {keys::V,  keys::B,         keys::J,      keys::K,    keys::M,    keys::H,
                             keys::P,  keys::Backspace, keys::Escape, keys::Up,   keys::Down, keys::Space,
                             keys::F1, keys::F2,        keys::Enter,  keys::Pause};
constexpr int kKeyCount = static_cast<int>(sizeof kLinkKeys / sizeof kLinkKeys[0]);
static_assert(kKeyCount <= 16, "a key event is one byte: 16 keys down, 16 up");

// One byte for each kind of event. Keys carry their index in the byte.
constexpr std::uint8_t kKeyDown = 0x00, kKeyUp = 0x10;
// The three tilts must stay consecutive with level in the middle: read_event subtracts kTiltLevel
// to get -1, 0 or 1.
constexpr std::uint8_t kTiltLeft = 0x20, kTiltLevel = 0x21, kTiltRight = 0x22;
constexpr std::uint8_t kPointerDown = 0x23, kPointerUp = 0x24, kPointerMove = 0x25;
constexpr std::uint8_t kTouchNone = 0x26, kTouch = 0x27;
constexpr std::uint8_t kSet = 0x28, kSpawn = 0x29, kQuit = 0x2A;

constexpr std::size_t kMaxContacts = 10;        // as many as a script line may hold
constexpr long long kMaxFrame = 1000000000000;  // as far as a script reaches
constexpr std::size_t kMaxSets = 256;
// A coordinate whole and within this is written as an integer.
constexpr double kWholeLimit = 1099511627776.0;  // 2^40

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int base64_value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

std::string to_base64(const std::string& bytes) {
  std::string out;
  // Base64 without padding: n bytes need 4n/3 characters rounded up. Four bytes are 32 bits and
  // give (16 + 2) / 3 = 6 characters.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    // Old bits simply fall off the top of acc. At most 12 bits are waiting at any time, so the
    // ones still needed are always there.
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kBase64[(acc >> bits) & 63];
    }
  }
  // The last bits are filled up with zeros on the right, which decode_link checks. The single byte
  // 0xFF becomes 63 and then binary 110000 = 48, the text "_w".
  if (bits > 0) out += kBase64[(acc << (6 - bits)) & 63];
  return out;
}

std::uint32_t crc_of(const std::string& bytes, std::size_t n) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n)));
}

// --- writing ---------------------------------------------------------------

struct Writer {
  std::string b;
  void byte(std::uint8_t v) { b += static_cast<char>(v); }
  // Seven bits a byte, lowest first, with the top bit set while more follow. 300 is written as AC
  // 02: its low seven bits 0x2C with the top bit set, then 300 >> 7 = 2.
  void varint(std::uint64_t v) {
    while (v >= 0x80) {
      byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    byte(static_cast<std::uint8_t>(v));
  }
  void text(std::string_view s) {
    varint(s.size());
    b += s;
  }
  // Even: a whole number, zigzagged and doubled; 1: the 8 bytes of a double follow.
  void coord(double v) {
    // The limit keeps the cast to an integer in range. Minus zero is left to the raw form because
    // an integer would lose its sign; infinities and NaN fail these tests and go there too.
    if (v == std::trunc(v) && std::fabs(v) <= kWholeLimit && !(v == 0 && std::signbit(v))) {
      const auto i = static_cast<std::int64_t>(v);
      // Zigzag puts the sign in the lowest bit, so small negative numbers stay short: 3 gives 6
      // and -3 gives 5. Doubling then leaves the tag even, so -3 goes out as the one byte 10.
      const auto zz = (static_cast<std::uint64_t>(i) << 1) ^ static_cast<std::uint64_t>(i >> 63);
      varint(zz << 1);
      return;
    }
    varint(1);
    std::uint64_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    // Shifting the value instead of copying its memory fixes the order as lowest byte first,
    // whatever the machine's own order is.
    for (int k = 0; k < 8; ++k) byte(static_cast<std::uint8_t>(raw >> (8 * k)));
  }
};

int key_index(int code) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kLinkKeys[i] == code) return i;
  return -1;
}

// Part of link format 1, never to be edited (another text is another
// format): deflate starts from these bytes as if they came before the run,
// so what nearly every run holds costs a few bytes instead of its names. It
// is a recording's start: the menu, a desktop, and the stored fields set at
// frame 1 to a first start's values.
const std::string& dictionary() {
  static const std::string bytes = [] {
    // clang-format off
    const char* const kStart[][2] = {
        {"musica", "1"}, {"language", "0"}, {"clasico_avion", "1"}, {"tiempo_min", "0"}, {"tiempo_sec", "0"},
        {"novato_stage", "1"}, {"meteorito_stage", "1"}, {"snake_stage", "1"}, {"bomber_stage", "1"},
        {"divozurir_stage", "1"}, {"clasico_stage", "1"}, {"batalla_stage", "1"}, {"competicion_stage", "0"},
        {"racing_stage", "0"}, {"spaceinvaders_stage", "0"}, {"destruccion_stage", "0"}, {"esquivar_stage", "0"}};
    // clang-format on
    Writer w;
    // Built with the same Writer calls as encode_run makes, since deflate can only reuse bytes
    // that match exactly. The seed, which encode_run puts between the scene and the language, is
    // not here, so a match ends there.
    w.text("room_nivel");
    w.text("menu");
    w.text("en");
    // The system, touch flag, model, display width and number of sets, in encode_run's order. A
    // value below 128 comes out of varint as the same single byte that byte would write, so one
    // loop does for all five.
    for (std::uint64_t v : {0, 0, 0, 800, 0}) w.varint(v);
    for (const auto& [field, value] : kStart) {
      // A frame step of 0, as an event has when it follows another in the same frame.
      w.varint(0);
      w.byte(kSet);
      w.text(field);
      w.text(value);
    }
    return w.b;
  }();
  return bytes;
}

// --- reading ---------------------------------------------------------------

struct Reader {
  explicit Reader(const std::string& bytes) : b(bytes) {}
  // A reference, not a copy: the string must outlive the Reader and keep its contents while it is
  // read.
  const std::string& b;
  std::size_t at = 0;
  std::string why;  // the first thing that was wrong

  // Returns false so that a check can end in `return fail(...)`. Later failures leave the first
  // reason in place.
  bool fail(std::string w) {
    if (why.empty()) why = std::move(w);
    return false;
  }
  bool byte(std::uint8_t& v) {
    if (at >= b.size()) return fail("it ends in the middle");
    v = static_cast<std::uint8_t>(b[at++]);
    return true;
  }
  bool varint(std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t c;
      if (!byte(c)) return false;
      // Nine bytes carry 63 bits, so the tenth has room for one more. Anything above 1 there would
      // overflow 64 bits or continue the number, and both are refused.
      if (shift == 63 && c > 1) break;
      v |= static_cast<std::uint64_t>(c & 0x7F) << shift;
      if (!(c & 0x80)) return true;
    }
    return fail("a number in it is too long");
  }
  bool count(std::uint64_t& v, std::uint64_t most, const char* what) {
    if (!varint(v)) return false;
    if (v > most) return fail(std::string(what) + " " + std::to_string(v) + ", more than " + std::to_string(most));
    return true;
  }
  bool text(std::string& s, const char* what) {
    std::uint64_t n;
    if (!count(n, kMaxRunText, what)) return false;
    // `at` never passes the end, so the subtraction cannot wrap. Without this check assign would
    // quietly take the shorter text that is left, and `at` would move past the end.
    if (n > b.size() - at) return fail("it ends in the middle");
    s.assign(b, at, n);
    at += n;
    for (unsigned char c : s)
      if (c < 0x20 || c == 0x7F) return fail(std::string(what) + " holds a control character");
    return true;
  }
  bool coord(double& v) {
    std::uint64_t tag;
    if (!varint(tag)) return false;
    if (tag == 1) {
      std::uint64_t raw = 0;
      for (int k = 0; k < 8; ++k) {
        std::uint8_t c;
        if (!byte(c)) return false;
        raw |= static_cast<std::uint64_t>(c) << (8 * k);
      }
      std::memcpy(&v, &raw, sizeof v);
      // Eight arbitrary bytes can also spell an infinity or a NaN, which must not reach the game
      // as a position.
      if (!std::isfinite(v)) return fail("a coordinate is not a finite number");
      return true;
    }
    if (tag & 1) return fail("a coordinate of an unknown form");
    const std::uint64_t zz = tag >> 1;
    // Undoes the zigzag: tag 10 gives zz 5, and 2 ^ -1 is -3. The limit checked below is the one
    // Writer uses for choosing this form.
    const auto i = static_cast<std::int64_t>(zz >> 1) ^ -static_cast<std::int64_t>(zz & 1);
    v = static_cast<double>(i);
    if (std::fabs(v) > kWholeLimit) return fail("a coordinate out of range");
    return true;
  }
};

// A field's value as a --set or a script's set takes it.
bool field_value_ok(GameState& probe, const std::string& field, const std::string& value) {
  // The value is tried by really setting it on a scratch state. read_run uses one such probe for
  // the starting fields and for the events' sets, so it gathers their values while the real game
  // stays untouched.
  return find_state_field(field) && !value.empty() && set_state_field(probe, field, value);
}

bool read_event(Reader& r, const KindRegistry& kinds, GameState& probe, long long& frame, ScriptEvent& e) {
  using T = ScriptEvent::Type;
  std::uint64_t delta;
  if (!r.varint(delta)) return false;
  // Frames are stored as steps from the event before: steps 5, 0, 3 mean frames 5, 5, 8. `frame`
  // never exceeds kMaxFrame, so the difference is not negative, and testing the step before adding
  // it keeps the sum from overflowing.
  if (delta > static_cast<std::uint64_t>(kMaxFrame - frame)) return r.fail("a frame past the last a run may reach");
  frame += static_cast<long long>(delta);
  // The count starts at 0, so only a first event with step 0 can end up here.
  if (frame < 1) return r.fail("an event before frame 1");
  e.frame = static_cast<long>(frame);
  std::uint8_t kind;
  if (!r.byte(kind)) return false;
  // The bytes below 0x20 are keys: the low four bits are the place in kLinkKeys and 0x10 marks a
  // release. 0x13 is therefore place 3, K, going up.
  if (kind < kKeyUp + 16) {
    const int index = kind & 0x0F;
    if (index >= kKeyCount) return r.fail("a key this game does not have");
    e.type = kind < kKeyUp ? T::key_down : T::key_up;
    e.key = kLinkKeys[index];
    return true;
  }
  switch (kind) {
    case kTiltLeft:
    case kTiltLevel:
    case kTiltRight:
      e.type = T::tilt;
      e.tilt = kind - kTiltLevel;
      return true;
    case kPointerDown:
    case kPointerUp:
    case kPointerMove:
      e.type = kind == kPointerDown ? T::pointer_down : kind == kPointerUp ? T::pointer_up : T::pointer_move;
      return r.coord(e.x) && r.coord(e.y);
    case kTouchNone: e.type = T::touch; return true;
    case kTouch: {
      e.type = T::touch;
      std::uint64_t n;
      // The count is checked before the resize, so a huge number in the data cannot ask for a huge
      // vector.
      if (!r.count(n, kMaxContacts, "contacts")) return false;
      // No contacts has its own byte, kTouchNone, which encode_run writes in that case.
      if (n == 0) return r.fail("a touch of no contacts");
      e.contacts.resize(n);
      for (Contact& c : e.contacts)
        if (!r.coord(c.x) || !r.coord(c.y)) return false;
      return true;
    }
    case kSet:
      e.type = T::set;
      if (!r.text(e.field, "a field name") || !r.text(e.value, "a value")) return false;
      if (!field_value_ok(probe, e.field, e.value)) return r.fail("a set of " + e.field + " this game cannot take");
      return true;
    case kSpawn:
      e.type = T::spawn;
      if (!r.text(e.kind, "a kind name")) return false;
      if (!kinds.find(e.kind)) return r.fail("an entity kind this game does not have (" + e.kind + ")");
      return r.coord(e.x) && r.coord(e.y);
    case kQuit: e.type = T::quit; return true;
    default: return r.fail("an event of an unknown kind");
  }
}

bool read_run(const std::string& body, const KindRegistry& kinds, RunLink& out, std::string& why) {
  Reader r(body);
  GameState probe;
  std::uint8_t os, touch;
  std::uint64_t model, width, n;
  // Reads in exactly the order encode_run writes. The chain stops at the first failure, so nothing
  // after it is read from a wrong position.
  if (!r.text(out.scene, "the scene") || !r.varint(out.seed) || !r.text(out.device.language, "the language") ||
      !r.byte(os) || !r.byte(touch) || !r.count(model, 1000000, "a device model") ||
      !r.count(width, 1000000, "a display width")) {
    why = r.why;
    return false;
  }
  if (out.scene.empty() || out.device.language.empty() || out.device.language.size() > 16 || os > 2 || touch > 1 ||
      width == 0) {
    why = "its start or its device is not one a run can have";
    return false;
  }
  // The numbers are the link's own (0 other, 1 ios, 2 android), not the enum's, and must agree
  // with the ones encode_run writes.
  out.device.os = os == 1 ? Os::ios : os == 2 ? Os::android : Os::other;
  out.device.touch_screen = touch == 1;
  out.device.model = static_cast<int>(model);
  out.device.display_width = static_cast<int>(width);
  if (!r.count(n, kMaxSets, "fields set at the start:")) {
    why = r.why;
    return false;
  }
  for (std::uint64_t i = 0; i < n; ++i) {
    std::string field, value;
    if (!r.text(field, "a field name") || !r.text(value, "a value")) {
      why = r.why;
      return false;
    }
    if (!field_value_ok(probe, field, value)) {
      why = "it sets " + field + " to a value this game cannot take";
      return false;
    }
    out.sets.emplace_back(std::move(field), std::move(value));
  }
  if (!r.count(n, kMaxRunEvents, "events:")) {
    why = r.why;
    return false;
  }
  // Carried from event to event, because read_event adds each step to it.
  long long frame = 0;
  for (std::uint64_t i = 0; i < n; ++i) {
    ScriptEvent e;
    if (!read_event(r, kinds, probe, frame, e)) {
      why = "event " + std::to_string(i + 1) + ": " + r.why;
      return false;
    }
    out.events.push_back(std::move(e));
  }
  // The counts must use up the body exactly; leftover bytes mean that the data and its counts
  // disagree.
  if (r.at != body.size()) {
    why = "it has bytes after its last event";
    return false;
  }
  return true;
}

}  // namespace

bool encode_run(const RunLink& run, std::string& payload, std::string& error) {
  using T = ScriptEvent::Type;
  if (run.events.size() > kMaxRunEvents) {
    error = "the run has " + std::to_string(run.events.size()) + " events; a link holds at most " +
            std::to_string(kMaxRunEvents);
    return false;
  }
  // Sets the error itself and returns true, so callers only have to stop. The limit is the one
  // Reader::text applies, so a text that passes here is not refused for its length when read.
  auto too_long = [&](const std::string& s) {
    if (s.size() <= kMaxRunText) return false;
    error = "a name or value in the run is longer than " + std::to_string(kMaxRunText) + " characters";
    return true;
  };
  if (too_long(run.scene) || too_long(run.device.language)) return false;
  for (const auto& [field, value] : run.sets)
    if (too_long(field) || too_long(value)) return false;
  if (run.sets.size() > kMaxSets) {
    error = "the run sets too many fields at its start";
    return false;
  }
  for (const ScriptEvent& e : run.events) {
    if (too_long(e.field) || too_long(e.value) || too_long(e.kind)) return false;
    if (e.contacts.size() > kMaxContacts) {
      error = "frame " + std::to_string(e.frame) + ": more than " + std::to_string(kMaxContacts) + " contacts";
      return false;
    }
  }
  Writer w;
  w.text(run.scene);
  w.varint(run.seed);
  w.text(run.device.language);
  w.byte(run.device.os == Os::ios ? 1 : run.device.os == Os::android ? 2 : 0);
  w.byte(run.device.touch_screen ? 1 : 0);
  w.varint(static_cast<std::uint64_t>(std::max(0, run.device.model)));
  // At least 1, since read_run refuses a display width of 0. A negative model becomes 0 above for
  // a similar reason: cast to unsigned it would be far past the reader's limit.
  w.varint(static_cast<std::uint64_t>(std::max(1, run.device.display_width)));
  w.varint(run.sets.size());
  for (const auto& [field, value] : run.sets) {
    w.text(field);
    w.text(value);
  }
  w.varint(run.events.size());
  long last = 0;
  for (const ScriptEvent& e : run.events) {
    // The step is written unsigned, so a frame that went backwards would wrap to an enormous
    // number. With `last` starting at 0, an event at frame 1 is written as step 1.
    if (e.frame < last || e.frame < 1) {
      error = "the run's events are not in frame order from frame 1";
      return false;
    }
    w.varint(static_cast<std::uint64_t>(e.frame - last));
    last = e.frame;
    switch (e.type) {
      case T::key_down:
      case T::key_up: {
        const int k = key_index(e.key);
        if (k < 0) {
          error = "frame " + std::to_string(e.frame) + ": a key no link names (" + std::to_string(e.key) + ")";
          return false;
        }
        w.byte(static_cast<std::uint8_t>((e.type == T::key_down ? kKeyDown : kKeyUp) + k));
        break;
      }
      // Only the sign of the tilt is kept, and it comes back as -1, 0 or 1.
      case T::tilt: w.byte(e.tilt < 0 ? kTiltLeft : e.tilt > 0 ? kTiltRight : kTiltLevel); break;
      case T::pointer_down:
      case T::pointer_up:
      case T::pointer_move:
        w.byte(e.type == T::pointer_down ? kPointerDown : e.type == T::pointer_up ? kPointerUp : kPointerMove);
        w.coord(e.x);
        w.coord(e.y);
        break;
      case T::touch:
        if (e.contacts.empty()) {
          w.byte(kTouchNone);
          break;
        }
        w.byte(kTouch);
        w.varint(e.contacts.size());
        for (const Contact& c : e.contacts) {
          w.coord(c.x);
          w.coord(c.y);
        }
        break;
      case T::set:
        w.byte(kSet);
        w.text(e.field);
        w.text(e.value);
        break;
      case T::spawn:
        w.byte(kSpawn);
        w.text(e.kind);
        w.coord(e.x);
        w.coord(e.y);
        break;
      case T::quit: w.byte(kQuit); break;
    }
  }
  // The cap is on the bytes before compression, the same one decode_link holds the stated length
  // to before it makes room for them.
  if (w.b.size() > kMaxRunBytes) {
    error = "the run is too long for a link";
    return false;
  }
  payload = seal_payload(kLinkFormat, kSimulationVersion, w.b.size(), deflate_run_bytes(w.b));
  // Every link made can be read back: the cap holds for the whole address.
  if (payload.size() + 512 > kMaxLinkText) {
    error = "the run is too long for a link (" + std::to_string(payload.size()) + " characters)";
    return false;
  }
  return true;
}

std::string deflate_run_bytes(std::string_view bytes) {
  z_stream z{};
  // The negative window size asks for a raw stream with no zlib header or checksum, which saves
  // bytes; seal_payload's CRC does the checking. Nothing in such a stream names a dictionary, so
  // the reader has to set the same one unasked.
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary().data()), static_cast<uInt>(dictionary().size()));
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  // zlib's input pointer is not const in this interface, but deflate only reads through it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  // The bound holds the whole stream: one call finishes it.
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string seal_payload(int format, std::uint64_t simulation, std::uint64_t length, std::string_view deflated) {
  Writer w;
  w.byte(static_cast<std::uint8_t>(format));
  w.varint(simulation);
  w.varint(length);
  w.b += deflated;
  // Taken over the head as well as the compressed bytes, so a changed version or length is caught
  // too. It goes last, highest byte first, where decode_link finds it without reading the head.
  const std::uint32_t crc = crc_of(w.b, w.b.size());
  for (int k = 3; k >= 0; --k) w.byte(static_cast<std::uint8_t>(crc >> (8 * k)));
  return to_base64(w.b);
}

std::string make_link(std::string_view site, std::string_view payload) {
  return std::string(site) + "#run=" + std::string(payload);
}

bool looks_like_link(std::string_view text) {
  return text.find("#run=") != std::string_view::npos || text.starts_with("run=");
}

LinkResult decode_link(std::string_view link, const KindRegistry& kinds, RunLink& out) {
  out = RunLink{};
  LinkResult res;
  // Clears `out` again, so a refused link never leaves a half-read run behind. The result returned
  // keeps the simulation number if that was already read.
  auto refuse = [&](LinkRefusal why, std::string reason) {
    res.refusal = why;
    res.reason = std::move(reason);
    out = RunLink{};
    return res;
  };
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!link.empty() && blank(link.front())) link.remove_prefix(1);
  while (!link.empty() && blank(link.back())) link.remove_suffix(1);
  if (link.size() > kMaxLinkText)
    return refuse(LinkRefusal::too_large, "the link is " + std::to_string(link.size()) +
                                              " characters long; a run link has at most " +
                                              std::to_string(kMaxLinkText));
  std::size_t at = link.find("#run=");
  if (at != std::string_view::npos)
    at += 5;
  else if (link.starts_with("run="))
    at = 4;
  else
    return refuse(LinkRefusal::damaged, "not a run link: there is no \"#run=\" in it");
  const std::string_view payload = link.substr(at);
  if (payload.empty()) return refuse(LinkRefusal::damaged, "the link holds no run after \"#run=\"");
  std::string raw;
  raw.reserve(payload.size() * 3 / 4 + 1);
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < payload.size(); ++i) {
    const auto c = static_cast<unsigned char>(payload[i]);
    const int v = base64_value(c);
    if (v < 0) {
      char shown[8];
      if (c >= 0x21 && c < 0x7F)
        std::snprintf(shown, sizeof shown, "'%c'", c);
      else
        std::snprintf(shown, sizeof shown, "0x%02X", c);
      return refuse(LinkRefusal::damaged, "character " + std::to_string(i + 1) + " of the run (" + shown +
                                              ") is none of A-Z, a-z, 0-9, - and _");
    }
    // As in to_base64, spent bits run off the top; at most 12 are waiting here.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      raw += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  // A remainder of one character would carry six bits, less than a byte, and to_base64 never ends
  // that way.
  if (payload.size() % 4 == 1) return refuse(LinkRefusal::damaged, "the run is cut short: no base64 text is that long");
  // Zero, two or four bits are left over here, and to_base64 fills them with zeros. "_w" ends in
  // 0000 and passes as the byte 0xFF, while "_x" ends in 0001 and is refused, although both would
  // give the same byte.
  if ((acc & ((1u << bits) - 1)) != 0)
    return refuse(
        LinkRefusal::damaged,
        "the link is damaged: its last character is not one a link ends with (cut short, or a character changed)");
  // The least there can be is one byte each for format, simulation, length and compressed data,
  // then four of CRC. This also keeps the size - 4 below from wrapping.
  if (raw.size() < 8) return refuse(LinkRefusal::damaged, "the run is cut short");
  std::uint32_t stored = 0;
  for (std::size_t k = raw.size() - 4; k < raw.size(); ++k) stored = (stored << 8) | static_cast<unsigned char>(raw[k]);
  if (crc_of(raw, raw.size() - 4) != stored)
    return refuse(LinkRefusal::damaged,
                  "the link is damaged: its check does not match (cut short, or a character "
                  "changed)");
  raw.resize(raw.size() - 4);
  Reader head(raw);
  std::uint8_t format = 0;
  std::uint64_t simulation = 0, length = 0;
  head.byte(format);
  // Tested before the rest of the head is read, since another format may lay it out differently.
  // The CRC has been checked by now, so a link is only reported as newer if it also ends in this
  // same CRC.
  if (format != kLinkFormat)
    return refuse(format > kLinkFormat ? LinkRefusal::newer_format : LinkRefusal::damaged,
                  "the link is of format " + std::to_string(format) + "; this game reads format " +
                      std::to_string(kLinkFormat) + (format > kLinkFormat ? " (a newer game made it)" : ""));
  if (!head.varint(simulation) || simulation > 1000000000) return refuse(LinkRefusal::damaged, "its head is damaged");
  // Stored before the comparison, so a refusal for another version can still tell the caller which
  // one it was.
  res.simulation = static_cast<int>(simulation);
  if (simulation != static_cast<std::uint64_t>(kSimulationVersion))
    return refuse(LinkRefusal::other_simulation, "the run was played by simulation version " +
                                                     std::to_string(simulation) + "; this game plays version " +
                                                     std::to_string(kSimulationVersion) +
                                                     ", where the same input makes another game");
  if (!head.varint(length)) return refuse(LinkRefusal::damaged, "its head is damaged");
  // Must come before the body is allocated, because the length is only what the link claims.
  if (length > kMaxRunBytes)
    return refuse(LinkRefusal::too_large, "the run says it unpacks to " + std::to_string(length) +
                                              " bytes; a link holds at most " + std::to_string(kMaxRunBytes));
  if (length == 0) return refuse(LinkRefusal::damaged, "the run says it is empty");

  // Inflated into the length it says and one byte more, which a stream
  // that would go on past it fills: never more memory than the cap.
  std::string body(length + 1, '\0');
  // For a raw stream the dictionary goes in right after the init, before any input. A zeroed
  // z_stream makes zlib use its own allocator.
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK || inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary().data()),
                                                            static_cast<uInt>(dictionary().size())) != Z_OK) {
    inflateEnd(&z);
    return refuse(LinkRefusal::damaged, "the run cannot be unpacked here");
  }
  z.next_in = reinterpret_cast<Bytef*>(raw.data() + head.at);
  z.avail_in = static_cast<uInt>(raw.size() - head.at);
  z.next_out = reinterpret_cast<Bytef*>(body.data());
  z.avail_out = static_cast<uInt>(body.size());
  const int r = inflate(&z, Z_FINISH);
  // The totals and the message are copied out before inflateEnd releases the stream's state.
  const std::size_t produced = z.total_out, left_in = z.avail_in;
  const std::string zmsg = z.msg ? z.msg : "";
  inflateEnd(&z);
  // Tested before the return code: a stream stopped by a full buffer has not reached its end
  // either, and would be reported as cut short. With a length of 100 the buffer is 101 bytes, and
  // a stream of 150 stops at 101.
  if (produced > length)
    return refuse(LinkRefusal::damaged,
                  "the run unpacks to more than the " + std::to_string(length) + " bytes it says");
  if (r != Z_STREAM_END)
    return refuse(LinkRefusal::damaged, r == Z_DATA_ERROR ? "the run is not compressed data that unpacks (" + zmsg + ")"
                                                          : std::string("the run's compressed data ends too soon"));
  if (produced != length)
    return refuse(LinkRefusal::damaged, "the run unpacks to " + std::to_string(produced) + " bytes, not the " +
                                            std::to_string(length) + " it says");
  if (left_in != 0) return refuse(LinkRefusal::damaged, "the run has bytes after its compressed data");
  // Drops the extra byte. If it stayed, read_run would take it for data after the last event and
  // refuse every run.
  body.resize(length);
  std::string why;
  if (!read_run(body, kinds, out, why)) return refuse(LinkRefusal::damaged, "the run is damaged: " + why);
  return res;
}

}  // namespace vx
