// Every picture the game asks for is in the catalogue: played through every
// screen, mode and Battle boss, with every kind spawned once in a level, and
// read from the source's own names; and every catalogue picture is asked for.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "game/player/craft.h"
#include "game/screens/buttons.h"
#include "game/screens/craft_selection.h"
#include "game/screens/mode_selection.h"
#include "game/shell/mode_table.h"
#include "harness.h"

namespace vx {
namespace {

std::string joined(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// What the runtime was asked for and could not find since the last look.
class MissingSince {
 public:
  explicit MissingSince(const Runtime& rt) : rt_(rt) {}
  std::set<std::string> take() {
    std::set<std::string> fresh;
    for (const std::string& n : rt_.missing_sprites())
      if (seen_.insert(n).second) fresh.insert(n);
    return fresh;
  }

 private:
  const Runtime& rt_;
  std::set<std::string> seen_;
};

void tap_at(test::Harness& h, double x, double y) {
  h.run([x, y](Input& in) {
    in.pointer_move(x, y);
    in.pointer_button(true);
  });
  h.run([](Input& in) { in.pointer_button(false); });
}

void tap_on(test::Harness& h, const Entity* e) {
  if (e) tap_at(h, e->x, e->y);
}

// Runs until the scene is `scene`, at most `frames` frames; true when it got there.
bool run_until(test::Harness& h, const std::string& scene, int frames = 120) {
  for (int i = 0; i < frames && h.rt->scene_name() != scene; ++i) h.run();
  return h.rt->scene_name() == scene;
}

// Fire held, steering back and forth, the craft kept in the game: full lives and kept from
// being fully opaque, so that no touch ends the run early.
void play(test::Harness& h, int frames) {
  for (int f = 0; f < frames && h.rt->scene_name() == "room_nivel"; ++f) {
    h.st().clasico_skill_ojo = 2;
    if (auto* craft = h.rt->first<obj_jugador>()) {
      craft->alpha = 0.5;
      craft->vida = 3;
    }
    const bool left = (f / 90) % 2 == 0;
    h.run([left, f](Input& in) {
      in.key_event(keys::J, true);
      in.key_event(keys::V, left);
      in.key_event(keys::B, !left);
      in.key_event(keys::K, f % 300 < 60);
    });
  }
  h.run([](Input& in) {
    for (int k : {keys::J, keys::V, keys::B, keys::K}) in.key_event(k, false);
  });
}

// The mode chosen: its flag (Battle's holds the level) and its stage.
void only(GameState& st, const Mode& m, double stage, double flag = 1) {
  for (const Mode& other : modes()) st.*(other.flag) = 0;
  st.*(m.flag) = flag;
  st.*(m.stage) = stage;
}

// A level of the mode under way, as the level-start panel's tap starts it.
void start_level(test::Harness& h, const Mode& m, double stage, double flag = 1) {
  only(h.st(), m, stage, flag);
  h.rt->enter_scene("room_nivel");
  h.run();
  tap_at(h, 400, 240);
}

// From the menu by the player's taps: Play, the mode's tile, a craft and Play,
// the level-start panel, the level with a pause in it, the craft lost and the
// game over; then the won screen and its next-level button.
void walk_through(test::Harness& h, const Mode& m, int craft) {
  // Buttons and tiles answer a second after they appear.
  h.rt->enter_scene("menu");
  h.run_frames(70);
  tap_on(h, h.rt->first<obj_boton_menu_play>());
  ASSERT_TRUE(run_until(h, "modos")) << m.prefix;
  h.run_frames(70);
  // Found first, tapped after: a tap runs frames, which change the entity list.
  const Entity* mode_tile = nullptr;
  for (Entity* e : h.rt->entities())
    if (auto* tile = e->as<ModeTile>(); tile && &tile->row() == &m) mode_tile = tile;
  tap_on(h, mode_tile);
  ASSERT_TRUE(run_until(h, "clasico_seleccion_avion")) << m.prefix;
  h.run_frames(70);
  const Entity* craft_tile = nullptr;
  for (Entity* e : h.rt->entities())
    if (auto* tile = e->as<CraftTile>(); tile && tile->number() == craft) craft_tile = tile;
  tap_on(h, craft_tile);
  h.run_frames(30);
  tap_on(h, h.rt->first<obj_clasico_seleccion_avion_big>());
  ASSERT_TRUE(run_until(h, "room_nivel")) << m.prefix;
  h.run_frames(20);
  tap_at(h, 400, 240);
  play(h, 600);
  h.tap_key(keys::P);
  h.run_frames(10);
  h.tap_key(keys::P);
  play(h, 600);
  if (auto* c = h.rt->first<obj_jugador>()) {
    c->vida = 0;
    EXPECT_TRUE(run_until(h, "avion_destruido", 200)) << m.prefix << ": the craft lost";
  } else {
    h.rt->enter_scene("avion_destruido");  // the level was won meanwhile
  }
  h.run_frames(30);
  only(h.st(), m, 3);
  h.rt->enter_scene("nivel_terminado");
  h.run_frames(70);
  tap_on(h, h.rt->first<obj_boton_next_level>());
  EXPECT_TRUE(run_until(h, "room_nivel")) << m.prefix << ": next level";
}

TEST(SpriteNames, EveryPictureThePlayAsksForIsInTheCatalogue) {
  for (bool touch : {false, true}) {
    DeviceFacts device;
    device.touch_screen = touch;
    test::Harness h(device);
    MissingSince missing(*h.rt);
    auto check = [&](const std::string& where) {
      const std::set<std::string> names = missing.take();
      EXPECT_TRUE(names.empty()) << where << " asked for pictures the catalogue lacks: " << joined(names);
    };
    h.start();
    h.run_frames(60);
    ASSERT_EQ(h.rt->scene_name(), "menu");
    check("start-up");
    for (int language = 0; language < 23; ++language) h.tap_key(keys::Up);
    h.rt->enter_scene("text_check");
    h.run_frames(10);
    check("the menu in every language and the text check");
    int craft = 0;
    for (const Mode& m : modes()) {
      walk_through(h, m, craft++ % 15 + 1);
      check(std::string("the way through ") + m.prefix);
    }
    // A boss fight long enough for its ships, shields and shots, then the boss beaten.
    for (int level = 1; level <= 17; ++level) {
      start_level(h, mode(ModeId::batalla), 2, level);
      play(h, 900);
      h.st().health = 0;
      EXPECT_TRUE(run_until(h, "nivel_terminado", 200)) << "Battle level " << level << " won";
      check("Battle level " + std::to_string(level));
    }
    // Classic's boss: its shield comes at half health.
    start_level(h, mode(ModeId::clasico), 2);
    play(h, 600);
    h.st().health = 30;
    play(h, 300);
    h.st().health = 0;
    EXPECT_TRUE(run_until(h, "nivel_terminado", 200)) << "Classic won";
    check("Classic's boss");
  }
}

// Each kind's own pictures, however rarely the play reaches it: spawned once
// into a running level and given a few frames.
TEST(SpriteNames, EveryKindsPicturesAreInTheCatalogue) {
  test::Harness h;
  MissingSince missing(*h.rt);
  h.start();
  h.run();
  const Mode& rookie = mode(ModeId::novato);
  for (KindId k = 0; k < h.kinds.size(); ++k) {
    const KindInfo& info = h.kinds.info(k);
    if (!info.make) continue;  // a family, not a kind of its own
    if (h.rt->scene_name() != "room_nivel") start_level(h, rookie, 5);
    h.rt->spawn(k, 400, 200);
    play(h, 3);
    const std::set<std::string> names = missing.take();
    EXPECT_TRUE(names.empty()) << info.name << " asked for pictures the catalogue lacks: " << joined(names);
  }
}

// ---- The source's own names.

const std::string kSource = std::string(VEXTREL_SOURCE_ASSETS) + "/../src";

// A name built from a number, and the numbers it is built from.
struct Pattern {
  const char* name;
  int first, last;
};
const Pattern kPatterns[] = {
    {"spr_clasico_player_%02d", 1, 15},
    {"spr_clasico_helicoptero_%02d", 1, 5},
    {"spr_enemy_plane_%02d", 1, 15},
};

// Pictures in the catalogue that nothing asks for yet (none: an unused
// picture is only weight in the download).
const std::set<std::string> kUnused = {};

// Every "spr_..." and "back_..." string in the source, with where it stands.
std::multimap<std::string, std::string> source_names() {
  std::multimap<std::string, std::string> out;
  const std::regex literal("\"((?:spr|back)_[A-Za-z0-9_%]*)\"");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
        out.emplace((*it)[1].str(), entry.path().lexically_relative(kSource).string() + ":" + std::to_string(n));
  }
  return out;
}

TEST(SpriteNames, EveryNameInTheSourceIsACataloguePictureAndEveryPictureIsAskedFor) {
  SpriteCatalog catalogue;
  ASSERT_TRUE(catalogue.load(VEXTREL_SOURCE_ASSETS "/sprites/sprites.ini"));
  std::set<std::string> asked;
  const auto names = source_names();
  ASSERT_FALSE(names.empty()) << "no picture names read from " << kSource;
  for (const auto& [name, where] : names) {
    if (name.find('%') == std::string::npos) {
      EXPECT_TRUE(catalogue.find(name)) << where << ": " << name << " is not in the catalogue";
      asked.insert(name);
      continue;
    }
    const Pattern* p = nullptr;
    for (const Pattern& q : kPatterns)
      if (name == q.name) p = &q;
    if (!p) {
      ADD_FAILURE() << where << ": " << name << " is built from numbers this check has no range for";
      continue;
    }
    for (int i = p->first; i <= p->last; ++i) {
      char built[64];
      std::snprintf(built, sizeof built, p->name, i);
      EXPECT_TRUE(catalogue.find(built)) << where << ": " << built << " is not in the catalogue";
      asked.insert(built);
    }
  }
  std::set<std::string> unused;
  for (int i = 0; i < catalogue.size(); ++i)
    if (const std::string& n = catalogue.at(i)->name; !asked.count(n) && !kUnused.count(n)) unused.insert(n);
  EXPECT_TRUE(unused.empty()) << "nothing in " << kSource << " asks for " << joined(unused);
}

}  // namespace
}  // namespace vx
