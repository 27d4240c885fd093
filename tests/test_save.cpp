// The save file: what is stored, in what order, what a damaged file loads
// as, what is left alone when it cannot be read, and that a save never leaves
// a torn file behind (killed, or with two games saving at once), through the
// writer thread too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <regex>
#include <set>

#include "game/shell/save_file.h"
#include "game/shell/status_signs.h"
#include "harness.h"
#include "platform/ini_store.h"
#include "platform/log.h"

namespace vx {
namespace {

using test::read_file;
using test::temp_dir;
using test::write_file;

struct SaveFile : ::testing::Test {
  std::string dir = temp_dir();
  std::string path = dir + "/data.ini";
  ~SaveFile() override { std::filesystem::remove_all(dir); }
};

TEST_F(SaveFile, FirstStartWithoutFileGivesStartUpValues) {
  GameState st;
  st.musica = 0;
  st.novato_stage = 9;
  st.intersticial = 3;
  script_cargar_datos(st, path);
  EXPECT_EQ(st.musica, 1);
  EXPECT_EQ(st.language, 0);
  EXPECT_EQ(st.clasico_avion, 1);
  EXPECT_EQ(st.tiempo_min, 0);
  EXPECT_EQ(st.tiempo_sec, 0);
  for (double v : {st.novato_stage, st.meteorito_stage, st.snake_stage, st.bomber_stage, st.divozurir_stage,
                   st.clasico_stage, st.batalla_stage})
    EXPECT_EQ(v, 1);
  for (double v :
       {st.competicion_stage, st.racing_stage, st.spaceinvaders_stage, st.destruccion_stage, st.esquivar_stage})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(st.intersticial, 10);
  EXPECT_FALSE(std::filesystem::exists(path));  // loading writes nothing
}

TEST_F(SaveFile, WritesNineteenSectionsInOrderAndReadsThemBack) {
  GameState st;
  st.musica = 0;
  st.language = 8;
  st.clasico_avion = 12;
  st.tiempo_min = 125;
  st.tiempo_sec = 7;
  st.novato_stage = 4;
  st.clasico_stage = 3;
  st.batalla_stage = 21;
  st.bomber_stage = 5;
  st.meteorito_stage = 6;
  st.divozurir_stage = 7;
  st.snake_stage = 8;
  st.competicion_stage = 77;
  st.racing_stage = 55;
  st.destruccion_stage = 12.5;
  st.esquivar_stage = -1;
  st.spaceinvaders_stage = 3;
  ASSERT_TRUE(script_guardar_datos(st, path));
  const std::string want =
      "[SEC2]\nglobal.musica=0\n[SEC99]\nglobal.language=8\n[SEC8]\nglobal.clasico_avion=12\n"
      "[SEC5]\nglobal.tiempo_min=125\n[SEC6]\nglobal.tiempo_sec=7\n[SEC101]\nglobal.novato_stage=4\n"
      "[SEC1]\nglobal.clasico_stage=3\n[SEC301]\nglobal.batalla_stage=21\n[SEC601]\nglobal.bomber_stage=5\n"
      "[SEC701]\nglobal.meteorito_stage=6\n[SEC801]\nglobal.divozurir_stage=7\n[SEC901]\nglobal.snake_stage=8\n"
      "[SEC1001]\nglobal.competicion_stage=77\n[SEC1011]\nglobal.racing_stage=55\n"
      "[SEC1002]\nglobal.competicion_stage=77\n[SEC1012]\nglobal.racing_stage=55\n"
      "[SEC1013]\nglobal.destruccion_stage=12.5\n[SEC1014]\nglobal.esquivar_stage=-1\n"
      "[SEC1015]\nglobal.spaceinvaders_stage=3\n";
  EXPECT_EQ(read_file(path), want);
  GameState back;
  script_cargar_datos(back, path);
  for (const FieldRef& f : state_fields()) {
    const bool stored = f.name.ends_with("_stage") || f.name == "musica" || f.name == "language" ||
                        f.name == "clasico_avion" || f.name.starts_with("tiempo");
    // Stages and bests load as whole numbers: 12.5 comes back as 13.
    if (stored) {
      EXPECT_EQ(back.*(f.num), std::round(st.*(f.num))) << f.name;
    }
  }
}

TEST_F(SaveFile, SecondSectionOfTheDoubledBestsWins) {
  struct Case {
    const char* text;
    double competicion, racing;
  } cases[] = {
      {"[SEC1001]\nglobal.competicion_stage=7\n", 7, 0},
      {"[SEC1001]\nglobal.competicion_stage=7\n[SEC1002]\nglobal.competicion_stage=9\n", 9, 0},
      {"[SEC1002]\nglobal.competicion_stage=9\n", 9, 0},
      {"[SEC1011]\nglobal.racing_stage=4\n[SEC1012]\nglobal.racing_stage=x\n", 0, 4},
      {"[SEC1012]\nglobal.racing_stage=6\n[SEC1011]\nglobal.racing_stage=4\n", 0, 6},
  };
  for (const Case& c : cases) {
    write_file(path, c.text);
    GameState st;
    script_cargar_datos(st, path);
    EXPECT_EQ(st.competicion_stage, c.competicion) << c.text;
    EXPECT_EQ(st.racing_stage, c.racing) << c.text;
  }
}

TEST_F(SaveFile, FieldsThatAreNotStoredStartAfreshAfterARestart) {
  GameState st;
  st.intersticial = 1;
  st.novato_nivel = 1;
  st.competicion_reloj = 40;
  st.clasico_velocidad_enemigos = 8;
  st.clasico_velocidad = 6;
  st.clasico_spr_clasico_avion = "spr_clasico_player_07";
  ASSERT_TRUE(script_guardar_datos(st, path));
  const std::string text = read_file(path);
  for (const char* absent : {"intersticial", "nivel", "reloj", "velocidad", "spr_"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  GameState back;
  back.intersticial = 1;
  back.novato_nivel = 1;
  back.clasico_velocidad_enemigos = 8;
  script_cargar_datos(back, path);
  EXPECT_EQ(back.intersticial, 10);
  EXPECT_EQ(back.novato_nivel, 0);
  EXPECT_EQ(back.clasico_velocidad_enemigos, 2);
}

TEST_F(SaveFile, DamagedFilesLoadWithoutLosingTheReadableValues) {
  std::string big(6 * 1024 * 1024, 'x');
  for (std::size_t i = 0; i < big.size(); i += 97) big[i] = '\n';
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131) & 0xFF);
  std::string long_line = "[SEC2]\nglobal.musica=" + std::string(5000, '9') + "\n";
  struct Case {
    std::string text;
    double language;  // what "SEC99" loads as
    double musica;
  } cases[] = {
      {"garbage without sections\n=\n[\n]]]\n[SEC99]\nglobal.language=5\n", 5, 1},
      {"[SEC99]\nglobal.language=five\n[SEC2]\nglobal.musica=0\n", 0, 0},
      {"[SEC99]\nglobal.language=nan\n", 0, 1},
      {"[SEC99]\nglobal.language=inf\n[SEC2]\nglobal.musica=-inf\n", 0, 1},
      {"[SEC99]\nglobal.language=1e999\n", 22, 1},  // beyond a double: as large as any, so brought into range
      {"[SEC99]\nglobal.language=99\n", 22, 1},     // out of range is brought into it
      {"[SEC99]\nglobal.language=1e300\n", 22, 1},
      {"[SEC99]\nglobal.language=3 apples\n", 0, 1},
      {binary + "\n[SEC99]\nglobal.language=4\n", 4, 1},
      {big + "\n[SEC99]\nglobal.language=7\n", 7, 1},
      {long_line + "[SEC99]\nglobal.language=2\n", 2, 1},
      {"[SEC99]\r\nglobal.language=6\r\n", 6, 1},
      {"[SEC99]\nglobal.language= 6\t\n", 6, 1},
      {"[SEC99]\nglobal.language=0x10\n", 0, 1},
      {"[SEC99]\nglobal.language=+3\n", 3, 1},
      {"[SEC99]\nglobal.language=4\n[SEC99]\nglobal.language=\n", 0, 1},  // the last one wins, even unreadable
      {"\xEF\xBB\xBF[SEC99]\nglobal.language=9\n", 9, 1},
      {std::string("[SEC99]\nglobal.language=5") + '\0' + "7\n", 0, 1},
      // A long line is dropped whole, whatever it holds: its tail is no line of its own.
      {"[SEC99]\n" + std::string(300, 'x') + "\nglobal.language=8\n", 8, 1},
      {"[SEC2]\n" + std::string(250, 'x') + "global.musica=0\n[SEC99]\nglobal.language=9\n", 9, 1},
      {"[SEC2]\nglobal.musica=0\n" + std::string(150, 'y') + std::string(1, '\0') + std::string(48, 'z') +
           "global.musica=1\n",
       0, 0},
  };
  for (const Case& c : cases) {
    write_file(path, c.text);
    GameState st;
    script_cargar_datos(st, path);
    EXPECT_EQ(st.language, c.language) << c.text.substr(0, 60);
    EXPECT_EQ(st.musica, c.musica) << c.text.substr(0, 60);
  }
}

TEST_F(SaveFile, FailedSaveKeepsTheOldFileAndChangesNoField) {
  GameState st;
  st.novato_stage = 3;
  ASSERT_TRUE(script_guardar_datos(st, path));
  const std::string before = read_file(path);
  // A file-size limit smaller than a save makes the next write fail, even for root.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  st.novato_stage = 4;
  const bool saved = script_guardar_datos(st, path);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(saved);
  EXPECT_EQ(st.novato_stage, 4);
  EXPECT_EQ(read_file(path), before);
  // Nothing is left beside it either.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

// Parses a saved file; true when all nineteen entries are there and agree.
bool whole_and_consistent(const std::string& text, double& value) {
  static const std::regex line(R"(global\.[a-z_]+=(-?[0-9]+))");
  int n = 0;
  double first = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
    const double v = std::stod((*it)[1]);
    if (n == 0) first = v;
    if (v != first) return false;
    ++n;
  }
  value = first;
  return n == 19 && std::count(text.begin(), text.end(), '[') == 19;
}

void set_all(GameState& st, double v) {
  for (const FieldRef& f : state_fields())
    if (f.type == FieldType::number) st.*(f.num) = v;
}

TEST_F(SaveFile, KillAtAnyMomentNeverLeavesATornFile) {
  GameState st;
  set_all(st, 0);
  ASSERT_TRUE(script_guardar_datos(st, path));
  unsigned seed = 12345;
  // Saved at once, as tests do, and through the writer thread, as the game does.
  for (int round = 0; round < 60; ++round) {
    const bool through_writer = round % 2 == 1;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SaveWriter writer(path);
      for (int i = 1;; ++i) {
        set_all(st, i);
        if (through_writer)
          writer.submit(st);
        else
          script_guardar_datos(st, path);
      }
    }
    seed = seed * 1103515245 + 12345;
    usleep(200 + (seed >> 16) % 3000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    double v = -1;
    const std::string text = read_file(path);
    ASSERT_TRUE(whole_and_consistent(text, v)) << "round " << round << ":\n" << text;
    // What the killed writer left beside it goes at once, in the same second.
    IniStore::remove_stale_temporaries(path, std::time(nullptr));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
    ASSERT_EQ(left, std::vector<std::string>{"data.ini"}) << "round " << round;
  }
}

TEST_F(SaveFile, TwoGamesSavingAtOnceNeverTearTheFile) {
  GameState st;
  set_all(st, 0);
  ASSERT_TRUE(script_guardar_datos(st, path));
  // Two writers on one folder, each saving its own numbers as fast as it can:
  // every read in between must find one whole file of one of them.
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      GameState mine;
      for (int i = 1; i <= 1500; ++i) {
        set_all(mine, 2 * i + c);
        script_guardar_datos(mine, path);
      }
      _exit(0);
    }
  }
  int reads = 0, running = 2;
  std::set<int> seen;
  while (running > 0) {
    double v = -1;
    const std::string text = read_file(path);
    ASSERT_TRUE(whole_and_consistent(text, v)) << "read " << reads << ":\n" << text;
    seen.insert(static_cast<int>(v) % 2);
    ++reads;
    for (pid_t& child : children) {
      int status = 0;
      if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        child = 0;
        --running;
      }
    }
  }
  // Each left no file of its own behind.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(SaveFile, StoredFieldsAreBroughtIntoTheirRangeOnLoad) {
  struct Case {
    const char* section;
    const char* key;
    const char* text;
    double GameState::*field;
    double want;
  } cases[] = {
      {"SEC8", "clasico_avion", "4e9", &GameState::clasico_avion, 15},
      {"SEC8", "clasico_avion", "0", &GameState::clasico_avion, 1},
      {"SEC8", "clasico_avion", "7.4", &GameState::clasico_avion, 7},
      {"SEC99", "language", "-3", &GameState::language, 0},
      {"SEC99", "language", "23", &GameState::language, 22},
      {"SEC99", "language", "nan", &GameState::language, 0},
      {"SEC2", "musica", "0.4", &GameState::musica, 0},
      {"SEC2", "musica", "7", &GameState::musica, 1},
      {"SEC2", "musica", "-1", &GameState::musica, 0},
      {"SEC5", "tiempo_min", "-12", &GameState::tiempo_min, 0},
      {"SEC5", "tiempo_min", "1e300", &GameState::tiempo_min, kStageBound},
      {"SEC6", "tiempo_sec", "75", &GameState::tiempo_sec, 59},
      {"SEC101", "novato_stage", "-1e308", &GameState::novato_stage, -kStageBound},
      {"SEC101", "novato_stage", "1e308", &GameState::novato_stage, kStageBound},
      {"SEC101", "novato_stage", "-4", &GameState::novato_stage, -4},  // the test keys can take it below 1
      {"SEC301", "batalla_stage", "2.5", &GameState::batalla_stage, 3},
      {"SEC1015", "spaceinvaders_stage", "123456.7", &GameState::spaceinvaders_stage, 123457},
      {"SEC1014", "esquivar_stage", "infinity", &GameState::esquivar_stage, 0},
  };
  for (const Case& c : cases) {
    write_file(path, std::string("[") + c.section + "]\nglobal." + c.key + "=" + c.text + "\n");
    GameState st;
    script_cargar_datos(st, path);
    EXPECT_EQ(st.*(c.field), c.want) << c.key << "=" << c.text;
  }
}

// Every stored number is read one way, whatever its length or size: a
// number too large for a double ends where a large one does, and only text
// that is no number is passed over, said once with its section and key.
TEST(SavedNumbers, AreReadAlikeWhateverTheirLengthAndOnlyNonNumbersAreSaid) {
  const struct {
    std::string text;  // novato_stage's value
    double want;
    bool said;
  } cases[] = {
      {"1" + std::string(299, '0'), kStageBound, false},  // a line of 320 characters
      {"-" + std::string(300, '9'), -kStageBound, false},
      {"1e308", kStageBound, false},
      {"1e309", kStageBound, false},
      {"-1e309", -kStageBound, false},
      {"1e-400", 0, false},
      {"00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000042",
       42, false},
      {"37,0", 1, true},
      {"37 ", 37, false},  // blanks around a value are not part of it
      {"", 1, true},
      {"12abc", 1, true},
      {std::string(300, '7') + "x", 1, true},
  };
  for (const auto& c : cases) {
    test::Harness h;
    write_file(h.dir + "/data.ini", "[SEC101]\nglobal.novato_stage=" + c.text + "\n[SEC99]\nglobal.language=4\n");
    set_log_file(h.dir + "/vextrel.log");  // as the executable keeps it
    testing::internal::CaptureStderr();
    h.start();
    const std::string said = testing::internal::GetCapturedStderr();
    set_log_file("");
    const std::string label = c.text.substr(0, 40);
    EXPECT_EQ(h.st().novato_stage, c.want) << label;
    EXPECT_EQ(h.st().language, 4) << label;  // the entries around it are read as ever
    const std::string line = "holds SEC101 global.novato_stage=";
    if (!c.said) {
      EXPECT_EQ(said.find(line), std::string::npos) << label << ": " << said;
      continue;
    }
    EXPECT_NE(said.find(line + c.text.substr(0, 40)), std::string::npos) << label << ": " << said;
    EXPECT_NE(said.find("which is not a number"), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;  // once
    EXPECT_NE(read_file(h.dir + "/vextrel.log").find(line), std::string::npos) << label;
    EXPECT_LT(said.size(), 400u) << said;  // a long damaged value is cut short in the message
  }
}

TEST(GameStateRange, ValuesNoFileCanHoldTakeTheStartUpValue) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  for (double bad : {nan, inf, -inf}) {
    GameState st;
    set_all(st, bad);
    st.keep_stored_fields_in_range();
    const GameState fresh;
    EXPECT_EQ(st.musica, fresh.musica);
    EXPECT_EQ(st.language, fresh.language);
    EXPECT_EQ(st.clasico_avion, fresh.clasico_avion);
    EXPECT_EQ(st.tiempo_min, 0);
    EXPECT_EQ(st.tiempo_sec, 0);
    EXPECT_EQ(st.novato_stage, 1);
    EXPECT_EQ(st.batalla_stage, 1);
    EXPECT_EQ(st.competicion_stage, 0);
    EXPECT_EQ(st.esquivar_stage, 0);
    EXPECT_TRUE(std::isnan(st.health) || std::isinf(st.health));  // fields that are not stored are not its business
  }
}

// What lies where data.ini should be, made by each case in a fresh folder.
struct Unreadable {
  const char* what;
  std::function<void(const std::string& path)> make;
};

std::vector<Unreadable> unreadable_cases() {
  std::vector<Unreadable> cases = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a link to a device that never ends",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a loop of links", [](const std::string& p) { std::filesystem::create_symlink(p, p); }},
      {"a file larger than any save",
       [](const std::string& p) {
         write_file(p, "[SEC101]\nglobal.novato_stage=9\n" + std::string(IniStore::kMaxFile, '\n'));
       }},
  };
  if (geteuid() != 0)  // root reads whatever the permissions say
    cases.push_back({"a file without read permission", [](const std::string& p) {
                       write_file(p, "[SEC101]\nglobal.novato_stage=9\n");
                       chmod(p.c_str(), 0);
                     }});
  return cases;
}

// The kind of thing at path and, for a regular file, its text.
std::string what_is_at(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
  if (S_ISDIR(st.st_mode)) return "folder";
  if (S_ISFIFO(st.st_mode)) return "pipe";
  return "file of " + std::to_string(st.st_size) + " bytes";
}

TEST(UnreadableSaveFile, IsLeftAsItIsSaidAndNeverSavedOver) {
  for (const Unreadable& c : unreadable_cases()) {
    test::Harness h;
    const std::string path = h.dir + "/data.ini";
    c.make(path);
    const std::string before = what_is_at(path);
    testing::internal::CaptureStderr();
    h.start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(h.game->saves_held_back()) << c.what;
    EXPECT_TRUE(h.game->saves_failing()) << c.what;  // the crossed-out disk shows from the start
    EXPECT_NE(said.find("cannot be read"), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(h.st().novato_stage, 1) << c.what;  // start-up values for the session
    h.run_frames(200);                            // the play-time clock saves every second
    h.st().language = 3;
    h.game->save();
    h.game->flush_saves();
    EXPECT_EQ(what_is_at(path), before) << c.what;
    chmod(path.c_str(), 0644);
  }
}

// A file that opens but holds none of the game's entries (another encoding,
// another program's file) keeps its bytes under a name of its own; the game
// starts afresh beside it. Lone CR line ends are line ends.
TEST(ForeignSaveFile, IsMovedAsideWithItsBytesNeverSavedOver) {
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("[SEC101]\r\nglobal.novato_stage=9\r\n")) utf16 += std::string(1, c) + '\0';
  const struct {
    const char* what;
    std::string bytes;
    bool moved;
    double stage;  // novato_stage loaded
  } cases[] = {
      {"UTF-16", utf16, true, 1},
      {"another program's INI", "[window]\nx=3\n", true, 1},
      {"binary", std::string("\x00\x01\x02\xFFgarbage\x00", 12), true, 1},
      {"CR line ends", "[SEC101]\rglobal.novato_stage=9\r[SEC1]\rglobal.clasico_stage=4\r", false, 9},
      {"blanks only", "\n \n", false, 1},
  };
  for (const auto& c : cases) {
    test::Harness h;
    const std::string path = h.dir + "/data.ini";
    write_file(path, c.bytes);
    testing::internal::CaptureStderr();
    h.start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(h.st().novato_stage, c.stage) << c.what;
    std::vector<std::string> aside;
    for (const auto& e : std::filesystem::directory_iterator(h.dir))
      if (e.path().filename().string().rfind("data.ini.unreadable-", 0) == 0) aside.push_back(e.path().string());
    ASSERT_EQ(aside.size(), c.moved ? 1u : 0u) << c.what;
    if (!c.moved) continue;
    EXPECT_EQ(read_file(aside[0]), c.bytes) << c.what;
    EXPECT_NE(said.find("kept as " + aside[0]), std::string::npos) << c.what << ": " << said;
    h.game->save();
    h.game->flush_saves();
    EXPECT_EQ(read_file(aside[0]), c.bytes) << c.what;  // the new save went to data.ini
    EXPECT_NE(read_file(path).find("[SEC101]\nglobal.novato_stage=1\n"), std::string::npos) << c.what;
  }
  // Through a link the player made: the link and its foreign target both stay.
  test::Harness h;
  write_file(h.dir + "/other.ini", "[window]\nx=3\n");
  std::filesystem::create_symlink("other.ini", h.dir + "/data.ini");
  h.start();
  EXPECT_TRUE(h.game->saves_held_back());
  EXPECT_TRUE(h.game->saves_failing());
  h.game->save();
  h.game->flush_saves();
  EXPECT_TRUE(std::filesystem::is_symlink(h.dir + "/data.ini"));
  EXPECT_EQ(read_file(h.dir + "/other.ini"), "[window]\nx=3\n");
}

TEST_F(SaveFile, AReadableFileIsSavedOverAsUsual) {
  test::Harness h;
  write_file(h.dir + "/data.ini", "[SEC101]\nglobal.novato_stage=9\n");
  h.start();
  EXPECT_FALSE(h.game->saves_held_back());
  EXPECT_FALSE(h.game->saves_failing());
  EXPECT_EQ(h.st().novato_stage, 9);
  h.run_frames(70);
  EXPECT_NE(read_file(h.save_path()).find("[SEC5]\nglobal.tiempo_min=0\n[SEC6]\nglobal.tiempo_sec=1\n"),
            std::string::npos);
}

// A new save file gets the mode the player's umask gives every new file; one
// that is there keeps its own.
TEST_F(SaveFile, ANewFileFollowsTheUmaskAndAnOldOneKeepsItsMode) {
  GameState st;
  for (const auto& [mask, want] : {std::pair{077, 0600}, std::pair{022, 0644}}) {
    std::filesystem::remove(path);
    const mode_t before = ::umask(static_cast<mode_t>(mask));
    const bool saved = script_guardar_datos(st, path);
    ::umask(before);
    ASSERT_TRUE(saved);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, static_cast<mode_t>(want)) << std::oct << mask;
  }
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(script_guardar_datos(st, path));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// The writer mark of a process that has ended: a child's, reaped.
std::string mark_of_a_dead_writer() {
  int fds[2];
  if (pipe(fds) != 0) return "";
  const pid_t child = fork();
  if (child == 0) {
    const std::string mark = IniStore::writer_mark();
    if (write(fds[1], mark.data(), mark.size()) < 0) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  char buf[64] = {};
  const ssize_t n = read(fds[0], buf, sizeof buf - 1);
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "";
}

// Saves killed mid-write leave their temporary files: start-up removes those
// of writers that no longer run, at once, however new, and never one that a
// writer still running (however slow its disk) is filling, however old.
TEST_F(SaveFile, StartUpRemovesTheTemporaryFilesOfWritersThatAreGone) {
  const std::time_t now = std::time(nullptr);
  auto file_at = [&](const std::string& name, std::time_t when) {
    write_file(dir + "/" + name, "[SEC101]\nglobal.novato_stage=3\n");
    const timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, (dir + "/" + name).c_str(), times, 0);
  };
  const std::string dead = mark_of_a_dead_writer(), alive = IniStore::writer_mark();
  ASSERT_FALSE(dead.empty());
  const std::string pid = alive.substr(0, alive.find('-'));
  file_at("data.ini.tmp-" + dead + "-0", now);           // killed this very second
  file_at("data.ini.tmp-" + dead + "-7", now + 5);       // with a clock ahead
  file_at("data.ini.tmp-" + pid + "-1-3", now - 3600);   // this id, but a process that started earlier
  file_at("data.ini.tmp-" + alive + "-9", now - 86400);  // a slow writer now running: this process
  file_at("data.ini.tmp-" + pid + "-2", now - 86400);    // an older build's name, of a running id
  file_at("data.ini.tmp-Ab3xYz", now - 7200);            // an older build's name without a writer
  file_at("data.ini.tmp-Qr7sTu", now - 60);              // the same, changed a minute ago
  file_at("notes.tmp-1", now - 3600);
  file_at("data.ini.bak", now - 3600);
  EXPECT_EQ(IniStore::remove_stale_temporaries(path, now), 4);
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir)) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"data.ini.tmp-" + alive + "-9", "data.ini.tmp-" + pid + "-2",
                                         "data.ini.tmp-Qr7sTu", "notes.tmp-1", "data.ini.bak"}));
  // The game does it when it loads, and says so.
  test::Harness h;
  const std::string leftover = h.dir + "/data.ini.tmp-" + dead + "-1";
  write_file(leftover, "[SEC101]\n");
  testing::internal::CaptureStderr();
  h.start();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_NE(said.find("removed 1 unfinished save file(s)"), std::string::npos) << said;
}

// A load in the same run reads every save handed over before it, never the
// file as it stood before the writer got to it.
TEST_F(SaveFile, ALoadSeesEverySaveHandedOverBeforeIt) {
  test::Harness h;
  h.start();
  for (int i = 2; i < 22; ++i) {
    h.st().novato_stage = i;
    h.game->save();
    h.st().novato_stage = -5;
    h.game->load();
    ASSERT_EQ(h.st().novato_stage, i);
  }
}

TEST_F(SaveFile, ALinkedSaveFileUpdatesItsTargetAndStaysALink) {
  std::filesystem::create_directories(dir + "/elsewhere/deeper");
  write_file(dir + "/elsewhere/deeper/real.ini", "[SEC101]\nglobal.novato_stage=5\n");
  // A relative link to a relative link, as a user's own set-up might have it.
  std::filesystem::create_symlink("deeper/real.ini", dir + "/elsewhere/hop.ini");
  std::filesystem::create_symlink("elsewhere/hop.ini", path);
  GameState st;
  ASSERT_EQ(script_cargar_datos(st, path).outcome, ReadOutcome::read);
  EXPECT_EQ(st.novato_stage, 5);
  st.novato_stage = 6;
  ASSERT_TRUE(script_guardar_datos(st, path));
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_TRUE(std::filesystem::is_symlink(dir + "/elsewhere/hop.ini"));
  EXPECT_NE(read_file(dir + "/elsewhere/deeper/real.ini").find("global.novato_stage=6\n"), std::string::npos);
  // A link whose target is not there yet: the first save makes the target.
  std::filesystem::remove(path);
  std::filesystem::create_symlink("elsewhere/new.ini", path);
  GameState fresh;
  EXPECT_EQ(script_cargar_datos(fresh, path).outcome, ReadOutcome::missing);
  ASSERT_TRUE(script_guardar_datos(st, path));
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_NE(read_file(dir + "/elsewhere/new.ini").find("global.novato_stage=6\n"), std::string::npos);
}

TEST(SaveWriter, TheGameNeverWaitsForStorageAndTheLatestStateIsWritten) {
  const std::string dir = temp_dir();
  const std::string path = dir + "/data.ini";
  // Storage that hangs on the first write until the game has handed over
  // many more states: if handing over waited for storage, this would never end.
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  int writes = 0;
  SaveWriter writer(path, [&](const GameState& st, std::string&) {
    std::unique_lock<std::mutex> lock(m);
    if (++writes == 1) {
      cv.notify_all();
      cv.wait_for(lock, std::chrono::seconds(30), [&] { return release; });
    }
    return script_guardar_datos(st, path);
  });
  GameState st;
  st.novato_stage = 1;
  writer.submit(st);
  {
    std::unique_lock<std::mutex> lock(m);
    cv.wait_for(lock, std::chrono::seconds(30), [&] { return writes == 1; });  // the first write has begun
  }
  for (int i = 2; i <= 500; ++i) {
    st.novato_stage = i;
    writer.submit(st);
  }
  {
    std::lock_guard<std::mutex> lock(m);
    release = true;
  }
  cv.notify_all();
  writer.flush();
  EXPECT_NE(read_file(path).find("global.novato_stage=500\n"), std::string::npos);
  // The first state went out at once; of the 499 handed over while it hung, only the last was written.
  EXPECT_EQ(writer.written(), 2);
  EXPECT_EQ(writer.replaced(), 498);
  EXPECT_EQ(writer.failed(), 0);
  std::filesystem::remove_all(dir);
}

// A file-size limit smaller than a save fails every write, even for root,
// with the system's own reason (EFBIG), as a full disk would.
struct FailingWrites {
  rlimit old{};
  FailingWrites() {
    getrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 20;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FailingWrites() { setrlimit(RLIMIT_FSIZE, &old); }
};

TEST_F(SaveFile, FailingSavesAreSaidOnceKeepTheFileAndSayWhenSavingWorksAgain) {
  std::vector<std::string> said;
  SaveWriter writer(path, nullptr, [&](const std::string& m) { said.push_back(m); });
  GameState st;
  st.novato_stage = 3;
  writer.submit(st);
  writer.flush();
  const std::string before = read_file(path);
  EXPECT_TRUE(said.empty());
  {
    FailingWrites full;
    for (int stage = 4; stage <= 6; ++stage) {
      st.novato_stage = stage;
      writer.submit(st);
      writer.flush();
      EXPECT_TRUE(writer.failing());
    }
  }
  EXPECT_EQ(read_file(path), before);
  ASSERT_EQ(said.size(), 1u);  // three failures, one message
  EXPECT_NE(said[0].find("cannot be saved in " + dir + " ("), std::string::npos) << said[0];
  EXPECT_NE(said[0].find(std::strerror(EFBIG)), std::string::npos) << said[0];
  // The next save, with room again, goes through and says so.
  writer.submit(st);
  writer.flush();
  EXPECT_FALSE(writer.failing());
  EXPECT_NE(read_file(path).find("global.novato_stage=6\n"), std::string::npos);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[1], "saving works again in " + dir);
  EXPECT_EQ(writer.failed(), 3);
}

// "Kept whole" only where there is a file to keep: a first start on a disk
// that takes nothing has none.
TEST_F(SaveFile, AFailingSaveSpeaksOfAFileKeptWholeOnlyWhenThereIsOne) {
  for (const bool saved_before : {true, false}) {
    std::filesystem::remove(path);
    std::vector<std::string> said;
    SaveWriter writer(path, nullptr, [&](const std::string& m) { said.push_back(m); });
    GameState st;
    if (saved_before) {
      writer.submit(st);
      writer.flush();
    }
    {
      FailingWrites full;
      writer.submit(st);
      writer.flush();
    }
    ASSERT_EQ(said.size(), 1u) << saved_before;
    EXPECT_EQ(said[0].find("kept whole") != std::string::npos, saved_before) << said[0];
    EXPECT_NE(said[0].find("the game keeps trying"), std::string::npos) << said[0];
    EXPECT_EQ(std::filesystem::exists(path), saved_before);
  }
}

// Records the pictures drawn, by name.
struct PictureNames final : Draw {
  std::vector<std::string> names;
  void sprite(const Picture& p, int, double, double, double, double, double, Colour, double) override {
    names.push_back(p.name);
  }
  void begin(Colour) override {}
  void end() override {}
  void sprite_tiled_v(const Picture&, int, double, double) override {}
  void rect(double, double, double, double, Colour, double, bool) override {}
  void bar(double, double, double, double, double, Colour, Colour, bool, bool) override {}
  void text(double, double, std::string_view, const TextStyle&) override {}
  void glow(double, double, double, Colour, double) override {}
};

TEST(SaveFailureSign, ShowsOverTheScreenOnlyWhileSavesFail) {
  test::Harness h;
  h.start();
  auto sign_drawn = [&] {
    PictureNames d;
    draw_status_signs(*h.game, d);
    return std::count(d.names.begin(), d.names.end(), "spr_save_failed") == 1;
  };
  EXPECT_FALSE(sign_drawn());
  testing::internal::CaptureStderr();  // what is said is checked above; the limit cuts it short here
  {
    FailingWrites full;
    h.game->save();
    h.game->flush_saves();
  }
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(sign_drawn());
  testing::internal::CaptureStderr();
  h.game->save();
  h.game->flush_saves();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("saving works again"), std::string::npos);
  EXPECT_FALSE(sign_drawn());
}

// A game of its own on a folder that other games may share, as a second
// copy of the executable would have it.
struct GameOn {
  explicit GameOn(const std::string& dir) : setup(*world.rt, test::harness_options(dir, {})) {}
  RuntimeSetup world{VEXTREL_SOURCE_ASSETS};
  GameSetup setup;
  Game& game() { return *setup.game; }
  void run_frames(int n) {
    for (int i = 0; i < n; ++i) {
      setup.begin_frame();
      setup.run_frame();
    }
    setup.game->flush_saves();
  }
};

bool sign_drawn(const Game& g) {
  PictureNames d;
  draw_status_signs(g, d);
  return std::count(d.names.begin(), d.names.end(), "spr_save_failed") == 1;
}

// One copy keeps progress at a time: a second one on the same folder plays
// from what was saved, saves nothing, and says so once, with the sign. It
// keeps to that after the first quits, since its state is older than what
// the first saved; the next start reads the first one's progress.
TEST(TwoCopies, OnlyTheFirstKeepsProgressTheOtherSaysSoAndShowsTheSign) {
  const std::string dir = temp_dir(), path = dir + "/data.ini";
  write_file(path, "[SEC101]\nglobal.novato_stage=37\n");
  auto first = std::make_unique<GameOn>(dir);
  testing::internal::CaptureStderr();
  first->setup.start();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  auto second = std::make_unique<GameOn>(dir);
  second->setup.start();
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = "another copy of the game is running and keeps the progress in " + dir;
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_FALSE(first->game().saves_failing());
  EXPECT_FALSE(sign_drawn(first->game()));
  EXPECT_TRUE(second->game().saves_held_back());
  EXPECT_TRUE(second->game().saves_failing());
  EXPECT_TRUE(sign_drawn(second->game()));
  EXPECT_EQ(second->game().st.novato_stage, 37);
  // The first wins; the second's clock ticks on over its older state.
  first->game().st.novato_stage = 10037;
  first->game().save();
  first->game().flush_saves();
  testing::internal::CaptureStderr();
  second->run_frames(200);
  second->game().save();
  second->game().flush_saves();
  EXPECT_NE(read_file(path).find("global.novato_stage=10037\n"), std::string::npos);
  first.reset();  // the first quits
  second->run_frames(200);
  EXPECT_TRUE(second->game().save_before_leaving(std::chrono::milliseconds(2000)));
  second.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // said once, at the start
  EXPECT_NE(read_file(path).find("global.novato_stage=10037\n"), std::string::npos);
  GameOn third(dir);
  third.setup.start();
  EXPECT_FALSE(third.game().saves_held_back());
  EXPECT_EQ(third.game().st.novato_stage, 10037);
  third.run_frames(70);
  EXPECT_NE(read_file(path).find("global.tiempo_sec=1\n"), std::string::npos);  // and keeps its own
  std::filesystem::remove_all(dir);
}

TEST(SaveWriter, QuittingWritesWhatIsStillWaiting) {
  const std::string dir = temp_dir();
  const std::string path = dir + "/data.ini";
  {
    SaveWriter writer(path);
    GameState st;
    for (int i = 1; i <= 50; ++i) {
      st.tiempo_min = i;
      writer.submit(st);
    }
  }
  EXPECT_NE(read_file(path).find("global.tiempo_min=50\n"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(IniStore, NumbersRoundTripExactly) {
  for (double v : {0.0, 1.0, -3.0, 12.5, 0.1, 1e20, 123456789012.0, -0.000123}) {
    const std::string s = IniStore::format_number(v);
    EXPECT_EQ(std::strtod(s.c_str(), nullptr), v) << s;
  }
  EXPECT_EQ(IniStore::format_number(42), "42");
}

}  // namespace
}  // namespace vx
