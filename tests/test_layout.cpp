// Every screen drawn in every language with the real fonts, as a player sees it: each label inside
// the screen and clear of every other label and of the pictures beside it, a mode tile's name and
// number inside their bands; and in a level, the controls under the craft and the hazards and
// apart from each other.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/screens/buttons.h"
#include "game/screens/mode_selection.h"
#include "game/shell/navigation.h"
#include "harness.h"
#include "platform/sdl/sdl_text.h"

namespace vx {
namespace {

// The least space between two labels' ink: more than a word space in the largest font, so two
// labels never read as one line; and between a label's ink and a picture.
constexpr double kLabelGap = 12, kPictureGap = 2;

struct Box {
  double l = 0, t = 0, r = 0, b = 0;
  bool overlaps(const Box& o, double gap) const {
    return l < o.r + gap && o.l < r + gap && t < o.b + gap && o.t < b + gap;
  }
  bool inside(const Box& o) const { return l >= o.l && r <= o.r && t >= o.t && b <= o.b; }
  std::string str() const {
    std::ostringstream s;
    s << "(" << l << "," << t << ")-(" << r << "," << b << ")";
    return s.str();
  }
};

// One thing a frame drew: a picture, or a label (the white text; its black copy is its shadow).
struct Drawn {
  bool label = false;
  std::string name;  // the picture's name or the label's text
  int frame = 0;
  double x = 0, y = 0;  // where it was drawn
  Box box;
};

// The ink of one text as the SDL text renderer draws it, found on a scratch picture twice the
// screen's size with the screen in its middle, so ink past the screen's edges is found too.
class InkFinder {
 public:
  static constexpr int kW = 1600, kH = 960, kDx = 400, kDy = 240;
  InkFinder() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) text_ = std::make_unique<sdl::TextRenderer>(renderer_);
  }
  ~InkFinder() {
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ready() const { return text_ != nullptr; }
  // False when the text leaves no ink.
  bool ink(double x, double y, std::string_view s, TextStyle st, Box& out) {
    st.colour = kWhite;
    st.alpha = 1;
    SDL_Rect r = text_->box(x + kDx, y + kDy, s, st);
    const SDL_Rect all{0, 0, kW, kH};
    if (r.w <= 0 || !SDL_IntersectRect(&r, &all, &r)) return false;
    SDL_FillRect(surface_, &r, 0);
    text_->draw(x + kDx, y + kDy, s, st);
    SDL_RenderFlush(renderer_);
    int l = kW, t = kH, rr = -1, b = -1;
    for (int py = r.y; py < r.y + r.h; ++py) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + py * surface_->pitch);
      for (int px = r.x; px < r.x + r.w; ++px)
        if (((row[px] >> 8) & 0xFF) > 40) {  // the green channel of white ink, past the faintest edge
          l = std::min(l, px), rr = std::max(rr, px), t = std::min(t, py), b = std::max(b, py);
        }
    }
    if (rr < 0) return false;
    out = {double(l - kDx), double(t - kDy), double(rr + 1 - kDx), double(b + 1 - kDy)};
    return true;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::TextRenderer> text_;
};

// Records a frame's drawing: each text by its ink, each picture by its visible part, its shape
// where it has one (a button's rim, not the soft halo round it), else its whole frame.
class LayoutDraw final : public Draw {
 public:
  LayoutDraw(InkFinder& text, const SpriteCatalog& pictures) : text_(text), pictures_(pictures) {}
  std::vector<Drawn> items;

  void begin(Colour) override { items.clear(); }
  void end() override {}
  void sprite(const Picture& s, int frame, double x, double y, double xs, double ys, double angle, Colour,
              double alpha) override {
    if (angle != 0 || alpha <= 0) return;  // turned pictures are effects, not part of a layout
    Box local{0, 0, s.width, s.height};
    if (const SpriteDef* d = pictures_.find(s.name)) {
      if (d->shape == ShapeKind::box) local = {d->s_left, d->s_top, d->s_right, d->s_bottom};
      if (d->shape == ShapeKind::circle)
        local = {d->s_left - d->s_right, d->s_top - d->s_right, d->s_left + d->s_right, d->s_top + d->s_right};
    }
    const double x1 = x + (local.l - s.origin_x) * xs, x2 = x + (local.r - s.origin_x) * xs;
    const double y1 = y + (local.t - s.origin_y) * ys, y2 = y + (local.b - s.origin_y) * ys;
    items.push_back(
        {false, s.name, frame, x, y, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}});
  }
  void sprite_tiled_v(const Picture&, int, double, double) override {}
  void rect(double, double, double, double, Colour, double, bool) override {}
  void bar(double x1, double y1, double x2, double y2, double, Colour, Colour, bool, bool) override {
    items.push_back({false, "bar", 0, x1, y1, {x1, y1, x2, y2}});
  }
  void text(double x, double y, std::string_view s, const TextStyle& st) override {
    Box ink;
    if (st.colour != kWhite || st.alpha <= 0 || !text_.ink(x, y, s, st, ink)) return;
    items.push_back({true, std::string(s), 0, x, y, ink});
  }
  void glow(double, double, double, Colour, double) override {}

 private:
  InkFinder& text_;
  const SpriteCatalog& pictures_;
};

bool fonts_installed() {
  for (const char* f : {"NotoSans-Regular.ttf", "NotoSansArabic-Regular.ttf", "NotoSansThai-Regular.ttf",
                        "NotoSansDevanagari-Regular.ttf", "NotoSansCJK-Regular.ttc"}) {
    bool found = false;
    for (const std::string& d : sdl::TextRenderer::default_font_dirs())
      found = found || std::filesystem::is_regular_file(d + "/" + f);
    if (!found) return false;
  }
  return true;
}

// Pictures that fly across a screen (the previewed craft and its missiles): where they happen to
// be in one frame says nothing of the layout.
bool flies(const std::string& picture) {
  return picture.rfind("spr_clasico_player_", 0) == 0 || picture.rfind("spr_misil", 0) == 0;
}

// How strictly a frame is looked at.
enum class Rules {
  all,
  // A level display's texts stand where the game's rules put them, at the top edge and close
  // beside a small icon: there only the labels among themselves and the screen's sides are checked.
  labels_only,
};

// Everything wrong with one frame's layout, one line each.
std::vector<std::string> layout_faults(const std::vector<Drawn>& items, Rules rules = Rules::all) {
  std::vector<std::string> faults;
  const Box whole{0, 0, 800, 480};
  const Box band = rules == Rules::all ? whole : Box{0, -1e9, 800, 1e9};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Drawn& a = items[i];
    if (!a.label) continue;
    if (!a.box.inside(band)) faults.push_back("\"" + a.name + "\" " + a.box.str() + " leaves the screen");
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const Drawn& b = items[j];
      // A tile's name and number are kept apart by their bands, with the slot's rim between them.
      const bool one_tile = std::any_of(items.begin(), items.end(), [&](const Drawn& p) {
        return p.name == "spr_mode_tile" && a.box.inside(p.box) && b.box.inside(p.box);
      });
      if (b.label && !one_tile && a.box.overlaps(b.box, kLabelGap))
        faults.push_back("\"" + a.name + "\" " + a.box.str() + " and \"" + b.name + "\" " + b.box.str() + " overlap");
    }
    for (const Drawn& p : items) {
      if (rules == Rules::labels_only) break;
      if (p.label || flies(p.name) || whole.inside(p.box)) continue;  // a screen-wide picture is the backdrop
      if (a.box.inside(p.box)) {
        // A label on its tile: the name between the icon and the number slot, the number inside it.
        if (p.name != "spr_mode_tile") continue;
        const bool number = (a.box.l + a.box.r) / 2 > p.x + (kTileNameRight + kTileNumberLeft) / 2;
        const Box band = number ? Box{p.x + kTileNumberLeft, p.box.t, p.x + kTileNumberRight, p.box.b}
                                : Box{p.x + kTileNameLeft, p.box.t, p.x + kTileNameRight, p.box.b};
        if (!a.box.inside(band))
          faults.push_back("\"" + a.name + "\" " + a.box.str() + " leaves the tile's " +
                           (number ? "number slot " : "name band ") + band.str());
      } else if (a.box.overlaps(p.box, kPictureGap)) {
        faults.push_back("\"" + a.name + "\" " + a.box.str() + " runs into " + p.name + " " + p.box.str());
      }
    }
  }
  return faults;
}

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fonts_installed()) GTEST_SKIP() << "Noto fonts not installed (fonts-noto-core, fonts-noto-cjk)";
    ASSERT_TRUE(ink_.ready()) << SDL_GetError();
  }
  // Draws the game's next frame into the recorder.
  const std::vector<Drawn>& record(test::Harness& h) {
    draw_ = std::make_unique<LayoutDraw>(ink_, h.sprites);
    h.rt->set_draw(draw_.get());
    draw_->begin(0);
    h.run();
    h.rt->set_draw(nullptr);
    return draw_->items;
  }

  InkFinder ink_;
  std::unique_ptr<LayoutDraw> draw_;
};

struct Screen {
  const char* name;
  bool touch_screen;
  std::function<void(test::Harness&)> open;  // state and scene, run up to the frame to look at
  Rules rules = Rules::all;
};

void enter(test::Harness& h, const char* scene, int frames) {
  h.rt->enter_scene(scene);
  h.run_frames(frames);
}

void set_fields(test::Harness& h, std::initializer_list<std::pair<double GameState::*, double>> fields) {
  for (const auto& [field, value] : fields) h.st().*field = value;
}

const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = {
      {"menu with its blinking line shown", true,
       [](test::Harness& h) {
         h.rt->enter_scene("menu");
         do h.run();
         while (h.rt->first<obj_boton_menu_play>()->mostrar != 0);
       }},
      {"mode selection, fresh", true, [](test::Harness& h) { enter(h, "modos", 3); }},
      {"mode selection, widest numbers", true,
       [](test::Harness& h) {
         for (const Mode& m : modes()) h.st().*(m.stage) = m.score ? 999 : 100;
         enter(h, "modos", 3);
       }},
      {"mode selection, numbers past their slot", true,
       [](test::Harness& h) {
         for (const Mode& m : modes()) h.st().*(m.stage) = 1234567;
         enter(h, "modos", 3);
       }},
      {"craft selection, each power", true,
       [](test::Harness& h) {
         // Crafts 1 to 5 have the five powers; the screen is looked at with the last.
         for (int craft = 1; craft <= 5; ++craft) {
           h.st().clasico_avion = craft;
           enter(h, "clasico_seleccion_avion", 2);
         }
       }},
      {"level start on a phone", true, [](test::Harness& h) { enter(h, "room_nivel", 2); }},
      {"level start on a desktop", false, [](test::Harness& h) { enter(h, "room_nivel", 2); }},
      {"level complete", true,
       [](test::Harness& h) {
         h.st().novato_nivel = 1;
         enter(h, "nivel_terminado", 2);
       }},
      {"game over", true,
       [](test::Harness& h) {
         h.st().novato_nivel = 1;
         enter(h, "avion_destruido", 2);
       }},
      {"game over with a record", true,
       [](test::Harness& h) {
         h.st().competicion_nivel = 1;
         h.st().competicion_stage = 123456;
         enter(h, "avion_destruido", 2);
       }},
      {"game over with a new best, widest numbers", false,
       [](test::Harness& h) {
         using S = GameState;
         set_fields(h, {{&S::spaceinvaders_nivel, 1},
                        {&S::spaceinvaders_reloj, 123456789},
                        {&S::spaceinvaders_stage, 123456789}});
         enter(h, "avion_destruido", 40);
       }},
      {"level complete at a wide stage, on a desktop", false,
       [](test::Harness& h) {
         set_fields(h, {{&GameState::batalla_nivel, 3}, {&GameState::batalla_stage, 123456789}});
         enter(h, "nivel_terminado", 2);
       }},
  };
  return all;
}

// The level-start panel of the mode at its widest numbers, on a desktop (with the key caps).
Screen panel_of(const Mode& m) {
  return {m.prefix, false, [&m](test::Harness& h) {
            for (const Mode& other : modes()) h.st().*(other.flag) = 0;
            set_fields(h, {{m.flag, 1}, {m.stage, 123456789}});
            enter(h, "room_nivel", 2);
          }};
}

// A level of the mode, under way at stage 123, as a phone shows it.
Screen level_of(const Mode& m) {
  return {m.controller, true,
          [&m](test::Harness& h) {
            for (const Mode& other : modes()) h.st().*(other.flag) = 0;
            h.st().*(m.flag) = m.flag_is_level ? 3 : 1;
            h.st().*(m.stage) = 123;
            h.st().clasico_velocidad = 5;
            h.rt->enter_scene("room_nivel");
            h.run();
            h.run([](Input& in) { in.pointer_button(true); });
            h.run([](Input& in) { in.pointer_button(false); });
            h.run_frames(30);
          },
          Rules::labels_only};
}

TEST_F(Layout, EveryLabelKeepsItsRoomInEveryLanguage) {
  std::vector<Screen> all = screens();
  for (const Mode& m : modes()) all.push_back(level_of(m));
  for (const Mode& m : modes()) all.push_back(panel_of(m));
  for (const Screen& s : all) {
    DeviceFacts device;
    device.touch_screen = s.touch_screen;
    test::Harness h(device);
    h.start();
    h.run();
    for (int language = 1; language <= 22; ++language) {
      h.st().language = language;
      s.open(h);
      const std::vector<Drawn>& items = record(h);
      EXPECT_GT(std::count_if(items.begin(), items.end(), [](const Drawn& d) { return d.label; }), 1)
          << s.name << ": nothing was written";
      for (const std::string& f : layout_faults(items, s.rules))
        ADD_FAILURE() << s.name << ", language " << language << ": " << f;
    }
  }
}

// The pause's corner button stands clear of every label of every mode's level display in every
// language; paused on a desktop, its buttons and their keys are on the screen and apart.
TEST_F(Layout, ThePauseKeepsClearOfTheLevelDisplay) {
  for (const Mode& m : modes()) {
    DeviceFacts device;
    device.touch_screen = false;
    test::Harness h(device);
    h.start();
    h.run();
    const Screen level = level_of(m);
    for (int language = 1; language <= 22; ++language) {
      h.st().language = language;
      level.open(h);
      const std::vector<Drawn> items = record(h);
      const auto button =
          std::find_if(items.begin(), items.end(), [](const Drawn& d) { return d.name == "spr_pause_button"; });
      ASSERT_NE(button, items.end()) << m.controller;
      EXPECT_TRUE(button->box.inside({0, 0, 800, 480})) << m.controller;
      for (const Drawn& d : items)
        if (d.label && d.box.overlaps(button->box, kPictureGap))
          ADD_FAILURE() << m.controller << ", language " << language << ": \"" << d.name << "\" " << d.box.str()
                        << " runs into the pause button " << button->box.str();
    }
    h.tap_key(keys::P);
    std::vector<const Drawn*> pieces;
    const std::vector<Drawn> items = record(h);
    for (const Drawn& d : items)
      if (d.name.rfind("spr_pause_", 0) == 0) pieces.push_back(&d);
    ASSERT_EQ(pieces.size(), 5u) << m.controller << ": resume, home and three keys";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_TRUE(pieces[i]->box.inside({0, 0, 800, 480})) << pieces[i]->name;
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        EXPECT_FALSE(pieces[i]->box.overlaps(pieces[j]->box, kPictureGap))
            << pieces[i]->name << " " << pieces[i]->box.str() << " and " << pieces[j]->name << " "
            << pieces[j]->box.str();
    }
  }
}

// The checker itself, on hand-made frames: it must see each kind of fault.
TEST(LayoutFaults, SeesEachKindOfFault) {
  auto label = [](const char* t, Box b) { return Drawn{true, t, 0, (b.l + b.r) / 2, (b.t + b.b) / 2, b}; };
  auto picture = [](const char* n, double x, double y, Box b) { return Drawn{false, n, 0, x, y, b}; };
  const Drawn tile = picture("spr_mode_tile", 135, 180, {5, 148, 265, 212});
  struct Case {
    const char* what;
    std::vector<Drawn> frame;
    bool faulty;
  };
  const Case cases[] = {
      {"apart", {label("a", {10, 10, 50, 30}), label("b", {63, 10, 90, 30})}, false},
      {"too close", {label("a", {10, 10, 50, 30}), label("b", {58, 10, 90, 30})}, true},
      {"one above the other", {label("a", {10, 10, 50, 30}), label("b", {10, 45, 50, 65})}, false},
      {"past the right edge", {label("a", {760, 10, 801, 30})}, true},
      {"on the button's rim",
       {picture("spr_button_menu_play", 400, 262, {275, 214, 525, 310}), label("Tap", {300, 305, 500, 360})},
       true},
      {"on its tile's name band", {tile, label("Rookie", {135 - 60, 160, 135 + 60, 200})}, false},
      {"into the number slot", {tile, label("Competition", {135 - 70, 160, 135 + 70, 200})}, true},
      {"number in its slot", {tile, label("99", {135 + 70, 155, 135 + 116, 205})}, false},
      {"number past its slot", {tile, label("1000", {135 + 66, 155, 135 + 122, 205})}, true},
      {"name and number each in its band",
       {tile, label("Rookie", {135 - 60, 160, 135 + 60, 200}), label("99", {135 + 70, 155, 135 + 116, 205})},
       false},
      {"under a flying craft",
       {picture("spr_clasico_player_01", 650, 268, {618, 236, 682, 300}), label("Play", {620, 290, 680, 330})},
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(!layout_faults(c.frame).empty(), c.faulty) << c.what;
  // Of a level display only the labels among themselves and the sides count.
  const std::vector<Drawn> display = {picture("spr_seleccion_mundo_icono", 15, 12, {1, -2, 29, 26}),
                                      label("Rookie", {30, -1, 90, 16})};
  EXPECT_TRUE(layout_faults(display, Rules::labels_only).empty());
  EXPECT_FALSE(layout_faults({label("a", {10, 0, 60, 16}), label("b", {65, 0, 90, 16})}, Rules::labels_only).empty());
}

// In a level the fire and boost icons and the clock are drawn before the craft and the hazards (so
// under them), and apart from each other, whichever edge the craft is at and whichever mode made them.
TEST_F(Layout, ControlsNeverCoverTheCraftOrAHazardOrEachOther) {
  struct Case {
    const char* mode;
    double GameState::*flag;
    int steer;  // key held to push the craft to an edge
  };
  const Case cases[] = {
      {"Rookie", &GameState::novato_nivel, keys::V},
      {"Rookie", &GameState::novato_nivel, keys::B},
      {"Racing, whose craft comes before its controller", &GameState::racing_nivel, keys::V},
      {"Racing, whose craft comes before its controller", &GameState::racing_nivel, keys::B},
  };
  for (const Case& c : cases) {
    test::Harness h;
    h.start();
    h.run();
    h.st().language = 1;
    h.st().*(c.flag) = 1;
    h.st().clasico_avion = 1;
    h.st().clasico_spr_clasico_avion = "spr_clasico_player_01";
    h.st().clasico_velocidad = 10;
    h.st().tiempo_min = 123;  // a wide clock
    h.rt->enter_scene("room_nivel");
    h.run();
    h.run([](Input& in) { in.pointer_button(true); });
    h.run([](Input& in) { in.pointer_button(false); });
    h.run([&](Input& in) { in.key_event(c.steer, true); });
    h.run_frames(90);
    ASSERT_NE(h.rt->first(h.kinds.find("obj_jugador")->id), nullptr) << c.mode;
    // Hazards where the controls are.
    for (double x : {20.0, 60.0, 760.0}) h.rt->spawn(h.kinds.find("obj_bomba")->id, x, 470);
    const std::vector<Drawn>& items = record(h);
    const std::string clock = play_time_text(h.st().tiempo_min, h.st().tiempo_sec);
    std::vector<const Drawn*> controls, play;
    for (const Drawn& d : items) {
      if (d.name == "spr_clasico_power_disparo" || d.name == "spr_boost_badge" || (d.label && d.name == clock))
        controls.push_back(&d);
      if (d.name == "spr_clasico_player_01" || d.name == "spr_bomb") play.push_back(&d);
    }
    ASSERT_EQ(controls.size(), 3u) << c.mode << ": the fire icon, the boost badge and the clock";
    ASSERT_GE(play.size(), 4u) << c.mode << ": the craft and the three bombs at least";
    bool covered = false;
    for (const Drawn* u : controls)
      for (const Drawn* p : play)
        if (u->box.overlaps(p->box, 0)) {
          covered = true;
          EXPECT_LT(u, p) << c.mode << ": " << u->name << " is drawn over " << p->name;
        }
    EXPECT_TRUE(covered) << c.mode << ": the craft and the bombs should reach the controls here";
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(controls[i]->box.overlaps(controls[j]->box, kPictureGap))
            << c.mode << ": " << controls[i]->name << " " << controls[i]->box.str() << " and " << controls[j]->name
            << " " << controls[j]->box.str();
  }
}

// The ink of every frame of a picture, rasterised from its file as the game does (at `scale`):
// per frame, the nearest and farthest inked pixel from the frame's origin, in logical pixels.
struct Reach {
  double nearest = 1e9, farthest = 0;
};
std::vector<Reach> ink_reach(const SpriteDef& s, const std::string& base, double scale) {
  std::vector<Reach> out(static_cast<std::size_t>(s.frames));
  SDL_RWops* rw = SDL_RWFromFile((base + "/" + s.files.at(0)).c_str(), "rb");
  if (!rw) return {};
  SDL_Surface* raw =
      IMG_LoadSizedSVG_RW(rw, static_cast<int>(s.width * s.frames * scale), static_cast<int>(s.height * scale));
  SDL_RWclose(rw);
  if (!raw) return {};
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  const int fw = static_cast<int>(s.width * scale);
  for (int y = 0; y < img->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(img->pixels) + y * img->pitch);
    for (int x = 0; x < img->w; ++x) {
      if ((row[x] >> 24) < 16) continue;  // past the faintest edge of a glow
      Reach& r = out[static_cast<std::size_t>(std::min(x / fw, s.frames - 1))];
      const double d = std::hypot((x % fw + 0.5) / scale - s.origin_x, (y + 0.5) / scale - s.origin_y);
      r.nearest = std::min(r.nearest, d);
      r.farthest = std::max(r.farthest, d);
    }
  }
  SDL_FreeSurface(img);
  return out;
}

// The broken glass lands round a random point of the middle at a random angle; whatever the draw,
// its cracks stay off the middle of the playfield, where the hazards come. And a destroyed enemy's
// explosion, drawn at half size, is seen well beyond the bomb it replaces.
TEST(Hits, BrokenGlassKeepsOffTheMiddleAndExplosionsReadBeyondABomb) {
  SpriteCatalog pictures;
  ASSERT_TRUE(pictures.load(std::string(VEXTREL_SOURCE_ASSETS) + "/sprites/sprites.ini"));
  const SpriteDef* glass = pictures.find("spr_broken_glass");
  ASSERT_NE(glass, nullptr);
  const std::vector<Reach> cracks = ink_reach(*glass, pictures.base_dir(), 0.5);
  ASSERT_EQ(cracks.size(), 2u);
  // The farthest corner of the middle (x 330 to 470, y 170 to 310) from any point the glass can
  // land on (x 200 to 600, y 200 to 280).
  double corner = 0;
  for (double ox : {200.0, 600.0})
    for (double oy : {200.0, 280.0})
      for (double mx : {330.0, 470.0})
        for (double my : {170.0, 310.0}) corner = std::max(corner, std::hypot(mx - ox, my - oy));
  for (std::size_t f = 0; f < cracks.size(); ++f) {
    EXPECT_GT(cracks[f].nearest, corner) << "frame " << f << " reaches the middle";
    EXPECT_GT(cracks[f].farthest, 400) << "frame " << f << " should reach the screen's edges";
  }
  const SpriteDef* boom = pictures.find("spr_enemy_explosion");
  const SpriteDef* bomb = pictures.find("spr_bomb");
  ASSERT_NE(boom, nullptr);
  ASSERT_NE(bomb, nullptr);
  double widest = 0;
  for (const Reach& r : ink_reach(*boom, pictures.base_dir(), 1)) widest = std::max(widest, r.farthest);
  EXPECT_GE(widest * 0.5, 2 * bomb->width / 2) << "the explosion's widest frame, drawn at half size";
}

}  // namespace
}  // namespace vx
