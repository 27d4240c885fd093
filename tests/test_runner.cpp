// The executable's automation contract, run as a separate process the way
// outside tools run it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <regex>
#include <sstream>

#include "app/dump.h"
#include "game/shell/game_state.h"
#include "harness.h"

#ifndef VEXTREL_BINARY
#define VEXTREL_BINARY "vextrel"
#endif

namespace vx {
namespace {

using test::read_file;
using test::write_file;

struct Runner : ::testing::Test {
  std::string dir = test::temp_dir();
  std::string out, err;
  ~Runner() override { std::filesystem::remove_all(dir); }

  // prefix: what the command runs under (a time limit).
  int run(const std::string& args, const std::string& prefix = "") {
    const std::string cmd = prefix + "'" + VEXTREL_BINARY +
                            "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" + dir + "' " + args +
                            " >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
    const int status = std::system(cmd.c_str());
    out = read_file(dir + "/out.txt");
    err = read_file(dir + "/err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Each script in a file of its own, so that a table can hold several.
  std::string script(const std::string& text) {
    const std::string file = dir + "/in" + std::to_string(++scripts) + ".txt";
    write_file(file, text);
    return "--input '" + file + "'";
  }
  int scripts = 0;
  std::string dump(const char* name = "d.json") { return read_file(dir + "/" + name); }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(Runner, FirstStartReachesTheMenuAndTheClockWritesTheFile) {
  ASSERT_EQ(run("--frames 62 --dump-at 61:" + dir + "/a.json --dump " + dir + "/d.json"), 0) << err;
  const std::string a = dump("a.json"), d = dump();
  EXPECT_TRUE(has(a, "\"frame\": 61"));
  EXPECT_TRUE(has(d, "\"frame\": 62"));
  EXPECT_TRUE(has(d, "\"scene\": \"menu\""));
  EXPECT_TRUE(has(d, "\"kind\":\"obj_menu\""));
  EXPECT_TRUE(has(d, "\"tiempo_sec\": 1"));
  // The clock spawned with the menu's first frame and saved a second later.
  const std::string ini = read_file(dir + "/data.ini");
  const std::regex section(R"(\[(SEC[0-9]+)\])");
  std::string order;
  for (std::sregex_iterator it(ini.begin(), ini.end(), section), end; it != end; ++it) order += (*it)[1].str() + " ";
  EXPECT_EQ(order,
            "SEC2 SEC99 SEC8 SEC5 SEC6 SEC101 SEC1 SEC301 SEC601 SEC701 SEC801 SEC901 SEC1001 SEC1011 SEC1002 "
            "SEC1012 SEC1013 SEC1014 SEC1015 ");
  // Start-up's analytics calls, in order, in the dump and in the log file.
  const std::size_t e1 = d.find("\"action\":\"objAddBanner\""), e2 = d.find("\"op\":\"initialise\",\"tracking_id\":0"),
                    e3 = d.find("\"name\":\"Corvalline | Vextrel\"");
  ASSERT_NE(e1, std::string::npos);
  ASSERT_NE(e2, std::string::npos);
  ASSERT_NE(e3, std::string::npos);
  EXPECT_LT(e1, e2);
  EXPECT_LT(e2, e3);
  const std::string log = read_file(dir + "/analytics.jsonl");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3);
}

// A window asked for where there is no display: one line that says why and
// how to run without one, a failing exit, and no game running unseen.
TEST_F(Runner, WithoutADisplayAWindowRunSaysSoAndFails) {
  const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 '") +
                          VEXTREL_BINARY + "' --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" + dir +
                          "' --frames 5 2>'" + dir + "/err.txt'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);  // not 124: it did not run on until the time limit
  const std::string e = read_file(dir + "/err.txt");
  EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
  EXPECT_TRUE(has(e, "no display") && has(e, "--headless")) << e;
}

// Every way out keeps the state as it is at that moment: a language chosen
// just before, with no save of the game's own since.
TEST_F(Runner, EveryWayOutSavesTheStateAsItIsNow) {
  // The script's quit, the menu's back key, the end of --frames.
  for (const std::string& ending :
       {std::string("5 quit\n"), std::string("4 key down Backspace\n5 key up Backspace\n")}) {
    std::filesystem::remove(dir + "/data.ini");
    ASSERT_EQ(run(script("2 set language 7\n" + ending) + " --frames 40"), 0) << err;
    EXPECT_TRUE(has(read_file(dir + "/data.ini"), "global.language=7\n")) << ending;
  }
  std::filesystem::remove(dir + "/data.ini");
  ASSERT_EQ(run(script("2 set language 8\n") + " --frames 10"), 0) << err;
  EXPECT_TRUE(has(read_file(dir + "/data.ini"), "global.language=8\n"));
  // SIGTERM and SIGINT, as a system ending the game or a player's Ctrl-C would send.
  for (const char* sig : {"TERM", "INT"}) {
    std::filesystem::remove(dir + "/data.ini");
    const std::string cmd = std::string("'") + VEXTREL_BINARY +
                            "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" + dir + "' " +
                            script("2 set language 9\n") + " --frames 100000000 2>/dev/null & pid=$!; sleep 1; kill -" +
                            sig + " $pid; wait $pid; exit $?";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 0) << sig;
    EXPECT_TRUE(has(read_file(dir + "/data.ini"), "global.language=9\n")) << sig;
  }
}

// A run that quits before a frame it was to keep says so and fails.
TEST_F(Runner, ARunThatEndsBeforeAKeptFrameFails) {
  EXPECT_EQ(run(script("5 quit\n") + " --dump-at '50:" + dir + "/late.json'"), 1);
  EXPECT_TRUE(has(err, "--dump-at 50:" + dir + "/late.json: the run ended at frame 4, before it")) << err;
}

TEST_F(Runner, NavigationKeyInTheMenuEndsTheRunAndWritesTheDump) {
  ASSERT_EQ(run(script("5 key down Backspace\n6 key up Backspace\n") + " --frames 100 --dump " + dir + "/d.json"), 0)
      << err;
  EXPECT_TRUE(has(dump(), "\"frame\": 6"));
  EXPECT_TRUE(has(dump(), "{\"frame\":6,\"sound\":\"\",\"op\":\"stop_all\",\"priority\":0}"));
  EXPECT_TRUE(has(dump(), "{\"frame\":6,\"sound\":\"sound_click\",\"op\":\"play\",\"priority\":50}"));
}

TEST_F(Runner, ScriptSetsSpawnsAndQuits) {
  const std::string s = script(
      "3 set novato_stage 12\n"
      "3 set language 8\n"
      "4 spawn obj_modos_explosion 100 200\n"
      "4 key down Up\n"
      "5 key up Up\n"
      "9 quit\n");
  ASSERT_EQ(run(s + " --scene modos --set musica=0 --dump " + dir + "/d.json"), 0) << err;
  const std::string d = dump();
  EXPECT_TRUE(has(d, "\"frame\": 8"));  // frame 9 did not run
  EXPECT_TRUE(has(d, "\"scene\": \"modos\""));
  EXPECT_TRUE(has(d, "\"novato_stage\": 12"));
  EXPECT_TRUE(has(d, "\"language\": 9"));
  EXPECT_TRUE(has(d, "\"musica\": 0"));
  EXPECT_TRUE(has(d, "\"kind\":\"obj_modos_explosion\",\"x\":100,\"y\":200"));
}

TEST_F(Runner, SameSeedAndInputGiveTheSameGame) {
  const std::string s = script("10 key down Up\n11 key up Up\n40 key down Space\n41 key up Space\n");
  // Each run from a fresh data folder, as the clock's saves would carry over.
  std::filesystem::create_directories(dir + "/a");
  std::filesystem::create_directories(dir + "/b");
  ASSERT_EQ(run(s + " --seed 42 --frames 150 --data-dir '" + dir + "/a' --dump " + dir + "/one.json"), 0) << err;
  ASSERT_EQ(run(s + " --seed 42 --frames 150 --data-dir '" + dir + "/b' --dump " + dir + "/two.json"), 0) << err;
  const std::string one = dump("one.json"), two = dump("two.json");
  ASSERT_FALSE(one.empty());
  const auto diff = std::mismatch(one.begin(), one.end(), two.begin(), two.end());
  EXPECT_TRUE(diff.first == one.end() && diff.second == two.end())
      << "dumps differ at byte " << (diff.first - one.begin()) << ": "
      << one.substr(static_cast<std::size_t>(diff.first - one.begin()), 80);
}

TEST_F(Runner, BadInputStopsBeforeTheFirstFrame) {
  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {script("1 key down J\n2 key down Q\n"), "line 2"},
      {"--frobnicate", "unknown option --frobnicate"},
      {"--frames many", "bad value for --frames"},
      {"--scene nowhere", "no scene named nowhere"},
      {"--set nothing=1", "--set nothing=1"},
      {"--set language=abc", "--set language=abc"},
      {"--input '" + dir + "/missing.txt'", "cannot read the input script"},
      // Numbers are digits, nothing else: no blanks, no sign the option cannot take, no exponent.
      {"--seed ' -1'", "bad value for --seed"},
      {"--seed -1", "bad value for --seed"},
      {"--seed 18446744073709551616", "bad value for --seed"},
      {"--frames ' 5'", "bad value for --frames"},
      {"--frames 1e3", "bad value for --frames"},
      {"--frames +5", "bad value for --frames"},
      {"--dump-at ' 5:" + dir + "/a.json'", "bad value for --dump-at"},
      {"--set 'language= 3'", "--set language= 3"},
      {"--set language=0x10", "--set language=0x10"},
      {"--set language=inf", "--set language=inf"},
      {script("seed 4\nseed 4\n"), "line 2"},
      {script("seed 4\n") + " --seed 5", "seed 4 differs from --seed 5"},
      // What the run could not keep stops it before frame 1, not after all of them.
      {"--input '" + dir + "'", "cannot read the input script"},
      {"--dump '" + dir + "/no/such/folder/d.json'", "--dump"},
      {"--dump-at '5:" + dir + "'", "--dump-at"},
      {"--screenshot '3:" + dir + "/no/such/folder/s.png'", "--screenshot"},
      {"--record '" + dir + "/no/such/folder/r.txt'", "--record"},
      // Requests the run could only take by doing something else than asked.
      {"--frames -0", "bad value for --frames"},
      {"--dump-at '9:" + dir + "/late.json'", "--dump-at 9:" + dir + "/late.json comes after the last frame"},
      {"--screenshot '4:" + dir + "/late.png'", "--screenshot 4:" + dir + "/late.png comes after the last frame"},
      {"--screenshot '2:" + dir + "/s.jpg'", "a .png file"},
      {script("1 key down J\n") + " " + script("2 key down K\n"), "--input given twice"},
      // Folders that cannot serve (the later of two options is the one taken).
      {"--data-dir '" + dir + "/in1.txt'", "--data-dir " + dir + "/in1.txt: not a folder"},
      {"--data-dir '" + dir + "/in1.txt/deeper'", "--data-dir " + dir + "/in1.txt/deeper: cannot make the folder"},
      {"--assets '" + dir + "/no-assets'", "--assets " + dir + "/no-assets: no such folder"},
      {"--assets '" + dir + "'", "--assets " + dir + ": not the game's assets"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(run(c.args + " --frames 3"), 0) << c.args;  // a run that took it would end at frame 3
    EXPECT_TRUE(has(err, c.message)) << c.args << "\n" << err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/analytics.jsonl")) << c.args;
  }
  run("--frobnicate");
  EXPECT_TRUE(has(err, "usage: vextrel"));
}

TEST_F(Runner, TheReadmeInputScriptRunsAsWritten) {
  // The example under "Input scripts", comments and all.
  const std::string readme = read_file(std::string(VEXTREL_SOURCE_ASSETS) + "/../README.md");
  const std::size_t heading = readme.find("### Input scripts");
  ASSERT_NE(heading, std::string::npos);
  std::string example;
  std::istringstream lines(readme.substr(heading));
  bool in_block = false;
  for (std::string line; std::getline(lines, line);) {
    const bool code = line.rfind("    ", 0) == 0;
    if (code) example += line.substr(4) + "\n";
    if (in_block && !code) break;
    in_block = code;
  }
  ASSERT_NE(example.find("90 quit"), std::string::npos) << example;
  ASSERT_NE(example.find("# "), std::string::npos) << "the example has its comments";
  ASSERT_EQ(run(script(example) + " --dump " + dir + "/d.json"), 0) << err;
  EXPECT_TRUE(has(dump(), "\"frame\": 89"));
  EXPECT_TRUE(has(dump(), "\"novato_stage\": 4"));
}

TEST_F(Runner, AnUnreadableSaveFileIsKeptSaidAndNotSavedOver) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* after;
  } cases[] = {
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "pipe"},
      {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, "link"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "folder"},
  };
  for (const Case& c : cases) {
    const std::string data = dir + "/data.ini";
    std::filesystem::remove_all(data);
    std::filesystem::remove(dir + "/vextrel.log");
    c.make(data);
    // Bounded: a start-up that blocks on the file must fail here, not hang.
    ASSERT_EQ(run("--frames 130 --dump " + dir + "/d.json", "timeout 60 "), 0) << c.what << err;
    EXPECT_TRUE(has(err, "cannot be read")) << c.what << ": " << err;
    EXPECT_TRUE(has(read_file(dir + "/vextrel.log"), "cannot be read")) << c.what;
    EXPECT_TRUE(has(dump(), "\"tiempo_sec\": 2")) << c.what;  // the clock ran, saving nothing
    struct stat st {};
    ASSERT_EQ(lstat(data.c_str(), &st), 0) << c.what;
    const std::string now = S_ISFIFO(st.st_mode)  ? "pipe"
                            : S_ISLNK(st.st_mode) ? "link"
                            : S_ISDIR(st.st_mode) ? "folder"
                                                  : "file";
    EXPECT_EQ(now, c.after) << c.what;
  }
}

TEST_F(Runner, ARecordingPlaysTheSameGameFromAnyStart) {
  // Taps through the menus into a Rookie level, then fire, steering, a drag,
  // two contacts at once and tilts: every kind of input a recording holds.
  const std::string s = script(
      "70 pointer down 400 280\n71 pointer up 400 280\n"
      "110 pointer down 135 180\n111 pointer up 135 180\n"
      "150 pointer down 246 195\n151 pointer up 246 195\n"
      "160 pointer down 650 405\n161 pointer up 650 405\n"
      "200 pointer down 400 300\n201 pointer up 400 300\n"
      "210 key down J\n230 key down V\n260 key up V\n"
      "270 pointer down 700 300\n275 pointer move 650 320\n280 touch 650 320 100 300\n"
      "300 touch none\n301 pointer up 650 320\n"
      "310 tilt 1\n340 tilt -1\n370 tilt 0\n"
      "380 key down K\n381 key up K\n382 key up J\n"
      "390 set racing_reloj 3\n395 spawn obj_roca 400 300\n");
  std::filesystem::create_directories(dir + "/first");
  std::filesystem::create_directories(dir + "/second");
  ASSERT_EQ(run(s + " --seed 77 --frames 420 --data-dir '" + dir + "/first' --record " + dir + "/r.txt --dump " + dir +
                "/one.json"),
            0)
      << err;
  const std::string recording = read_file(dir + "/r.txt");
  EXPECT_TRUE(has(recording, "\nseed 77\n")) << recording;
  EXPECT_TRUE(has(recording, "\n1 set novato_stage 1\n")) << recording;
  EXPECT_TRUE(has(recording, "\n280 touch 650 320 100 300\n")) << recording;
  EXPECT_TRUE(has(recording, "\n395 spawn obj_roca 400 300\n")) << recording;
  // The second start has progress of its own and no seed given: the
  // recording brings both back.
  write_file(dir + "/second/data.ini", "[SEC101]\nglobal.novato_stage=9\n[SEC8]\nglobal.clasico_avion=4\n");
  ASSERT_EQ(run("--input " + dir + "/r.txt --frames 420 --data-dir '" + dir + "/second' --dump " + dir + "/two.json"),
            0)
      << err;
  const std::string one = dump("one.json"), two = dump("two.json");
  ASSERT_TRUE(has(one, "\"kind\":\"obj_novato_nivel\""));
  const auto diff = std::mismatch(one.begin(), one.end(), two.begin(), two.end());
  EXPECT_TRUE(diff.first == one.end() && diff.second == two.end())
      << "dumps differ at byte " << (diff.first - one.begin()) << ": "
      << one.substr(static_cast<std::size_t>(diff.first - one.begin()), 120);
  // Recording a replay gives the same recording.
  ASSERT_EQ(
      run("--input " + dir + "/r.txt --frames 420 --data-dir '" + dir + "/second' --record " + dir + "/again.txt"), 0)
      << err;
  EXPECT_EQ(read_file(dir + "/again.txt"), recording);
}

TEST_F(Runner, TwoGamesSavingEveryOtherFrameOnOneFolderNeverTearTheFile) {
  // Space resets the play time and saves; pressed every other frame.
  std::string presses;
  for (int f = 2; f < 600; f += 2)
    presses += std::to_string(f) + " key down Space\n" + std::to_string(f + 1) + " key up Space\n";
  write_file(dir + "/space.txt", presses);
  auto start = [&](int language) {
    const pid_t pid = fork();
    if (pid == 0) {
      const std::string cmd = std::string("exec '") + VEXTREL_BINARY +
                              "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" + dir +
                              "' --frames 600 --input '" + dir +
                              "/space.txt' --set language=" + std::to_string(language) + " >/dev/null 2>&1";
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  };
  pid_t games[2] = {start(3), start(5)};
  const std::regex language(R"(\[SEC99\]\nglobal\.language=([35])\n)");
  int running = 2, reads = 0, whole = 0;
  while (running > 0) {
    const std::string text = read_file(dir + "/data.ini");
    ++reads;
    if (!text.empty()) {
      EXPECT_EQ(std::count(text.begin(), text.end(), '['), 19) << text;
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 38) << text;
      EXPECT_TRUE(std::regex_search(text, language)) << text;
      ++whole;
    }
    for (pid_t& g : games) {
      int status = 0;
      if (g > 0 && waitpid(g, &status, WNOHANG) == g) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        g = 0;
        --running;
      }
    }
  }
  EXPECT_GT(whole, 0);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    files += name.rfind("data.ini", 0) == 0 && name != "data.ini.lock";
  }
  EXPECT_EQ(files, 1);  // no writer's own file left beside it
}

// Two copies of the game on one folder. The first keeps progress and wins
// a stage; the second started meanwhile, idle, holds the older state it
// loaded, and its clock would save that every second. Whichever ends first,
// and however the first ends, the file keeps what the first won.
TEST_F(Runner, ASecondCopyNeverUndoesWhatTheFirstWins) {
  for (const bool first_ends_first : {true, false}) {
    const std::string d = dir + (first_ends_first ? "/one" : "/two");
    std::filesystem::create_directories(d);
    write_file(d + "/data.ini", "[SEC101]\nglobal.novato_stage=37\n");
    write_file(d + "/win.txt", "2000000 set novato_stage 10037\n");
    auto start = [&](const std::string& name, const std::string& args) {
      const pid_t pid = fork();
      if (pid == 0) {
        const std::string cmd = std::string("exec '") + VEXTREL_BINARY +
                                "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" + d +
                                "' --frames 100000000 " + args + " >/dev/null 2>'" + d + "/" + name + ".err'";
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
      }
      return pid;
    };
    auto wait_for = [](const std::function<bool()>& done) {
      for (int i = 0; i < 6000 && !done(); ++i) usleep(10000);
      return done();
    };
    auto stop = [](pid_t pid, int sig) {
      kill(pid, sig);
      int status = 0;
      waitpid(pid, &status, 0);
      return status;
    };
    const pid_t first = start("first", "--input '" + d + "/win.txt'");
    // Its first save says it has the folder; it is held still while the second starts.
    ASSERT_TRUE(wait_for([&] { return has(read_file(d + "/data.ini"), "global.tiempo_sec="); }));
    kill(first, SIGSTOP);
    const pid_t second = start("second", "--dump-at '2:" + d + "/second.json'");
    ASSERT_TRUE(wait_for([&] { return has(read_file(d + "/second.json"), "\n}\n"); }));
    EXPECT_TRUE(has(read_file(d + "/second.json"), "\"novato_stage\": 37,"));  // loaded before the win
    kill(first, SIGCONT);
    ASSERT_TRUE(wait_for([&] { return has(read_file(d + "/data.ini"), "global.novato_stage=10037\n"); }));
    const pid_t ends_first = first_ends_first ? first : second, ends_last = first_ends_first ? second : first;
    // Signals as a system or a player sends them; last, the first is killed
    // outright, which must leave no lock behind for the next start.
    const int status_first = stop(ends_first, first_ends_first ? SIGTERM : SIGINT);
    usleep(300000);  // the one left runs on a while alone
    EXPECT_TRUE(has(read_file(d + "/data.ini"), "global.novato_stage=10037\n")) << first_ends_first;
    const int status_last = stop(ends_last, first_ends_first ? SIGTERM : SIGKILL);
    EXPECT_TRUE(WIFEXITED(status_first) && WEXITSTATUS(status_first) == 0) << first_ends_first;
    if (first_ends_first) {
      EXPECT_TRUE(WIFEXITED(status_last) && WEXITSTATUS(status_last) == 0);
    }
    EXPECT_TRUE(has(read_file(d + "/data.ini"), "global.novato_stage=10037\n")) << first_ends_first;
    // The second said once why it keeps nothing, and the first said nothing of it.
    const std::string said = read_file(d + "/second.err"), line = "another copy of the game is running";
    EXPECT_TRUE(has(said, line)) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;
    EXPECT_FALSE(has(read_file(d + "/first.err"), line));
    EXPECT_TRUE(has(read_file(d + "/vextrel.log"), line));
    // The next start reads what the first won, and keeps progress itself.
    ASSERT_EQ(run("--frames 3 --data-dir '" + d + "' --dump " + d + "/next.json"), 0) << err;
    EXPECT_TRUE(has(read_file(d + "/next.json"), "\"novato_stage\": 10037,"));
    EXPECT_FALSE(has(err, line)) << err;
  }
}

// Under the sanitizers (make sanitize-test) any conversion of such a number
// to a whole one that overflows stops the run with a report, and fails here.
TEST_F(Runner, HugeAndTinyValuesInEveryFieldRunSafely) {
  std::string taps = script(
      "20 pointer down 400 300\n21 pointer up 400 300\n80 pointer down 650 405\n81 pointer up 650 405\n"
      "90 key down J\n100 pointer down 400 300\n101 pointer up 400 300\n150 key down V\n200 key up V\n");
  for (const char* value : {"4e9", "-1e308", "1e308", "0.5"}) {
    std::string sets;
    for (const FieldRef& f : state_fields())
      if (f.type == FieldType::number) sets += " --set " + std::string(f.name) + "=" + value;
    for (const char* scene :
         {"menu", "modos", "clasico_seleccion_avion", "room_nivel", "nivel_terminado", "avion_destruido"}) {
      EXPECT_EQ(run(taps + sets + " --scene " + scene + " --frames 240", "timeout 120 "), 0)
          << value << " in " << scene << ":\n"
          << err.substr(0, 2000);
    }
  }
}

TEST_F(Runner, ScreenshotIsTheLogicalScreen) {
  ASSERT_EQ(run("--frames 3 --screenshot 3:" + dir + "/s.png"), 0) << err;
  const std::string png = read_file(dir + "/s.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 800u);
  EXPECT_EQ(be32(20), 480u);
}

TEST_F(Runner, PrintsTheTextTable) {
  ASSERT_EQ(run("--print-texts"), 0) << err;
  EXPECT_EQ(out.front(), '{');
  EXPECT_TRUE(has(out, "\"Game over\": [\"Game over\", \"Fin del juego\""));
  EXPECT_EQ(std::count(out.begin(), out.end(), '['), 37);
}

TEST_F(Runner, DamagedSaveFileStartsAndIsRepairedByTheNextSave) {
  write_file(dir + "/data.ini",
             std::string("\x01\x02[SEC101\nglobal.novato_stage=\xff\xfe\n[SEC99]\nglobal.language=3\n"));
  ASSERT_EQ(run("--frames 62 --dump " + dir + "/d.json"), 0) << err;
  EXPECT_TRUE(has(dump(), "\"language\": 3"));
  EXPECT_TRUE(has(read_file(dir + "/data.ini"), "[SEC101]\nglobal.novato_stage=1\n"));
}

// A session of any length holds its dump's logs in the same memory: the
// latest entries up to the limit, and the dump says how many it left out.
TEST(DumpLogs, StayWithinTheirLimitAndTheDumpSaysWhatItLeftOut) {
  test::Harness h;
  h.start();
  const std::string short_run = make_dump(*h.game, 1);
  EXPECT_FALSE(has(short_run, "_left_out"));  // a short run's dump is as it always was
  const std::size_t limit = RecordLog<SoundRequest>::kLimit;
  for (std::size_t i = 0; i < 2 * limit + 7; ++i) {
    h.sound.set_frame(static_cast<long>(i));
    h.sound.play("sound_click", 50);
  }
  const auto& r = h.sound.requests();
  EXPECT_EQ(r.size(), limit);
  EXPECT_EQ(r.back().frame, static_cast<long>(2 * limit + 6));  // the latest are kept
  EXPECT_EQ(r[0].frame, static_cast<long>(limit + 7));
  const std::string d = make_dump(*h.game, 2);
  EXPECT_TRUE(has(d, "\"sounds_left_out\": " + std::to_string(r.left_out())));
  EXPECT_GE(r.left_out(), static_cast<long>(limit + 7));
  EXPECT_FALSE(has(d, "\"ads_left_out\""));
}

// With --dump the logs are kept as the run goes, and still hold the same
// memory however long it runs: the menu asks for the banner twice a frame,
// so a run ten times longer makes ten times the entries.
TEST_F(Runner, ARunWithADumpHoldsFlatMemoryHoweverLong) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's quarantine holds freed blocks by the hundred megabytes, which is no growth of the game's.
  GTEST_SKIP() << "memory is not the game's own under AddressSanitizer";
#endif
  double peak[2] = {};
  const long frames[2] = {40000, 400000};
  for (int i = 0; i < 2; ++i) {
    const std::string stats = dir + "/stats" + std::to_string(i) + ".json";
    ASSERT_EQ(run("--frames " + std::to_string(frames[i]) + " --dump " + dir + "/d.json --stats " + stats), 0) << err;
    const std::string text = read_file(stats);
    const std::size_t at = text.find("\"peak_memory_mb\": ");
    ASSERT_NE(at, std::string::npos) << text;
    peak[i] = std::strtod(text.c_str() + at + 18, nullptr);
  }
  EXPECT_GT(peak[0], 1.0);
  EXPECT_LT(peak[1] - peak[0], 2.0) << peak[0] << " MB after " << frames[0] << " frames, " << peak[1] << " MB after "
                                    << frames[1];
  EXPECT_TRUE(has(dump(), "\"ads_left_out\": "));
}

// The same script and seed give the same game in a window (SDL's dummy
// display) as headless: a held touch on the fire half fires all along.
TEST_F(Runner, AScriptPlaysTheSameInAWindowAsHeadless) {
  write_file(dir + "/hold.txt",
             "5 pointer down 400 240\n6 pointer up 400 240\n60 pointer down 700 300\n"
             "200 pointer up 700 300\n");
  const std::string args = "--scene room_nivel --seed 30 --set novato_nivel=1 --input '" + dir +
                           "/hold.txt' --frames 240 --dump '" + dir + "/";
  ASSERT_EQ(run(args + "headless.json'"), 0) << err;
  // The window's run, with its own data folder (run() adds --headless).
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" VEXTREL_BINARY
                          "' --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" +
                          dir + "/window' " + args + "window.json' 2>'" + dir + "/err.txt'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file(dir + "/err.txt");
  // The banner's size follows the display's width, which differs; the rest must not.
  auto without_ads = [](std::string d) {
    const auto from = d.find("\"ads\": ["), to = d.find("\"sounds\": [");
    return from == std::string::npos || to == std::string::npos ? d : d.erase(from, to - from);
  };
  const std::string headless = without_ads(dump("headless.json")), window = without_ads(dump("window.json"));
  std::size_t volleys = 0;
  for (auto at = headless.find("sound_lanzar_misil"); at != std::string::npos;
       at = headless.find("sound_lanzar_misil", at + 1))
    ++volleys;
  EXPECT_GT(volleys, 10u);  // fired all along the hold
  EXPECT_TRUE(headless == window) << "the window's game differs from the headless one";
}

// A disk with no room (a file-size limit of 0, which even root obeys): the
// player is told once, with the folder and the reason, and the file stays.
TEST_F(Runner, SavesThatFailAreSaidOnceAndTheOldFileStays) {
  ASSERT_EQ(run("--frames 62"), 0) << err;
  const std::string before = read_file(dir + "/data.ini");
  ASSERT_FALSE(before.empty());
  // The limit would cut the output files too: what is said comes through a pipe.
  const std::string cmd = "sh -c 'ulimit -f 0; trap \"\" XFSZ; exec \"$0\" \"$@\"' '" VEXTREL_BINARY
                          "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" +
                          dir + "' --frames 190 2>&1";
  std::string said;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  for (char buf[512]; std::fgets(buf, sizeof buf, p);) said += buf;
  const int status = pclose(p);
  // The run could not keep its progress at the end: it fails, and says so.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
  EXPECT_NE(said.find("the last save failed"), std::string::npos) << said;
  const std::string line = "progress cannot be saved in " + dir + " (cannot write: " + std::strerror(EFBIG) + ")";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line), said.rfind(line)) << said;  // three saves failed, one line
  EXPECT_EQ(read_file(dir + "/data.ini"), before);
  // Once saving works again before the end, the run ends as usual.
  const std::string ok_cmd = "'" VEXTREL_BINARY "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" + dir +
                             "' --frames 62 2>/dev/null";
  const int ok = std::system(ok_cmd.c_str());
  EXPECT_TRUE(WIFEXITED(ok) && WEXITSTATUS(ok) == 0);
}

// Without --data-dir, progress goes to the user's data folder; when that
// cannot be used, to a sound fallback that is said once (never the current
// folder, which can be anywhere).
TEST_F(Runner, WithoutAUsableDataFolderProgressGoesSomewhereSoundAndIsSaid) {
  const std::string file = dir + "/a-file", tmp = dir + "/tmp", own = tmp + "/vextrel-" + std::to_string(getuid());
  const std::string in_home = dir + "/home/.local/share/Corvalline/Vextrel";
  write_file(file, "");
  std::filesystem::create_directories(tmp);
  const struct {
    const char* what;
    std::string env;
    std::string kept_in;  // empty: nowhere
    std::string said;     // empty: nothing
    bool group_readable_tmp = false;
  } cases[] = {
      {"usable XDG_DATA_HOME", "XDG_DATA_HOME='" + dir + "/xdg' HOME='" + file + "'", dir + "/xdg/Corvalline/Vextrel",
       ""},
      {"XDG_DATA_HOME a file", "XDG_DATA_HOME='" + file + "' HOME='" + dir + "/home'", in_home,
       "in XDG_DATA_HOME (" + file + "); progress is kept in " + in_home},
      {"HOME a file", "HOME='" + file + "'", own,
       "in HOME (" + file + "); progress is kept in " + own + ", a temporary"},
      {"another's temporary folder", "HOME='" + file + "'", "", "nor in " + own + "; progress will not be saved", true},
      // Relative: it would name a folder under the current one, so it is ignored.
      {"relative XDG_DATA_HOME", "XDG_DATA_HOME=rel HOME='" + dir + "/home'", in_home,
       "XDG_DATA_HOME (rel) is not an absolute path, so it is ignored; progress is kept in " + in_home},
      {"empty XDG_DATA_HOME", "XDG_DATA_HOME= HOME='" + dir + "/home'", in_home, ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(own);
    std::filesystem::remove_all(dir + "/home");
    if (c.group_readable_tmp) std::filesystem::create_directory(own), chmod(own.c_str(), 0755);
    const std::string cmd = "cd '" + dir + "' && env -u XDG_DATA_HOME TMPDIR='" + tmp + "' " + c.env + " '" +
                            VEXTREL_BINARY + "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' --frames 70 2>'" + dir +
                            "/err.txt'";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
    const std::string said = read_file(dir + "/err.txt");
    if (c.said.empty())
      EXPECT_EQ(said, "") << c.what;
    else
      EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    EXPECT_FALSE(std::filesystem::exists(dir + "/data.ini")) << c.what;  // never the current folder
    EXPECT_FALSE(std::filesystem::exists(dir + "/rel")) << c.what;
    EXPECT_FALSE(std::filesystem::exists("/Corvalline")) << c.what;  // nor the root
    if (c.kept_in.empty()) continue;
    EXPECT_TRUE(has(read_file(c.kept_in + "/data.ini"), "global.tiempo_sec=1\n")) << c.what;
    if (!c.said.empty()) {
      EXPECT_TRUE(has(read_file(c.kept_in + "/vextrel.log"), c.said)) << c.what;
    }
  }
}

// A first session by script: menu, Rookie, craft 3, a won level; then a lost
// one, repeat, and home with the back key.
TEST_F(Runner, FirstSessionWinLoseRepeatAndHome) {
  const std::string s = script(
      "70 pointer down 400 280\n71 pointer up 400 280\n"    // play, once armed
      "110 pointer down 135 180\n111 pointer up 135 180\n"  // the Rookie tile
      "150 pointer down 246 195\n151 pointer up 246 195\n"  // craft 3
      "160 pointer down 650 405\n161 pointer up 650 405\n"  // Play
      "200 pointer down 400 300\n201 pointer up 400 300\n"  // tap to start
      "230 spawn obj_clasico_reloj_tiempo 400 422\n240 spawn obj_clasico_reloj_tiempo 400 422\n"
      "250 spawn obj_clasico_reloj_tiempo 400 422\n260 spawn obj_clasico_reloj_tiempo 400 422\n"
      "270 spawn obj_clasico_reloj_tiempo 400 422\n"
      "380 pointer down 620 330\n381 pointer up 620 330\n"  // next level
      "420 pointer down 400 300\n421 pointer up 400 300\n"  // tap to start
      "440 spawn obj_roca 400 422\n450 spawn obj_roca 400 422\n460 spawn obj_roca 400 422\n"
      "600 pointer down 550 330\n601 pointer up 550 330\n"  // repeat
      "660 key down Backspace\n661 key up Backspace\n");
  ASSERT_EQ(run(s + " --seed 5 --frames 700 --dump-at 300:" + dir + "/won.json --dump-at 430:" + dir +
                "/next.json --dump-at 590:" + dir + "/lost.json --dump-at 650:" + dir + "/again.json --dump " + dir +
                "/d.json"),
            0)
      << err;
  const std::string won = dump("won.json"), next = dump("next.json"), lost = dump("lost.json"),
                    again = dump("again.json"), end = dump();
  EXPECT_TRUE(has(won, "\"scene\": \"nivel_terminado\""));
  EXPECT_TRUE(has(won, "\"novato_stage\": 2"));
  EXPECT_TRUE(has(won, "\"clasico_avion\": 3"));
  EXPECT_TRUE(has(won, "\"action\":\"NOVATO NIVEL COMPLETADO 2\""));
  EXPECT_TRUE(has(won, "{\"frame\":271,\"sound\":\"sound_achievements\""));  // the frame after the last clock
  EXPECT_TRUE(has(next, "\"kind\":\"obj_novato_nivel\""));                   // next level: straight to the stage
  EXPECT_TRUE(has(lost, "\"scene\": \"avion_destruido\""));
  EXPECT_TRUE(has(lost, "\"action\":\"MUERTES NOVATO 1\""));
  EXPECT_TRUE(has(again, "\"scene\": \"clasico_seleccion_avion\""));
  EXPECT_TRUE(has(end, "\"scene\": \"menu\""));
  const std::string ini = read_file(dir + "/data.ini");
  EXPECT_TRUE(has(ini, "global.novato_stage=2\n"));
  EXPECT_TRUE(has(ini, "global.clasico_avion=3\n"));
}

}  // namespace
}  // namespace vx
