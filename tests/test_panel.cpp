// The level-start panel: each mode's strip of signs its own, every sign large enough to read, the
// panel's own items where they always were and uncovered, and the halves' thumbs on a touch screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/player/craft.h"
#include "game/screens/level_screens.h"
#include "game/screens/mode_goals.h"
#include "harness.h"

namespace vx {
namespace {

// Every call of one frame's drawing, in order.
class PanelDraw final : public Draw {
 public:
  enum class What { picture, layer, text, rect };  // a layer: a picture tiled down the screen
  struct Item {
    What what;
    std::string name;  // the picture's name or the text
    int frame = 0;
    double x = 0, y = 0, xs = 1, ys = 1;
    double w = 0, h = 0, ox = 0, oy = 0;  // the picture's frame and origin
    HAlign halign = HAlign::left;
    Colour colour = kWhite;
    double x2 = 0, y2 = 0, alpha = 1;
    bool outline = false;
    // The frame's box on the screen.
    double left() const { return x - ox * std::abs(xs); }
    double top() const { return y - oy * std::abs(ys); }
    double right() const { return left() + w * std::abs(xs); }
    double bottom() const { return top() + h * std::abs(ys); }
  };
  std::vector<Item> items;

  void begin(Colour) override { items.clear(); }
  void end() override {}
  void sprite(const Picture& s, int frame, double x, double y, double xs, double ys, double, Colour, double) override {
    Item i{What::picture, s.name, frame, x, y, xs, ys, s.width, s.height, s.origin_x, s.origin_y};
    items.push_back(i);
  }
  void sprite_tiled_v(const Picture& s, int frame, double x, double y) override {
    items.push_back({What::layer, s.name, frame, x, y, 1, 1, 800, 480, 0, 0});
  }
  void rect(double x1, double y1, double x2, double y2, Colour c, double alpha, bool outline) override {
    Item i{What::rect, "rect", 0, x1, y1};
    i.x2 = x2, i.y2 = y2, i.colour = c, i.alpha = alpha, i.outline = outline;
    items.push_back(i);
  }
  void bar(double, double, double, double, double, Colour, Colour, bool, bool) override {}
  void text(double x, double y, std::string_view s, const TextStyle& st) override {
    if (st.colour != kWhite) return;  // a shadow
    Item i{What::text, std::string(s), 0, x, y};
    i.halign = st.halign;
    items.push_back(i);
  }
  void glow(double, double, double, Colour, double) override {}
};

// The panel's own pictures and the controls' signs; the rest (but the backdrop, tiled) is the mode's strip.
const std::set<std::string> kFurniture = {"spr_clasico_device_tilt", "spr_clasico_power_disparo", "spr_clasico_speed",
                                          "spr_key_caps", "spr_touch_thumbs"};
bool is_number(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Panel {
  test::Harness h;
  PanelDraw draw;
  explicit Panel(bool touch_screen) : h(device(touch_screen)) {
    h.start();
    h.run();
    h.st().language = 1;
  }
  static DeviceFacts device(bool touch_screen) {
    DeviceFacts d;
    d.os = touch_screen ? Os::android : Os::other;
    d.touch_screen = touch_screen;
    return d;
  }
  void choose(const Mode& m, double stage) {
    for (const Mode& other : modes()) h.st().*(other.flag) = 0;
    h.st().*(m.flag) = 1;
    h.st().*(m.stage) = stage;
  }
  // The panel's first frame, drawn into the recorder.
  const std::vector<PanelDraw::Item>& open() {
    h.rt->enter_scene("room_nivel");
    h.rt->set_draw(&draw);
    draw.begin(0);
    h.run();
    h.rt->set_draw(nullptr);
    return draw.items;
  }
};

// The strip as drawn: each sign a picture and frame, or a number.
struct Shown {
  std::string name;
  int frame;  // -1 for a number
};
std::vector<Shown> strip_of(const std::vector<PanelDraw::Item>& items, bool with_numbers) {
  std::vector<Shown> out;
  // From the black screen on: what the scene drew before it is covered.
  auto i = std::find_if(items.begin(), items.end(), [](const auto& it) {
    return it.what == PanelDraw::What::rect && it.x2 == 800 && it.y2 == 480 && !it.outline;
  });
  for (; i != items.end(); ++i) {
    if (i->what == PanelDraw::What::picture && !kFurniture.count(i->name)) out.push_back({i->name, i->frame});
    if (with_numbers && i->what == PanelDraw::What::text && is_number(i->name)) out.push_back({i->name, -1});
  }
  return out;
}

std::string describe(const std::vector<Shown>& s) {
  std::string out;
  for (const Shown& x : s) out += x.name + (x.frame >= 0 ? ":" + std::to_string(x.frame) : "") + " ";
  return out;
}

// No two modes' strips are the same, with their numbers, and not even by their pictures alone.
TEST(Panel, NoTwoModesShowTheSameStrip) {
  std::vector<std::vector<Shown>> with, without;
  for (const Mode& m : modes()) {
    Panel p(true);
    p.choose(m, 7);
    const auto& items = p.open();
    with.push_back(strip_of(items, true));
    without.push_back(strip_of(items, false));
    EXPECT_GE(without.back().size(), 6u) << m.prefix << ": " << describe(with.back());
  }
  for (std::size_t a = 0; a < kModes; ++a)
    for (std::size_t b = a + 1; b < kModes; ++b) {
      EXPECT_NE(describe(with[a]), describe(with[b])) << modes()[a].prefix << " and " << modes()[b].prefix;
      EXPECT_NE(describe(without[a]), describe(without[b]))
          << modes()[a].prefix << " and " << modes()[b].prefix << " differ only by their numbers";
    }
}

// Every sign of every strip, and each thumb, is drawn at least 32 logical pixels tall.
TEST(Panel, EverySignIsAtLeast32PixelsTall) {
  for (const Mode& m : modes()) {
    Panel p(true);
    p.choose(m, 7);
    int signs = 0;
    for (const auto& i : p.open()) {
      if (i.what != PanelDraw::What::picture || i.name == "spr_clasico_device_tilt" ||
          i.name == "spr_clasico_power_disparo" || i.name == "spr_clasico_speed")
        continue;
      ++signs;
      EXPECT_GE(i.h * std::abs(i.ys), 32 - 1e-9) << m.prefix << ": " << i.name << " frame " << i.frame;
    }
    EXPECT_GE(signs, 8) << m.prefix;
  }
}

bool overlap(const PanelDraw::Item& a, const PanelDraw::Item& b) {
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// Whatever the mode and the device, the panel's own items are drawn as they always were: the
// opaque black screen over the scene's layers, then the pictures and words at their places, unscaled; and nothing
// drawn after them lies over their pictures. (The words' real ink against every picture is the
// layout test's.)
TEST(Panel, ItsOwnItemsStayWhereTheyAreUncovered) {
  struct Own {
    const char* name;
    double x, y;
    HAlign halign = HAlign::center;
  };
  const Own own[] = {
      {"spr_clasico_device_tilt", 400, 200},
      {"spr_clasico_power_disparo", 430, 210},
      {"spr_clasico_speed", 350, 230},
      {"Tap to start !!!", 400, 390},
      {"Left", 220, 180, HAlign::right},
      {"Right", 580, 180, HAlign::left},
      {"Speed", 275, 300},
      {"Attack", 525, 300},
  };
  for (bool touch : {true, false})
    for (const Mode& m : modes()) {
      Panel p(touch);
      p.choose(m, 7);
      const auto& items = p.open();
      const std::string where = std::string(m.prefix) + (touch ? ", touch screen" : ", keys");
      const auto black = std::find_if(items.begin(), items.end(), [](const auto& i) {
        return i.what == PanelDraw::What::rect && i.x == 0 && i.y == 0 && i.x2 == 800 && i.y2 == 480 &&
               i.colour == kBlack && i.alpha == 1 && !i.outline;
      });
      ASSERT_NE(black, items.end()) << where << ": the opaque black screen";
      const auto strip_start = std::find_if(items.begin(), items.end(), [](const auto& i) {
        return i.what == PanelDraw::What::picture && !kFurniture.count(i.name);
      });
      EXPECT_LT(black, strip_start) << where << ": the strip is drawn over the black screen";
      for (const Own& o : own) {
        const auto at = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.name == o.name; });
        ASSERT_NE(at, items.end()) << where << ": " << o.name;
        EXPECT_LT(black, at) << where << ": " << o.name << " under the black screen";
        EXPECT_EQ(at->x, o.x) << where << ": " << o.name;
        EXPECT_EQ(at->y, o.y) << where << ": " << o.name;
        if (at->what == PanelDraw::What::text) {
          EXPECT_EQ(at->halign, o.halign) << where << ": " << o.name;
          continue;
        }
        EXPECT_EQ(at->xs, 1) << where << ": " << o.name;
        EXPECT_EQ(at->ys, 1) << where << ": " << o.name;
        if (o.name != std::string("spr_clasico_speed")) {
          EXPECT_EQ(at->frame, 0) << where << ": " << o.name;
        }
        for (auto later = at + 1; later != items.end(); ++later) {
          // The fire and boost signs stand on the tilted phone, as they always have.
          if (later->what != PanelDraw::What::picture || later->name == "spr_clasico_power_disparo" ||
              later->name == "spr_clasico_speed")
            continue;
          EXPECT_FALSE(overlap(*later, *at)) << where << ": " << later->name << " over " << o.name;
        }
      }
    }
}

// Under "Speed" a thumb presses the boost half, under "Attack" the fire half, on a touch screen;
// without one the key caps stand there instead, and no thumb.
TEST(Panel, ThumbsOnATouchScreenKeyCapsWithout) {
  for (bool touch : {true, false}) {
    Panel p(touch);
    p.choose(mode(ModeId::novato), 1);
    const auto& items = p.open();
    std::vector<const PanelDraw::Item*> thumbs;
    bool caps = false;
    for (const auto& i : items) {
      if (i.name == "spr_touch_thumbs") thumbs.push_back(&i);
      caps = caps || i.name == "spr_key_caps";
    }
    EXPECT_EQ(caps, !touch);
    if (!touch) {
      EXPECT_TRUE(thumbs.empty());
      continue;
    }
    ASSERT_EQ(thumbs.size(), 2u);
    EXPECT_EQ(thumbs[0]->frame, static_cast<int>(TouchHalf::boost));
    EXPECT_EQ(thumbs[0]->x, 275) << "under \"Speed\"";
    EXPECT_EQ(thumbs[1]->frame, static_cast<int>(TouchHalf::fire));
    EXPECT_EQ(thumbs[1]->x, 525) << "under \"Attack\"";
    for (const auto* t : thumbs) {
      EXPECT_GT(t->top(), 300) << "below the word";
      EXPECT_LT(t->bottom(), 390) << "above \"Tap to start\"";
    }
  }
}

// A picture's family: its name without a trailing number (a helicopter or a plane is one of many).
std::string family(const std::string& name) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  return end < name.size() && end > 0 && name[end - 1] == '_' ? name.substr(0, end - 1) : name;
}

// What a strip says costs a heart or the run is what that mode's level really sends: each such
// picture is drawn in the level's first half minute, the craft kept alive meanwhile.
TEST(Panel, WhatCostsAHeartIsWhatTheLevelSends) {
  const std::string icons = "spr_goal_icons";
  for (const Mode& m : modes()) {
    Panel p(true);
    p.choose(m, 7);
    std::set<std::string> threats;
    for (const auto& group : shown(goals_of(m.id).groups, p.h.st(), m)) {
      if (group.empty() || group.back().picture != icons) continue;
      const int last = group.back().frame;
      if (last != static_cast<int>(GoalIcon::heart_broken) && last != static_cast<int>(GoalIcon::skull)) continue;
      for (const ShownSign& s : group)
        if (!s.picture.empty() && s.picture != icons) threats.insert(family(s.picture));
    }
    EXPECT_FALSE(threats.empty()) << m.prefix << ": the strip shows nothing that harms";
    p.open();
    p.h.run([](Input& in) { in.pointer_button(true); });
    p.h.run([](Input& in) { in.pointer_button(false); });
    std::set<std::string> drawn;
    p.h.rt->set_draw(&p.draw);
    for (int f = 0; f < 30 * 60 && drawn.size() < threats.size(); ++f) {
      if (obj_jugador* craft = p.h.rt->first<obj_jugador>()) craft->vida = 3;
      p.draw.begin(0);
      p.h.run();
      for (const auto& i : p.draw.items)
        if (i.what == PanelDraw::What::picture && threats.count(family(i.name))) drawn.insert(family(i.name));
    }
    p.h.rt->set_draw(nullptr);
    for (const std::string& t : threats) EXPECT_TRUE(drawn.count(t)) << m.prefix << ": " << t << " never came";
  }
}

}  // namespace
}  // namespace vx
