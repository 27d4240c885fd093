// The window's drawing backend on the software renderer: pictures cut to
// their visible parts and packed, opaque layers drawn in place of the clear,
// a frame that waits for its pictures instead of showing them late; and what
// a run reports of itself with --stats.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/run_stats.h"
#include "app/setup.h"
#include "engine/sprite.h"
#include "harness.h"
#include "platform/headless/offscreen.h"
#include "platform/sdl/sdl_draw.h"

#ifndef VEXTREL_BINARY
#define VEXTREL_BINARY "vextrel"
#endif

// Every allocation through operator new in this test program, so a test can
// see that a loop takes nothing from the heap.
std::atomic<long> test_allocations{0};

namespace vx {
namespace {

// A small catalogue of SVG pictures written for the test.
struct Pictures {
  std::string dir = test::temp_dir();
  SpriteCatalog catalog;
  Pictures() {
    // An opaque sky, a star field with three stars, two stars at opposite
    // corners of one cell, and a flag: red then blue, with empty margins all
    // round, its origin at the red end.
    test::write_file(dir + "/sky.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='480'>"
                     "<rect width='800' height='480' fill='#204080'/></svg>");
    test::write_file(dir + "/stars.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='480'>"
                     "<circle cx='100' cy='100' r='6' fill='#ffffff'/><circle cx='420' cy='260' r='6' fill='#ffffff'/>"
                     "<circle cx='700' cy='400' r='6' fill='#ffffff'/></svg>");
    test::write_file(
        dir + "/pair.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='480'>"
        "<circle cx='4' cy='4' r='3' fill='#ffffff'/><circle cx='36' cy='36' r='3' fill='#ffffff'/></svg>");
    // Four frames of 200 x 200, each with a soft disc and a hard one of its own.
    std::string sparks =
        "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='200' viewBox='0 0 800 200'><defs>"
        "<radialGradient id='soft'><stop offset='0' stop-color='#ffe080'/>"
        "<stop offset='1' stop-color='#ff4000' stop-opacity='0'/></radialGradient></defs>";
    for (int f = 0; f < 4; ++f)
      sparks += "<circle cx='" + std::to_string(f * 200 + 60 + 20 * f) + "' cy='70' r='40' fill='url(#soft)'/>" +
                "<rect x='" + std::to_string(f * 200 + 120) + "' y='" + std::to_string(110 + 15 * f) +
                "' width='50' height='30' fill='#40c0ff'/>";
    test::write_file(dir + "/sparks.svg", sparks + "</svg>");
    test::write_file(dir + "/flag.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='20'>"
                     "<rect x='10' y='2' width='20' height='16' fill='#ff0000'/>"
                     "<rect x='30' y='2' width='20' height='16' fill='#0000ff'/></svg>");
    // A backdrop lighter on the left than on the right.
    test::write_file(dir + "/halves.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='480'>"
                     "<rect width='400' height='480' fill='#e0a040'/>"
                     "<rect x='400' width='400' height='480' fill='#40a0c0'/></svg>");
    test::write_file(dir + "/sprites.ini",
                     "[sky]\nfile = sky.svg\nwidth = 800\nheight = 480\nshape = none\n"
                     "[halves]\nfile = halves.svg\nwidth = 800\nheight = 480\nshape = none\n"
                     "[stars]\nfile = stars.svg\nwidth = 800\nheight = 480\nshape = none\n"
                     "[pair]\nfile = pair.svg\nwidth = 800\nheight = 480\nshape = none\n"
                     "[flag]\nfile = flag.svg\nwidth = 60\nheight = 20\norigin_x = 10\norigin_y = 10\n"
                     "[sparks]\nfile = sparks.svg\nframes = 4\nwidth = 200\nheight = 200\nshape = none\n"
                     "[small_flag]\nfile = flag.svg\nwidth = 60\nheight = 20\norigin_x = 10\norigin_y = 10\n"
                     "largest_scale = 0.5\n");
    catalog.load(dir + "/sprites.ini");
  }
  ~Pictures() { std::filesystem::remove_all(dir); }
  const SpriteDef& operator[](const char* name) const { return *catalog.find(name); }
};

struct Screen : ::testing::Test {
  Pictures pictures;
  headless::Offscreen screen;
  std::unique_ptr<sdl::SdlDraw> draw;
  void SetUp() override {
    ASSERT_TRUE(screen.open());
    draw = std::make_unique<sdl::SdlDraw>(screen.renderer(), pictures.catalog, 1.0);
  }
  // 0xRRGGBB at a screen point.
  Colour at(int x, int y) {
    SDL_RenderFlush(screen.renderer());
    Uint32 px = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(screen.renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px & 0xFFFFFF;
  }
  // The flag from its origin: red for 20 pixels, then blue; mirrored it runs
  // to the left, turned a quarter counter-clockwise it points up, clockwise down.
  void expect_the_flag_in_place() {
    struct Case {
      double xscale, yscale, angle;
      int red_x, red_y, blue_x, blue_y;
    };
    const Case cases[] = {
        {1, 1, 0, 410, 240, 430, 240},   {-1, 1, 0, 390, 240, 370, 240}, {1, 1, 90, 400, 230, 400, 210},
        {1, 1, -90, 400, 250, 400, 270}, {1, -1, 0, 410, 240, 430, 240}, {2, 2, 0, 420, 240, 460, 240},
    };
    for (const Case& c : cases) {
      draw->begin(0x000000);
      draw->sprite(pictures["flag"], 0, 400, 240, c.xscale, c.yscale, c.angle, kWhite, 1);
      draw->end();
      EXPECT_EQ(at(c.red_x, c.red_y), 0xFF0000u) << c.xscale << " " << c.yscale << " " << c.angle;
      EXPECT_EQ(at(c.blue_x, c.blue_y), 0x0000FFu) << c.xscale << " " << c.yscale << " " << c.angle;
      EXPECT_EQ(at(400 - 30, 240 - 30), 0x000000u);
    }
  }
};

TEST_F(Screen, TheFirstFrameWaitsForItsPicturesAndTheSkyStandsForTheClear) {
  draw->begin(0x00FF00);  // a clear colour the sky must hide everywhere
  draw->sprite_tiled_v(pictures["sky"], 0, 0, -100);
  draw->sprite_tiled_v(pictures["stars"], 0, 0, 0);
  draw->end();
  EXPECT_EQ(draw->redrawn_frames(), 1);  // drawn again once its pictures were there
  EXPECT_EQ(at(5, 5), 0x204080u);
  EXPECT_EQ(at(795, 475), 0x204080u);
  EXPECT_EQ(at(100, 100), 0xFFFFFFu);
  EXPECT_EQ(at(420, 260), 0xFFFFFFu);
  EXPECT_EQ(at(700, 400), 0xFFFFFFu);
  // Held pictures: one part for the sky, a few cells round the three stars.
  EXPECT_EQ(draw->parts(pictures["sky"], 0), 1);
  EXPECT_GE(draw->parts(pictures["stars"], 0), 3);
  EXPECT_LE(draw->parts(pictures["stars"], 0), 12);
  // The next frame needs no waiting, and a scene without a background shows its clear colour.
  draw->begin(0x102030);
  draw->sprite(pictures["flag"], 0, 400, 240, 1, 1, 0, kWhite, 1);
  draw->end();
  draw->begin(0x102030);
  draw->end();
  EXPECT_EQ(draw->redrawn_frames(), 2);  // only the flag's first frame waited
  EXPECT_EQ(at(400, 100), 0x102030u);
}

TEST_F(Screen, AFrameWhosePicturesAreLateIsLeftUnfinishedNeverShownWithoutThem) {
  draw->set_wait_limit(0);
  draw->begin(0x00FF00);
  draw->sprite_tiled_v(pictures["sky"], 0, 0, 0);
  draw->end();
  EXPECT_FALSE(draw->finished());
  EXPECT_EQ(draw->redrawn_frames(), 0);
  // Later frames go on without waiting; the first finished one shows the sky.
  int frames = 0;
  for (; frames < 5000; ++frames) {
    SDL_Delay(1);
    draw->begin(0x00FF00);
    draw->sprite_tiled_v(pictures["sky"], 0, 0, 0);
    draw->end();
    if (draw->finished()) break;
  }
  ASSERT_TRUE(draw->finished());
  EXPECT_EQ(at(5, 5), 0x204080u);
  EXPECT_EQ(draw->unfinished_frames(), frames + 1);
  // Without a limit a frame waits as before.
  draw->set_wait_limit(-1);
  draw->begin(0x000000);
  draw->sprite(pictures["flag"], 0, 400, 240, 1, 1, 0, kWhite, 1);
  draw->end();
  EXPECT_TRUE(draw->finished());
  EXPECT_EQ(at(410, 240), 0xFF0000u);
}

// Warming the renderer up draws where the next frame's clear lands, and
// leaves the drawing state as it found it: the frame after it is the frame.
TEST_F(Screen, AWarmUpLeavesNoTraceOnTheNextFrame) {
  draw->set_batching(true);
  auto frame = [&] {
    draw->begin(0x102030);
    draw->sprite(pictures["flag"], 0, 40, 30, 1, 1, 0, kWhite, 1);
    draw->rect(100, 60, 180, 120, 0xFFFFFF, 0.5, false);
    draw->rect(20, 100, 60, 140, 0x00FF00, 1, false);
    draw->end();
    std::vector<Colour> seen;
    for (int y = 0; y < 200; y += 10)
      for (int x = 0; x < 300; x += 10) seen.push_back(at(x, y));
    return seen;
  };
  const std::vector<Colour> before = frame();
  draw->warm_up();
  EXPECT_EQ(frame(), before);
}

// A frame left unfinished gives the renderer nothing: what it did draw would
// otherwise still be drawn, at the cost of the frame shown after it.
TEST_F(Screen, AFrameLeftUnfinishedDrawsNothing) {
  draw->begin(0x000000);
  draw->sprite(pictures["flag"], 0, 400, 240, 1, 1, 0, kWhite, 1);
  draw->end();
  ASSERT_EQ(at(410, 240), 0xFF0000u);
  draw->set_wait_limit(0);
  draw->begin(0x00FF00);
  draw->sprite(pictures["flag"], 0, 200, 100, 1, 1, 0, kWhite, 1);  // there
  draw->sprite_tiled_v(pictures["sky"], 0, 0, 0);                   // not yet
  draw->end();
  ASSERT_FALSE(draw->finished());
  EXPECT_EQ(at(410, 240), 0xFF0000u);
  EXPECT_EQ(at(210, 100), 0x000000u);
  EXPECT_EQ(at(5, 5), 0x000000u);
}

// An opaque backdrop stays opaque, one part drawn in place of the clear, at
// window sizes whose scale does not bring both its sides to whole pixels: the
// display's fitted window (2.15, whose 800 x 2.15 comes to 1719.99...), a
// phone's 1600 x 800 canvas (5 / 3) and an odd size; 2 is the control.
TEST_F(Screen, AnOpaqueBackdropStaysOpaqueAtEveryRasterScale) {
  for (const double scale : {2.15, 5.0 / 3.0, 1.2291, 2.0}) {
    sdl::SdlDraw at_scale(screen.renderer(), pictures.catalog, scale);
    at_scale.begin(0x00FF00);  // a clear the sky must hide, to its last pixel
    at_scale.sprite_tiled_v(pictures["sky"], 0, 0, 0);
    at_scale.end();
    EXPECT_EQ(at_scale.parts(pictures["sky"], 0), 1) << scale;
    for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 479}, {799, 479}, {400, 479}, {799, 240}})
      EXPECT_EQ(at(x, y), 0x204080u) << scale << " at " << x << "," << y;
  }
}

// Stars apart in one cell are drawn as a small part each, not as one
// blended box round both: the blended pixels are what a weak GPU lacks.
TEST_F(Screen, StarsApartInACellAreCutApart) {
  draw->begin(0x000000);
  draw->sprite_tiled_v(pictures["pair"], 0, 0, 0);
  draw->end();
  EXPECT_EQ(draw->parts(pictures["pair"], 0), 2);
  EXPECT_LT(draw->part_area(pictures["pair"], 0), 2 * 8 * 8);  // one box round both would be 38 x 38
  for (const auto& [x, y] : {std::pair{4, 4}, {36, 36}}) EXPECT_EQ(at(x, y), 0xFFFFFFu) << x << "," << y;
  EXPECT_EQ(at(20, 20), 0x000000u);
}

// A picture the game only draws small is rasterised small, a quarter of the
// texture at half the size, and lands where the full one would.
TEST_F(Screen, APictureDrawnSmallIsRasterisedSmall) {
  std::size_t bytes[2] = {};
  const char* names[2] = {"flag", "small_flag"};
  for (int i = 0; i < 2; ++i) {
    sdl::SdlDraw at_scale(screen.renderer(), pictures.catalog, 2.0);
    at_scale.begin(0x000000);
    at_scale.sprite(pictures[names[i]], 0, 400, 240, 0.5, 0.5, 0, kWhite, 1);
    at_scale.end();
    bytes[i] = at_scale.picture_bytes();
    EXPECT_EQ(at(404, 240), 0xFF0000u) << names[i];
    EXPECT_EQ(at(416, 240), 0x0000FFu) << names[i];
    EXPECT_EQ(at(396, 240), 0x000000u) << names[i];
  }
  EXPECT_GT(bytes[1], 0u);
  EXPECT_LE(bytes[1] * 3, bytes[0]);
}

// A strip too large to rasterise whole at once is rasterised a window at a
// time (frames, or bands of a large frame's rows), so the process never holds
// its whole raster, and what its parts hold is what the whole raster's would.
TEST_F(Screen, ALargeStripIsRasterisedByWindowsToTheSamePixels) {
  // A window of two frames; bands of rows with their margins (60 + 2 x 3
  // rows, 204 + 2 x 17); each against the whole strip of four frames.
  struct Case {
    double scale;
    std::size_t window_bytes, largest, whole;  // the largest single raster made, by windows and whole
  };
  for (const Case c :
       {Case{1.5, 720000, 300 * 300 * 4 * 2, 1200 * 300 * 4}, Case{1.5, 120000, 300 * 66 * 4, 1200 * 300 * 4},
        Case{1.7, 360000, 340 * 238 * 4, 1360 * 340 * 4}}) {
    sdl::SdlDraw whole(screen.renderer(), pictures.catalog, c.scale);
    whole.set_window_bytes(0);
    sdl::SdlDraw windows(screen.renderer(), pictures.catalog, c.scale);
    windows.set_window_bytes(c.window_bytes);
    const sdl::SurfacePtr a = whole.rasterised_frames(pictures["sparks"], c.scale);
    const sdl::SurfacePtr b = windows.rasterised_frames(pictures["sparks"], c.scale);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(windows.largest_raster_bytes(), c.largest) << c.scale << " " << c.window_bytes;
    EXPECT_EQ(whole.largest_raster_bytes(), c.whole) << c.scale;
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int worst = 0, lit = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) {
        const Uint32 pa = static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + x];
        const Uint32 pb = static_cast<const Uint32*>(b->pixels)[y * b->pitch / 4 + x];
        lit += (pa >> 24) != 0;
        // As they show: a pixel's colour weighs by its alpha (a clear one's is any).
        const auto shown = [](Uint32 p, int shift) {
          return shift == 24 ? static_cast<int>(p >> 24) : static_cast<int>(((p >> shift) & 0xFF) * (p >> 24) / 255);
        };
        for (int shift : {0, 8, 16, 24}) worst = std::max(worst, std::abs(shown(pa, shift) - shown(pb, shift)));
      }
    EXPECT_GT(lit, 4 * 2000);
    EXPECT_LE(worst, 2) << c.scale << " " << c.window_bytes;
  }
}

// After a resize the sharper pictures go into their textures a band of rows
// a frame, within the frame's budget, while the held ones go on drawing.
TEST_F(Screen, SharperPicturesReplaceHeldOnesWithinTheFramesBudgetWithoutWaiting) {
  auto draw_all = [&] {
    draw->begin(0x000000);
    draw->sprite_tiled_v(pictures["sky"], 0, 0, 0);
    draw->sprite_tiled_v(pictures["stars"], 0, 0, 0);
    draw->sprite(pictures["flag"], 0, 400, 240, 1, 1, 0, kWhite, 1);
    draw->end();
  };
  draw_all();
  const long redrawn = draw->redrawn_frames(), first = draw->rasterised();
  EXPECT_EQ(first, 3);
  draw->set_upload_budget(1600 * 4 * 120);  // 120 rows of the sky at twice the scale
  draw->set_raster_scale(2);
  long done = first;
  int frames = 0, partly_in = 0;
  for (; done < first + 3 && frames < 5000; ++frames) {
    SDL_Delay(1);
    draw_all();
    done = draw->rasterised();
    if (draw->pictures_arriving() > 0) ++partly_in;
    EXPECT_EQ(at(410, 240), 0xFF0000u);  // the flag at one scale or the other, never missing
    EXPECT_EQ(at(5, 5), 0x204080u);      // and the sky
  }
  EXPECT_EQ(done, first + 3);
  EXPECT_GE(partly_in, 7);                     // the sky's 960 rows came in over eight frames
  EXPECT_EQ(draw->redrawn_frames(), redrawn);  // no frame waited for them
}

// The batches a GPU renderer draws with, here on the software renderer:
// each part where a copy of its own would put it, tinted and faded through
// the vertices, and a run of parts from one texture drawn with one call.
TEST_F(Screen, BatchedPartsLandWhereCopiesWould) {
  draw->set_batching(true);
  draw->begin(0x000000);
  draw->sprite(pictures["flag"], 0, 400, 240, 1, 1, 0, kWhite, 1);
  draw->end();  // waits for the flag, then draws the frame again
  expect_the_flag_in_place();
  // Tinted green at half strength over black.
  draw->begin(0x000000);
  draw->sprite(pictures["flag"], 0, 400, 240, 1, 1, 0, 0x00FF00, 0.5);
  draw->end();
  const Colour tinted = at(430, 240);
  EXPECT_EQ(tinted & 0xFF00FFu, 0u);
  EXPECT_NEAR(static_cast<double>((tinted >> 8) & 0xFF), 0, 2);  // blue times green is nothing
  EXPECT_NEAR(static_cast<double>(at(410, 240) >> 16), 0, 2);    // red times green too
  // Three stars' parts and four flags: one call for the stars, one for the
  // flags shown as they were rasterised, tinted or not, and one for those
  // turned or scaled, which are filtered.
  draw->begin(0x000000);
  draw->sprite_tiled_v(pictures["stars"], 0, 0, 0);
  draw->end();
  const long before = draw->draw_calls();
  draw->begin(0x000000);
  draw->sprite_tiled_v(pictures["stars"], 0, 0, 0);
  draw->sprite(pictures["flag"], 0, 200, 240, 1, 1, 0, kWhite, 1);
  draw->sprite(pictures["flag"], 0, 600, 300, 1, 1, 0, 0xFF8080, 0.7);
  draw->sprite(pictures["flag"], 0, 600, 240, 1, 1, 30, 0xFF8080, 0.7);
  draw->sprite(pictures["flag"], 0, 600, 400, 1.5, 1.5, 0, kWhite, 1);
  draw->end();
  EXPECT_GE(draw->parts(pictures["stars"], 0), 3);
  EXPECT_EQ(draw->draw_calls() - before, 3);
  EXPECT_EQ(at(100, 100), 0xFFFFFFu);
  EXPECT_EQ(at(210, 240), 0xFF0000u);
}

// A picture first drawn wholly above the screen (a hazard about to fall in)
// is rasterised without holding the frame up, and is there when it shows.
TEST_F(Screen, APictureOffTheScreenIsPreparedWithoutWaiting) {
  draw->begin(0x000000);
  draw->sprite(pictures["flag"], 0, 400, -80, 1, 1, 0, kWhite, 1);
  draw->end();
  EXPECT_EQ(draw->redrawn_frames(), 0);
  for (int i = 0; i < 2000 && draw->parts(pictures["flag"], 0) == 0; ++i) {
    SDL_Delay(1);
    draw->begin(0x000000);
    draw->sprite(pictures["flag"], 0, 400, -80, 1, 1, 0, kWhite, 1);
    draw->end();
  }
  EXPECT_EQ(draw->parts(pictures["flag"], 0), 1);
  draw->begin(0x000000);
  draw->sprite(pictures["flag"], 0, 400, 240, 1, 1, 0, kWhite, 1);
  draw->end();
  EXPECT_EQ(draw->redrawn_frames(), 0);
  EXPECT_EQ(at(410, 240), 0xFF0000u);
  // A large picture near the edge might turn into view: that one is waited for.
  draw->begin(0x000000);
  draw->sprite(pictures["stars"], 0, 0, -300, 1, 1, 45, kWhite, 1);
  draw->end();
  EXPECT_EQ(draw->redrawn_frames(), 1);
}

// The menu has the play button's explosion ready before the tap that sets
// it off, so the frame of the tap waits for nothing.
TEST(ScenesAhead, TheMenuPreparesWhatATapOnPlayShows) {
  RuntimeSetup world(VEXTREL_SOURCE_ASSETS, 7);
  const std::string dir = test::temp_dir();
  GameOptions options;
  options.save_path = dir + "/data.ini";
  GameSetup g(*world.rt, std::move(options));
  headless::Offscreen screen;
  ASSERT_TRUE(screen.open());
  sdl::SdlDraw draw(screen.renderer(), world.sprites, 1.0);
  auto frame = [&] {
    g.begin_frame();
    world.rt->set_draw(&draw);
    g.run_frame();
    draw.end();
  };
  g.start();
  const SpriteDef* explosion = world.sprites.find("spr_button_menu_play_explosion");
  ASSERT_NE(explosion, nullptr);
  for (int i = 0; i < 600 && (world.rt->scene_name() != "menu" || draw.parts(*explosion, 0) == 0); ++i) {
    frame();
    SDL_Delay(1);
  }
  EXPECT_EQ(world.rt->scene_name(), "menu");
  EXPECT_GT(draw.parts(*explosion, 0), 0);
  const long redrawn = draw.redrawn_frames();
  world.rt->spawn(world.rt->kinds().find("obj_boton_menu_play_explosion")->id, 400, 262);
  frame();
  frame();
  EXPECT_EQ(draw.redrawn_frames(), redrawn);
  world.rt->set_draw(nullptr);
  std::filesystem::remove_all(dir);
}

// A software renderer on a picture of any size: an output of another shape
// than the screen's, as a phone's or a window's.
struct Output {
  sdl::SurfacePtr surface;
  sdl::RendererPtr renderer;
  Output(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}
  Colour at(int x, int y) {
    SDL_RenderFlush(renderer.get());
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    return row[x] & 0xFFFFFF;
  }
};

int channel(Colour c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Lit, and darker in each channel than the colour it is dimmed from.
void expect_dimmed(Colour bar, Colour from, const std::string& where) {
  EXPECT_GT(channel(bar, 16) + channel(bar, 8) + channel(bar, 0), 48) << where << ": black";
  for (const int shift : {16, 8, 0})
    EXPECT_LE(channel(bar, shift), channel(from, shift) * 6 / 10)
        << where << std::hex << ": " << bar << " from " << from;
}

// On a 2:1 output the screen keeps its shape in the middle, and on a 16:9
// phone with a notch each side it keeps clear of them; the bars round it
// (the insets among them) show the scene's backdrop, dimmed, each side its
// own side's colour, and a picture drawn across the screen's edge stops there.
TEST(Letterbox, TheBarsShowTheBackdropDimmedAndNothingOfTheScreensObjects) {
  Pictures pictures;
  struct Shape {
    int w, h;
    sdl::web::SafeArea safe;
    int x, y, vw;  // where the view lands
  };
  const Colour left = 0xE0A040, right = 0x40A0C0;
  for (const Shape shape : {Shape{960, 480, {}, 80, 0, 800}, Shape{640, 360, {0.0625, 0, 0.0625, 0}, 40, 12, 560}}) {
    Output out(shape.w, shape.h);
    ASSERT_TRUE(out.renderer) << SDL_GetError();
    const double k = shape.vw / 800.0;
    const auto px = [&](double lx) { return static_cast<int>(std::floor(shape.x + lx * k)); };
    const auto py = [&](double ly) { return static_cast<int>(std::floor(shape.y + ly * k)); };
    const int after = shape.x + shape.vw;
    for (const bool batching : {false, true})
      for (const bool tiled : {false, true}) {
        const std::string what = std::to_string(shape.w) + "x" + std::to_string(shape.h) +
                                 (batching ? ", batched" : ", copied") + (tiled ? ", tiled" : ", a sprite");
        sdl::SdlDraw draw(out.renderer.get(), pictures.catalog, k);
        draw.fix_safe_area(shape.safe);
        draw.set_batching(batching);
        draw.begin(0x00FF00);
        if (tiled)
          draw.sprite_tiled_v(pictures["halves"], 0, 0, 0);
        else
          draw.sprite(pictures["halves"], 0, 0, 0, 1, 1, 0, kWhite, 1);
        draw.sprite(pictures["flag"], 0, -15, 240, 1, 1, 0, kWhite, 1);  // red from -15 to 5, blue to 25
        draw.end();
        EXPECT_EQ(out.at(px(200), py(100)), left) << what;
        EXPECT_EQ(out.at(px(600), py(100)), right) << what;
        EXPECT_EQ(out.at(px(2), py(240)), 0xFF0000u) << what;
        EXPECT_EQ(out.at(px(15), py(240)), 0x0000FFu) << what;
        for (const auto& [x, y] : {std::pair{shape.x / 2, py(100)}, {shape.x - 8, py(240)}, {1, 1}, {1, shape.h - 2}})
          expect_dimmed(out.at(x, y), left, what + " at " + std::to_string(x) + "," + std::to_string(y));
        for (const auto& [x, y] : {std::pair{(after + shape.w) / 2, py(100)}, {after, py(240)}, {shape.w - 2, 2}})
          expect_dimmed(out.at(x, y), right, what + " at " + std::to_string(x) + "," + std::to_string(y));
        if (shape.y > 0) expect_dimmed(out.at(px(200), shape.y / 2), left, what + " above the screen");
      }
    // A scene with a plain clear colour: the bars take it, dimmed.
    sdl::SdlDraw draw(out.renderer.get(), pictures.catalog, k);
    draw.fix_safe_area(shape.safe);
    draw.begin(0x80C0FF);
    draw.sprite(pictures["flag"], 0, -15, 240, 1, 1, 0, kWhite, 1);
    draw.end();
    EXPECT_EQ(out.at(px(400), py(100)), 0x80C0FFu);
    EXPECT_EQ(out.at(px(2), py(240)), 0xFF0000u);
    for (const auto& [x, y] : {std::pair{shape.x / 2, py(100)}, {shape.x - 8, py(240)}, {shape.w - 2, py(100)}})
      expect_dimmed(out.at(x, y), 0x80C0FF, "the clear colour at " + std::to_string(x));
  }
}

// Where the output has the screen's shape there are no bars, and drawing
// costs what it costs on the screen's own 800 x 480; bars cost their own calls.
TEST(Letterbox, AnOutputOfTheScreensShapeDrawsNothingMore) {
  Pictures pictures;
  long calls[3] = {};
  const std::pair<int, int> sizes[3] = {{800, 480}, {1200, 720}, {960, 480}};
  for (int i = 0; i < 3; ++i) {
    Output out(sizes[i].first, sizes[i].second);
    ASSERT_TRUE(out.renderer);
    sdl::SdlDraw draw(out.renderer.get(), pictures.catalog, 1.0);
    for (int frame = 0; frame < 2; ++frame) {  // the first waits for its pictures
      const long before = draw.draw_calls();
      draw.begin(0x000000);
      draw.sprite(pictures["halves"], 0, 0, 0, 1, 1, 0, kWhite, 1);
      draw.sprite(pictures["flag"], 0, 400, 240, 1, 1, 0, kWhite, 1);
      draw.end();
      calls[i] = draw.draw_calls() - before;
    }
    EXPECT_EQ(out.at(sizes[i].first / 2 + 10 * sizes[i].second / 480, sizes[i].second / 2), 0xFF0000u) << i;
  }
  EXPECT_EQ(calls[1], calls[0]);
  EXPECT_GT(calls[2], calls[0]);
}

TEST_F(Screen, CutPicturesKeepTheirPlaceFlippedAndTurned) {
  expect_the_flag_in_place();
  EXPECT_EQ(draw->parts(pictures["flag"], 0), 1);
}

TEST(RunStats, NearestRankPercentiles) {
  const std::vector<double> ten = {9, 1, 8, 2, 7, 3, 6, 4, 5, 10};
  struct Case {
    double p, want;
  };
  for (const Case& c : {Case{50, 5}, Case{95, 10}, Case{10, 1}, Case{0, 1}, Case{100, 10}})
    EXPECT_EQ(RunStats::percentile(ten, c.p), c.want) << c.p;
  EXPECT_EQ(RunStats::percentile({}, 50), 0);
}

// Without --stats a run keeps counts and its last second, not each frame's
// times, so a game left running for hours (a browser tab) holds no more.
TEST(RunStats, WithoutStatsOnlyCountsAndTheLastSecondAreKept) {
  RunStats kept, counted;
  counted.keep_timings(false);
  for (int i = 0; i < 20000; ++i)
    for (RunStats* s : {&kept, &counted}) {
      s->simulated(1.5);
      s->shown(2.5);
    }
  for (RunStats* s : {&kept, &counted}) {
    EXPECT_EQ(s->frames_simulated(), 20000);
    EXPECT_EQ(s->frames_shown(), 20000);
    EXPECT_EQ(s->last_draw_ms(), 2.5);
    EXPECT_GE(s->shown_per_second(), 1);
  }
  EXPECT_NE(kept.json().find("\"draw_ms\": {\"median\": 2.5"), std::string::npos) << kept.json();
  EXPECT_NE(counted.json().find("\"draw_ms\": null"), std::string::npos) << counted.json();
}

// The histograms give the nearest-rank percentiles of every value to within
// a bucket (2%), over a spread from tens of microseconds to a long stall.
TEST(RunStats, HistogramPercentilesMatchTheExactOnesWithinABucket) {
  TimeHistogram h;
  std::vector<double> all;
  unsigned x = 12345;
  for (int i = 0; i < 50000; ++i) {
    x = x * 1103515245u + 12345u;
    const double u = static_cast<double>((x >> 8) % 100000) / 100000.0;
    const double ms = i % 997 == 0 ? 400.0 + u * 100 : 0.05 + u * u * 30;  // now and then a stall
    h.add(ms);
    all.push_back(ms);
  }
  for (double p : {1.0, 50.0, 95.0, 99.0, 99.9, 100.0}) {
    const double exact = RunStats::percentile(all, p);
    EXPECT_GE(h.percentile(p), exact * 0.999) << p;
    EXPECT_LE(h.percentile(p), exact * TimeHistogram::kRatio * 1.001) << p;
  }
  EXPECT_EQ(h.max(), *std::max_element(all.begin(), all.end()));
  EXPECT_EQ(h.count(), 50000);
  TimeHistogram one;
  one.add(7.25);
  EXPECT_EQ(one.percentile(50), 7.25);  // a bucket's top never passes the largest value
}

// With --stats a run of hours holds what a run of seconds holds.
TEST(RunStats, ALongRunsStatisticsDoNotGrow) {
  RunStats s;
  s.keep_timings(true);
  auto run = [&s](long frames) {
    for (long i = 0; i < frames; ++i) {
      s.simulated(0.2 + static_cast<double>(i % 50) * 0.01);
      s.shown(8 + static_cast<double>(i % 7));
      s.presented(3);
    }
  };
  run(600);
  const long allocations = test_allocations.load();
  run(2'000'000);                                   // over nine hours at 60 frames a second
  EXPECT_EQ(test_allocations.load(), allocations);  // nothing taken from the heap per frame
  EXPECT_EQ(s.frames_shown(), 2'000'600);
  EXPECT_LE(s.shown_per_second(), 1024);
  EXPECT_NE(s.json().find("\"max\": 14.000"), std::string::npos) << s.json();
}

// The --stats of a run of the game with these options, once it has ended well.
std::string stats_of_run(const std::string& dir, const std::string& env, const std::string& options) {
  const std::string cmd = env + " '" + VEXTREL_BINARY + "' --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" + dir +
                          "' " + options + " --stats '" + dir + "/stats.json' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  return test::read_file(dir + "/stats.json");
}

// The worst frames are kept with what tells where they are: the eight
// slowest shown, worst first, and the eight that ended the longest gaps,
// with the frames simulated and left unshown in each gap.
TEST(RunStats, TheWorstFramesAreKeptWithTheirSceneAndTimes) {
  RunStats s;
  struct Spike {
    long frame;
    double draw_ms;
  };
  // Nine spikes among ordinary frames: the smallest of them is not kept.
  const std::vector<Spike> spikes = {{17, 50},  {42, 40},  {80, 45},  {99, 31}, {120, 60},
                                     {150, 35}, {170, 38}, {190, 33}, {210, 30}};
  double at = 1000;
  for (long f = 1; f <= 240; ++f) {
    double draw = 10;
    for (const Spike& k : spikes)
      if (k.frame == f) draw = k.draw_ms;
    const bool late = f == 60 || f == 61;  // two frames left unshown before frame 62
    s.simulated(f == 61 ? 9 : 1);
    if (late) {
      s.unfinished();
      continue;
    }
    at += f == 62 ? 70 : 16;
    ShownFrame facts;
    facts.frame = f;
    facts.scene = f < 100 ? "menu" : "room_nivel_with_a_name_longer_than_kept";
    facts.present_ms = draw / 2;
    facts.step_ms = 1;
    facts.at_ms = at;
    s.shown(draw, facts);
  }
  const std::vector<FrameNote> slow = s.slowest_frames();
  ASSERT_EQ(slow.size(), WorstFrames::kKept);
  const long order[] = {120, 17, 80, 42, 170, 150, 190, 99};
  for (std::size_t i = 0; i < slow.size(); ++i) {
    EXPECT_EQ(slow[i].frame, order[i]) << i;
    EXPECT_EQ(slow[i].present_ms, slow[i].draw_ms / 2) << i;
  }
  EXPECT_STREQ(slow[1].scene.data(), "menu");
  EXPECT_STREQ(slow[0].scene.data(), std::string("room_nivel_with_a_name_longer_than_kept").substr(0, 31).c_str());
  const std::vector<FrameNote> gaps = s.longest_gaps();
  ASSERT_FALSE(gaps.empty());
  EXPECT_EQ(gaps[0].frame, 62);
  EXPECT_EQ(gaps[0].gap_ms, 70);
  EXPECT_EQ(gaps[0].simulated_between, 3);
  EXPECT_EQ(gaps[0].unfinished_between, 2);
  EXPECT_EQ(gaps[0].longest_step_between, 9);
  EXPECT_EQ(s.longest_gap_ms(), 70);
  // In the JSON beside the figures that were there before.
  const std::string json = s.json();
  for (const char* field : {"\"longest_gap_ms\": 70.000,", "\"peak_memory_mb\": ", "\"slowest_frames\": [",
                            "{\"frame\": 120, \"scene\": \"room_nivel_with_a_name_longer_t\"",
                            "\"longest_gaps\": [\n    {\"frame\": 62, \"scene\": \"menu\"",
                            "\"simulated_between\": 3, \"unfinished_between\": 2"})
    EXPECT_NE(json.find(field), std::string::npos) << field << "\n" << json;
  // A frame adds nothing to the heap, its scene's name included.
  const long allocations = test_allocations.load();
  const std::string scene = "room_nivel";
  for (long f = 241; f < 5000; ++f) {
    ShownFrame facts;
    facts.frame = f;
    facts.scene = scene;
    facts.at_ms = at += 16;
    s.simulated(1);
    s.shown(static_cast<double>(f % 97), facts);
  }
  EXPECT_EQ(test_allocations.load(), allocations);
  // Without --stats nothing is kept.
  RunStats counted;
  counted.keep_timings(false);
  counted.shown(80, ShownFrame{});
  EXPECT_TRUE(counted.slowest_frames().empty());
  EXPECT_NE(counted.json().find("\"slowest_frames\": []"), std::string::npos) << counted.json();
}

// A window's run lists its worst frames, and never shows its loading
// screen: the first frame shown is the menu's, so the wait for the menu's
// pictures is no gap between two frames shown.
TEST(RunStats, AWindowsRunListsItsWorstFramesFromTheFirstSceneShown) {
  const std::string dir = test::temp_dir();
  const std::string json =
      stats_of_run(dir, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60", "--seed 1 --frames 90");
  EXPECT_NE(json.find("\"slowest_frames\": [\n    {\"frame\": "), std::string::npos) << json;
  EXPECT_NE(json.find("\"scene\": \"menu\""), std::string::npos) << json;
  EXPECT_EQ(json.find("\"scene\": \"cargando\""), std::string::npos) << json;
  EXPECT_EQ(json.find("\"frames_shown\": 0,"), std::string::npos) << json;
  const std::string late = "\"unfinished_between\": ";
  for (auto at = json.find(late, json.find("\"longest_gaps\"")); at != std::string::npos; at = json.find(late, at + 1))
    EXPECT_EQ(json[at + late.size()], '0') << json;
  std::filesystem::remove_all(dir);
}

TEST(RunStats, AHeadlessRunWritesItsFigures) {
  const std::string dir = test::temp_dir();
  const std::string json = stats_of_run(dir, "", "--headless --frames 30");
  EXPECT_NE(json.find("\"frames_simulated\": 30,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"frames_shown\": 0,"), std::string::npos) << json;  // no window: nothing shown
  EXPECT_NE(json.find("\"draw_ms\": null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"step_ms\": {\"median\": "), std::string::npos) << json;
  EXPECT_NE(json.find("\"peak_memory_mb\": "), std::string::npos) << json;
  // A place it cannot write stops the run before its first frame.
  const std::string bad = std::string("'") + VEXTREL_BINARY +
                          "' --headless --assets '" VEXTREL_SOURCE_ASSETS "' --data-dir '" + dir +
                          "' --frames 3 --stats '" + dir + "/no/such/stats.json' >/dev/null 2>&1";
  const int failed = std::system(bad.c_str());
  EXPECT_TRUE(WIFEXITED(failed) && WEXITSTATUS(failed) == 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vx

// Every new the library calls is replaced here, the nothrow one too (the
// standard library's temporary buffers use it), so that each block the
// replaced delete frees came from malloc. GCC still takes that free() for a
// mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  test_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  test_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
