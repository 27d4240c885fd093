// The sound layer's channels, the input's regions and marks, the browser's
// allowed addresses, and the runner's script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/options.h"
#include "app/script.h"
#include "engine/entity.h"
#include "platform/input.h"
#include "platform/numbers.h"
#include "platform/services.h"
#include "platform/sound.h"

namespace vx {
namespace {

// Checks small pieces around the game one at a time, without a running game: each test makes its
// own object, feeds it calls or text and reads back what it says. The sound tests advance time
// with tick or set_frame, and the input tests go through begin_frame, events, latch and then
// queries, since the marks belong to one frame. The script, option and number tests pair a table
// of good texts with one of bad texts, so that a refusal is checked as closely as a result.
// ScriptKind gives the script parser a registered kind to spawn.
struct ScriptKind : Entity {};

// Writes the calls down in order as text, such as "start 0 ray" or "halt 0", so a test can check
// which channel was used and that a halt came before the start that replaced it.
struct CountingOutput : SoundOutput {
  std::vector<std::string> log;
  void start(int ch, const std::string& s, bool loop) override {
    log.push_back("start " + std::to_string(ch) + " " + s + (loop ? " loop" : ""));
  }
  void halt(int ch) override { log.push_back("halt " + std::to_string(ch)); }
};

TEST(SoundLayer, OneShotsEndAfterTheirLength) {
  Sound s;
  s.define("a", 3);
  s.play("a", 50);
  // A length of 3 means true before each of the three ticks and false after the third. The loop
  // further down outlives the same length by far, at 100 ticks, and ends by stop.
  for (int f = 0; f < 3; ++f) {
    EXPECT_TRUE(s.is_playing("a")) << f;
    s.tick();
  }
  EXPECT_FALSE(s.is_playing("a"));
  s.loop("a", 100);
  for (int f = 0; f < 100; ++f) s.tick();
  EXPECT_TRUE(s.is_playing("a"));
  s.stop("a");
  EXPECT_FALSE(s.is_playing("a"));
  s.play("unknown", 50);  // reported, not played
  EXPECT_FALSE(s.is_playing("unknown"));
}

TEST(SoundLayer, HighPriorityTakesALowChannelNeverTheReverse) {
  Sound s;
  CountingOutput out;
  s.set_output(&out);
  s.define("fx", 100);
  s.define("ray", 100);
  s.define("music", 100);
  for (int i = 0; i < Sound::kChannels; ++i) {
    s.set_frame(i);  // one frame each: copies started together would share a channel
    s.play("fx", 50);
  }
  s.play("ray", 100);
  EXPECT_TRUE(s.is_playing("ray"));
  // The last two entries must be the halt and then the start on that same channel. The copy on
  // channel 0 began in frame 0, so it is the oldest.
  EXPECT_EQ(out.log[out.log.size() - 2], "halt 0");  // the oldest effect gave way
  EXPECT_EQ(out.log.back(), "start 0 ray");
  // Fill everything with priority 100; an effect finds no channel.
  for (int i = 0; i < Sound::kChannels; ++i) s.loop("music", 100);
  EXPECT_FALSE(s.is_playing("fx"));
  // An unchanged log size shows that the refused play neither started a sound nor halted one to
  // make room.
  const std::size_t before = out.log.size();
  s.play("fx", 50);
  EXPECT_EQ(out.log.size(), before);
  EXPECT_FALSE(s.is_playing("fx"));
  s.stop_all();
  EXPECT_FALSE(s.is_playing("music"));
}

TEST(InputState, KeysMarkPressAndReleaseEvenWithinOneFrame) {
  Input in;
  in.begin_frame();
  // Down and up both arrive before latch. The two marks must survive together, while held gives
  // the state at the end, which is up.
  in.key_event(keys::J, true);
  in.key_event(keys::J, false);
  in.latch();
  EXPECT_TRUE(in.key_pressed(keys::J));
  EXPECT_TRUE(in.key_released(keys::J));
  EXPECT_FALSE(in.key_held(keys::J));
  // A frame without events clears both marks, so one key stroke can't act twice.
  in.begin_frame();
  in.latch();
  EXPECT_FALSE(in.key_pressed(keys::J));
  EXPECT_FALSE(in.key_released(keys::J));
  // Codes outside the key range answer false, below zero as well as far above it.
  EXPECT_FALSE(in.key_held(-1));
  EXPECT_FALSE(in.key_held(100000));
}

TEST(InputState, TwoFingersHoldBothHalvesAtOnce) {
  Input in;
  in.set_key_region(keys::J, 400, 0, 800, 480);
  in.set_key_region(keys::K, 0, 0, 400, 480);
  in.begin_frame();
  in.set_contacts({{100, 300}, {700, 300}});
  in.latch();
  EXPECT_TRUE(in.key_held(keys::J) && in.key_pressed(keys::J));
  EXPECT_TRUE(in.key_held(keys::K) && in.key_pressed(keys::K));
  in.begin_frame();
  // The list replaces the former contacts, so a finger missing from it has lifted. The right
  // finger stays in J's region: still held, but not pressed anew.
  in.set_contacts({{700, 300}});  // the left finger lifts
  in.latch();
  EXPECT_TRUE(in.key_held(keys::J));
  EXPECT_FALSE(in.key_pressed(keys::J));
  EXPECT_TRUE(in.key_released(keys::K));
  // A keyboard press of a key its region also holds releases only when both let go.
  in.begin_frame();
  // The key goes down in the same frame as the finger leaves J's region. One source takes over
  // from the other, so J must not show a release in between.
  in.key_event(keys::J, true);
  in.set_contacts({});
  in.latch();
  EXPECT_TRUE(in.key_held(keys::J));
  EXPECT_FALSE(in.key_released(keys::J));
}

// A tap from any contact: one that came down inside a box and lifts inside it
// taps it, whichever others hold the screen, come or lift meanwhile (contacts
// have no names: the ones that stay keep their order). The pointer keeps its own
// rule, released over the box wherever it went down, and its own contact is no
// second tap.
TEST(InputState, AnyContactTapsWhereItCameDownAndLifted) {
  const ScreenBox box{700, 20, 780, 100};
  const Contact in_box{740, 60}, left{100, 300}, right{500, 300}, off{600, 60};
  enum class Pointer { as_it_is, down, move, up };
  struct Frame {
    std::vector<Contact> contacts;
    Pointer pointer = Pointer::as_it_is;
    Contact at{};
  };
  struct Case {
    const char* what;
    std::vector<Frame> frames;
    bool taps;
    long since = 0;
  };
  const Case cases[] = {
      {"a finger down and up in the box", {{{in_box}}, {{}}}, true},
      {"a third finger while two hold", {{{left, right}}, {{left, right, in_box}}, {{left, right}}}, true},
      {"the first lifts while the third rests in the box", {{{left, right, in_box}}, {{right, in_box}}}, false},
      {"the second lifts while the third rests in the box", {{{left, right, in_box}}, {{left, in_box}}}, false},
      {"the first and the third lift together", {{{left, right, in_box}}, {{right}}}, true},
      {"a finger that slides out before it lifts", {{{in_box}}, {{off}}, {{}}}, false},
      {"a finger that slides in from outside", {{{off}}, {{in_box}}, {{}}}, false},
      {"a press older than the one asked for", {{{in_box}}, {{}}}, false, 1},
      {"the pointer pressed outside and released over the box",
       {{{off}, Pointer::down, off}, {{in_box}, Pointer::move, in_box}, {{}, Pointer::up, in_box}},
       true},
      {"the pointer dragged out of the box and released, in one frame",
       {{{in_box}, Pointer::down, in_box}, {{}, Pointer::up, off}},
       false},
      {"the pointer released outside while another finger lifts in the box",
       {{{off}, Pointer::down, off}, {{off, in_box}}, {{}, Pointer::up, off}},
       true},
  };
  for (const Case& c : cases) {
    Input in;
    bool tapped = false;
    for (const Frame& f : c.frames) {
      in.begin_frame();
      if (f.pointer != Pointer::as_it_is) in.pointer_move(f.at.x, f.at.y);
      if (f.pointer == Pointer::down || f.pointer == Pointer::up) in.pointer_button(f.pointer == Pointer::down);
      in.set_contacts(f.contacts);
      in.latch();
      tapped = tapped || in.tapped(box, c.since);
    }
    EXPECT_EQ(tapped, c.taps) << c.what;
  }
}

TEST(BrowserAddresses, OnlyWebAndStoreSchemes) {
  for (const char* ok :
       {"https://store.example.com/x", "http://example.com", "market://details?id=a", "itms-apps://x/y"})
    EXPECT_TRUE(Browser::allowed(ok)) << ok;
  for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "https://a b", "ftp://x",
                          "/bin/sh", "https://x\n;rm"})
    EXPECT_FALSE(Browser::allowed(bad)) << bad;
  // open has to apply the address check itself: of these two calls one may be recorded.
  RecordingBrowser b;
  b.open("file:///etc/passwd");
  b.open("https://store.example.com/x");
  ASSERT_EQ(b.opened().size(), 1u);
}

// The analytics log gains a line per call across starts, until it passes its
// limit: then the next start begins it again, so the data folder never fills.
TEST(AnalyticsLog, AddsAcrossStartsAndStartsOverPastItsLimit) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vextrel-log-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "analytics.jsonl").string();
  auto lines = [&path] {
    std::ifstream in(path);
    return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
  };
  // Each call makes a new Analytics on the same path, as a new start of the game would, and logs
  // one line. The clock is fixed at 1, so the test doesn't hang on real time.
  auto one_start = [&path] {
    Analytics a([] { return 1L; });
    a.set_log_file(path);
    a.screen_view("menu");
  };
  struct Case {
    long before;  // bytes of earlier lines already in the file
    // Filler lines are 100 bytes, so with a limit of 1000, 900 bytes would be 9 lines and one more
    // makes 10. Past the limit the old lines go and just the new one is left.
    long lines_after;
  } cases[] = {{0, 1},
               {Analytics::kLogFileLimit - 100, 1 + (Analytics::kLogFileLimit - 100) / 100},
               {Analytics::kLogFileLimit + 100, 1}};
  for (const Case& c : cases) {
    {
      // Truncating keeps one case's lines out of the next. The stream must close at the end of
      // this block, or its last lines might not be in the file when the start measures it.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      for (long i = 0; i < c.before / 100; ++i) out << std::string(99, 'x') << '\n';
    }
    one_start();
    EXPECT_EQ(lines(), c.lines_after) << c.before;
  }
  one_start();
  EXPECT_EQ(lines(), 2);  // the file begun again keeps growing from there
  std::filesystem::remove_all(dir);
}

TEST(Script, ParsesEveryEventAndOrdersByFrame) {
  KindRegistry kinds;
  kinds.add<ScriptKind>("obj_k");
  kinds.finish();
  const std::string text =
      "# a comment\n"
      "5 key down J\n"
      "2 pointer down 10.5 20\n"
      "\n"
      "2 tilt -1\n"
      "3 set novato_stage 4\n"
      "3 set analiticas_version two words\n"
      "4 spawn obj_k 1 2\n"
      "9 quit\r\n";
  std::vector<ScriptEvent> ev;
  std::string err;
  ASSERT_TRUE(parse_script(text, kinds, ev, err)) << err;
  // Nine lines of text, less the comment and the empty one, leave seven events. The last line also
  // ends in a carriage return, which must not become part of "quit".
  ASSERT_EQ(ev.size(), 7u);
  // Sorted by frame, the events run 2, 2, 3, 3, 4, 5, 9. Those of one frame keep their written
  // order: the pointer comes before the tilt, and "two words" is the second of the two sets.
  EXPECT_EQ(ev[0].frame, 2);
  EXPECT_EQ(ev[0].type, ScriptEvent::Type::pointer_down);
  EXPECT_EQ(ev[0].x, 10.5);
  EXPECT_EQ(ev[1].tilt, -1);
  EXPECT_EQ(ev[3].value, "two words");
  EXPECT_EQ(ev[4].kind, "obj_k");
  EXPECT_EQ(ev[5].key, keys::J);
  EXPECT_EQ(ev[6].type, ScriptEvent::Type::quit);
}

// Every key the game reads has its name; the arrows Left and Right are the
// steering keys they give, and a recording names those as V and B.
TEST(Script, EveryKeyTheGameReadsHasItsName) {
  KindRegistry kinds;
  kinds.finish();
  const struct {
    const char* name;
    int code;
    const char* recorded;
  } cases[] = {
      {"V", keys::V, "V"},
      {"B", keys::B, "B"},
      {"J", keys::J, "J"},
      {"K", keys::K, "K"},
      {"M", keys::M, "M"},
      {"H", keys::H, "H"},
      {"P", keys::P, "P"},
      {"Backspace", keys::Backspace, "Backspace"},
      {"Escape", keys::Escape, "Escape"},
      {"Up", keys::Up, "Up"},
      {"Down", keys::Down, "Down"},
      {"Left", keys::V, "V"},
      {"Right", keys::B, "B"},
      {"Space", keys::Space, "Space"},
      {"F1", keys::F1, "F1"},
      {"F2", keys::F2, "F2"},
      {"Enter", keys::Enter, "Enter"},
      {"Pause", keys::Pause, "Pause"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptEvent> ev;
    std::string err;
    ASSERT_TRUE(parse_script(std::string("4 key down ") + c.name + "\n", kinds, ev, err)) << err;
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].key, c.code) << c.name;
    // Reading and writing don't mirror each other for the arrows: "Left" is read as the code of V,
    // and that code is written as "V".
    EXPECT_EQ(format_event(ev[0]), std::string("4 key down ") + c.recorded) << c.name;
  }
  // A wrong name is told which names there are.
  std::vector<ScriptEvent> ev;
  std::string err;
  EXPECT_FALSE(parse_script("4 key down Esc\n", kinds, ev, err));
  EXPECT_NE(err.find("Escape"), std::string::npos) << err;
}

TEST(Script, BadLinesAreNamed) {
  KindRegistry kinds;
  kinds.finish();
  const char* bad[] = {
      "0 quit",   "x key down J",          "3 key down Q",           "3 key sideways J",        "3 pointer down 1",
      "3 tilt 2", "3 set nope 1",          "3 set novato_stage one", "3 spawn obj_missing 1 2", "3 dance",
      "3",        "3 set novato_stage nan"};
  for (const char* line : bad) {
    std::vector<ScriptEvent> ev;
    std::string err;
    const std::string text = std::string("1 quit\n") + line + "\n";
    EXPECT_FALSE(parse_script(text, kinds, ev, err)) << line;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_NE(err.find(line), std::string::npos) << err;
  }
}

TEST(CommandLine, GoodAndBadOptions) {
  Options o;
  std::string err;
  const char* good[] = {
      "vextrel",    "--headless", "--frames",      "10",           "--seed",       "7",           "--set",
      "language=3", "--dump-at",  "5:/tmp/a.json", "--screenshot", "2:/tmp/b.png", "--device-os", "ios"};
  // The count includes the program's name and is written by hand, so it has to change with the
  // list above.
  ASSERT_TRUE(parse_options(14, good, o, err)) << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.sets[0].first, "language");
  EXPECT_EQ(o.dump_at[0].first, 5);
  EXPECT_EQ(o.device_os, Os::ios);
  // Covers an unknown option, a missing value, a number out of range or not a number, a pair
  // without its separator, and frame 0, since frames count from 1.
  const std::vector<std::vector<const char*>> bad = {
      {"vextrel", "--frobnicate"},     {"vextrel", "--frames"},          {"vextrel", "--frames", "-1"},
      {"vextrel", "--frames", "ten"},  {"vextrel", "--seed", "-3"},      {"vextrel", "--set", "language"},
      {"vextrel", "--dump-at", "x:f"}, {"vextrel", "--screenshot", "3"}, {"vextrel", "--device-os", "beos"},
      {"vextrel", "--dump-at", "0:f"}};
  for (const auto& args : bad) {
    Options b;
    EXPECT_FALSE(parse_options(static_cast<int>(args.size()), args.data(), b, err)) << args[1];
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// Recordings write pointer positions with format_shortest and read them with
// read_real: every value must come back exactly, in few digits, and what
// read_real refuses must stay refused on every standard library.
TEST(Numbers, ShortestTextReadsBackExactlyAndOutOfRangeIsRefused) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{400, "400"}, {123.5, "123.5"}, {0.1, "0.1"}, {-7.25, "-7.25"}, {1e-7, "1e-07"}};
  for (const auto& c : cases) {
    const std::string t = format_shortest(c.v);
    double back = 0;
    ASSERT_TRUE(read_real(t, back)) << t;
    EXPECT_EQ(back, c.v) << t;
    // One character of slack allows for either way to write the exponent, yet still catches long
    // forms: "4e+02" has 5 characters, over the 4 that 400 may take.
    EXPECT_LE(t.size(), std::string(c.text).size() + 1) << t;  // "1e-07" or "1e-7"
  }
  // These need up to 17 significant digits. With fewer, 0.30000000000000004 would read back as
  // 0.3, a different double, so the comparison is exact on purpose.
  for (double v : {1.0 / 3, 2.0 / 3 * 1e300, 0.30000000000000004}) {
    double back = 0;
    ASSERT_TRUE(read_real(format_shortest(v), back)) << format_shortest(v);
    EXPECT_EQ(back, v);
  }
  double v = 0;
  // The C library's strtod would take "inf", "nan", "0x10" and a leading space, and would stop
  // after the 1 of "1e". read_real must refuse them, along with numbers too large for a double.
  for (const char* bad : {"1e999", "-1e999", "inf", "nan", "1e", "+", "0x10", " 1"})
    EXPECT_FALSE(read_real(bad, v)) << bad;
}

}  // namespace
}  // namespace vx
