// Recorded runs played back through the executable: the same seed and input
// must give the same dumps, byte for byte. A change that alters the
// simulation shows here first; if it is meant, record the dumps again with
// tools/record_replays.sh and say why in the commit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>

#include "harness.h"

#ifndef VEXTREL_BINARY
#define VEXTREL_BINARY "vextrel"
#endif

namespace vx {
namespace {

using test::first_difference;

const std::string kReplays = std::string(VEXTREL_SOURCE_ASSETS) + "/../tests/replays/";

TEST(Replays, RookieStage30GivesTheRecordedDumps) {
  const std::string dir = test::temp_dir();
  const std::string cmd =
      std::string("'") + VEXTREL_BINARY + "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" + dir +
      "' --scene room_nivel --seed 30 --set novato_nivel=1 "
      "--set novato_stage=30 --set clasico_avion=1 --set clasico_spr_clasico_avion=spr_clasico_player_01 "
      "--set clasico_velocidad=5 --set clasico_skill_left=power_escudo --input '" +
      kReplays + "rookie_stage30.txt' --frames 5000 --dump-at 3000:'" + dir + "/3000.json' --dump '" + dir +
      "/5000.json' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* frame : {"3000", "5000"}) {
    const std::string want = test::read_file(kReplays + "rookie_stage30." + frame + ".json");
    const std::string got = test::read_file(dir + "/" + frame + ".json");
    ASSERT_FALSE(want.empty());
    EXPECT_TRUE(want == got) << "frame " << frame << ", first difference at " << first_difference(want, got);
  }
  std::filesystem::remove_all(dir);
}

// Sessions recorded with --record from the menu into one mode's level, each
// with its seed: what the end of the run must show. Made (and made again,
// after a change to the simulation that is meant) by tools/make_replay.py.
struct Outcome {
  const char* replay;
  int frames;
  const char* scene;
  const char* event;  // what the result screen sent
  const char* stage_field;
  double stage;             // the stage to play next, or the best score
  const char* score_field;  // a score mode's run score, or null
  double score;
};

const Outcome kOutcomes[] = {
    {"rookie_won", 4297, "nivel_terminado", "NOVATO NIVEL COMPLETADO 2", "novato_stage", 2, nullptr, 0},
    {"rookie_lost", 5732, "avion_destruido", "MUERTES NOVATO 1", "novato_stage", 1, nullptr, 0},
    {"meteorite_lost", 2571, "avion_destruido", "MUERTES meteorito 1", "meteorito_stage", 1, nullptr, 0},
    {"snake_lost", 2642, "avion_destruido", "MUERTES SNAKE 1", "snake_stage", 1, nullptr, 0},
    {"expert_lost", 1579, "avion_destruido", "MUERTES EXPERTO/BOMBER 1", "bomber_stage", 1, nullptr, 0},
    {"divozurir_lost", 2143, "avion_destruido", "MUERTES DIVOZURIR 1", "divozurir_stage", 1, nullptr, 0},
    {"competition_lost", 1199, "avion_destruido", "COMPETICION PUNTOS 14", "competicion_stage", 14, "competicion_reloj",
     14},
    {"racing_lost", 800, "avion_destruido", "RACING PUNTOS 2", "racing_stage", 2, "racing_reloj", 2},
    {"medals_lost", 2263, "avion_destruido", "SPACEINVADERS PUNTOS 8", "spaceinvaders_stage", 8, "spaceinvaders_reloj",
     8},
    {"destruction_lost", 1290, "avion_destruido", "DESTRUCCION PUNTOS 9", "destruccion_stage", 9, "destruccion_reloj",
     9},
    {"dodge_lost", 1363, "avion_destruido", "ESQUIVAR PUNTOS 17", "esquivar_stage", 17, "esquivar_reloj", 17},
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Replays, RecordedSessionsReachTheirOutcome) {
  for (const Outcome& o : kOutcomes) {
    const std::string dir = test::temp_dir();
    // A save file of other progress: the recording brings back the one it was made with.
    test::write_file(dir + "/data.ini", "[SEC101]\nglobal.novato_stage=40\n[SEC1001]\nglobal.competicion_stage=900\n");
    const std::string cmd = std::string("'") + VEXTREL_BINARY +
                            "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" + dir + "' --input '" +
                            kReplays + o.replay + ".txt' --frames " + std::to_string(o.frames) + " --dump '" + dir +
                            "/end.json' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << o.replay;
    const std::string end = test::read_file(dir + "/end.json");
    auto number = [](double v) {
      std::ostringstream s;
      s << v;
      return s.str();
    };
    EXPECT_TRUE(has(end, std::string("\"scene\": \"") + o.scene + "\"")) << o.replay;
    EXPECT_TRUE(has(end, std::string("\"action\":\"") + o.event + "\"")) << o.replay;
    auto field_is = [&](const char* field, double v) {
      const std::string at = std::string("\"") + field + "\": " + number(v);
      return has(end, at + ",\n") || has(end, at + "\n");
    };
    EXPECT_TRUE(field_is(o.stage_field, o.stage)) << o.replay;
    if (o.score_field) {
      EXPECT_TRUE(field_is(o.score_field, o.score)) << o.replay;
    }
    // And the result screen saved it.
    EXPECT_TRUE(has(test::read_file(dir + "/data.ini"), std::string(o.stage_field) + "=" + number(o.stage) + "\n"))
        << o.replay;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace vx
