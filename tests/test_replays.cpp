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

const std::string kReplays = std::string(VEXTREL_SOURCE_ASSETS) + "/../tests/replays/";

// The first line where two texts differ, for a readable failure.
std::string first_difference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "none";
    if (!ha || !hb || la != lb)
      return "line " + std::to_string(n) + ":\n  recorded: " + la.substr(0, 300) + "\n  now:      " + lb.substr(0, 300);
  }
}

TEST(Replays, RookieStage30GivesTheRecordedDumps) {
  const std::string dir = test::temp_dir();
  const std::string cmd = std::string("'") + VEXTREL_BINARY + "' --headless --assets '" VEXTREL_SOURCE_ASSETS
                          "' --data-dir '" + dir + "' --scene room_nivel --seed 30 --set novato_nivel=1 "
                          "--set novato_stage=30 --set clasico_avion=1 --set clasico_spr_clasico_avion=spr_clasico_player_01 "
                          "--set clasico_velocidad=5 --set clasico_skill_left=power_escudo --input '" + kReplays +
                          "rookie_stage30.txt' --frames 5000 --dump-at 3000:'" + dir + "/3000.json' --dump '" + dir +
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

}  // namespace
}  // namespace vx
