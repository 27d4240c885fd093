// The runtime's contract: frame phases, spawning and removal, scene changes,
// registries, timers, motion and paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/runtime.h"

namespace vx {
namespace {

std::vector<std::string> g_log;

struct Logger : Entity {
  std::string tag = "?";
  void on_spawn() override { g_log.push_back(tag + ":spawn"); }
  void on_step() override { g_log.push_back(tag + ":step"); }
  void on_draw() override { g_log.push_back(tag + ":draw"); }
  void on_destroy() override { g_log.push_back(tag + ":destroy"); }
  void on_timer(int k) override { g_log.push_back(tag + ":timer" + std::to_string(k)); }
  void on_animation_end() override { g_log.push_back(tag + ":animend"); }
};

struct Target : Logger {};

struct Toucher : Logger {
  bool destroy_other = false;
  void touch_target(Target& t) {
    g_log.push_back(tag + ":touch:" + t.tag);
    if (destroy_other) t.destroy();
  }
  static void describe(KindRegistry& r) { r.touch(&Toucher::touch_target); }
};

// Removes the first Target in its update, then goes on with its own work.
struct Remover : Logger {
  void on_step() override {
    if (auto* t = rt().first<Target>()) t->destroy();
    g_log.push_back(tag + ":step-after-remove");
  }
};

struct ChildTarget : Target {};

// Spawns one Target in its first update, at its own place, then goes on.
struct Spawner : Logger {
  bool spawned = false;
  void on_step() override {
    Logger::on_step();
    if (spawned) return;
    spawned = true;
    Target* t = rt().spawn<Target>(x, y);
    t->tag = "late";
    t->sprite = rt().sprites().find("box");
    g_log.push_back(tag + ":spawned");
  }
};

struct Fixture : ::testing::Test {
  KindRegistry kinds;
  SpriteCatalog sprites;
  PathCatalog paths;
  std::unique_ptr<Runtime> rt;

  void SetUp() override {
    g_log.clear();
    kinds.add<Logger>("logger");
    const KindId target = kinds.add<Target>("target");
    kinds.add<Toucher>("toucher");
    kinds.add<Remover>("remover");
    kinds.add<ChildTarget>("child_target", target);
    kinds.add<Spawner>("spawner");
    kinds.finish();
    SpriteDef box;
    box.name = "box";
    box.width = box.height = 10;
    box.origin_x = box.origin_y = 5;
    box.s_right = box.s_bottom = 10;
    box.frames = 4;
    sprites.add(box);
    rt = std::make_unique<Runtime>(kinds, sprites, paths);
    rt->add_scene({"a", 0, nullptr, {}});
    rt->add_scene({"b", 0, [](Runtime& r) { r.spawn<Logger>(1, 2)->tag = "new"; }, {}});
    rt->enter_scene("a");
  }

  template <class T>
  T* make(const char* tag, double x = 0, double y = 0) {
    T* e = rt->spawn<T>(x, y);
    e->tag = tag;
    e->sprite = sprites.find("box");
    g_log.clear();
    return e;
  }
};

TEST_F(Fixture, PhasesRunInOrderEachFrame) {
  auto* a = make<Toucher>("a");
  make<Target>("t");
  a->set_timer(3, 1);
  a->image_index = 3;  // reaches the end of its 4 frames in this frame's motion
  rt->run_frame();
  const std::vector<std::string> want = {"a:timer3", "a:step", "t:step", "a:animend", "a:touch:t", "a:draw", "t:draw"};
  EXPECT_EQ(g_log, want);
}

TEST_F(Fixture, RemovedEntityTakesPartInNothingFurther) {
  make<Remover>("r");
  auto* t = make<Target>("t");
  auto* a = make<Toucher>("a");
  (void)a;
  EXPECT_TRUE(t->alive());
  rt->run_frame();
  // The destroy handler ran at once, inside the remover's update, which then
  // went on; the removed target had no update, touch or draw.
  const std::vector<std::string> want = {"t:destroy", "r:step-after-remove", "a:step", "r:draw", "a:draw"};
  EXPECT_EQ(g_log, want);
  EXPECT_EQ(rt->count<Target>(), 0u);
}

TEST_F(Fixture, TouchRemovingOtherStopsItsLaterHandlers) {
  auto* a = make<Toucher>("a");
  auto* b = make<Toucher>("b");
  a->destroy_other = true;
  make<Target>("t");
  rt->run_frame();
  // a removes t; b, later in the phase, no longer touches it.
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "a:touch:t"), g_log.end());
  EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "b:touch:t"), g_log.end());
  EXPECT_TRUE(b->alive());
}

TEST_F(Fixture, TouchNeedsOverlapAndIncludesChildKinds) {
  make<Toucher>("a", 0, 0);
  make<Target>("far", 100, 100);
  make<ChildTarget>("child", 8, 8);  // boxes of 10 centred 8 apart overlap
  rt->run_frame();
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "a:touch:child"), g_log.end());
  EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "a:touch:far"), g_log.end());
}

TEST_F(Fixture, SpawnRunsItsHandlerAtOnceAndJoinsFromTheNextPhase) {
  make<Spawner>("s");
  make<Logger>("o");
  make<Toucher>("a");
  rt->run_frame();
  // Its spawn handler ran inside the spawner's update (the tag is set after
  // spawn returns); the update phase it was born in passed it by; it took
  // part in the touches and the drawing of the same frame.
  const std::vector<std::string> first = {"s:step",       "?:spawn", "s:spawned", "o:step", "a:step",
                                          "a:touch:late", "s:draw",  "o:draw",    "a:draw", "late:draw"};
  EXPECT_EQ(g_log, first);
  g_log.clear();
  rt->run_frame();
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "late:step"), g_log.end());
  // The same within one visit of a kind: counted at once, visited next time.
  int seen = 0;
  rt->each<Target>([&](Target&) {
    if (++seen == 1) rt->spawn<Target>(0, 0);
  });
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(rt->count<Target>(), 2u);
  seen = 0;
  rt->each<Target>([&](Target&) { ++seen; });
  EXPECT_EQ(seen, 2);
}

TEST_F(Fixture, SceneChangeHappensAfterTheFrameWithoutDestroyHandlers) {
  auto* old = make<Logger>("old");
  rt->goto_scene("b");
  EXPECT_EQ(rt->scene_name(), "a");
  EXPECT_TRUE(old->alive());
  rt->run_frame();
  EXPECT_EQ(rt->scene_name(), "b");
  const std::vector<std::string> want = {"old:step", "old:draw", "?:spawn"};
  EXPECT_EQ(g_log, want);  // no "old:destroy"
  ASSERT_EQ(rt->count<Logger>(), 1u);
  EXPECT_EQ(rt->first<Logger>()->tag, "new");
  EXPECT_FALSE(rt->exists<Target>());
}

TEST_F(Fixture, RegistriesStayRightWhileRemoving) {
  std::vector<Target*> ts;
  for (int i = 0; i < 5; ++i) ts.push_back(make<Target>("t"));
  make<ChildTarget>("c");
  EXPECT_EQ(rt->count<Target>(), 6u);
  EXPECT_EQ(rt->count<ChildTarget>(), 1u);
  int visited = 0;
  rt->each<Target>([&](Target& t) {
    ++visited;
    if (&t == ts[0]) ts[1]->destroy();  // removing a later one skips it
  });
  EXPECT_EQ(visited, 5);
  EXPECT_EQ(rt->count<Target>(), 5u);
  ts[0]->destroy();
  EXPECT_EQ(rt->first<Target>(), ts[2]);
  ts[0]->destroy();  // twice does nothing
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "t:destroy"), 2);
  auto h = rt->handle(ts[2]);
  EXPECT_EQ(rt->get(h), ts[2]);
  ts[2]->destroy();
  EXPECT_EQ(rt->get(h), nullptr);
}

TEST_F(Fixture, TimersCountWholeFrames) {
  auto* e = make<Logger>("e");
  e->set_timer(0, 3);
  e->set_timer(1, 0);    // off
  e->set_timer(2, 0.4);  // a fraction of a frame still fires, after one frame
  e->set_timer(4, 2.6);  // rounds to 3
  std::vector<long> fired0, fired2, fired4;
  for (int f = 1; f <= 5; ++f) {
    g_log.clear();
    rt->run_frame();
    for (auto& s : g_log) {
      if (s == "e:timer0") fired0.push_back(f);
      if (s == "e:timer1") ADD_FAILURE() << "a timer set to 0 fired";
      if (s == "e:timer2") fired2.push_back(f);
      if (s == "e:timer4") fired4.push_back(f);
    }
  }
  EXPECT_EQ(fired0, std::vector<long>{3});
  EXPECT_EQ(fired2, std::vector<long>{1});
  EXPECT_EQ(fired4, std::vector<long>{3});
}

TEST(Core, FramesAndTolerantEquality) {
  EXPECT_EQ(frames(0), 0);
  EXPECT_EQ(frames(-5), 0);
  EXPECT_EQ(frames(0.2), 1);
  EXPECT_EQ(frames(1.5), 2);
  EXPECT_EQ(frames(3.0 * FRAME_RATE), 180);
  double s = 0;
  for (int i = 0; i < 10; ++i) s += 0.1;
  EXPECT_NE(s, 1.0);
  EXPECT_TRUE(approx_eq(s, 1.0));
  EXPECT_FALSE(approx_eq(0.95, 0.95002));
}

TEST_F(Fixture, VelocityViewsAgree) {
  auto* e = make<Logger>("e", 100, 100);
  struct Case {
    double dir, speed, h, v;
  } cases[] = {{0, 2, 2, 0}, {90, 3, 0, -3}, {180, 1, -1, 0}, {270, 4, 0, 4}, {45, std::sqrt(2.0), 1, -1}};
  for (const Case& c : cases) {
    e->motion_set(c.dir, c.speed);
    EXPECT_NEAR(e->hspeed(), c.h, 1e-9) << c.dir;
    EXPECT_NEAR(e->vspeed(), c.v, 1e-9) << c.dir;
  }
  e->motion_set(0, 0);
  e->set_vspeed(5);  // straight down
  EXPECT_NEAR(e->direction(), 270, 1e-9);
  EXPECT_NEAR(e->speed(), 5, 1e-9);
  e->set_hspeed(-5);
  EXPECT_NEAR(e->direction(), 225, 1e-9);
  rt->run_frame();
  EXPECT_NEAR(e->x, 95, 1e-9);
  EXPECT_NEAR(e->y, 105, 1e-9);
}

TEST_F(Fixture, PathsFollowAtSpeedAndRestart) {
  paths.add("up", {{0, 0}, {0, -100}});
  auto* e = make<Logger>("e", 300, 400);
  e->path_start(paths.find("up"), 30, true);
  std::vector<double> ys;
  for (int i = 0; i < 5; ++i) {
    rt->run_frame();
    ys.push_back(e->y);
  }
  // 30 a frame from the start point, and from the start again past the end.
  const std::vector<double> want = {370, 340, 310, 380, 350};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(ys[i], want[i], 1e-9) << i;
  EXPECT_NEAR(e->x, 300, 1e-9);
  EXPECT_NEAR(e->path_direction(), 90, 1e-9);

  auto* abs = make<Logger>("abs", 0, 0);
  paths.add("fixed", {{10, 20}, {110, 20}});
  abs->path_start(paths.find("fixed"), 10, false);
  rt->run_frame();
  EXPECT_NEAR(abs->x, 20, 1e-9);
  EXPECT_NEAR(abs->y, 20, 1e-9);
}

TEST_F(Fixture, AnimationEndFiresOnWrap) {
  auto* e = make<Logger>("e");
  e->image_speed = 0.5;
  int ends = 0;
  for (int f = 0; f < 16; ++f) {
    g_log.clear();
    rt->run_frame();
    ends += static_cast<int>(std::count(g_log.begin(), g_log.end(), "e:animend"));
  }
  EXPECT_EQ(ends, 2);  // 4 frames at half speed: every 8 game frames
}

// A family's describe_member() describes each member that has no describe()
// of its own; a member's own describe() replaces it.
struct FamilyTouchers : Logger {
  using kind_family = FamilyTouchers;
  void touch_target(Target& t) { g_log.push_back(tag + ":family-touch:" + t.tag); }
  template <class Self>
  static void describe_member(KindRegistry& r) {
    r.touch<Self, Target>(&FamilyTouchers::touch_target);
  }
};
struct PlainMember : FamilyTouchers {};
struct OwnRuleMember : FamilyTouchers {
  static void describe(KindRegistry&) {}
};

TEST(KindRegistry, FamilyDescribesMembersWithoutTheirOwn) {
  KindRegistry r;
  const KindId target = r.add<Target>("target");
  r.add_family<FamilyTouchers>();
  const KindId plain = r.add<PlainMember>("plain_member");
  const KindId own = r.add<OwnRuleMember>("own_rule_member");
  r.finish();
  ASSERT_EQ(r.info(plain).touches.size(), 1u);
  EXPECT_EQ(r.info(plain).touches[0].target, target);
  EXPECT_TRUE(r.info(own).touches.empty());
  EXPECT_TRUE(r.info(r.id<FamilyTouchers>()).touches.empty());
  EXPECT_TRUE(r.info(target).is_touch_target);
}

}  // namespace
}  // namespace vx
