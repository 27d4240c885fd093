// --share and --watch, run as separate processes the way outside tools run
// them: every committed recording made into a link plays the same game when
// watched, a damaged link is refused, and watching keeps nothing of the
// watcher's own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "app/run_link.h"
#include "harness.h"

#ifndef VEXTREL_BINARY
// Without a slash in it, this fallback name is looked up by the shell along PATH.
#define VEXTREL_BINARY "vextrel"
#endif

namespace vx {
namespace {

using test::first_difference;
using test::read_file;
using test::write_file;

// Ends in a slash, so file names are appended directly.
const std::string kReplays = std::string(VEXTREL_SOURCE_ASSETS) + "/../tests/replays/";
// The options rookie_stage30.txt is played with (tests/test_replays.cpp).
const std::string kStage30Start =
    "--scene room_nivel --seed 30 --set novato_nivel=1 --set novato_stage=30 --set clasico_avion=1 "
    "--set clasico_spr_clasico_avion=spr_clasico_player_01 --set clasico_velocidad=5 "
    "--set clasico_skill_left=power_escudo";
// The watcher's own progress, which no watch may touch.
const std::string kOwnSave = "[SEC101]\nglobal.novato_stage=40\n[SEC5]\nglobal.tiempo_min=77\n";
// A line is already there so that an append would show up as well as a rewrite.
const std::string kOwnAnalytics = "{\"op\":\"screen_view\"}\n";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The frame of a script's last event.
long last_frame(const std::string& script) {
  // A script with no events gives 0, so callers that add 120 frames still get a usable length.
  long last = 0;
  std::istringstream in(script);
  // Only lines that begin with a digit count as events; header lines such as "seed 1" are passed
  // over. std::stol stops at the first non-digit, so "70 pointer down 400 280" gives 70.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') last = std::max(last, std::stol(line));
  return last;
}

// Not recursive, though a subfolder is listed by its own name. The set makes the comparison
// independent of the order in which the directory is read.
std::set<std::string> files_in(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// Gives each test a temporary folder that holds the output, dumps and data folders of its runs.
// share() and watch() both go through run(), and their checks are EXPECTs, so a test goes on after
// a failed one with whatever text came back.
struct ShareWatch : ::testing::Test {
  std::string dir = test::temp_dir();
  // Output of the latest run only; the next run() replaces both.
  std::string out, err;
  ~ShareWatch() override { std::filesystem::remove_all(dir); }

  // The arguments reach the shell as they stand, so callers must quote links and paths themselves.
  // Unquoted, '#run=abc$def' would be taken as a shell comment.
  int run(const std::string& args) {
    const std::string cmd = "'" + std::string(VEXTREL_BINARY) + "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' " +
                            args + " >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
    // std::system waits for the command to end, so both output files are complete when they are
    // read below.
    const int status = std::system(cmd.c_str());
    out = read_file(dir + "/out.txt");
    err = read_file(dir + "/err.txt");
    // An abnormal end gives -1, which matches neither the 0 nor the 2 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A data folder of its own, holding the watcher's own progress.
  std::string data(const std::string& name) {
    const std::string d = dir + "/" + name;
    std::filesystem::create_directories(d);
    write_file(d + "/data.ini", kOwnSave);
    write_file(d + "/analytics.jsonl", kOwnAnalytics);
    return d;
  }
  std::string share(const std::string& args) {
    EXPECT_EQ(run("--share " + args), 0) << err;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    return out.substr(0, out.find('\n'));
  }
  // Watches and checks that the watcher's folder is exactly as it was.
  std::string watch(const std::string& what, const std::string& args, const std::string& name) {
    // The name picks both the data folder and the dump file, so two watches in one test need
    // different names.
    const std::string d = data(name);
    // The dump goes beside the data folder, not into it, or the file list checked below would hold
    // a third name.
    EXPECT_EQ(run("--data-dir '" + d + "' --watch '" + what + "' " + args + " --dump '" + dir + "/" + name + ".json'"),
              0)
        << name << ": " << err;
    EXPECT_EQ(read_file(d + "/data.ini"), kOwnSave) << name;
    EXPECT_EQ(read_file(d + "/analytics.jsonl"), kOwnAnalytics) << name;
    EXPECT_EQ(files_in(d), (std::set<std::string>{"analytics.jsonl", "data.ini"})) << name;
    return read_file(dir + "/" + name + ".json");
  }
};

TEST_F(ShareWatch, EveryCommittedRecordingWatchedFromItsLinkPlaysTheSameGame) {
  // Counted because an empty folder would otherwise pass without checking anything.
  int recordings = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kReplays)) {
    if (entry.path().extension() != ".txt") continue;
    ++recordings;
    const std::string name = entry.path().stem().string(), file = entry.path().string();
    const bool stage30 = name == "rookie_stage30";
    // Given to --share and to the direct play but not to the watch, so the link itself has to
    // carry these options.
    const std::string start = stage30 ? kStage30Start : "";
    // 5000 is the frame of the committed dump compared at the end; other recordings run 120 frames
    // past their last event.
    const long frames = stage30 ? 5000 : last_frame(read_file(file)) + 120;
    const std::string link = share("'" + file + "' " + start);
    ASSERT_TRUE(has(link, "#run=")) << name << ": " << link;
    // A recording that sets no stored field plays from the save's progress:
    // that one is played from none, as its dumps were made, and a watch
    // starts from none whatever the watcher's save holds.
    std::string played_in = dir + "/" + name + ".played";
    if (stage30)
      std::filesystem::create_directories(played_in);
    else
      played_in = data(name + ".played");
    ASSERT_EQ(run("--data-dir '" + played_in + "' --input '" + file + "' " + start + " --frames " +
                  std::to_string(frames) + " --dump '" + dir + "/played.json'"),
              0)
        << name << ": " << err;
    const std::string played = read_file(dir + "/played.json");
    const std::string watched = watch(link, "--frames " + std::to_string(frames), name);
    // Two equal dumps would prove little if both runs had stopped early, so the dump must name the
    // frame asked for.
    ASSERT_TRUE(has(played, "\"frame\": " + std::to_string(frames))) << name;
    EXPECT_TRUE(played == watched) << name << ", first difference at " << first_difference(played, watched);
    // Ties the result to a committed dump, since playing and watching could otherwise change
    // together unnoticed.
    if (stage30) {
      EXPECT_TRUE(watched == read_file(kReplays + "rookie_stage30.5000.json"))
          << first_difference(read_file(kReplays + "rookie_stage30.5000.json"), watched);
    }
  }
  EXPECT_GE(recordings, 12);
}

// A link in a file and the recording itself watch alike; without --frames
// the watch ends two seconds after the run's last event; and recording a
// watch gives back the recording.
TEST_F(ShareWatch, ALinkInAFileAndTheRecordingItselfWatchAlike) {
  const std::string file = kReplays + "rookie_won.txt", recording = read_file(file);
  const std::string link = share("'" + file + "'");
  // The blank line, indent and CRLF around the link must not matter to the watch.
  write_file(dir + "/link.txt", "\n  " + link + "\r\n");
  const std::string from_link = watch(link, "--record '" + dir + "/again.txt'", "link");
  // The closing comma and newline keep a longer number from matching: frame 120 must not be found
  // in 1200.
  EXPECT_TRUE(has(from_link, "\"frame\": " + std::to_string(last_frame(recording) + 120) + ",\n"));
  EXPECT_TRUE(has(from_link, "NOVATO NIVEL COMPLETADO 2"));
  EXPECT_TRUE(watch(dir + "/link.txt", "", "file") == from_link);
  EXPECT_TRUE(watch(file, "", "recording") == from_link);
  std::string again = read_file(dir + "/again.txt");
  const std::string version_line = "simulation " + std::to_string(kSimulationVersion) + "\n";
  // Must stop here on failure: erasing at npos would throw. Apart from this one line, the new
  // recording has to equal the committed one byte for byte.
  ASSERT_TRUE(has(again, "\n" + version_line));
  again.erase(again.find(version_line), version_line.size());
  EXPECT_EQ(again, recording);
}

TEST_F(ShareWatch, TheLinkStartsWithTheSiteAddress) {
  const std::string file = "'" + kReplays + "racing_lost.txt'";
  EXPECT_TRUE(share(file + " --site http://127.0.0.1:8080/").starts_with("http://127.0.0.1:8080/#run="));
  EXPECT_TRUE(share(file).starts_with("http"));
}

// A minute of play tilting every 10 to 40 frames, fire held and let go,
// recorded from the menu into a Rookie level: its link stays short enough
// to paste anywhere, and watching it plays the recorded game.
TEST_F(ShareWatch, AMinuteOfTiltPlayMakesAShortLink) {
  std::string script =
      "70 pointer down 400 280\n71 pointer up 400 280\n110 pointer down 135 180\n111 pointer up 135 180\n"
      "150 pointer down 246 195\n151 pointer up 246 195\n160 pointer down 650 405\n161 pointer up 650 405\n"
      "200 pointer down 400 300\n201 pointer up 400 300\n";
  // A fixed start and plain unsigned arithmetic give the same script on each run.
  unsigned state = 12345;
  auto next = [&state](int lo, int hi) {
    state = state * 1103515245u + 12345u;
    // Uses the higher bits, as the low bits of such a generator repeat quickly. Both ends are
    // included: next(-1, 1) takes a remainder of 0 to 2 and adds -1.
    return lo + static_cast<int>((state >> 16) % static_cast<unsigned>(hi - lo + 1));
  };
  bool firing = false;
  // Starts after the last tap, at frame 201, so the events stay in frame order.
  for (long f = 210, fire_at = 210; f < 3600; f += next(10, 40)) {
    script += std::to_string(f) + " tilt " + std::to_string(next(-1, 1)) + "\n";
    // Fire changes only on a tilt's frame, the first at or after fire_at, which keeps the script
    // in order too.
    if (f >= fire_at) {
      firing = !firing;
      script += std::to_string(f) + " key " + (firing ? "down" : "up") + " J\n";
      fire_at = f + next(60, 240);
    }
  }
  write_file(dir + "/minute.txt", script);
  const std::string played_in = data("played");
  // The script has no seed line, so --seed supplies it; the later --share gets none and relies on
  // the recording to hold it.
  ASSERT_EQ(run("--data-dir '" + played_in + "' --seed 5 --input '" + dir + "/minute.txt' --frames 3600 --record '" +
                dir + "/recorded.txt' --dump '" + dir + "/played.json'"),
            0)
      << err;
  const std::string link = share("'" + dir + "/recorded.txt'");
  EXPECT_LT(link.size(), 4000u) << link;
  const std::string watched = watch(link, "--frames 3600", "watched");
  EXPECT_TRUE(watched == read_file(dir + "/played.json")) << first_difference(read_file(dir + "/played.json"), watched);
}

TEST_F(ShareWatch, DamagedLinksAndWrongRequestsAreRefused) {
  const std::string link = share("'" + kReplays + "racing_lost.txt'");
  // Skips the five characters of "#run=" to reach the payload.
  const std::size_t fragment = link.find("#run=") + 5;
  std::string changed = link;
  const std::size_t middle = (fragment + link.size()) / 2;
  // Swaps in another letter of the link alphabet, so the refusal comes from the damage check and
  // not from the one for foreign characters.
  changed[middle] = changed[middle] == 'A' ? 'B' : 'A';
  const std::string body = "seed 1\n5 tilt 1\n";
  const std::string other_simulation =
      "#run=" + seal_payload(kLinkFormat, 99, body.size(), deflate_run_bytes(body));  // the head is read first
  // 10 << 20 is 10485760 letters; with the 34 characters before them that makes the 10485794 in
  // the expected message.
  write_file(dir + "/huge.txt", "https://vextrel.example/play/#run=" + std::string(10 << 20, 'A'));
  write_file(dir + "/newer.txt", "seed 1\nsimulation 99\n5 tilt 1\n");
  write_file(dir + "/seedless.txt", "5 tilt 1\n");
  write_file(dir + "/bad.txt", "seed 1\n5 tilt 2\n");
  const std::string racing = "'" + kReplays + "racing_lost.txt'";
  const std::string watch_at = "--data-dir '" + data("watcher") + "' --watch ";
  // Each message need only appear somewhere in the error output. Some spell out version 1, so they
  // must follow a change of the game's simulation version.
  const std::pair<std::string, std::string> cases[] = {
      {watch_at + "'" + link.substr(0, link.size() - 4) + "'", "--watch: the link is damaged"},
      {watch_at + "'" + changed + "'", "--watch: the link is damaged"},
      {watch_at + "'#run=abc$def'", "('$') is none of A-Z"},
      {watch_at + "'" + other_simulation + "'", "simulation version 99; this game plays version 1"},
      {watch_at + "'" + dir + "/huge.txt'", "the link is 10485794 characters long; a run link has at most 65536"},
      {watch_at + "'" + dir + "/newer.txt'", "recorded by simulation version 99; this game plays version 1"},
      {watch_at + "'" + dir + "/nothing.txt'", "is not a run link, and as a file it is no such file"},
      {watch_at + "'" + dir + "'", "as a file it is a folder"},
      {watch_at + "'" + dir + "/seedless.txt'", "no seed line"},
      {watch_at + "'" + link + "' --set novato_stage=3", "--set cannot go with --watch"},
      {watch_at + "'" + link + "' --seed 4", "--seed cannot go with --watch"},
      {watch_at + "'" + link + "' --input " + racing, "--input cannot go with --watch"},
      {"--share " + racing + " --dump x.json", "--dump cannot go with --share"},
      {"--share '" + dir + "/nothing.txt'", "nothing.txt: no such file"},
      {"--share '" + dir + "/newer.txt'", "recorded by simulation version 99"},
      {"--share '" + dir + "/seedless.txt'", "no seed line, and no --seed was given"},
      {"--share '" + dir + "/bad.txt'", "line 2"},
      {"--share " + racing + " --seed 2", "its seed 1 differs from --seed 2"},
      {"--share " + racing + " --scene nowhere", "no scene named nowhere"},
      {"--share " + racing + " --set nothing=1", "--set nothing=1"},
      {"--share " + racing + " --site 'https://a.example/#x'", "bad value for --site"},
  };
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(run(args), 2) << args;
    EXPECT_TRUE(has(err, message)) << args << "\n" << err;
    // A refusal prints nothing on standard output, where a caller would look for a link.
    EXPECT_TRUE(out.empty()) << args;
  }
  // All the --watch cases shared this one folder, so a single check after the loop covers them.
  EXPECT_EQ(read_file(dir + "/watcher/data.ini"), kOwnSave);
}

}  // namespace
}  // namespace vx
