// Every hazard and enemy against each of the five things that can meet it:
// the craft, its missile, the shield, the bomb blast and an escort. One frame
// of overlap, then what is left. A new hazard must get a row here; a kind that
// forgets a reaction fails its row.
#include <gtest/gtest.h>

#include <string>

#include "game/player/craft.h"
#include "harness.h"

namespace vx {
namespace {

// What a kind does on its own, in a frame alone, before it can meet
// anything the way it does in play; the fixture only moves it and runs it.
enum class Ready {
  now,
  dive,       // an enemy plane starts its dive from above the screen
  join_path,  // a squadron ship joins its chain once below its start line
  settle,     // a boss rock takes up its place, which it keeps: the meeting is there
};

// A cell says what one frame of touching leaves: H the hazard is gone, T the
// toucher is gone, L the craft lost a life, a digit the Destruction count
// gained; "-" nothing happens.
struct Row {
  const char* kind;
  const char* craft;
  const char* missile;
  const char* shield;
  const char* blast;
  const char* escort;
  Ready ready = Ready::now;
};

const Row kGrid[] = {
    // Formations.
    {"obj_roca", "HL", "T", "H1", "H1", "T"},
    {"obj_bomba", "HL", "HT1", "H1", "H1", "T"},
    {"obj_bomba_movimiento", "HL", "HT1", "H1", "H1", "T"},
    // Classic hazards and enemy craft. The meteor and the area bomb also
    // count their own removal.
    {"obj_clasico_web", "-", "-", "-", "H1", "-"},
    {"obj_web_mancha_pintura", "H", "-", "-", "H1", "-"},
    {"obj_web_mancha_pintura_800_480", "-", "-", "-", "-", "-"},
    {"obj_clasico_roca_360", "HL", "T", "H", "H1", "T"},
    {"obj_clasico_roca_360_peque", "HL", "T", "H", "H1", "T"},
    {"obj_meteorito_random", "HL1", "-", "H2", "H2", "T"},
    {"obj_clasico_bomba_area", "HL1", "T", "H2", "H2", "T"},
    {"obj_clasico_advertencia_rayo", "-", "-", "-", "-", "-"},
    {"obj_clasico_rayo", "HL", "-", "H1", "H1", "T"},
    {"obj_clasico_misil_enemigo", "HL", "-", "H1", "H1", "T"},
    {"obj_clasico_helicoptero_01", "HL", "HT1", "H1", "H1", "T"},
    {"obj_clasico_enemigo_aviones", "HL", "T", "H", "H1", "T", Ready::dive},
    // Mode enemies (the balls with DivozUrir played, so they have a life).
    {"obj_esquivar_roca", "HL", "T", "H1", "H1", "T"},
    {"obj_divozurir_bola_400", "HL", "HT", "H", "H", "T"},
    {"obj_divozurir_bola_100", "HL", "HT", "H", "H", "T"},
    {"obj_divozurir_bola_50", "HL", "HT", "H", "H", "T"},
    {"obj_divozurir_bola_25", "HL", "HT", "H", "H", "T"},
    {"obj_snake_01", "HL", "T", "H", "H", "T"},
    {"obj_racing_moneda", "H", "-", "-", "-", "-"},
    // Bosses: only missiles and the craft meet them; a boss body ends the run.
    {"obj_clasico_boss", "-", "T", "-", "-", "-"},
    {"obj_clasico_escudo_boss", "-", "T", "-", "-", "-"},
    {"obj_batalla_boss_01", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_02", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_03", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_04", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_05", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_06", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_07", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_08", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_disparo_toward_jugador", "HL", "T", "-", "-", "-"},
    {"obj_batalla_boss_disparo_angulo", "HL", "T", "-", "-", "-"},
    {"obj_batalla_boss_04_disparo", "HL", "T", "-", "-", "-"},
    {"obj_batalla_boss_03_escudo", "HL", "T", "-", "-", "-"},
    {"obj_batalla_boss_escudo", "L", "T", "-", "-", "-"},
    // Swarm ships and boss 17's rocks: a missile is spent on them, the craft's run ends.
    {"obj_batalla_boss_09", "-", "-", "-", "-", "-"},
    {"obj_batalla_boss_09_nave_01", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_10_nave_01", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_11_nave_01", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_12_nave_01", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_12_add", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_13_nave_01", "T", "T", "-", "-", "-", Ready::join_path},
    {"obj_batalla_boss_14_nave_01", "T", "T", "-", "-", "-", Ready::join_path},
    {"obj_batalla_boss_14_nave_02", "T", "T", "-", "-", "-", Ready::join_path},
    {"obj_batalla_boss_14_nave_03", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_15_nave_01", "T", "T", "-", "-", "-", Ready::join_path},
    {"obj_batalla_boss_15_nave_02", "T", "T", "-", "-", "-", Ready::join_path},
    {"obj_batalla_boss_15_nave_03", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_16_nave_01", "T", "T", "-", "-", "-", Ready::join_path},
    {"obj_batalla_boss_17", "T", "T", "-", "-", "-"},
    {"obj_batalla_boss_17_roca_a", "T", "T", "-", "-", "-", Ready::settle},
    {"obj_batalla_boss_17_roca_b", "T", "T", "-", "-", "-", Ready::settle},
    {"obj_batalla_boss_17_roca_c", "T", "T", "-", "-", "-", Ready::settle},
};

struct Outcome {
  bool hazard_gone = false, toucher_gone = false, life_lost = false;
  double count = 0;
  std::string code() const {
    std::string c;
    if (hazard_gone) c += 'H';
    if (toucher_gone) c += 'T';
    if (life_lost) c += 'L';
    if (count != 0) c += std::to_string(static_cast<int>(count));
    return c.empty() ? "-" : c;
  }
};

// One hazard meets one toucher for a frame in a level.
Outcome meet(const Row& r, const char* toucher) {
  test::Harness h;
  h.start();
  h.run();
  h.rt->enter_scene("room_nivel");
  h.st().novato_nivel = 1;
  h.st().destruccion_nivel = 1;  // so that counts show
  h.st().divozurir_nivel = 1;    // so that the balls have their life point
  h.st().clasico_spr_clasico_avion = "spr_clasico_player_01";
  // High up, where a hovering helicopter stays, yet below the lines at y 20
  // and 50 under which hits count.
  double at_x = 400, at_y = 70;
  Entity* t = nullptr;
  auto bring_toucher = [&] {
    t = h.rt->spawn(h.kinds.find(toucher)->id, 400, 300);
    t->x = at_x;  // after its spawn handler, which puts the craft at the bottom
    t->y = at_y;
    if (std::string(toucher) == "obj_clasico_misil") t->motion_set(90, 0);  // stays on the hazard
    if (!t->sprite) t->sprite = h.rt->sprite("spr_clasico_player_01");      // an escort without a craft to copy
  };
  // The toucher is the older of the two, as the craft and its missiles are
  // in play, unless the hazard needs a frame alone first.
  if (r.ready == Ready::now) bring_toucher();
  Entity* e = h.rt->spawn(h.kinds.find(r.kind)->id, at_x, at_y);
  auto hold = [&] {
    e->path_end();  // a boss would fly off along its path
    e->x = at_x;
    e->y = at_y;
    e->motion_set(0, 0);
  };
  hold();
  if (r.ready != Ready::now) {
    if (r.ready == Ready::dive) e->y = -150;
    if (r.ready == Ready::join_path) e->y = 470;
    h.run();
    if (r.ready == Ready::settle) {
      at_x = e->x;
      at_y = e->y;
    }
    hold();
    bring_toucher();
  }
  const double lives = t->is<obj_jugador>() ? static_cast<obj_jugador*>(t)->vida : 0;
  const std::uint64_t hazard_id = e->id(), toucher_id = t->id();
  const double count = h.st().destruccion_reloj;
  h.run();
  Outcome o;
  o.hazard_gone = h.rt->find(hazard_id) == nullptr;
  Entity* after = h.rt->find(toucher_id);
  o.toucher_gone = after == nullptr;
  if (after && after->is<obj_jugador>()) o.life_lost = static_cast<obj_jugador*>(after)->vida < lives;
  o.count = h.st().destruccion_reloj - count;
  return o;
}

TEST(TouchGrid, EveryHazardAgainstEveryToucher) {
  const char* touchers[5] = {"obj_jugador", "obj_clasico_misil", "obj_clasico_escudo", "obj_power_up_bomba_expansion",
                             "obj_clasico_power_avion_small_izq"};
  for (const Row& r : kGrid) {
    const char* want[5] = {r.craft, r.missile, r.shield, r.blast, r.escort};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(meet(r, touchers[i]).code(), want[i]) << r.kind << " meets " << touchers[i];
  }
}

// Every kind that meets one of the five touchers, from either side, has a
// row: a hazard added without one fails here instead of passing unseen.
TEST(TouchGrid, EveryKindThatMeetsAToucherHasARow) {
  test::Harness h;
  const char* touchers[5] = {"obj_jugador", "obj_clasico_misil", "obj_clasico_escudo", "obj_power_up_bomba_expansion",
                             "obj_clasico_power_avion_small_izq"};
  auto is_toucher = [&](KindId k) {
    for (const char* t : touchers)
      if (h.kinds.is_a(k, h.kinds.find(t)->id)) return true;
    return false;
  };
  auto has_row = [](const std::string& name) {
    for (const Row& r : kGrid)
      if (name == r.kind) return true;
    return false;
  };
  for (KindId k = 0; k < h.kinds.size(); ++k)
    for (const auto& t : h.kinds.info(k).touches) {
      const KindId other = is_toucher(k) ? t.target : is_toucher(t.target) ? k : -1;
      if (other < 0 || is_toucher(other)) continue;
      const std::string& name = h.kinds.info(other).name;
      if (name.rfind("obj_clasico_power", 0) == 0 || name == "obj_clasico_reloj_tiempo") continue;  // pickups
      EXPECT_TRUE(has_row(name)) << name << " has no row in the touch grid";
    }
}

}  // namespace
}  // namespace vx
