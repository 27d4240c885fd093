// The craft, its weapon and boost, missiles and power-ups: the rules that
// are easy to get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core.h"
#include "game/hazards/hazards.h"
#include "game/player/craft.h"
#include "game/player/craft_table.h"
#include "game/player/missile.h"
#include "game/player/power_ups.h"
#include "game/player/scroll_speed.h"
#include "game/player/weapon.h"
#include "harness.h"

namespace vx {
namespace {

// Plays a level frame by frame through the harness and checks the craft, gun, missiles, pickups
// and scroll against exact numbers. start brings up the harness, runs a frame, enters the room and
// fills in the game state before it spawns the gun and the craft; tests then place hazards on or
// near the craft and run frames. State is shared through h.st(), so a test with a table of cases
// makes a new LevelSetup for each row, lest one row's gauges, lives or held keys leak into the
// next. Entities that may be gone after a frame are looked up by id.
struct LevelSetup {
  test::Harness h;
  obj_clasico_objeto_aleatorio* weapon = nullptr;
  obj_jugador* craft = nullptr;

  const SpriteDef* picture(const std::string& name, double w = 40, double hgt = 40) { return h.picture(name, w, hgt); }

  // The mode flag is a field name, set through text so that one routine serves every mode. Speed
  // and power come from the craft's own table row and have to match craft_number.
  void start(double craft_number, const char* mode_flag = "novato_nivel") {
    h.start();
    h.run();
    h.rt->enter_scene("room_nivel");
    set_state_field(h.st(), mode_flag, "1");
    h.st().clasico_avion = craft_number;
    h.st().clasico_velocidad = craft_spec(craft_number).speed;
    h.st().clasico_skill_left = craft_spec(craft_number).power;
    char name[32];
    // Two digits with a leading zero: craft 3 gives "spr_clasico_player_03".
    std::snprintf(name, sizeof name, "spr_clasico_player_%02d", static_cast<int>(craft_number));
    h.st().clasico_spr_clasico_avion = name;
    weapon = h.rt->spawn<obj_clasico_objeto_aleatorio>(0, 0);
    craft = h.rt->spawn<obj_jugador>(400, 400);
  }
  // Sends the key down and runs one frame. Later frames still count the key as held until release,
  // so hold followed by five runs makes six held frames.
  void hold(int key) {
    h.run([key](Input& in) { in.key_event(key, true); });
  }
  void release(int key) {
    h.run([key](Input& in) { in.key_event(key, false); });
  }
  // Removed entities are freed after their frame: ask by id, never through an old pointer.
  bool alive(std::uint64_t id) const { return h.rt->find(id) != nullptr; }
  std::size_t missiles() const { return h.rt->count<obj_clasico_misil>(); }
  // Frames (from 1) in which a volley went off, over n frames of holding J.
  std::vector<int> volleys(int n, std::vector<std::size_t>* sizes = nullptr) {
    std::vector<int> at;
    for (int f = 1; f <= n; ++f) {
      // A volley is recognised by its launch sound among the requests added during this frame.
      // Counting live missiles would not do, since earlier ones may leave in the same frame.
      const std::size_t before = h.sound.requests().size();
      std::size_t before_missiles = spawned;
      // The first frame presses J and the others just run, so the press itself is frame 1 of the
      // result.
      f == 1 ? hold(keys::J) : h.run();
      for (std::size_t i = before; i < h.sound.requests().size(); ++i)
        if (h.sound.requests()[i].sound == "sound_lanzar_misil") {
          at.push_back(f);
          if (sizes) sizes->push_back(count_spawned() - before_missiles);
        }
      // Also brings the total up to date in frames without a volley, so that missiles from
      // elsewhere aren't added to the next volley's size.
      count_spawned();
    }
    return at;
  }
  std::size_t spawned = 0;
  std::uint64_t last_id = 0;
  // Running total of missiles ever seen, not of those alive. last_id marks the newest one counted,
  // so calling this twice in a frame adds nothing. It relies on new missiles coming up in rising
  // id order.
  std::size_t count_spawned() {
    for (Entity* e : h.rt->entities())
      if (e->is<obj_clasico_misil>() && e->id() > last_id) {
        ++spawned;
        last_id = e->id();
      }
    return spawned;
  }
  // Gives the entity a 40 by 40 test picture in place of its own, so the distances in the tests
  // work for any kind.
  Entity* hazard(KindId kind, double x, double y) {
    Entity* e = h.rt->spawn(kind, x, y);
    e->sprite = picture("test_hazard");
    return e;
  }
};

// Tests that loop over cases leave this fixture's own setup unstarted and use local ones.
struct Level : ::testing::Test, LevelSetup {};

TEST_F(Level, FireRateFollowsTheMainGauge) {
  struct Case {
    double craft;
    // Craft 1 fires every 5 frames, craft 3 every 13 and craft 10 every 12. The run ends on the
    // last frame listed, and the whole list is compared, so an extra volley in between fails too.
    std::vector<int> frames;
  } cases[] = {{1, {1, 6, 11, 16, 21}}, {3, {1, 14}}, {10, {1, 13}}};
  for (const Case& c : cases) {
    LevelSetup l;
    l.start(c.craft);
    EXPECT_EQ(l.volleys(c.frames.back()), c.frames) << "craft " << c.craft;
  }
}

TEST_F(Level, SideMissilesJoinEverySecondVolley) {
  start(4);
  std::vector<std::size_t> sizes;
  volleys(41, &sizes);
  // One missile comes from the main gun and two from the sides. The sides need about two volleys'
  // time to refill, so the sizes alternate from 3 to 1.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 1, 3, 1, 3}));
}

TEST_F(Level, SideGaugesEmptyAfterTheirLastMissile) {
  struct Case {
    // At 1 a side gauge is full. Any smaller number merely means not full: 0.5 and 0.2 are set up
    // alike below. Craft 5 adds two missiles for each full side, so 1 + 2 + 2 = 5, or 3 with one
    // side; craft 6 adds four, so 9 or 5.
    double craft, left, right;
    std::size_t missiles;
  } cases[] = {{5, 1, 1, 5}, {5, 1, 0.5, 3}, {5, 0.5, 0.5, 1}, {6, 1, 1, 9}, {6, 0.2, 1, 5}, {8, 1, 1, 3}};
  for (const Case& c : cases) {
    LevelSetup l;
    l.start(c.craft);
    // Gauges just short of what this frame's refill would bring to 1.
    const CraftSpec& a = craft_spec(c.craft);
    l.weapon->misil_izquierda = c.left >= 1 ? 1 : 0;
    l.weapon->misil_derecha = c.right >= 1 ? 1 : 0;
    // Two charges short: this frame's refill brings the gauge to 1 minus one charge, still below
    // 1, so this side must stay silent.
    if (c.left < 1) l.weapon->misil_izquierda = 1 - 2 * a.charge_left;
    if (c.right < 1) l.weapon->misil_derecha = 1 - 2 * a.charge_right;
    l.hold(keys::J);
    EXPECT_EQ(l.missiles(), c.missiles) << "craft " << c.craft << " " << c.left << " " << c.right;
    if (c.left >= 1) {
      // Exactly 0 means that the gauge is emptied after the frame's refill and gets no charge
      // until the next frame.
      EXPECT_EQ(l.weapon->misil_izquierda, 0) << c.craft;
    }
    if (c.right >= 1) {
      EXPECT_EQ(l.weapon->misil_derecha, 0) << c.craft;
    }
    EXPECT_EQ(l.weapon->alpha_derecha, 0);
  }
}

TEST_F(Level, PressAfterAPauseFiresAtOnce) {
  start(3);
  // Far longer than the 13 frames between this craft's volleys. The wait must not save up several:
  // the press gives one volley of three.
  h.run_frames(40);
  EXPECT_EQ(missiles(), 0u);
  hold(keys::J);
  EXPECT_EQ(missiles(), 3u);
}

TEST_F(Level, BoostRaisesTheScrollSpeedOrLiftsTheCraft) {
  start(3);
  std::vector<double> s;
  for (int i = 0; i < 7; ++i) {
    i == 0 ? hold(keys::K) : h.run();
    s.push_back(h.st().clasico_velocidad_enemigos);
  }
  // From 2 the scroll gains 1 in each held frame and stops at 8. After the release it falls by 1 a
  // frame, not back to 2 at once.
  EXPECT_EQ(s, (std::vector<double>{3, 4, 5, 6, 7, 8, 8}));
  release(keys::K);
  EXPECT_EQ(h.st().clasico_velocidad_enemigos, 7);

  // In these modes the boost must leave the scroll at 2 and move the craft up instead, at 10 a
  // frame.
  for (const char* mode : {"snake_nivel", "divozurir_nivel", "batalla_nivel", "esquivar_nivel"}) {
    LevelSetup l;
    l.start(3, mode);
    l.hold(keys::K);
    for (int i = 0; i < 5; ++i) l.h.run();
    EXPECT_EQ(l.h.st().clasico_velocidad_enemigos, 2) << mode;
    EXPECT_LT(l.craft->y, 400) << mode;
    EXPECT_EQ(l.craft->vspeed(), -10) << mode;
  }
}

TEST_F(Level, CraftSettlesHalfItsSpeedBelowItsRow) {
  start(1);
  h.run_frames(5);
  // The row is at 420 and craft 1 has speed 5, so it comes to rest at 420 + 2.5. It starts from
  // 400 and must have stopped within the five frames.
  EXPECT_NEAR(craft->y, 422.5, 1e-9);
  EXPECT_EQ(craft->vspeed(), 0);
}

TEST_F(Level, WebHoldsTheCraftButNotTheGun) {
  start(1, "snake_nivel");
  h.st().clasico_web = 1;
  const double x = craft->x;
  // Boost, steering and fire are held together. The first two must change nothing, picture 10
  // being the level one, while missiles still leave.
  hold(keys::K);
  hold(keys::B);
  hold(keys::J);
  EXPECT_EQ(craft->x, x);
  EXPECT_EQ(craft->image_index, 10);
  EXPECT_EQ(craft->vspeed(), 0);
  EXPECT_EQ(h.st().clasico_velocidad_enemigos, 2);
  EXPECT_GT(missiles(), 0u);
}

TEST_F(Level, BoundsHoldBeforeTheMove) {
  start(1);
  craft->x = 760;
  hold(keys::B);
  h.run_frames(5);
  // The limit of 770 is applied before the step: 760 goes to 765, 770 and 775, then each frame
  // pulls back to 770 and adds 5 again. Limiting after the step would give 770 here.
  EXPECT_EQ(craft->x, 775);           // 770 + speed 5, each frame
  EXPECT_EQ(craft->image_index, 16);  // one step a frame, held 6 frames
  release(keys::B);
  h.run();
  // With no key held the limit still applies, and no step follows it.
  EXPECT_EQ(craft->x, 770);
  h.run([](Input& in) { in.set_tilt(-1); });
  EXPECT_EQ(craft->x, 765);
  EXPECT_NEAR(craft->image_index, 14.75, 1e-9);
}

TEST_F(Level, TouchRuleCostsALifeOnlyWhenFullyOpaque) {
  start(1);
  Entity* rock = hazard(h.kinds.id<obj_roca>(), craft->x, craft->y);
  const std::uint64_t rock_id = rock->id();
  // Kinds without a drop roll, so no pickup lands on the craft afterwards.
  Entity* bomb = hazard(h.kinds.id<obj_clasico_roca_360>(), craft->x + 5, craft->y);
  const std::uint64_t bomb_id = bomb->id();
  h.run();
  EXPECT_EQ(craft->vida, 1);  // two hazards in one frame: two lives
  EXPECT_FALSE(alive(rock_id));
  EXPECT_FALSE(alive(bomb_id));
  // Each hit leaves its own piece of broken glass, even when two come in one frame.
  EXPECT_EQ(h.rt->count<obj_cristal_roto>(), 2u);

  // While the craft is partly transparent a touch has no effect on either side: no life is lost
  // and the hazard stays.
  craft->alpha = 0.8;
  h.st().clasico_skill_ojo = 1;
  Entity* safe = hazard(h.kinds.id<obj_clasico_roca_360>(), craft->x, craft->y);
  const std::uint64_t safe_id = safe->id();
  h.run();
  EXPECT_EQ(craft->vida, 1);
  EXPECT_TRUE(alive(safe_id));

  h.st().clasico_skill_ojo = 0;
  // Has to go before the craft is opaque again, or it would cost a life that the next step doesn't
  // expect.
  safe->destroy();
  h.run_frames(2);
  ASSERT_EQ(craft->alpha, 1);
  hazard(h.kinds.id<obj_roca>(), craft->x, craft->y);
  h.run();
  EXPECT_EQ(craft->vida, 0);
  EXPECT_TRUE(craft->alive());  // the loss is acted on in the next update
  h.run();
  EXPECT_FALSE(h.rt->exists<obj_jugador>());
  // The gun goes with the craft, so nothing fires after its loss, and the explosion takes its
  // place.
  EXPECT_FALSE(h.rt->exists<obj_clasico_objeto_aleatorio>());
  EXPECT_TRUE(h.rt->exists<obj_jugador_explosion>());
}

// The pictures a frame asks to have ready, and the ones it draws.
class PreparingDraw final : public Draw {
 public:
  // Both lists hold the names of the current frame, because begin empties them. Without that, a
  // picture asked for once would seem to be asked for in every later frame.
  std::vector<std::string> prepared, drawn;
  void begin(Colour) override { prepared.clear(), drawn.clear(); }
  void end() override {}
  void prepare(const Picture& s) override { prepared.push_back(s.name); }
  void sprite(const Picture& s, int, double, double, double, double, double, Colour, double) override {
    drawn.push_back(s.name);
  }
  void sprite_tiled_v(const Picture&, int, double, double) override {}
  void rect(double, double, double, double, Colour, double, bool) override {}
  void bar(double, double, double, double, double, Colour, Colour, bool, bool) override {}
  void text(double, double, std::string_view, const TextStyle&) override {}
  void glow(double, double, double, Colour, double) override {}
  bool asked(const std::string& name) const { return std::count(prepared.begin(), prepared.end(), name) > 0; }
};

TEST_F(Level, ExplosionIsMadeReadyFromTheFirstLifeLost) {
  PreparingDraw draw;
  h.rt->set_draw(&draw);
  start(1);
  struct Case {
    double vida;
    // Readiness follows the lives of the moment: back at 3 the picture is no longer asked for, and
    // a drop straight from 3 to 1 asks for it again.
    bool ready;
  } cases[] = {{3, false}, {2, true}, {1, true}, {3, false}, {1, true}};
  for (const Case& c : cases) {
    craft->vida = c.vida;
    h.run();
    EXPECT_EQ(draw.asked("spr_craft_explosion"), c.ready) << c.vida;
    EXPECT_TRUE(draw.asked("spr_broken_glass")) << c.vida;  // the next hit's, from the start
  }
  // Two lives in one frame, then the last: asked for in every frame until it is drawn.
  craft->vida = 3;
  h.run();
  // Two hits at once take the lives from 3 to 1 without a frame at 2, so a check for exactly 2
  // would miss it.
  for (int i = 0; i < 2; ++i) hazard(h.kinds.id<obj_roca>(), craft->x, craft->y);
  h.run();
  ASSERT_EQ(craft->vida, 1);
  EXPECT_TRUE(draw.asked("spr_craft_explosion"));
  h.run_frames(2);
  hazard(h.kinds.id<obj_roca>(), craft->x, craft->y);
  // Follows the loss until the explosion exists, three frames at most. In each of them the picture
  // must be asked for or drawn, so there is no gap in which it could be dropped.
  for (int i = 0; i < 3 && !h.rt->exists<obj_jugador_explosion>(); ++i) {
    h.run();
    const bool drawn = std::count(draw.drawn.begin(), draw.drawn.end(), "spr_craft_explosion") > 0;
    EXPECT_TRUE(draw.asked("spr_craft_explosion") || drawn) << i;
  }
  EXPECT_TRUE(h.rt->exists<obj_jugador_explosion>());
  // The runtime outlives this local object, so it must let go of the pointer before the test
  // returns.
  h.rt->set_draw(nullptr);
}

TEST_F(Level, InvisibilityFadesRestsAndComesBack) {
  start(1);
  hazard(h.kinds.id<obj_clasico_power_invisibilidad>(), craft->x, craft->y);
  h.run();  // picked up in the touch phase
  std::vector<double> a;
  for (int i = 0; i < 9; ++i) {
    h.run();
    a.push_back(craft->alpha);
  }
  // Drops by 0.1 a frame and rests at 0.2, so the ninth value repeats the eighth.
  const std::vector<double> want = {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.2};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(a[i], want[i], 1e-9) << i;
  EXPECT_EQ(craft->timer[2], 210 - 2);  // set at 0.3, two frames ago
  // Of the 208 frames left these use up 207, so the power still holds by one frame.
  h.run_frames(207);
  EXPECT_EQ(h.st().clasico_skill_ojo, 1);
  h.run();  // 3.5 s after 0.3: cleared, and climbing in the same frame
  EXPECT_EQ(h.st().clasico_skill_ojo, 0);
  EXPECT_NEAR(craft->alpha, 0.4, 1e-9);
  // The way back is twice as fast, 0.2 a frame: 0.4, 0.6, 0.8 and then exactly 1.
  h.run_frames(3);
  EXPECT_EQ(craft->alpha, 1);
}

TEST_F(Level, SmallPowerLastsFiveSecondsFromItsLastPickup) {
  start(3);
  hazard(h.kinds.id<obj_clasico_power_small>(), craft->x, craft->y);
  h.run();
  EXPECT_EQ(craft->xscale, 0.25);
  // Well into the first five seconds. If the second pickup didn't restart the timer, the craft
  // would be full size again long before the 299 frames that follow are over.
  h.run_frames(200);
  hazard(h.kinds.id<obj_clasico_power_small>(), craft->x, craft->y);  // restarts the five seconds
  h.run();
  h.run_frames(5 * FRAME_RATE - 1);
  EXPECT_EQ(craft->xscale, 0.25);
  h.run();
  EXPECT_EQ(craft->xscale, 1);
  EXPECT_EQ(craft->yscale, 1);
}

TEST_F(Level, LifePickupByLives) {
  struct Case {
    double before, after;
    std::size_t glass_left;
  } cases[] = {{3, 3, 2}, {2, 3, 0}, {1, 2, 2}};
  for (const Case& c : cases) {
    LevelSetup l;
    l.start(1);
    l.h.rt->spawn<obj_cristal_roto>(0, 0);
    l.h.rt->spawn<obj_cristal_roto>(0, 0);
    l.craft->vida = c.before;
    l.hazard(l.h.kinds.id<obj_clasico_power_vida>(), l.craft->x, l.craft->y);
    l.h.run();
    EXPECT_EQ(l.craft->vida, c.after) << c.before;
    EXPECT_EQ(l.h.rt->count<obj_cristal_roto>(), c.glass_left) << c.before;
    // The sound comes even when the lives were already full.
    EXPECT_EQ(l.h.sound.requests().back().sound, "sound_powerups");
  }
}

TEST_F(Level, EscortPickupWithBothEscortsOnlySounds) {
  start(4);
  hazard(h.kinds.id<obj_clasico_power_aviones_small>(), craft->x, craft->y);
  h.run();
  EXPECT_EQ(h.rt->count<obj_clasico_power_avion_small_izq>(), 1u);
  EXPECT_EQ(h.rt->count<obj_clasico_power_avion_small_der>(), 1u);
  Entity* again = hazard(h.kinds.id<obj_clasico_power_aviones_small>(), craft->x, craft->y);
  const std::uint64_t again_id = again->id();
  h.run();
  EXPECT_FALSE(alive(again_id));
  // The second pickup is used up although it adds no escort, so it can't be touched again in later
  // frames.
  EXPECT_EQ(h.rt->count<obj_clasico_power_avion_small_izq>(), 1u);
  // They sit beside the craft, half its size, and fire by themselves.
  auto* left = h.rt->first<obj_clasico_power_avion_small_izq>();
  EXPECT_EQ(left->x, craft->x - 80);
  EXPECT_EQ(left->xscale, 0.5);
  const std::size_t before = missiles();
  // No fire key is held, so the missiles gained in these 15 frames come from the escorts.
  h.run_frames(15);
  EXPECT_GE(missiles(), before + 2);
}

TEST_F(Level, MissileFlightByCraftAndOffset) {
  start(5);
  hold(keys::J);
  // Keyed by how far from the craft each missile began, read from xstart because a path moves x at
  // once. A missing offset gives an empty name, which fails the comparison.
  std::map<double, std::string> by_offset;
  for (Entity* e : h.rt->entities())
    if (e->is<obj_clasico_misil>())
      by_offset[e->x - e->xprevious == 0 ? e->xstart - craft->x : e->xstart - craft->x] =
          e->path() ? e->path()->name : "none";
  EXPECT_EQ(by_offset[0], "path_disparo_avion_RECTO");
  EXPECT_EQ(by_offset[-16], "path_disparo_avion_05_C");
  EXPECT_EQ(by_offset[-12], "path_disparo_avion_05_A");
  EXPECT_EQ(by_offset[12], "path_disparo_avion_05_B");
  EXPECT_EQ(by_offset[16], "path_disparo_avion_05_D");
  LevelSetup l15;
  l15.start(15);
  l15.hold(keys::J);
  l15.h.run();  // their first update turns them
  int straight = 0, angled = 0;
  for (Entity* e : l15.h.rt->entities())
    if (e->is<obj_clasico_misil>()) {
      if (e->path()) {
        ++straight;
      } else {
        ++angled;
        EXPECT_GE(e->direction(), 45);
        EXPECT_LE(e->direction(), 135);
        ASSERT_NE(e->sprite, nullptr);
        EXPECT_EQ(e->sprite->name, "spr_misil_2");
        // The picture points up when its angle is 0, and up is direction 90, hence the difference.
        EXPECT_NEAR(e->angle, e->direction() - 90, 1e-9);
      }
    }
  EXPECT_EQ(straight, 1);
  EXPECT_EQ(angled, 2);
  LevelSetup l8;
  l8.start(8);
  l8.hold(keys::J);
  l8.h.run_frames(3);
  for (Entity* e : l8.h.rt->entities())
    if (e->is<obj_clasico_misil>()) {
      EXPECT_EQ(e->angle, 0);
    }  // never turned
}

TEST_F(Level, EveryPathLeavesThePlayAreaBeforeItEnds) {
  for (int n = 1; n <= 15; ++n) {
    if (n == 14) continue;  // no paths: scattered directions
    LevelSetup l;
    l.start(n);
    l.hold(keys::J);
    // J stays held, so more volleys follow. The ids keep the check to the first one, which has had
    // the full 40 frames to leave.
    std::vector<std::uint64_t> ids;
    for (Entity* e : l.h.rt->entities())
      if (e->is<obj_clasico_misil>()) ids.push_back(e->id());
    ASSERT_FALSE(ids.empty());
    for (int f = 0; f < 40; ++f) {
      for (std::uint64_t id : ids)
        if (Entity* e = l.h.rt->find(id)) {
          // Being gone by the end isn't enough: a missile that ran out its path inside the play
          // area would vanish there. While it lives it must stay short of the path's end.
          ASSERT_LT(e->path_position(), 0.99) << "craft " << n;
        }
      l.h.run();
    }
    for (std::uint64_t id : ids) EXPECT_EQ(l.h.rt->find(id), nullptr) << "craft " << n;
  }
}

TEST_F(Level, MissileHitsByKind) {
  struct Case {
    const char* kind;  // by name: kind ids exist only once a registry does
    double y;
    bool target_survives;
    // A bomb near the top, at y 15, stops the missile but survives, and so does a ball at 40,
    // while one at 80 falls. The rock outlasts a hit at any height tried here. A destroyed ball
    // adds no count, unlike the bomb and the helicopter.
    double count;
  } cases[] = {{"obj_bomba", 100, false, 1},
               {"obj_bomba", 15, true, 0},
               {"obj_roca", 100, true, 0},
               {"obj_clasico_helicoptero_01", 100, false, 1},
               {"obj_divozurir_bola_50", 40, true, 0},
               {"obj_divozurir_bola_50", 80, false, 0}};
  for (const Case& c : cases) {
    LevelSetup l;
    l.start(1);
    l.h.st().destruccion_nivel = 1;
    l.h.st().divozurir_nivel = 1;  // a ball out of its mode has no life to lose
    Entity* target = l.hazard(l.h.kinds.find(c.kind)->id, 300, c.y);
    // The target stands still and the missile starts 20 below its centre, within the 40 by 40
    // picture, so they meet in the first frame.
    target->motion_set(0, 0);
    const std::uint64_t target_id = target->id();
    const std::uint64_t m_id = l.h.rt->spawn<obj_clasico_misil>(300, c.y + 20)->id();
    l.h.run();
    const char* name = c.kind;
    // The missile is spent in every row, also where the target survives.
    EXPECT_FALSE(l.alive(m_id)) << name;
    EXPECT_EQ(l.alive(target_id), c.target_survives) << name << " at " << c.y;
    // One count from the missile; the kind's own removal adds none here.
    EXPECT_EQ(l.h.st().destruccion_reloj, c.count) << name;
  }
  // Leaving the play area: no explosion.
  LevelSetup l;
  l.start(1);
  const std::uint64_t away_id = l.h.rt->spawn<obj_clasico_misil>(300, -140)->id();
  l.h.run_frames(2);  // out after its first move, removed by its next update
  EXPECT_FALSE(l.alive(away_id));
  EXPECT_FALSE(l.h.rt->exists<obj_explosion_enemigo>());
}

TEST_F(Level, DropRollShares) {
  start(1);
  h.st().clasico_skill_left = "power_bomba";
  int life = 0, clock = 0, power = 0, nothing = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    // Without this the clocks would reach their cap after a few rolls and their share would fall
    // far below 0.70.
    h.st().numero_de_powerup_relojes = 0;
    script_clasico_power_ups(*h.game, 100, 100);
    const bool l = h.rt->exists<obj_clasico_power_vida>(), c = h.rt->exists<obj_clasico_reloj_tiempo>(),
               p = h.rt->exists<obj_clasico_power_bomba>();
    life += l;
    clock += c;
    power += p;
    nothing += !l && !c && !p;
    // Clears the drops so that the next roll's exists answers for that roll alone. No frame runs
    // inside this loop, so destroyed pickups must stop counting at once.
    h.rt->each<obj_clasico_power_vida>([](Entity& e) { e.destroy(); });
    h.rt->each<obj_clasico_reloj_tiempo>([](Entity& e) { e.destroy(); });
    h.rt->each<obj_clasico_power_bomba>([](Entity& e) { e.destroy(); });
  }
  // The four shares add up to 1. With 20000 rolls chance moves the clock's share by about 0.003,
  // so 0.015 is wide enough for luck and narrow enough to notice a changed table.
  EXPECT_NEAR(life / double(n), 0.09, 0.01);
  EXPECT_NEAR(clock / double(n), 0.70, 0.015);
  EXPECT_NEAR(power / double(n), 0.20, 0.01);
  EXPECT_NEAR(nothing / double(n), 0.01, 0.004);

  for (const char* flag :
       {"clasico_nivel", "competicion_nivel", "esquivar_nivel", "destruccion_nivel", "racing_nivel"}) {
    LevelSetup l;
    l.start(1, flag);
    // At a share of 0.70, three hundred rolls without one clock can't be luck.
    for (int i = 0; i < 300; ++i) script_clasico_power_ups(*l.h.game, 100, 100);
    EXPECT_FALSE(l.h.rt->exists<obj_clasico_reloj_tiempo>()) << flag;
  }
}

TEST_F(Level, ClockCapAndWaitingPowers) {
  struct Case {
    double stage, cap;
  } cases[] = {{1, 2}, {2, 3}, {4, 3}, {20, 7}, {100, 27}};
  for (const Case& c : cases) {
    GameState st;
    st.novato_nivel = 1;
    st.novato_stage = c.stage;
    EXPECT_EQ(clock_cap(st), c.cap) << c.stage;
  }
  GameState battle;
  battle.batalla_nivel = 7;
  EXPECT_EQ(clock_cap(battle), 2);

  start(1);                              // shield power
  h.st().numero_de_powerup_relojes = 2;  // at the cap of stage 1
  h.rt->spawn<obj_clasico_escudo>(400, 420);
  // A shield would otherwise come in about one roll of five, so 500 rolls would surely show one.
  for (int i = 0; i < 500; ++i) script_clasico_power_ups(*h.game, 100, 100);
  EXPECT_FALSE(h.rt->exists<obj_clasico_reloj_tiempo>());
  EXPECT_FALSE(h.rt->exists<obj_clasico_power_escudo>());  // none while a shield is active
}

TEST_F(Level, PickupsPulseEveryTwentyFramesAndFallWithTheScroll) {
  start(1);
  auto* clock = h.rt->spawn<obj_clasico_reloj_tiempo>(300, 100);
  const std::uint64_t clock_id = clock->id();
  EXPECT_EQ(h.st().numero_de_powerup_relojes, 1);
  std::vector<double> scales;
  for (int i = 0; i < 21; ++i) {
    h.run();
    scales.push_back(clock->xscale);
  }
  // The scale moves by 0.005 a frame: ten frames down to 0.95, ten back to 1, then down again.
  EXPECT_NEAR(scales[9], 0.95, 1e-9);
  EXPECT_NEAR(scales[19], 1.0, 1e-9);
  EXPECT_NEAR(scales[20], 0.995, 1e-9);
  EXPECT_NEAR(clock->vspeed(), 2 + 1.0 / 15, 1e-9);  // Rookie stage 1
  // One step of about 2.07 from here takes it past 500. Its removal must give the slot back, or
  // the cap would fill up with clocks that are gone.
  clock->y = 499;
  h.run_frames(2);
  EXPECT_FALSE(alive(clock_id));
  EXPECT_EQ(h.st().numero_de_powerup_relojes, 0);
}

TEST_F(Level, ScrollRoutines) {
  start(1);
  script_velocidad_backgrounds(*h.game);
  auto& b = h.rt->backgrounds();
  // With scroll speed v and stage s the values fit v + s/15, v + 2 + s/12 and v + 3 + s/6. At v =
  // 8 and s = 50 the first is 8 + 3.333, and the last is 11 + 8.333.
  EXPECT_NEAR(b[0].vspeed, 2.0667, 1e-4);
  EXPECT_NEAR(b[1].vspeed, 4.0833, 1e-4);
  EXPECT_NEAR(b[2].vspeed, 5.1667, 1e-4);
  EXPECT_EQ(b[2].x, 200);
  h.st().novato_stage = 50;
  h.st().clasico_velocidad_enemigos = 8;
  script_velocidad_backgrounds(*h.game);
  EXPECT_NEAR(b[0].vspeed, 11.333, 1e-3);
  EXPECT_NEAR(b[1].vspeed, 14.167, 1e-3);
  EXPECT_NEAR(b[2].vspeed, 19.333, 1e-3);
  GameState medals;
  medals.spaceinvaders_nivel = 1;
  medals.spaceinvaders_reloj = 900;
  EXPECT_EQ(stage_value(medals), 900);  // each routine applies its own cap
  GameState dodge;
  dodge.esquivar_nivel = 1;
  dodge.esquivar_reloj = 70;
  // In this mode the stage is derived from the clock, so 70 doesn't come back as it is.
  EXPECT_EQ(stage_value(dodge), 10);
}

TEST_F(Level, BlastGrowsSeventeenFramesAndCountsWhatItClears) {
  start(2);
  h.st().destruccion_nivel = 1;
  auto* blast = h.rt->spawn<obj_power_up_bomba_expansion>(400, 150);
  const std::uint64_t blast_id = blast->id();
  hazard(h.kinds.id<obj_clasico_web>(), 400, 130);
  const std::uint64_t snake_id = hazard(h.kinds.id<obj_snake_01>(), 420, 150)->id();
  hazard(h.kinds.id<obj_roca>(), 380, 200);
  int frames = 0;
  // The cap on frames makes a blast that never ends fail the count below instead of hanging the
  // run.
  while (alive(blast_id) && frames < 100) {
    h.run();
    ++frames;
  }
  EXPECT_EQ(frames, 17);
  // The web and the rock count, one each.
  EXPECT_EQ(h.st().destruccion_reloj, 2);  // the snake doesn't count
  EXPECT_FALSE(alive(snake_id));           // (and a new one falls in from the top)
}

TEST_F(Level, ShieldLastsThreeSecondsAndClearsWhatReachesIt) {
  start(1);
  auto* shield = h.rt->spawn<obj_clasico_escudo>(craft->x, craft->y);
  const std::uint64_t shield_id = shield->id();
  EXPECT_TRUE(h.sound.is_playing("sound_escudo"));
  Entity* rock = hazard(h.kinds.id<obj_clasico_roca_360>(), craft->x + 62, craft->y);  // clear of the craft
  const std::uint64_t rock_id = rock->id();
  h.run();
  EXPECT_FALSE(alive(rock_id));
  EXPECT_TRUE(h.rt->exists<obj_explosion_enemigo>());
  EXPECT_EQ(craft->vida, 3);
  // One frame has passed already, so this makes 179. The shield must last through them and end on
  // the 180th, three seconds at 60 frames a second, and its sound with it.
  h.run_frames(178);
  EXPECT_TRUE(alive(shield_id));
  h.run();
  EXPECT_FALSE(alive(shield_id));
  EXPECT_FALSE(h.sound.is_playing("sound_escudo"));
}

TEST_F(Level, CraftSpawnEvent) {
  for (double n : {1.0, 15.0, 0.0, 16.0}) {
    LevelSetup l;
    // Skips the shared start because 0 and 16 lie outside the craft numbers. The number must be
    // set before the spawn, which is when the event is sent.
    l.h.start();
    l.h.run();
    l.h.st().clasico_avion = n;
    l.h.rt->spawn<obj_jugador>(400, 400);
    const auto ev = l.h.events();
    const bool sent =
        std::find_if(ev.begin(), ev.end(), [](const std::string& s) { return s.rfind("AVION", 0) == 0; }) != ev.end();
    EXPECT_EQ(sent, n >= 1 && n <= 15) << n;
    if (n == 1) {
      EXPECT_EQ(ev.back(), "AVION 01");
    }
    if (n == 15) {
      EXPECT_EQ(ev.back(), "AVION 15");
    }
  }
}

}  // namespace
}  // namespace vx
