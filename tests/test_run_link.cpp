// A shared run's link: what goes in comes out, and anything else is refused
// with its reason, within the decoder's caps on text, memory and events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/run_link.h"
#include "game/game.h"

namespace vx {
namespace {

// The registry is filled once, on the first call, and then shared as const by the tests. The
// decoder and the script parser both take it; a spawn naming a kind it lacks, such as obj_nothing
// below, is refused.
const KindRegistry& kinds() {
  static const KindRegistry registry = [] {
    KindRegistry k;
    register_kinds(k);
    return k;
  }();
  return registry;
}

// Sets only the frame and the type. The other members keep their defaults, and the caller fills in
// those its type of event uses.
ScriptEvent event(long frame, ScriptEvent::Type type) {
  ScriptEvent e;
  e.frame = frame;
  e.type = type;
  return e;
}

// Every kind of event a run holds, in coordinates of both forms.
RunLink every_kind_of_run() {
  using T = ScriptEvent::Type;
  RunLink run;
  run.scene = "room_nivel";
  // The largest 64-bit value. At seven bits a byte it takes ten varint bytes, so a reader that
  // stops at nine, or passes the seed through a double, fails the round trip.
  run.seed = 18446744073709551615ULL;
  run.device.language = "de";
  run.device.os = Os::android;
  run.device.touch_screen = true;
  run.device.model = 2;
  run.device.display_width = 2400;
  run.sets = {{"novato_nivel", "1"}, {"clasico_skill_left", "power_escudo"}};
  // The next free frame. Each key takes two, down at f and up at f + 1, so the 16 keys fill frames
  // 1 to 32 and the tilts start at 33. Events must be added in frame order, or encode_run refuses
  // the run.
  long f = 1;
  for (int key : {keys::V, keys::B, keys::J, keys::K, keys::M, keys::H, keys::P, keys::Backspace, keys::Escape,
                  keys::Up, keys::Down, keys::Space, keys::F1, keys::F2, keys::Enter, keys::Pause}) {
    ScriptEvent down = event(f, T::key_down), up = event(f + 1, T::key_up);
    down.key = up.key = key;
    run.events.push_back(down);
    run.events.push_back(up);
    f += 2;
  }
  // f does not move here: the three tilts share frame 33, so several events on one frame must keep
  // their order as well.
  for (int tilt : {-1, 0, 1}) {
    ScriptEvent e = event(f, T::tilt);
    e.tilt = tilt;
    run.events.push_back(e);
  }
  ScriptEvent down = event(f + 300, T::pointer_down);
  down.x = 400, down.y = 280;
  ScriptEvent move = event(f + 300, T::pointer_move);
  move.x = 650.25, move.y = -3;
  ScriptEvent up = event(f + 301, T::pointer_up);
  // Minus zero compares equal to zero, which is why expect_same looks at the sign bit too. 479.999
  // has no exact binary form, so it comes back equal only if the full precision of the double is
  // kept.
  up.x = -0.0, up.y = 479.999;
  ScriptEvent touch = event(f + 400, T::touch);
  touch.contacts = {{650, 320}, {100.5, 300}};
  // A touch without contacts is a valid event and must come back. The decoder still refuses a
  // hand-written 0x27 event with a count of zero, so the encoder has to write this one in another
  // form.
  ScriptEvent none = event(f + 401, T::touch);
  ScriptEvent set = event(f + 500, T::set);
  set.field = "clasico_reloj";
  set.value = "0.5";
  // On the same frame as the set before it, and with a text value where that one has a number.
  // Both values travel as strings.
  ScriptEvent text = event(f + 500, T::set);
  text.field = "clasico_spr_clasico_avion";
  text.value = "spr_clasico_player_07";
  // A gap of about a million frames, and coordinates very large and very small, to reach beyond
  // the short forms that everyday values could fit.
  ScriptEvent spawn = event(f + 1000000, T::spawn);
  spawn.kind = "obj_roca";
  spawn.x = 1e15, spawn.y = 1e-9;
  // The list is in frame order, with pairs on equal frames. Moving an entry ahead of one with a
  // lower frame makes encode_run fail.
  run.events.insert(run.events.end(), {down, move, up, touch, none, set, text, spawn, event(f + 1000001, T::quit)});
  return run;
}

// Compares events by position, so a changed order fails as well as a changed value. Members an
// event's type does not use are compared too, so the decoder must leave them at their defaults.
void expect_same(const RunLink& a, const RunLink& b) {
  EXPECT_EQ(a.scene, b.scene);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.device.language, b.device.language);
  EXPECT_EQ(a.device.os, b.device.os);
  EXPECT_EQ(a.device.touch_screen, b.device.touch_screen);
  EXPECT_EQ(a.device.model, b.device.model);
  EXPECT_EQ(a.device.display_width, b.device.display_width);
  EXPECT_EQ(a.sets, b.sets);
  // An ASSERT, since the loop indexes both lists by the size of the first. It leaves only this
  // helper; the calling test goes on.
  ASSERT_EQ(a.events.size(), b.events.size());
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    const ScriptEvent &x = a.events[i], &y = b.events[i];
    EXPECT_TRUE(x.frame == y.frame && x.type == y.type && x.key == y.key && x.tilt == y.tilt &&
                x.contacts == y.contacts && x.field == y.field && x.value == y.value && x.kind == y.kind)
        << "event " << i << ": " << format_event(x) << " came back as " << format_event(y);
    // The sign of a zero too.
    EXPECT_TRUE(x.x == y.x && std::signbit(x.x) == std::signbit(y.x)) << "event " << i;
    EXPECT_TRUE(x.y == y.y && std::signbit(x.y) == std::signbit(y.y)) << "event " << i;
  }
}

// A failed encoding is reported with its reason but does not stop the test, which then goes on
// with whatever the payload holds.
std::string payload_of(const RunLink& run) {
  std::string payload, error;
  EXPECT_TRUE(encode_run(run, payload, error)) << error;
  return payload;
}

// The run's unpacked bytes, written by hand.
struct Bytes {
  std::string b;
  Bytes& byte(std::uint8_t v) {
    b += static_cast<char>(v);
    return *this;
  }
  // Seven bits a byte, lowest first, with the high bit set on each byte but the last. 300 becomes
  // 0xAC 0x02, and zero skips the loop and is written as one zero byte.
  Bytes& varint(std::uint64_t v) {
    for (; v >= 0x80; v >>= 7) byte(static_cast<std::uint8_t>(v | 0x80));
    return byte(static_cast<std::uint8_t>(v));
  }
  // The length in bytes goes first, as a varint, with no terminator after the text: "en" becomes
  // 0x02 and then its two letters.
  Bytes& text(const std::string& s) {
    varint(s.size());
    b += s;
    return *this;
  }
};

// A run's start that reads: the menu, seed 1, a desktop, no fields set.
Bytes start() { return Bytes().text("menu").varint(1).text("en").byte(0).byte(0).varint(0).varint(800).varint(0); }

// The length, simulation and format in the head are given apart from the body, so a case can make
// one of them wrong while the payload is otherwise sealed as usual. That takes the decoder past
// its damage check to the fault being tested.
std::string sealed(const std::string& body, std::uint64_t length, std::uint64_t simulation = kSimulationVersion,
                   int format = kLinkFormat) {
  return "#run=" + seal_payload(format, simulation, length, deflate_run_bytes(body));
}
// The honest form: the head states the body's true length, so a refusal comes from the body
// itself.
std::string sealed(const std::string& body) { return sealed(body, body.size()); }

TEST(RunLink, EveryKindOfEventComesBackAsItWent) {
  const RunLink run = every_kind_of_run();
  const std::string payload = payload_of(run);
  // As a whole address, pasted with blanks around it, or the fragment alone.
  for (const std::string& text : {make_link("https://vextrel.example/play/", payload),
                                  " \t" + make_link("http://127.0.0.1:8080/", payload) + "\r\n", "run=" + payload}) {
    RunLink back;
    const LinkResult r = decode_link(text, kinds(), back);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(r.simulation, kSimulationVersion);
    expect_same(run, back);
  }
  // URL-safe: nothing in it a browser or a chat would change.
  EXPECT_EQ(payload.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
}

// Starts at no characters at all and stops one short of the whole payload, which would be valid. A
// refused link must also leave no events behind, even when the cut comes late.
TEST(RunLink, ALinkCutShortAnywhereIsRefused) {
  const std::string payload = payload_of(every_kind_of_run());
  for (std::size_t n = 0; n < payload.size(); ++n) {
    RunLink out;
    const LinkResult r = decode_link("#run=" + payload.substr(0, n), kinds(), out);
    EXPECT_FALSE(r) << "cut to " << n << " characters";
    EXPECT_FALSE(r.reason.empty());
    EXPECT_TRUE(out.events.empty());
  }
}

TEST(RunLink, AnyOneCharacterChangedIsRefused) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const std::string payload = payload_of(every_kind_of_run());
  for (std::size_t i = 0; i < payload.size(); ++i) {
    const std::size_t at = alphabet.find(payload[i]);
    // A step of 32 flips just the top one of the character's six bits; a step of 1 always flips
    // the lowest. 'A' becomes 'g' or 'B', and '_' wraps round to 'f' or 'A'. In the last character
    // the lowest bits may be spare, and a change there has to be noticed too.
    for (std::size_t step : {1u, 32u}) {
      std::string changed = payload;
      changed[i] = alphabet[(at + step) % 64];
      RunLink out;
      const LinkResult r = decode_link("#run=" + changed, kinds(), out);
      EXPECT_FALSE(r) << "character " << i << " changed to " << changed[i];
      // Damage must be the answer wherever the change falls. A changed character in the head must
      // not pass for a newer format or another simulation.
      EXPECT_EQ(r.refusal, LinkRefusal::damaged) << "character " << i;
    }
  }
}

TEST(RunLink, DamagedOrHostileLinksAreRefusedWithTheirReason) {
  const std::string good = payload_of(every_kind_of_run());
  // start() ends before the event count, so the first varint here says one event, the second gives
  // its frame, and the byte is the event itself.
  const std::string menu_run = start().varint(1).varint(5).byte(0x22).b;  // one tilt right at frame 5
  // As many bytes as a run may unpack to, all alike, so they deflate to a short text. The cases
  // use them with a head that understates the length, with one byte more to pass the cap
  // (4194305), and exactly at the cap, where unpacking succeeds and the contents are refused.
  const std::string zeros(kMaxRunBytes, '\0');
  std::string nan_bytes(8, '\0');
  const double nan = std::nan("");
  // Copies the double's raw bytes in the host's order. In the coordinate case they follow a varint
  // of 1, which picks the form holding a whole double; a form of 3 is refused as unknown.
  std::memcpy(nan_bytes.data(), &nan, 8);
  struct Case {
    const char* what;
    // The whole text as pasted. The size limit counts all of it: 10485760 letters and the five of
    // "#run=" give 10485765. The case with a length no base64 has leaves one character over a
    // multiple of four: a payload of 103 is cut to 4 * 25 - 3 = 97.
    std::string text;
    LinkRefusal refusal;
    std::string reason;  // a part of it
  } cases[] = {
      {"no fragment", "https://vextrel.example/play/", LinkRefusal::damaged, "no \"#run=\""},
      {"an empty run", "https://vextrel.example/play/#run=", LinkRefusal::damaged, "holds no run"},
      {"base64 padding", "#run=" + good + "==", LinkRefusal::damaged, "('=') is none of"},
      {"standard base64", "#run=+" + good.substr(1), LinkRefusal::damaged, "character 1 of the run ('+')"},
      {"a blank inside", "#run=" + good.substr(0, 9) + " " + good.substr(9), LinkRefusal::damaged,
       "character 10 of the run (0x20)"},
      {"not ASCII", "#run=" + good.substr(0, 4) + "\xC3\xA9", LinkRefusal::damaged, "(0xC3)"},
      {"a length no base64 has", "#run=" + good.substr(0, 4 * (good.size() / 4) - 3), LinkRefusal::damaged,
       "cut short"},
      {"ten megabytes", "#run=" + std::string(10 << 20, 'A'), LinkRefusal::too_large, "10485765 characters long"},
      {"another simulation", sealed(menu_run, menu_run.size(), 7), LinkRefusal::other_simulation,
       "simulation version 7; this game plays version " + std::to_string(kSimulationVersion)},
      {"a newer format", sealed(menu_run, menu_run.size(), kSimulationVersion, 2), LinkRefusal::newer_format,
       "format 2; this game reads format 1 (a newer game made it)"},
      {"format 0", sealed(menu_run, menu_run.size(), kSimulationVersion, 0), LinkRefusal::damaged, "format 0"},
      // The head lies about the length.
      {"longer than it unpacks", sealed(menu_run, menu_run.size() + 10), LinkRefusal::damaged,
       "unpacks to " + std::to_string(menu_run.size()) + " bytes, not the"},
      {"shorter than it unpacks", sealed(menu_run, menu_run.size() - 2), LinkRefusal::damaged,
       "more than the " + std::to_string(menu_run.size() - 2) + " bytes it says"},
      {"a compression bomb", sealed(zeros, 1000), LinkRefusal::damaged, "more than the 1000 bytes it says"},
      {"a bomb that says its size", sealed(zeros + "x", kMaxRunBytes + 1), LinkRefusal::too_large,
       "unpacks to 4194305 bytes"},
      {"a bomb at the cap", sealed(zeros), LinkRefusal::damaged, "its start or its device"},
      {"not compressed data", "#run=" + seal_payload(kLinkFormat, kSimulationVersion, 10, "\xFF\xFF\xFF\xFF"),
       LinkRefusal::damaged, "the run is not compressed data"},
      {"compressed data ending early",
       "#run=" +
           seal_payload(kLinkFormat, kSimulationVersion, menu_run.size(), deflate_run_bytes(menu_run).substr(0, 4)),
       LinkRefusal::damaged, "ends too soon"},
      {"bytes after the compressed data",
       "#run=" + seal_payload(kLinkFormat, kSimulationVersion, menu_run.size(), deflate_run_bytes(menu_run) + "xyz"),
       LinkRefusal::damaged, "bytes after its compressed data"},
      // The run's own lengths lie.
      {"a name past the end", sealed(Bytes().text("menu").b.substr(0, 3)), LinkRefusal::damaged, "ends in the middle"},
      {"fewer events than it says", sealed(start().varint(5).varint(5).byte(0x22).b), LinkRefusal::damaged,
       "event 2: it ends in the middle"},
      {"more events than a link holds", sealed(start().varint(kMaxRunEvents + 1).b), LinkRefusal::damaged,
       "events: 100001, more than 100000"},
      {"bytes after the last event", sealed(menu_run + "z"), LinkRefusal::damaged, "bytes after its last event"},
      {"a number too long", sealed(Bytes().text("menu").b + std::string(11, '\xFF')), LinkRefusal::damaged, "too long"},
      // What the run holds must be this game's.
      {"an unknown scene's name made of controls", sealed(Bytes().text("me\nnu").b), LinkRefusal::damaged,
       "control character"},
      {"an unknown event kind", sealed(start().varint(1).varint(5).byte(0x40).b), LinkRefusal::damaged,
       "event 1: an event of an unknown kind"},
      {"an unknown entity kind",
       sealed(start().varint(1).varint(5).byte(0x29).text("obj_nothing").varint(0).varint(0).b), LinkRefusal::damaged,
       "obj_nothing"},
      {"an unknown field", sealed(start().varint(1).varint(5).byte(0x28).text("no_such_field").text("1").b),
       LinkRefusal::damaged, "a set of no_such_field"},
      {"a field's value not a number", sealed(start().varint(1).varint(5).byte(0x28).text("novato_stage").text("x").b),
       LinkRefusal::damaged, "a set of novato_stage"},
      {"a start field unknown",
       sealed(Bytes()
                  .text("menu")
                  .varint(1)
                  .text("en")
                  .byte(0)
                  .byte(0)
                  .varint(0)
                  .varint(800)
                  .varint(1)
                  .text("zz")
                  .text("1")
                  .b),
       LinkRefusal::damaged, "it sets zz"},
      {"eleven contacts", sealed(start().varint(1).varint(5).byte(0x27).varint(11).b), LinkRefusal::damaged,
       "contacts 11, more than 10"},
      {"a touch of none", sealed(start().varint(1).varint(5).byte(0x27).varint(0).b), LinkRefusal::damaged,
       "a touch of no contacts"},
      {"a frame past the last", sealed(start().varint(1).varint(2000000000000).byte(0x22).b), LinkRefusal::damaged,
       "past the last"},
      {"an event at frame 0", sealed(start().varint(1).varint(0).byte(0x22).b), LinkRefusal::damaged, "before frame 1"},
      {"a coordinate not a number", sealed(start().varint(1).varint(5).byte(0x25).varint(1).b + nan_bytes),
       LinkRefusal::damaged, "not a finite number"},
      {"a coordinate of no form", sealed(start().varint(1).varint(5).byte(0x25).varint(3).varint(0).b),
       LinkRefusal::damaged, "unknown form"},
      {"a system no device has",
       sealed(Bytes().text("menu").varint(1).text("en").byte(3).byte(0).varint(0).varint(800).varint(0).varint(0).b),
       LinkRefusal::damaged, "its start or its device"},
  };
  for (const Case& c : cases) {
    RunLink out;
    const LinkResult r = decode_link(c.text, kinds(), out);
    EXPECT_FALSE(r) << c.what;
    EXPECT_EQ(r.refusal, c.refusal) << c.what << ": " << r.reason;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.what << ": " << r.reason;
    // Some cases fail only after good parts were read, such as the stray byte after a complete
    // tilt. Even then the caller must not be handed half a run.
    EXPECT_TRUE(out.events.empty() && out.sets.empty()) << c.what;
  }
  // The version apart, so the runner can name both.
  RunLink out;
  // The version is filled in although the link is refused.
  EXPECT_EQ(decode_link(sealed(menu_run, menu_run.size(), 7), kinds(), out).simulation, 7);
  // And the hand-made start reads when nothing is wrong with it.
  const LinkResult r = decode_link(sealed(menu_run), kinds(), out);
  // Guards the table above: if this plain run did not read, many of its cases could be refused for
  // a fault in start() and not for their own.
  ASSERT_TRUE(r) << r.reason;
  ASSERT_EQ(out.events.size(), 1u);
  EXPECT_EQ(format_event(out.events[0]), "5 tilt 1");
}

TEST(RunLink, WhatNoLinkCanHoldIsSaid) {
  using T = ScriptEvent::Type;
  RunLink unknown_key, crowd, backwards, too_many;
  // Each of these four runs breaks one rule of the encoder and is otherwise plain, so the reason
  // it gives can only be that rule.
  unknown_key.events.push_back(event(3, T::key_down));
  unknown_key.events.back().key = 999;
  crowd.events.push_back(event(3, T::touch));
  // One more than the ten contacts a touch may hold.
  crowd.events.back().contacts.resize(11);
  backwards.events = {event(9, T::quit), event(3, T::quit)};
  // One event over the limit. They share a frame, which is allowed, so the count alone is wrong.
  too_many.events.assign(kMaxRunEvents + 1, event(3, T::quit));
  // Pointers, so that the run of 100001 events is not copied into the table. The runs are locals
  // of the test and outlive it.
  const std::pair<const RunLink*, const char*> cases[] = {{&unknown_key, "a key no link names (999)"},
                                                          {&crowd, "more than 10 contacts"},
                                                          {&backwards, "not in frame order"},
                                                          {&too_many, "a link holds at most 100000"}};
  for (const auto& [run, reason] : cases) {
    std::string payload, error;
    EXPECT_FALSE(encode_run(*run, payload, error)) << reason;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

// A recording says which simulation made it; one that says nothing is of this one.
TEST(RunLink, ARecordingOfAnotherSimulationIsRefused) {
  const std::string current = std::to_string(kSimulationVersion), other = std::to_string(kSimulationVersion + 1);
  // Each script with a part of the error expected, or an empty string where it must parse. A
  // second simulation line is refused even if it repeats the first, and the line numbers in errors
  // count from one.
  const std::pair<std::string, std::string> cases[] = {
      {"seed 3\n5 tilt 1\n", ""},
      {"seed 3\nsimulation " + current + "\n5 tilt 1\n", ""},
      {"seed 3\nsimulation " + other + "\n5 tilt 1\n", "line 2: \"simulation " + other +
                                                           "\": recorded by simulation version " + other +
                                                           "; this game plays version " + current},
      {"simulation " + current + "\nsimulation " + current + "\n", "line 2"},
      {"simulation -1\n", "expected: simulation N"},
      {"simulation 1 2\n", "expected: simulation N"},
  };
  for (const auto& [text, refused] : cases) {
    Script s;
    std::string error;
    EXPECT_EQ(parse_script(text, kinds(), s, error), refused.empty()) << text;
    // Finding an empty string always succeeds, so for the scripts that parse this check passes
    // whatever the error holds; the line above is the one that tests them.
    EXPECT_NE(error.find(refused), std::string::npos) << text << ": " << error;
  }
}

}  // namespace
}  // namespace vx
