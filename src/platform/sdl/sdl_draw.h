#pragma once
// Draw over an SDL renderer: a window's, or a software one on an off-screen
// surface (headless screenshots).
//
// Pictures are rasterised from their SVG sources when first drawn, on worker
// threads (the drawing thread lends a hand while it waits), at the scale
// they are shown at. Each is kept as one texture holding only the visible
// parts of its frames: a frame is cut to the box of its visible pixels, a
// large frame into cells of which the empty ones are dropped, and the parts
// are packed together when that saves memory. A fully opaque picture is kept
// whole and drawn without blending. A frame's calls are recorded as they
// come, each asking for its picture, and the frame is drawn from its record
// at its end; one that asks for a picture not yet rasterised waits for it
// there, so nothing shows as missing or pops in late; with a wait limit (a
// window) it waits only so long and is then left unfinished, not to be shown,
// having given the renderer nothing to draw. One drawn wholly off the
// screen is asked for without waiting, ready by the time it comes in. Large
// pictures are rasterised one at a time, finished ones become textures
// within a budget a frame, and pictures not drawn for a while give their
// memory back.
//
// The 800 x 480 screen is drawn in the view (view_rect.h): the largest 5 : 3
// rectangle in the output's safe area, clipped to it. The bars round it show
// the scene's backdrop, dimmed, with nothing of what is drawn over it.
//
// On a GPU renderer the parts drawn one after another from the same texture
// go out as one batch of triangles (a weak GPU pays per draw call, not only
// per pixel), and a picture shown unscaled and unturned is sampled without
// filtering where that does not show: at its own raster scale, or opaque.
#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/draw.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sdl_web.h"
#include "platform/sdl/view_rect.h"

namespace vx::sdl {

class TextRenderer;

class SdlDraw final : public Draw {
 public:
  // raster_scale: pixels per logical pixel. follow_output: the scale follows
  // the renderer's output size (a window), again once a resize has settled.
  SdlDraw(SDL_Renderer* renderer, const PictureList& catalog, double raster_scale, bool follow_output = false);
  ~SdlDraw() override;
  SdlDraw(const SdlDraw&) = delete;
  SdlDraw& operator=(const SdlDraw&) = delete;

  void begin(Colour clear) override;
  void end() override;
  void sprite(const Picture& s, int frame, double x, double y, double xscale, double yscale, double angle,
              Colour colour, double alpha) override;
  void sprite_tiled_v(const Picture& s, int frame, double x, double y) override;
  void rect(double x1, double y1, double x2, double y2, Colour c, double alpha, bool outline) override;
  void bar(double x1, double y1, double x2, double y2, double amount, Colour back, Colour fill, bool show_back,
           bool show_border) override;
  void text(double x, double y, std::string_view utf8, const TextStyle& style) override;
  void glow(double x, double y, double radius, Colour c, double alpha) override;
  // Rasterised in the background if it is not held; kept while it is asked for.
  void prepare(const Picture& s) override;

  double raster_scale() const { return scale_; }
  // The safe area to keep the screen in, in place of the page's (a window's
  // draw reads the page's every frame; any other keeps none).
  void fix_safe_area(const web::SafeArea& safe) { fixed_safe_ = safe; }
  // Pictures are rasterised again at this scale, in the background; the held
  // ones are drawn as they are until theirs arrive (what a resize does).
  void set_raster_scale(double scale);
  // When the frame now being drawn began (SDL's performance counter).
  Uint64 began_at() const { return began_at_; }
  // Bytes of picture textures now held, and how many pictures are held.
  std::size_t picture_bytes() const { return bytes_; }
  int pictures_held() const;
  // Pictures rasterised since construction, and frames that waited for a missing one.
  long rasterised() const { return rasterised_; }
  long redrawn_frames() const { return redrawn_; }
  // Parts drawn for the picture's frame (after cutting); 0 when it is not held.
  int parts(const Picture& s, int frame) const;
  // The logical pixels those parts cover.
  double part_area(const Picture& s, int frame) const;
  // Textures of pictures not drawn in this many frames are let go.
  void set_keep_frames(long frames) { keep_frames_ = frames; }
  // Parts go out in batches of triangles (the default on a GPU renderer).
  void set_batching(bool on);
  // Draws once, out of sight, in every way this backend draws, so that a GPU
  // renderer's driver compiles what each needs now rather than in the frame
  // that first needs it. Call it while nothing is being shown: it draws into
  // the renderer's target, where the next frame's clear covers it.
  void warm_up();
  // Returns once the renderer has drawn everything given to it so far.
  void wait_until_drawn();
  // Draw calls handed to the renderer so far (a batch counts once).
  long draw_calls() const { return draw_calls_; }
  // A frame waits for its missing pictures until this long after it began,
  // then is left unfinished rather than shown late (a window keeps showing
  // the frame before it); negative: it always waits (screenshots, tests).
  void set_wait_limit(double ms) { wait_limit_ms_ = ms; }
  // False when the frame just ended lacked pictures past the wait limit: it must not be presented.
  bool finished() const { return finished_; }
  long unfinished_frames() const { return unfinished_; }
  // How long the frame just ended waited for its pictures (ms).
  double waited_ms() const { return waited_ms_; }
  // Bytes of pictures held at another scale that may be replaced in one
  // frame, so the burst of sharper pictures after a resize spreads over frames.
  void set_upload_budget(std::size_t bytes) { upload_budget_ = bytes; }
  // A strip of frames whose raster would take more bytes than this is
  // rasterised a window of at most this many at a time (0: always whole),
  // in place of the sizes that follow the display.
  void set_window_bytes(std::size_t bytes) {
    window_bytes_ = bytes;
    window_by_screen_ = false;
  }
  // The picture rasterised at `scale` and cut, its parts put back in their
  // frames side by side: what its texture holds, as one strip (for tests).
  SurfacePtr rasterised_frames(const Picture& s, double scale) const;
  // The largest single raster made so far, in bytes (a whole file or a window).
  std::size_t largest_raster_bytes() const { return largest_raster_; }
  // Rasterised pictures partly in their textures, the rest to come in later frames.
  int pictures_arriving() const;

 private:
  // One visible part of a frame: where it sits in the texture, and where in
  // the frame (logical pixels from the frame's top left).
  struct Part {
    SDL_Rect src;
    float x, y, w, h;
  };
  struct Baked;   // a rasterised picture on its way from a worker
  struct Raster;  // a picture's files as rasterised, and the visible parts found in them
  struct Held {
    TexturePtr texture;
    int texture_w = 0, texture_h = 0;
    std::vector<std::vector<Part>> frames;
    bool opaque = false;
    bool tried = false;  // rasterised (or failed) at least once
    double scale = 0;
    std::size_t bytes = 0;
    long last_used = 0;
    bool queued = false;
  };
  // A drawing call of this frame, kept so the frame can be drawn again.
  struct Call {
    enum class Type { sprite, tiled, rect, bar, text, glow } type = Type::sprite;
    const Picture* picture = nullptr;
    int frame = 0;
    double v[8]{};
    Colour c1 = 0, c2 = 0;
    bool f1 = false, f2 = false;
    std::string text;
    TextStyle style;
  };

  Held* held(const Picture& s);
  Held* ready(const Picture& s, bool on_screen);
  void request(const Picture& s, Held& h, double scale, bool urgent);
  // A rasterised picture on its way into a texture, some rows a frame.
  struct Arrival {
    std::unique_ptr<Baked> baked;
    TexturePtr texture;
    int rows = 0;  // rows already in the texture
    bool done = false;
  };
  // Uploads what the workers finished: the wanted pictures all, others within the frame's budget.
  void take_baked(const std::vector<int>* wanted = nullptr);
  bool upload_rows(Arrival& a, std::size_t bytes);
  void take_in(Arrival& a);
  // False when the deadline (a performance count; 0: none) passed first.
  bool wait_for(const std::vector<int>& indices, Uint64 deadline);
  void evict();
  void settle_clear(bool covered);
  // The output's size and the view in it, for this frame.
  void measure();
  // Draws go to the view (its viewport clips them, its scale is the
  // screen's), or to the whole output a pixel a unit.
  void show_view();
  void show_output();
  // The frame's backdrop: its first call, when that covers the screen with a picture.
  const Held* backdrop() const;
  void fill_bars();
  void draw_tiles(const Picture& s, const Held& h, int frame, double x, double y, Colour colour);
  void draw_frame(const Picture& s, const Held& h, int frame, double x, double y, double xscale, double yscale,
                  double angle, Colour colour, double alpha);
  void follow_output_size();
  void flush_batch();
  void set_filter(SDL_Texture* texture, SDL_ScaleMode filter);
  bool make_glow();
  void batch_part(const Held& h, const Part& p, const SDL_FRect& dst, const SDL_FPoint& centre, double angle, int flip,
                  const SDL_Color& colour);
  struct Job {
    int index;
    double scale;
  };
  void work();
  bool bake_one(std::unique_lock<std::mutex>& lock);
  std::size_t raster_bytes(const Job& job) const;
  std::deque<Job>::iterator next_job();
  std::unique_ptr<Baked> bake(int index, double scale) const;
  // The steps of bake: each file rasterised (false when one could not be),
  // the visible parts of each frame found, and the parts put in one surface.
  bool load(const Picture& s, double scale, Raster& r) const;
  double file_scale(const Picture& s, double scale, int frames_here) const;
  bool load_windows(const Picture& s, double scale, Raster& r) const;
  std::pair<std::size_t, std::size_t> windows_at(double scale) const;
  void note_raster(const SDL_Surface& s) const;
  static void cut(const Picture& s, Raster& r);
  void pack(const Picture& s, Raster& r, Baked& out) const;

  SDL_Renderer* r_;
  const PictureList& catalog_;
  double scale_;
  bool follow_;
  std::unique_ptr<TextRenderer> text_;
  TexturePtr glow_;
  double max_w_ = 0, max_h_ = 0;  // the renderer's largest texture

  std::vector<Held> pictures_;
  std::size_t bytes_ = 0;
  long frame_no_ = 0;
  long keep_frames_ = 300;
  long rasterised_ = 0, redrawn_ = 0, draw_calls_ = 0, unfinished_ = 0;
  double wait_limit_ms_ = -1, waited_ms_ = 0;
  bool finished_ = true;
  std::size_t upload_budget_ = static_cast<std::size_t>(-1);
  std::size_t window_bytes_ = 0;
  bool window_by_screen_ = true;
  mutable std::atomic<std::size_t> largest_raster_{0};
  std::size_t uploaded_ = 0;  // this frame's, against the budget
  double output_scale_ = 1;   // output pixels per logical pixel, this frame
  int out_w_ = 0, out_h_ = 0;
  ViewRect view_;
  std::optional<web::SafeArea> fixed_safe_;

  // Parts waiting to go out as one draw: same texture, blending and filtering.
  bool batching_ = false;
  SDL_Texture* batch_texture_ = nullptr;
  SDL_BlendMode batch_blend_ = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode batch_filter_ = SDL_ScaleModeLinear;
  std::vector<SDL_Vertex> batch_vertices_;
  std::vector<int> batch_indices_;
  Uint64 began_at_ = 0;

  // This frame: its clear colour, whether it still has to be cleared, its
  // calls, and the pictures it asked for that were not there.
  Colour clear_ = 0;
  bool clear_pending_ = false;
  bool bars_ = false;  // the output shows bars round the view
  bool recording_ = true;
  std::vector<Call> calls_;
  std::vector<int> missing_;

  // The scale a resize asks for, and since when.
  double wanted_scale_ = 0;
  Uint64 wanted_since_ = 0;

  // Workers: requests in, rasterised pictures out.
  std::mutex mutex_;
  std::condition_variable work_ready_, baked_ready_;
  std::deque<Job> jobs_;
  std::vector<std::unique_ptr<Baked>> baked_;
  std::vector<Arrival> arriving_;  // the drawing thread's, from baked_
  int baking_ = 0;
  bool baking_large_ = false;
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace vx::sdl
