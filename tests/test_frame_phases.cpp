// The runtime's phases where they keep work from frame to frame: the list of
// entities with running timers, the draw order kept while depths hold, and
// the broad phase that searches once per toucher for all its handlers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/rng.h"
#include "engine/runtime.h"

namespace vx {
namespace {

std::vector<std::string> g_log;

struct Timed : Entity {
  std::string tag;
  // When its timer 0 fires: sets timer 1 of these, each to 2 frames.
  std::vector<Entity*> sets;
  void on_timer(int k) override {
    g_log.push_back(tag + ":timer" + std::to_string(k) + "@" + std::to_string(rt().frame()));
    if (k == 0)
      for (Entity* e : sets) e->set_timer(1, 2);
  }
  void on_draw() override { g_log.push_back(tag); }
};

// Two handlers: the first pushes the partner 30 pixels right, onto the
// second handler's kind's ground, as a handler may move its own pair.
struct Pushed : Entity {};
struct Still : Entity {};
struct Pusher : Entity {
  void push(Pushed& p) {
    g_log.push_back("push " + std::to_string(p.id()));
    p.x += 30;
  }
  void meet(Still& s) { g_log.push_back("meet " + std::to_string(s.id())); }
  static void describe(KindRegistry& r) {
    r.touch(&Pusher::push);
    r.touch(&Pusher::meet);
  }
};
// Mutual: both sides run once per touching pair, whichever is older.
struct Bumper : Entity {
  void bump(Bumper& o) { g_log.push_back("bump " + std::to_string(id()) + ">" + std::to_string(o.id())); }
  static void describe(KindRegistry& r) { r.touch(&Bumper::bump); }
};

struct World : ::testing::Test {
  KindRegistry kinds;
  SpriteCatalog sprites;
  PathCatalog paths;
  std::unique_ptr<Runtime> rt;
  const SpriteDef* box = nullptr;

  void SetUp() override {
    g_log.clear();
    kinds.add<Timed>("timed");
    kinds.add<Pushed>("pushed");
    kinds.add<Still>("still");
    kinds.add<Pusher>("pusher");
    kinds.add<Bumper>("bumper");
    kinds.finish();
    SpriteDef b;
    b.name = "box";
    b.width = b.height = 20;
    b.origin_x = b.origin_y = 10;
    b.s_right = b.s_bottom = 20;
    box = &sprites.add(b);
    rt = std::make_unique<Runtime>(kinds, sprites, paths);
    rt->add_scene({"s", 0, nullptr, {}});
    rt->enter_scene("s");
  }
  template <class T>
  T* at(double x, double y) {
    T* e = rt->spawn<T>(x, y);
    e->sprite = box;
    return e;
  }
};

TEST_F(World, TimersSetByAHandlerCountFromThisPhaseOnlyForLaterEntities) {
  // a's timer fires in frame 1 and sets timer 1 of an older and a younger
  // entity: the younger one, visited later in the same phase, already counts
  // down once in frame 1; the older one starts in frame 2.
  Timed* older = at<Timed>(0, 0);
  older->tag = "older";
  Timed* a = at<Timed>(0, 0);
  a->tag = "a";
  Timed* younger = at<Timed>(0, 0);
  younger->tag = "younger";
  a->sets = {older, younger};
  a->set_timer(0, 1);
  rt->run_frame();
  EXPECT_EQ(older->timer[1], 2);
  EXPECT_EQ(younger->timer[1], 1);
  rt->run_frame();
  rt->run_frame();
  std::vector<std::string> fired;
  for (const auto& l : g_log)
    if (l.find(":timer") != std::string::npos) fired.push_back(l);
  EXPECT_EQ(fired, (std::vector<std::string>{"a:timer0@1", "younger:timer1@2", "older:timer1@3"}));
  EXPECT_EQ(older->timer[1], 0);
  EXPECT_FALSE(older->timer.running());
  // A removed entity's timers fire no more, and a restarted one runs again.
  a->set_timer(2, 1);
  a->destroy();
  younger->set_timer(3, 2);
  g_log.clear();
  rt->run_frame();
  rt->run_frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"older", "younger", "younger:timer3@5", "older", "younger"}));
}

TEST_F(World, DrawOrderFollowsDepthChangesSpawnsAndRemovals) {
  // Highest depth first; equal depths in creation order, kept across frames.
  struct Step {
    const char* change;
    std::vector<std::string> drawn;
  };
  Timed* e[4];
  const char* tags[4] = {"p", "q", "r", "s"};
  for (int i = 0; i < 4; ++i) {
    e[i] = at<Timed>(0, 0);
    e[i]->tag = tags[i];
  }
  e[2]->depth = 5;
  const Step steps[] = {
      {"first frame", {"r", "p", "q", "s"}},       {"nothing changes", {"r", "p", "q", "s"}},
      {"q goes up", {"q", "r", "p", "s"}},         {"a new one at depth 5", {"q", "r", "t", "p", "s"}},
      {"r removed, p down", {"q", "t", "s", "p"}},
  };
  for (const Step& st : steps) {
    const std::string change = st.change;
    if (change == "q goes up") e[1]->depth = 9;
    if (change == "a new one at depth 5") {
      Timed* t = at<Timed>(0, 0);
      t->tag = "t";
      t->depth = 5;
    }
    if (change == "r removed, p down") {
      e[2]->destroy();
      e[0]->depth = -1;
    }
    g_log.clear();
    rt->run_frame();
    EXPECT_EQ(g_log, st.drawn) << change;
  }
}

// The touches of a crowd of pushers, pushed and still ones, with the broad
// phase or every pair: the same calls in the same order, the moved partners
// seen at once by the second handler.
std::vector<std::string> crowd(bool brute) {
  KindRegistry kinds;
  kinds.add<Pushed>("pushed");
  kinds.add<Still>("still");
  kinds.add<Pusher>("pusher");
  kinds.add<Bumper>("bumper");
  kinds.finish();
  SpriteCatalog sprites;
  SpriteDef b;
  b.name = "box";
  b.width = b.height = 24;
  b.origin_x = b.origin_y = 12;
  b.s_right = b.s_bottom = 24;
  const SpriteDef& box = sprites.add(b);
  SpriteDef c;
  c.name = "ball";
  c.width = c.height = 16;
  c.origin_x = c.origin_y = 8;
  c.shape = ShapeKind::circle;
  c.s_left = c.s_top = c.s_right = 8;
  const SpriteDef& ball = sprites.add(c);
  PathCatalog paths;
  Runtime rt(kinds, sprites, paths);
  rt.add_scene({"s", 0, nullptr, {}});
  rt.enter_scene("s");
  rt.set_brute_force_touch(brute);
  Rng rng(5);
  for (int i = 0; i < 300; ++i) {
    const double x = rng.real(0, 400), y = rng.real(0, 300);
    const long long k = rng.irandom(0, 3);
    Entity* e = k == 0   ? static_cast<Entity*>(rt.spawn<Pusher>(x, y))
                : k == 1 ? static_cast<Entity*>(rt.spawn<Pushed>(x, y))
                : k == 2 ? static_cast<Entity*>(rt.spawn<Still>(x, y))
                         : static_cast<Entity*>(rt.spawn<Bumper>(x, y));
    e->sprite = k == 3 ? &ball : &box;
    e->angle = k == 0 ? rng.real(0, 90) : 0;
  }
  g_log.clear();
  for (int f = 0; f < 3; ++f) rt.run_frame();
  return g_log;
}

TEST(BroadPhaseSearch, OneSearchPerToucherGivesTheAllPairsCallsInOrder) {
  const std::vector<std::string> grid = crowd(false), brute = crowd(true);
  long pushes = 0, meets = 0, bumps = 0;
  for (const auto& l : grid) {
    pushes += l.rfind("push", 0) == 0;
    meets += l.rfind("meet", 0) == 0;
    bumps += l.rfind("bump", 0) == 0;
  }
  EXPECT_GT(pushes, 20);
  EXPECT_GT(meets, 20);
  EXPECT_GT(bumps, 20);
  EXPECT_EQ(grid, brute);
}

TEST_F(World, APartnerPushedByTheFirstHandlerIsSeenWhereItLands) {
  // The pusher's first handler pushes the partner 30 pixels right; the pushed
  // one now stands on a still one, and a second pusher there meets it too.
  Pusher* p = at<Pusher>(100, 100);
  Pushed* q = at<Pushed>(110, 100);
  Pusher* p2 = at<Pusher>(150, 100);
  at<Still>(160, 130);  // out of reach of both
  rt->run_frame();
  EXPECT_EQ(q->x, 170);  // pushed by p (to 140), then by p2, which it then reached
  EXPECT_EQ(g_log, (std::vector<std::string>{"push " + std::to_string(q->id()), "push " + std::to_string(q->id())}));
  (void)p;
  (void)p2;
}

}  // namespace
}  // namespace vx
