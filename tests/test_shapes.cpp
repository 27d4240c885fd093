// Collision shapes against the pictures as the game rasterises them: where an
// enemy or hazard is visibly drawn it can be hit, where nothing is drawn it
// cannot. Each case names a pixel of the picture; the test first checks the
// picture there (so a redrawn sprite sends the case back for review), then the
// entity spawned with that picture.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "harness.h"

namespace vx {
namespace {

// A sprite's strip rasterised at its logical size, as the screenshots draw it.
class Raster {
 public:
  Raster(const std::string& dir, const SpriteDef& s) : def_(s) {
    const std::string path = dir + "/" + s.files.at(0);
    const int w = static_cast<int>(s.width) * s.frames, h = static_cast<int>(s.height);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return;
    surface_.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
  }
  bool ok() const { return surface_ != nullptr; }
  // Alpha (0 to 255) of frame-local pixel (fx, fy) of a frame; 0 off the frame.
  int alpha(int frame, int fx, int fy) const {
    if (fx < 0 || fy < 0 || fx >= def_.width || fy >= def_.height) return 0;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + fy * surface_->pitch;
    return row[(frame * static_cast<int>(def_.width) + fx) * 4 + 3];
  }
  // The most opaque pixel within `r` of (fx, fy).
  int most_near(int frame, int fx, int fy, int r) const {
    int a = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) a = std::max(a, alpha(frame, fx + dx, fy + dy));
    return a;
  }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  const SpriteDef& def_;
  std::unique_ptr<SDL_Surface, Free> surface_;
};

constexpr int kVisible = 20;  // about 8 % opaque: a faint rotor disc still reads on the dark field
constexpr int kClear = 4;     // frame pixels round an "empty" point that must hold nothing at all

struct Field {
  test::Harness h;
  std::map<std::string, std::unique_ptr<Raster>> pictures;

  Field() {
    h.start();
    h.run();
    h.rt->enter_scene("room_nivel");
    h.st().novato_nivel = 1;
  }
  const Raster& picture(const SpriteDef& s) {
    auto& p = pictures[s.name];
    if (!p) p = std::make_unique<Raster>(h.sprites.base_dir(), s);
    return *p;
  }
  // An entity of the kind showing that sprite and frame as it flies: at (x, y), unturned, at its scale.
  Entity* place(const char* kind, const char* sprite, int frame, double scale_x, double scale_y, double x, double y) {
    const KindInfo* k = h.kinds.find(kind);
    const SpriteDef* s = h.sprites.find(sprite);
    if (!k || !s) return nullptr;
    Entity* e = h.rt->spawn(k->id, x, y);
    if (!e) return nullptr;
    e->sprite = s;
    e->image_index = frame;
    e->xscale = scale_x;
    e->yscale = scale_y;
    e->angle = 0;
    e->x = x;
    e->y = y;
    return e;
  }
};

// Where frame-local pixel (fx, fy) of an unturned entity's picture lands on the screen (its centre).
void screen_point(const Entity& e, double fx, double fy, double& px, double& py) {
  px = e.x + (fx + 0.5 - e.sprite->origin_x) * e.xscale;
  py = e.y + (fy + 0.5 - e.sprite->origin_y) * e.yscale;
}

TEST(DrawnShapes, CoverWhatIsDrawnAndNothingElse) {
  struct Case {
    const char* kind;
    const char* sprite;
    int frame;
    double sx, sy;  // the entity's scale in flight
    int fx, fy;     // a pixel of the picture
    bool drawn;     // visibly drawn there, or nothing drawn near it
    const char* what;
  } cases[] = {
      {"obj_clasico_helicoptero_01", "spr_clasico_helicoptero_01", 5, 0.5, 0.5, 101, 56, true, "rotor disc, right"},
      {"obj_clasico_helicoptero_01", "spr_clasico_helicoptero_01", 5, 0.5, 0.5, 19, 56, true, "rotor disc, left"},
      {"obj_clasico_helicoptero_01", "spr_clasico_helicoptero_01", 10, 0.5, 0.5, 16, 56, true, "disc, banked right"},
      {"obj_clasico_helicoptero_01", "spr_clasico_helicoptero_03", 5, 0.5, 0.5, 88, 35, true, "front rotor"},
      {"obj_clasico_helicoptero_01", "spr_clasico_helicoptero_05", 5, 0.5, 0.5, 16, 58, true, "coaxial disc"},
      {"obj_clasico_helicoptero_01", "spr_clasico_helicoptero_01", 5, 0.5, 0.5, 118, 56, false, "beyond the disc"},
      {"obj_clasico_helicoptero_01", "spr_clasico_helicoptero_03", 5, 0.5, 0.5, 10, 60, false, "beside the rotors"},
      {"obj_bomba", "spr_bomb", 0, 1, 1, 26, 19, true, "the shell's rim"},
      {"obj_bomba", "spr_bomb", 0, 1, 1, 2, 2, false, "a corner"},
      {"obj_meteorito_random", "spr_random_meteor", 0, 1, 1, 40, 14, true, "a fire tongue"},
      {"obj_meteorito_random", "spr_random_meteor", 0, 1, 1, 2, 2, false, "a corner"},
      {"obj_clasico_bomba_area", "spr_area_bomb", 1, 1, 1, 55, 41, true, "a stud"},
      // An enemy plane flies nose down, its picture flipped.
      {"obj_clasico_enemigo_aviones", "spr_clasico_player_06", 10, 1, -1, 12, 36, true, "a wing pod"},
      {"obj_clasico_enemigo_aviones", "spr_clasico_player_06", 10, 1, -1, 3, 3, false, "a corner"},
  };
  Field f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " frame " + std::to_string(c.frame) + ": " + c.what);
    Entity* e = f.place(c.kind, c.sprite, c.frame, c.sx, c.sy, 400, 240);
    ASSERT_NE(e, nullptr);
    const Raster& pic = f.picture(*e->sprite);
    ASSERT_TRUE(pic.ok()) << IMG_GetError();
    if (c.drawn)
      ASSERT_GE(pic.alpha(c.frame, c.fx, c.fy), kVisible) << "the picture changed: choose another pixel";
    else
      ASSERT_EQ(pic.most_near(c.frame, c.fx, c.fy, kClear), 0) << "the picture changed: choose another pixel";
    double px = 0, py = 0;
    screen_point(*e, c.fx, c.fy, px, py);
    EXPECT_EQ(e->contains_point(px, py), c.drawn) << "at " << px << ", " << py;
    e->destroy();
  }
}

// The craft's missiles strike the helicopters wherever the rotor disc is drawn.
TEST(DrawnShapes, MissilesStrikeTheRotorDisc) {
  struct Case {
    const char* sprite;
    int fx, fy;  // where the missile's centre is, in the helicopter's picture (frame 5)
    bool hits;
  } cases[] = {
      {"spr_clasico_helicoptero_01", 101, 56, true},  {"spr_clasico_helicoptero_02", 21, 59, true},
      {"spr_clasico_helicoptero_03", 32, 83, true},   {"spr_clasico_helicoptero_04", 100, 58, true},
      {"spr_clasico_helicoptero_01", 125, 56, false},  // past the disc's edge by more than the missile's width
  };
  Field f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " at " + std::to_string(c.fx) + ", " + std::to_string(c.fy));
    Entity* heli = f.place("obj_clasico_helicoptero_01", c.sprite, 5, 0.5, 0.5, 400, 240);
    ASSERT_NE(heli, nullptr);
    double px = 0, py = 0;
    screen_point(*heli, c.fx, c.fy, px, py);
    const KindInfo* missile_kind = f.h.kinds.find("obj_clasico_misil");
    ASSERT_NE(missile_kind, nullptr);
    Entity* missile = f.h.rt->spawn(missile_kind->id, px, py);
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->overlaps(*heli), c.hits);
    EXPECT_EQ(heli->overlaps(*missile), c.hits);
    missile->destroy();
    heli->destroy();
  }
}

}  // namespace
}  // namespace vx
