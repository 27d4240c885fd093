// The save file: what is stored, in what order, what a damaged file loads
// as, and that a save never leaves a torn file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <regex>

#include "game/shell/save_file.h"
#include "harness.h"
#include "platform/ini_store.h"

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
  for (double v : {st.competicion_stage, st.racing_stage, st.spaceinvaders_stage, st.destruccion_stage,
                   st.esquivar_stage})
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
    if (stored) EXPECT_EQ(back.*(f.num), st.*(f.num)) << f.name;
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
      {"[SEC99]\nglobal.language=1e999\n", 0, 1},
      {"[SEC99]\nglobal.language=99\n", 99, 1},  // out of range is taken as it stands
      {"[SEC99]\nglobal.language=1e300\n", 1e300, 1},
      {"[SEC99]\nglobal.language=3 apples\n", 0, 1},
      {binary + "\n[SEC99]\nglobal.language=4\n", 4, 1},
      {big + "\n[SEC99]\nglobal.language=7\n", 7, 1},
      {long_line + "[SEC99]\nglobal.language=2\n", 2, 1},
      {"[SEC99]\r\nglobal.language=6\r\n", 6, 1},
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
  // A folder in the way of the temporary file makes the next save fail.
  std::filesystem::create_directory(path + ".tmp");
  std::filesystem::create_directory(path + ".tmp/x");
  st.novato_stage = 4;
  EXPECT_FALSE(script_guardar_datos(st, path));
  EXPECT_EQ(st.novato_stage, 4);
  EXPECT_EQ(read_file(path), before);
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

TEST_F(SaveFile, KillAtAnyMomentNeverLeavesATornFile) {
  GameState st;
  auto set_all = [&](double v) {
    for (const FieldRef& f : state_fields())
      if (f.type == FieldType::number) st.*(f.num) = v;
  };
  set_all(0);
  ASSERT_TRUE(script_guardar_datos(st, path));
  unsigned seed = 12345;
  for (int round = 0; round < 40; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 1;; ++i) {
        set_all(i);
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
  }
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
