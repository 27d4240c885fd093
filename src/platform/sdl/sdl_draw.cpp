#include "platform/sdl/sdl_draw.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log.h"
#include "platform/sdl/sdl_text.h"

namespace vx::sdl {

namespace {

constexpr double kScreenW = 800, kScreenH = 480;
// A frame larger than this (logical pixels, both ways) is cut into cells of
// kCell, so that a mostly empty layer such as a star field costs only its stars.
constexpr double kCutAbove = 160, kCell = 40;
// What a part costs to draw beyond its pixels, in pixels (see cut_finer).
constexpr long kPartCost = 64;
// The parts are packed into a texture of their own when that takes at most
// this share of the whole rasterised picture.
constexpr double kPackBelow = 0.8;
constexpr int kPackWidth = 2048, kShelfStep = 64;
constexpr double kPi = 3.14159265358979323846;
// Pictures unused for the keep time stay while the held ones take less than
// this; past it, or unused eight times as long, they are let go.
constexpr std::size_t kKeepBytes = 16u << 20;
constexpr long kLongUnused = 8;
// A picture this large in pixels is rasterised only while no other such is.
constexpr std::size_t kLargeRaster = 2u << 20;

// The bars round the view show the backdrop at this share of its
// brightness: there, but plainly not part of the screen.
constexpr double kBarLight = 0.35;

Colour dimmed(Colour c) {
  const auto part = [c](int shift) {
    return static_cast<Colour>(std::lround(((c >> shift) & 0xFF) * kBarLight)) << shift;
  };
  return part(16) | part(8) | part(0);
}

// Whether a picture so drawn covers the whole screen with opaque pixels.
bool covers_screen(const Picture& s, bool opaque, double x, double y, double xscale, double yscale, double angle,
                   Colour colour, double alpha) {
  return opaque && colour == kWhite && alpha >= 1 && angle == 0 && xscale >= 1 && yscale >= 1 &&
         x - s.origin_x * xscale <= 0 && y - s.origin_y * yscale <= 0 &&
         x + (s.width - s.origin_x) * xscale >= kScreenW && y + (s.height - s.origin_y) * yscale >= kScreenH;
}

// The same for a picture repeated down the screen.
bool tiles_cover_screen(const Picture& s, bool opaque, double x) { return opaque && x <= 0 && x + s.width >= kScreenW; }

// Half rounds up.
Uint8 alpha_mod(double alpha) { return static_cast<Uint8>(std::floor(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5)); }

void set_colour(SDL_Renderer* r, Colour c, double alpha) {
  SDL_SetRenderDrawColor(r, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, alpha_mod(alpha));
}

Uint32 alpha_of(const SDL_Surface* s, Uint32 pixel) { return (pixel & s->format->Amask) >> s->format->Ashift; }

// The box of the pixels with some alpha inside r; empty (w = 0) when there are none.
SDL_Rect visible_box(const SDL_Surface* s, const SDL_Rect& r) {
  int left = r.x + r.w, right = r.x - 1, top = r.y + r.h, bottom = r.y - 1;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = r.x; x < r.x + r.w; ++x) {
      if ((row[x] & s->format->Amask) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return {r.x, r.y, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

bool all_opaque(const SDL_Surface* s, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = r.x; x < r.x + r.w; ++x)
      if (alpha_of(s, row[x]) != 0xFF) return false;
  }
  return true;
}

// Whether the region is opaque, once the sides asked for (the picture's own
// edges) are forgiven: the SVG rasteriser scales both ways alike, so a
// picture whose sides do not both come to whole pixels stops short of its
// last column or row, and an edge that falls on a pixel's border comes out a
// hair short of covering it; such an edge of a picture opaque everywhere
// else takes its neighbour's colour, so that a backdrop is still drawn
// opaque, in one part, at any window size.
bool opaque_within_edges(SDL_Surface* s, const SDL_Rect& r, bool left, bool top, bool right, bool bottom) {
  const int l = left ? 1 : 0, t = top ? 1 : 0;
  const SDL_Rect inner{r.x + l, r.y + t, r.w - l - (right ? 1 : 0), r.h - t - (bottom ? 1 : 0)};
  if (inner.w <= 0 || inner.h <= 0 || !all_opaque(s, inner)) return false;
  const Uint32 a = s->format->Amask;
  auto* px = static_cast<Uint32*>(s->pixels);
  const int pitch = s->pitch / 4;
  const auto take = [&](int x, int y, int from_x, int from_y) {
    Uint32& p = px[y * pitch + x];
    if ((p & a) != a) p = px[from_y * pitch + from_x] | a;
  };
  for (int y = inner.y; y < inner.y + inner.h; ++y) {
    if (left) take(r.x, y, r.x + 1, y);
    if (right) take(r.x + r.w - 1, y, r.x + r.w - 2, y);
  }
  for (int x = r.x; x < r.x + r.w; ++x) {
    const int from_x = std::clamp(x, inner.x, inner.x + inner.w - 1);
    if (top) take(x, r.y, from_x, r.y + 1);
    if (bottom) take(x, r.y + r.h - 1, from_x, r.y + r.h - 2);
  }
  return true;
}

// A whole raster's short last column and row (see above).
void close_raster_edge(SDL_Surface* s) {
  if (s->w < 2 || s->h < 2 || s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return;
  opaque_within_edges(s, {0, 0, s->w, s->h}, false, false, true, true);
  SDL_UnlockSurface(s);
}

SDL_Rect clip(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
  return out;
}

// Where a frame lies in its file.
struct Source {
  SDL_Surface* surface;
  SDL_Rect rect;
};
// A visible part of a frame, in its file's pixels.
struct Cut {
  int frame;
  SDL_Rect box;
  // When the picture was rasterised a window at a time: the part's pixels
  // and their pixel of surroundings (`piece_at` is where they start).
  SurfacePtr piece{};
  SDL_Point piece_at{};
};

// A cell's visible box, or its quarters' (halves' along a long side), each
// cut as finely in turn, while that covers less: a cell with a few small stars
// and their halos apart would otherwise draw as one blended box round them
// all. A part costs its pixel of surroundings and the setup of two triangles.
void cut_finer(const SDL_Surface* s, const SDL_Rect& box, int least, int frame, std::vector<Cut>& out) {
  if (box.w <= 0) return;
  const auto cost = [](const SDL_Rect& b) { return static_cast<long>(b.w + 2) * (b.h + 2) + kPartCost; };
  const int nx = box.w >= 2 * least ? 2 : 1, ny = box.h >= 2 * least ? 2 : 1;
  if (nx * ny > 1) {
    SDL_Rect finer[4];
    int n = 0;
    long finer_cost = 0;
    const int w = (box.w + nx - 1) / nx, h = (box.h + ny - 1) / ny;
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const SDL_Rect b = visible_box(s, clip({box.x + i * w, box.y + j * h, w, h}, box));
        if (b.w <= 0) continue;
        finer[n++] = b;
        finer_cost += cost(b);
      }
    if (finer_cost < cost(box)) {
      for (int k = 0; k < n; ++k) cut_finer(s, finer[k], least, frame, out);
      return;
    }
  }
  out.push_back({frame, box});
}

bool is_svg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }

// Only strips of frames are rasterised by windows: a single picture (a
// backdrop) is often opaque and then kept whole as it was rasterised.
bool svg_strip(const Picture& s) { return s.files.size() == 1 && s.frames >= 2 && is_svg(s.files[0]); }

// An SVG file's text around its root element: what comes before the root,
// the root's attributes other than its size and viewBox (a window's root is
// written with its own), what follows them, and the viewBox (or the size
// from the origin).
struct SvgRoot {
  std::string_view head, rest;
  std::string kept;
  double view_box[4] = {0, 0, 0, 0};
};

bool read_svg_root(std::string_view svg, SvgRoot& root) {
  const std::size_t open = svg.find("<svg");
  const std::size_t close = open == std::string_view::npos ? open : svg.find('>', open);
  if (close == std::string_view::npos) return false;
  root.head = svg.substr(0, open);
  root.rest = svg.substr(close);
  root.kept.clear();
  std::string_view tag = svg.substr(open + 4, close - open - 4), view_box, width, height;
  while (!tag.empty()) {
    const std::size_t eq = tag.find('=');
    if (eq == std::string_view::npos) break;
    const std::size_t q = tag.find_first_of("\"'", eq);
    if (q == std::string_view::npos) return false;
    const std::size_t end = tag.find(tag[q], q + 1);
    if (end == std::string_view::npos) return false;
    std::string_view name = tag.substr(0, eq);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    const std::string_view value = tag.substr(q + 1, end - q - 1);
    if (name == "viewBox") {
      view_box = value;
    } else if (name == "width") {
      width = value;
    } else if (name == "height") {
      height = value;
    } else {
      root.kept += ' ';
      root.kept += tag.substr(0, end + 1);
    }
    tag.remove_prefix(end + 1);
  }
  double* box = root.view_box;
  if (!view_box.empty()) {
    std::istringstream in{std::string(view_box)};
    for (int i = 0; i < 4; ++i) {
      in >> box[i];
      if (i < 3 && in.peek() == ',') in.ignore();
    }
    return !in.fail() && box[2] > 0 && box[3] > 0;
  }
  box[2] = std::atof(std::string(width).c_str());
  box[3] = std::atof(std::string(height).c_str());
  return box[2] > 0 && box[3] > 0;
}

// Where each part goes on the shelves (inside its pixel of surroundings),
// the width and height they take, and whether each part fitted a shelf.
struct Shelves {
  std::vector<SDL_Point> at;
  int w = 0, h = 0;
  bool fits = true;
};

// Packed on shelves `pack_w` wide, tallest first (order: the parts so
// sorted), each part with a pixel of its surroundings so that smooth scaling
// reads the same neighbours as in the whole picture.
Shelves place_on_shelves(const std::vector<Cut>& cuts, const std::vector<std::size_t>& order, int pack_w) {
  Shelves out;
  out.at.resize(cuts.size());
  int shelf_x = 0, shelf_y = 0, shelf_h = 0;
  for (std::size_t i : order) {
    const int w = cuts[i].box.w + 2, h = cuts[i].box.h + 2;
    if (w > pack_w) out.fits = false;
    if (shelf_x + w > pack_w) {
      shelf_y += shelf_h;
      shelf_x = shelf_h = 0;
    }
    out.at[i] = {shelf_x + 1, shelf_y + 1};
    shelf_x += w;
    shelf_h = std::max(shelf_h, h);
    out.w = std::max(out.w, shelf_x);
  }
  out.h = shelf_y + shelf_h;
  return out;
}

// The shelves of least area no wider than pack_w nor taller than max_h (0:
// any height): the widest shelves often leave the last ones half empty, so
// every width down to the widest part's is tried, in steps of kShelfStep.
Shelves smallest_shelves(const std::vector<Cut>& cuts, int pack_w, int max_h) {
  std::vector<std::size_t> order(cuts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return cuts[a].box.h > cuts[b].box.h; });
  Shelves best = place_on_shelves(cuts, order, pack_w);
  int widest = 0;
  for (const Cut& c : cuts) widest = std::max(widest, c.box.w + 2);
  for (int w = pack_w - kShelfStep; best.fits && w >= widest; w -= kShelfStep) {
    Shelves s = place_on_shelves(cuts, order, w);
    if (max_h > 0 && s.h > max_h) break;  // narrower only grows taller
    if (static_cast<long>(s.w) * s.h < static_cast<long>(best.w) * best.h) best = std::move(s);
  }
  return best;
}

}  // namespace

// A rasterised picture: its pixels, and each frame's parts in them.
struct SdlDraw::Baked {
  int index = -1;
  double scale = 0;
  SurfacePtr surface;
  std::vector<std::vector<Part>> frames;
  bool opaque = false;
};

// A picture on its way through bake: its files, where each frame lies in
// them, and the frames' visible parts.
struct SdlDraw::Raster {
  std::vector<SurfacePtr> files;
  Uint32 format = 0;  // of the windows' pixels, when windowed
  std::vector<Source> frames;
  std::vector<Cut> cuts;
  bool opaque = false;
  // Rasterised a window at a time: no file is kept whole, each cut has its piece.
  bool windowed = false;
};

SdlDraw::SdlDraw(SDL_Renderer* renderer, const PictureList& catalog, double raster_scale, bool follow_output)
    : r_(renderer),
      catalog_(catalog),
      scale_(raster_scale),
      follow_(follow_output),
      text_(std::make_unique<TextRenderer>(renderer)) {
  // The screen is placed in the output here (show_view), not by SDL.
  SDL_RenderSetLogicalSize(r_, 0, 0);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r_, &info) == 0) {
    max_w_ = info.max_texture_width;
    max_h_ = info.max_texture_height;
    batching_ = (info.flags & SDL_RENDERER_ACCELERATED) && !(info.flags & SDL_RENDERER_SOFTWARE);
  }
  if (follow_) {
    measure();
    if (!view_.empty()) scale_ = std::clamp(view_.scale, 0.25, 4.0);
  }
  // The drawing thread bakes too while it waits, so one worker on two cores.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const unsigned n = std::clamp(cores - 1, 1u, 3u);
  for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
}

SdlDraw::~SdlDraw() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  work_ready_.notify_all();
  for (auto& t : workers_) t.join();
  baked_.clear();
}

int SdlDraw::pictures_held() const {
  return static_cast<int>(
      std::count_if(pictures_.begin(), pictures_.end(), [](const Held& h) { return h.texture != nullptr; }));
}

int SdlDraw::pictures_arriving() const {
  return static_cast<int>(
      std::count_if(arriving_.begin(), arriving_.end(), [](const Arrival& a) { return a.rows > 0; }));
}

int SdlDraw::parts(const Picture& s, int frame) const {
  if (s.index < 0 || static_cast<std::size_t>(s.index) >= pictures_.size()) return 0;
  const Held& h = pictures_[static_cast<std::size_t>(s.index)];
  if (!h.texture || frame < 0 || static_cast<std::size_t>(frame) >= h.frames.size()) return 0;
  return static_cast<int>(h.frames[static_cast<std::size_t>(frame)].size());
}

double SdlDraw::part_area(const Picture& s, int frame) const {
  if (parts(s, frame) == 0) return 0;
  double area = 0;
  for (const Part& p : pictures_[static_cast<std::size_t>(s.index)].frames[static_cast<std::size_t>(frame)])
    area += static_cast<double>(p.w) * p.h;
  return area;
}

SurfacePtr SdlDraw::rasterised_frames(const Picture& s, double scale) const {
  const std::unique_ptr<Baked> b = bake(s.index, scale);
  if (!b->surface) return nullptr;
  double per_unit = 0;
  for (const std::vector<Part>& parts : b->frames)
    if (!parts.empty() && parts[0].w > 0) per_unit = parts[0].src.w / parts[0].w;
  if (per_unit <= 0) return nullptr;
  const int fw = static_cast<int>(std::lround(s.width * per_unit));
  const int fh = static_cast<int>(std::lround(s.height * per_unit));
  SurfacePtr out{
      SDL_CreateRGBSurfaceWithFormat(0, fw * static_cast<int>(b->frames.size()), fh, 32, b->surface->format->format)};
  if (!out) return nullptr;
  SDL_FillRect(out.get(), nullptr, 0);
  SDL_SetSurfaceBlendMode(b->surface.get(), SDL_BLENDMODE_NONE);
  for (std::size_t f = 0; f < b->frames.size(); ++f)
    for (const Part& p : b->frames[f]) {
      SDL_Rect src = p.src;
      SDL_Rect dst{static_cast<int>(f) * fw + static_cast<int>(std::lround(p.x * per_unit)),
                   static_cast<int>(std::lround(p.y * per_unit)), p.src.w, p.src.h};
      SDL_BlitSurface(b->surface.get(), &src, out.get(), &dst);
    }
  return out;
}

// ---- Rasterising, on the workers ----

void SdlDraw::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return stop_ || next_job() != jobs_.end(); });
    if (stop_) return;
    bake_one(lock);
  }
}

// Pixels a picture takes while it is rasterised, before it is cut: a strip
// rasterised by windows takes a window's (see load_windows).
std::size_t SdlDraw::raster_bytes(const Job& job) const {
  const Picture* p = catalog_.picture(job.index);
  if (!p) return 0;
  const double frames = p->files.size() == 1 ? p->frames : static_cast<double>(p->files.size());
  const double k = job.scale * p->largest_scale;
  const auto frame = static_cast<std::size_t>(p->width * p->height * k * k * 4);
  const std::size_t whole = static_cast<std::size_t>(frames) * frame;
  const auto [window, above] = windows_at(job.scale);
  const bool by_windows = svg_strip(*p) && window > 0 && whole > above;
  return by_windows ? std::max(window, frame) : whole;
}

// The window a strip is rasterised by at this scale, and the whole raster
// above which it is: a screen's pixels, past three and a half screens' (at
// 1200 x 720 the broken glass and the bosses' explosions, 17 and 18 MB).
// Each window parses the whole file again, so the strips a scene needs at
// once (the bursts, 9 MB) stay whole, and the sizes follow the display.
std::pair<std::size_t, std::size_t> SdlDraw::windows_at(double scale) const {
  if (!window_by_screen_) return {window_bytes_, window_bytes_};
  const auto screen = static_cast<std::size_t>(kScreenW * scale * kScreenH * scale * 4);
  return {screen, screen * 7 / 2};
}

// The first job to take: a large picture waits while another is being
// rasterised, since the pixels of several at once make the process's peak.
std::deque<SdlDraw::Job>::iterator SdlDraw::next_job() {
  if (!baking_large_) return jobs_.begin();
  return std::find_if(jobs_.begin(), jobs_.end(), [this](const Job& j) { return raster_bytes(j) < kLargeRaster; });
}

bool SdlDraw::bake_one(std::unique_lock<std::mutex>& lock) {
  const auto it = next_job();
  if (it == jobs_.end()) return false;
  const Job job = *it;
  jobs_.erase(it);
  const bool large = raster_bytes(job) >= kLargeRaster;
  ++baking_;
  if (large) baking_large_ = true;
  lock.unlock();
  std::unique_ptr<Baked> b = bake(job.index, job.scale);
  lock.lock();
  --baking_;
  if (large) baking_large_ = false;
  baked_.push_back(std::move(b));
  baked_ready_.notify_all();
  if (large) work_ready_.notify_all();
  return true;
}

std::unique_ptr<SdlDraw::Baked> SdlDraw::bake(int index, double scale) const {
  auto out = std::make_unique<Baked>();
  out->index = index;
  out->scale = scale;
  const Picture* pic = catalog_.picture(index);
  if (!pic || pic->width <= 0 || pic->height <= 0) return out;
  Raster r;
  if (load_windows(*pic, scale, r)) {
    out->opaque = r.opaque;
    if (r.cuts.empty()) return out;  // nothing is visible in any frame
    pack(*pic, r, *out);
    if (out->surface) return out;
    // Too many parts for one texture: whole, as any other picture.
    r = Raster{};
    out->frames.clear();
  }
  if (!load(*pic, scale, r)) return out;
  cut(*pic, r);
  out->opaque = r.opaque;
  if (!r.cuts.empty()) pack(*pic, r, *out);  // else nothing is visible in any frame
  return out;
}

void SdlDraw::note_raster(const SDL_Surface& s) const {
  const std::size_t bytes = static_cast<std::size_t>(s.h) * s.pitch;
  for (std::size_t was = largest_raster_; bytes > was && !largest_raster_.compare_exchange_weak(was, bytes);) {
  }
}

// The scale a picture's files are rasterised at: a long strip at the full
// scale could pass the renderer's largest texture.
double SdlDraw::file_scale(const Picture& s, double scale, int frames_here) const {
  double k = scale * s.largest_scale;
  if (max_w_ > 0 && max_h_ > 0) k = std::min({k, max_w_ / (s.width * frames_here), max_h_ / s.height});
  return k;
}

// A strip of frames whose whole raster would take too much (windows_at) is
// rasterised a window at a time (frames, or bands of a large frame's rows),
// each window cut at once into parts that keep their own pixels, so that the
// process never holds the whole raster (the broken glass's two frames take
// 17 MB at 1200 x 720, a boss's explosion 18 MB). False, with nothing done,
// for any other picture, or when the file cannot be read so.
bool SdlDraw::load_windows(const Picture& s, double scale, Raster& r) const {
  const auto [window_bytes, above] = windows_at(scale);
  if (!svg_strip(s) || window_bytes == 0) return false;
  const std::string path = catalog_.base_dir() + "/" + s.files[0];
  const double k = file_scale(s, scale, s.frames);
  const int fw = std::max(1, static_cast<int>(std::floor(s.width * k + 1e-6)));
  // Each frame's content comes to exactly fw pixels across, so the frames of
  // a window fall on whole pixels; the rows follow at the same scale.
  const double kw = fw / s.width;
  const int fh = std::max(1, static_cast<int>(std::floor(s.height * kw + 1e-6)));
  const std::size_t frame_bytes = static_cast<std::size_t>(fw) * fh * 4;
  if (frame_bytes * static_cast<std::size_t>(s.frames) <= above) return false;

  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  SvgRoot svg;
  if (!read_svg_root(text, svg)) return false;
  const double* box = svg.view_box;
  const double ux = box[2] / (s.width * s.frames), uy = box[3] / s.height;

  const bool cells = s.width > kCutAbove && s.height > kCutAbove;
  const int cw = cells ? std::max(8, static_cast<int>(std::lround(kCell * kw))) : fw;
  const int ch = cells ? std::max(8, static_cast<int>(std::lround(kCell * kw))) : fh;
  const int least = std::max(4, std::min(cw, ch) / 4);
  // Window edges fall where the rasteriser's arithmetic is as exact as in the
  // whole strip (an edge on one of its sample rows otherwise lands on either
  // side of it by a rounding): a frame's sides, and rows that are a multiple
  // of q pixels, q_units logical units. Whole frames a window while they fit;
  // a larger frame goes in bands of whole cells' rows (so that no cut crosses
  // from one window to the next), with a margin above and below for the
  // parts' surroundings.
  const int per_window = static_cast<int>(std::clamp<std::size_t>(window_bytes / frame_bytes, 1, s.frames));
  const long wide = std::lround(s.width);
  const long g = static_cast<double>(wide) == s.width ? std::gcd(static_cast<long>(fw), wide) : 0;
  const long q = g > 0 ? fw / g : 0;
  // Whole units: g divides the width.
  const long q_units = g > 0 ? wide / g : 0;
  const long step = q > 0 ? std::lcm(q, static_cast<long>(ch)) : 0;
  long band = fh, margin = 0;
  if (frame_bytes > window_bytes && step > 0 && step < fh) {
    margin = (2 + q - 1) / q * q;
    const long rows = static_cast<long>(window_bytes / (static_cast<std::size_t>(fw) * 4)) - 2 * margin;
    band = std::max(step, rows / step * step);
    if (band >= fh) band = fh, margin = 0;
  }

  r = Raster{};
  r.windowed = true;
  r.opaque = true;
  for (int f = 0; f < s.frames; ++f) r.frames.push_back({nullptr, {f * fw, 0, fw, fh}});
  for (int f0 = 0; f0 < s.frames; f0 += per_window) {
    const int frames_here = std::min(per_window, s.frames - f0);
    for (long y0 = 0; y0 < fh; y0 += band) {
      const int rows = static_cast<int>(std::min(band, fh - y0));
      const int wx = f0 * fw, wy = static_cast<int>(y0 - margin), ww = frames_here * fw;
      int wh = fh;
      double ly = 0, lh = fh / kw;
      if (margin > 0) {
        wh = static_cast<int>((rows + 2 * margin + q - 1) / q * q);
        // Whole steps of q: wy and wh are multiples of it.
        const long wy_steps = wy / q, wh_steps = wh / q;
        ly = static_cast<double>(wy_steps * q_units);
        lh = static_cast<double>(wh_steps * q_units);
      }
      // A hair short of its height, so that the rasteriser takes its scale
      // from the width: exactly kw.
      lh *= 1 - 1e-12;
      const double lx = f0 * s.width, lw = frames_here * s.width;
      char root[256];
      std::snprintf(root, sizeof root, R"(<svg width="%.17g" height="%.17g" viewBox="%.17g %.17g %.17g %.17g")", lw, lh,
                    box[0] + lx * ux, box[1] + ly * uy, lw * ux, lh * uy);
      const std::string window_text = std::string(svg.head) + root + svg.kept + std::string(svg.rest);
      SurfacePtr win;
      if (RwPtr rw{SDL_RWFromConstMem(window_text.data(), static_cast<int>(window_text.size()))}; rw)
        win.reset(IMG_LoadSizedSVG_RW(rw.get(), ww, wh));
      if (win && (win->format->BytesPerPixel != 4 || win->format->Amask == 0))
        win.reset(SDL_ConvertSurfaceFormat(win.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      if (!win || win->w < ww || win->h < wh) {
        r = Raster{};
        return false;
      }
      note_raster(*win);
      if (r.format == 0) r.format = win->format->format;
      SDL_SetSurfaceBlendMode(win.get(), SDL_BLENDMODE_NONE);
      SDL_LockSurface(win.get());
      std::vector<Cut> cuts;
      for (int i = 0; i < frames_here; ++i) {
        const int f = f0 + i;
        // This band of the frame, in the window's pixels.
        const SDL_Rect in_window{i * fw, static_cast<int>(margin), fw, rows};
        if (opaque_within_edges(win.get(), in_window, true, y0 == 0, true, y0 + rows == fh)) {
          cuts.push_back({f, in_window});
          continue;
        }
        r.opaque = false;
        for (int y = 0; y < rows; y += ch)
          for (int x = 0; x < fw; x += cw) {
            const SDL_Rect cell = clip({in_window.x + x, in_window.y + y, cw, ch}, in_window);
            cut_finer(win.get(), visible_box(win.get(), cell), least, f, cuts);
          }
      }
      SDL_UnlockSurface(win.get());
      for (Cut& c : cuts) {
        const int i = c.frame - f0;
        const SDL_Rect frame = clip({i * fw, static_cast<int>(margin - y0), fw, fh}, {0, 0, ww, wh});
        const SDL_Rect from = clip({c.box.x - 1, c.box.y - 1, c.box.w + 2, c.box.h + 2}, frame);
        c.piece.reset(SDL_CreateRGBSurfaceWithFormat(0, from.w, from.h, 32, win->format->format));
        if (!c.piece) {
          r = Raster{};
          return false;
        }
        SDL_Rect src = from;
        SDL_BlitSurface(win.get(), &src, c.piece.get(), nullptr);
        // From the window's pixels to the whole strip's.
        c.box.x += wx, c.box.y += wy;
        c.piece_at = {from.x + wx, from.y + wy};
        r.cuts.push_back(std::move(c));
      }
    }
  }
  return true;
}

// Each file rasterised, in 32 bits with alpha (as the SVG rasteriser gives
// them); every file is tried, so each missing one is said.
bool SdlDraw::load(const Picture& s, double scale, Raster& r) const {
  const bool strip = s.files.size() == 1;
  for (const std::string& f : s.files) {
    const std::string path = catalog_.base_dir() + "/" + f;
    const int frames_here = strip ? s.frames : 1;
    // A long strip at the full scale can pass the renderer's largest texture.
    const double k = file_scale(s, scale, frames_here);
    // A side that comes to whole pixels keeps them (2.15 x 800 is 1719.99...).
    const int w = std::max(1, static_cast<int>(std::floor(s.width * frames_here * k + 1e-6)));
    const int h = std::max(1, static_cast<int>(std::floor(s.height * k + 1e-6)));
    const bool svg = is_svg(path);
    SurfacePtr surf;
    if (RwPtr rw{SDL_RWFromFile(path.c_str(), "rb")}; rw) {
      surf.reset(svg ? IMG_LoadSizedSVG_RW(rw.get(), w, h) : IMG_Load_RW(rw.get(), 0));
      if (!surf) log_once("picture " + path + " of sprite " + s.name + " could not be read: " + IMG_GetError());
    } else {
      log_once("picture of sprite " + s.name + " is missing: looked for " + path);
    }
    if (surf && (surf->format->BytesPerPixel != 4 || surf->format->Amask == 0 ||
                 (!r.files.empty() && r.files[0] && surf->format->format != r.files[0]->format->format)))
      surf.reset(SDL_ConvertSurfaceFormat(surf.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (surf && svg) close_raster_edge(surf.get());
    if (surf) note_raster(*surf);
    r.files.push_back(std::move(surf));
  }
  return !r.files.empty() &&
         std::all_of(r.files.begin(), r.files.end(), [](const SurfacePtr& f) { return f != nullptr; });
}

// Where each frame lies, whether every pixel is opaque (such a picture is
// kept whole), and each frame's visible parts, in the files' pixels.
void SdlDraw::cut(const Picture& s, Raster& r) {
  if (s.files.size() == 1) {
    SDL_Surface* strip = r.files[0].get();
    const int fw = strip->w / std::max(1, s.frames);
    for (int f = 0; f < s.frames; ++f) r.frames.push_back({strip, {f * fw, 0, fw, strip->h}});
  } else {
    for (const SurfacePtr& f : r.files) r.frames.push_back({f.get(), {0, 0, f->w, f->h}});
  }
  for (const SurfacePtr& f : r.files) SDL_LockSurface(f.get());
  r.opaque =
      std::all_of(r.frames.begin(), r.frames.end(), [](const Source& f) { return all_opaque(f.surface, f.rect); });
  for (int f = 0; f < static_cast<int>(r.frames.size()); ++f) {
    const Source& src = r.frames[static_cast<std::size_t>(f)];
    if (r.opaque) {
      r.cuts.push_back({f, src.rect});
      continue;
    }
    const bool cells = s.width > kCutAbove && s.height > kCutAbove;
    const double kx = src.rect.w / s.width, ky = src.rect.h / s.height;
    const int cw = cells ? std::max(8, static_cast<int>(std::lround(kCell * kx))) : src.rect.w;
    const int ch = cells ? std::max(8, static_cast<int>(std::lround(kCell * ky))) : src.rect.h;
    const int least = std::max(4, std::min(cw, ch) / 4);
    for (int y = 0; y < src.rect.h; y += ch)
      for (int x = 0; x < src.rect.w; x += cw) {
        const SDL_Rect cell = clip({src.rect.x + x, src.rect.y + y, cw, ch}, src.rect);
        if (cells) {
          cut_finer(src.surface, visible_box(src.surface, cell), least, f, r.cuts);
        } else if (const SDL_Rect box = visible_box(src.surface, cell); box.w > 0) {
          r.cuts.push_back({f, box});
        }
      }
  }
  for (const SurfacePtr& f : r.files) SDL_UnlockSurface(f.get());
}

// The parts copied together onto a surface of their own when that saves
// memory; a strip that would not gain keeps its file whole.
void SdlDraw::pack(const Picture& s, Raster& r, Baked& out) const {
  const bool strip = s.files.size() == 1;
  const int pack_w = std::min(kPackWidth, max_w_ > 0 ? static_cast<int>(max_w_) : kPackWidth);
  const Shelves shelves = smallest_shelves(r.cuts, pack_w, max_h_ > 0 ? static_cast<int>(max_h_) : 0);
  const bool fits = shelves.fits && !(max_h_ > 0 && shelves.h > max_h_);
  long whole = 0;
  for (const SurfacePtr& f : r.files) whole += static_cast<long>(f->w) * f->h;
  // A picture rasterised by windows has no whole file to keep.
  const bool packed = fits && (r.windowed || !strip ||
                               static_cast<double>(shelves.w) * shelves.h <= kPackBelow * static_cast<double>(whole));

  out.frames.assign(r.frames.size(), {});
  auto part = [&](const Cut& c, SDL_Rect src) {
    const Source& f = r.frames[static_cast<std::size_t>(c.frame)];
    const double kx = s.width / f.rect.w, ky = s.height / f.rect.h;
    out.frames[static_cast<std::size_t>(c.frame)].push_back(
        {src, static_cast<float>((c.box.x - f.rect.x) * kx), static_cast<float>((c.box.y - f.rect.y) * ky),
         static_cast<float>(c.box.w * kx), static_cast<float>(c.box.h * ky)});
  };
  if (!packed) {
    if (r.windowed) return;
    if (!strip) {
      log_once("the frames of sprite " + s.name + " do not fit in one texture");
      return;
    }
    for (const Cut& c : r.cuts) part(c, c.box);
    out.surface = std::move(r.files[0]);
    return;
  }
  SurfacePtr atlas{SDL_CreateRGBSurfaceWithFormat(0, std::max(1, shelves.w), std::max(1, shelves.h), 32,
                                                  r.windowed ? r.format : r.files[0]->format->format)};
  if (!atlas) return;
  SDL_FillRect(atlas.get(), nullptr, 0);
  for (const SurfacePtr& f : r.files) SDL_SetSurfaceBlendMode(f.get(), SDL_BLENDMODE_NONE);
  for (const Cut& c : r.cuts)
    if (c.piece) SDL_SetSurfaceBlendMode(c.piece.get(), SDL_BLENDMODE_NONE);
  for (std::size_t i = 0; i < r.cuts.size(); ++i) {
    const Cut& c = r.cuts[i];
    const Source& f = r.frames[static_cast<std::size_t>(c.frame)];
    const SDL_Point at = shelves.at[i];
    SDL_Rect from = clip({c.box.x - 1, c.box.y - 1, c.box.w + 2, c.box.h + 2}, f.rect);
    SDL_Rect to{at.x - (c.box.x - from.x), at.y - (c.box.y - from.y), from.w, from.h};
    if (c.piece) {
      SDL_Rect in_piece{from.x - c.piece_at.x, from.y - c.piece_at.y, from.w, from.h};
      SDL_BlitSurface(c.piece.get(), &in_piece, atlas.get(), &to);
    } else {
      SDL_BlitSurface(f.surface, &from, atlas.get(), &to);
    }
    part(c, {at.x, at.y, c.box.w, c.box.h});
  }
  out.surface = std::move(atlas);
}

// ---- Held pictures, on the drawing thread ----

SdlDraw::Held* SdlDraw::held(const Picture& s) {
  if (s.index < 0) return nullptr;
  if (pictures_.size() <= static_cast<std::size_t>(s.index)) pictures_.resize(static_cast<std::size_t>(s.index) + 1);
  return &pictures_[static_cast<std::size_t>(s.index)];
}

// A picture a frame waits for goes ahead of those only prepared for later.
void SdlDraw::request(const Picture& s, Held& h, double scale, bool urgent) {
  if (h.queued && !urgent) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (h.queued) {
      auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.index == s.index; });
      if (it == jobs_.end()) return;  // already being rasterised
      const Job job = *it;
      jobs_.erase(it);
      jobs_.push_front(job);
      return;
    }
    if (urgent)
      jobs_.push_front({s.index, scale});
    else
      jobs_.push_back({s.index, scale});
  }
  h.queued = true;
  work_ready_.notify_one();
}

// What the workers finished joins the pictures on their way into textures.
// A picture a frame is waiting for goes in whole at once; the others go in a
// band of rows at a time within the frame's budget (a sharper backdrop after
// a resize, an explosion prepared ahead of its level), and what they replace
// still draws until the last row is in.
void SdlDraw::take_baked(const std::vector<int>* wanted) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& b : baked_) {
      Arrival a;
      a.baked = std::move(b);
      arriving_.push_back(std::move(a));
    }
    baked_.clear();
  }
  for (Arrival& a : arriving_) {
    const Baked& b = *a.baked;
    if (b.index < 0 || static_cast<std::size_t>(b.index) >= pictures_.size()) {
      a.done = true;
      continue;
    }
    const bool needed = wanted && std::find(wanted->begin(), wanted->end(), b.index) != wanted->end();
    const std::size_t left = upload_budget_ > uploaded_ ? upload_budget_ - uploaded_ : 0;
    if (!needed && left == 0) continue;
    a.done = upload_rows(a, needed ? static_cast<std::size_t>(-1) : left);
    if (a.done) take_in(a);
  }
  std::erase_if(arriving_, [](const Arrival& a) { return a.done; });
}

// Rows of an arrived picture into its texture, as many as `bytes` allow (at
// least one); true once every row is in, or when there is nothing to put in.
// Making a texture costs about what filling it does (a software renderer
// zeroes it first), and counts so against the budget: a picture within what
// is left goes in at once, a larger one has its texture made in a frame with
// nothing else put in, and its rows come from the next frame on.
bool SdlDraw::upload_rows(Arrival& a, std::size_t bytes) {
  SDL_Surface* s = a.baked->surface.get();
  if (!s) return true;
  const std::size_t row = static_cast<std::size_t>(s->w) * 4;
  const std::size_t whole = row * static_cast<std::size_t>(s->h);
  if (!a.texture) {
    if (bytes / 2 >= whole) {
      a.texture.reset(SDL_CreateTextureFromSurface(r_, s));
      a.rows = s->h;
      uploaded_ += 2 * whole;
      return true;
    }
    if (uploaded_ > 0 && whole > bytes) return false;  // made in a frame of its own
    a.texture.reset(SDL_CreateTexture(r_, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h));
    uploaded_ += whole;
    if (!a.texture) a.rows = s->h;
    return a.rows >= s->h;
  }
  const int n = static_cast<int>(std::clamp<std::size_t>(bytes / row, 1, static_cast<std::size_t>(s->h - a.rows)));
  const SDL_Rect band{0, a.rows, s->w, n};
  if (SDL_UpdateTexture(a.texture.get(), &band, static_cast<const Uint8*>(s->pixels) + a.rows * s->pitch, s->pitch) !=
      0) {
    a.texture.reset();  // said in take_in; what was held stays
    a.rows = s->h;
    return true;
  }
  a.rows += n;
  uploaded_ += row * static_cast<std::size_t>(n);
  return a.rows >= s->h;
}

// An arrived picture, all in its texture, takes the place of what was held.
void SdlDraw::take_in(Arrival& a) {
  Baked& b = *a.baked;
  const int index = b.index;
  Held& h = pictures_[static_cast<std::size_t>(index)];
  h.queued = false;
  h.tried = true;
  ++rasterised_;
  if (b.surface && !a.texture) log_once(std::string("a picture could not become a texture: ") + SDL_GetError());
  if (!a.texture) return;  // keeps what it had, if anything
  SDL_SetTextureBlendMode(a.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(a.texture.get(), SDL_ScaleModeLinear);
  bytes_ -= h.bytes;
  h.texture = std::move(a.texture);
  h.texture_w = b.surface->w;
  h.texture_h = b.surface->h;
  h.bytes = static_cast<std::size_t>(b.surface->w) * b.surface->h * 4;
  bytes_ += h.bytes;
  h.frames = std::move(b.frames);
  h.opaque = b.opaque;
  h.scale = b.scale;
  a.baked.reset();  // its pixels are in the texture now
  // The window was resized again meanwhile: on to the scale it shows now.
  if (std::fabs(h.scale - scale_) >= 0.01 * scale_)
    if (const Picture* p = catalog_.picture(index)) request(*p, h, scale_, false);
}

bool SdlDraw::wait_for(const std::vector<int>& indices, Uint64 deadline) {
  for (;;) {
    take_baked(&indices);
    const bool waiting = std::any_of(indices.begin(), indices.end(), [this](int i) {
      return static_cast<std::size_t>(i) < pictures_.size() && pictures_[static_cast<std::size_t>(i)].queued;
    });
    if (!waiting) return true;
    std::unique_lock<std::mutex> lock(mutex_);
    if (deadline == 0) {
      if (!bake_one(lock)) baked_ready_.wait(lock, [this] { return !baked_.empty(); });
      continue;
    }
    // With a deadline the drawing thread only waits: one picture of its own could take far longer.
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= deadline) return false;
    const auto left = std::chrono::microseconds(static_cast<long long>(
        static_cast<double>(deadline - now) * 1e6 / static_cast<double>(SDL_GetPerformanceFrequency())));
    baked_ready_.wait_for(lock, left, [this] { return !baked_.empty(); });
  }
}

// Rasterising a picture again costs more than keeping it: one unused for a
// while goes only when the pictures held pass kKeepBytes, or after far longer.
void SdlDraw::evict() {
  for (Held& h : pictures_) {
    if (!h.texture) continue;
    const long unused = frame_no_ - h.last_used;
    if (unused <= keep_frames_ || (bytes_ <= kKeepBytes && unused <= kLongUnused * keep_frames_)) continue;
    h.texture.reset();
    bytes_ -= h.bytes;
    h.bytes = 0;
    h.frames.clear();
    h.tried = false;  // rasterised again if it is wanted again
  }
}

void SdlDraw::follow_output_size() {
  if (view_.empty()) return;
  const double want = std::clamp(view_.scale, 0.25, 4.0);
  if (std::fabs(want - scale_) < 0.01 * scale_) {
    wanted_scale_ = 0;
    return;
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  if (want != wanted_scale_) {
    wanted_scale_ = want;
    wanted_since_ = now;
    return;
  }
  // A window being dragged to a new size changes every frame: wait until it holds still.
  if (static_cast<double>(now - wanted_since_) < 0.4 * static_cast<double>(SDL_GetPerformanceFrequency())) return;
  wanted_scale_ = 0;
  set_raster_scale(want);
}

void SdlDraw::set_raster_scale(double scale) {
  scale_ = scale;
  // What is held is drawn as it is until its sharper version arrives.
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    Held& held = pictures_[i];
    if (!held.texture || held.queued) continue;
    if (const Picture* p = catalog_.picture(static_cast<int>(i))) request(*p, held, scale_, false);
  }
}

// ---- The frame ----

void SdlDraw::set_batching(bool on) {
  flush_batch();
  batching_ = on;
}

// A GPU's driver, and Mesa's software rasteriser most of all (tens of
// milliseconds each on one thread), compiles code for each way of drawing
// the first time it meets it: the blending, the filter, whether each side of
// the texture is a power of two, a quad along the pixels or turned. Each way
// this backend draws goes out once here, so no frame of the game meets one
// first; the caller makes sure nothing is shown meanwhile. Everything lands
// in the screen's top left corner, which every frame's clear (or its opaque
// backdrop) covers.
void SdlDraw::warm_up() {
  if (!batching_) return;  // the software renderer draws in plain code
  flush_batch();
  if (view_.empty()) measure();
  if (view_.empty()) return;
  show_view();
  const auto k = static_cast<float>(view_.scale);
  struct Side {
    int w, h;
  };
  const SDL_Color white{255, 255, 255, 255};
  for (const Side side : {Side{200, 120}, Side{256, 128}, Side{256, 120}, Side{200, 128}}) {
    const SurfacePtr pixels{SDL_CreateRGBSurfaceWithFormat(0, side.w, side.h, 32, SDL_PIXELFORMAT_ABGR8888)};
    if (!pixels) return;
    SDL_FillRect(pixels.get(), nullptr, 0);
    const TexturePtr t{SDL_CreateTextureFromSurface(r_, pixels.get())};
    if (!t) return;
    Held probe;
    probe.texture_w = side.w;
    probe.texture_h = side.h;
    const Part whole{{0, 0, side.w, side.h}, 0, 0, static_cast<float>(side.w) / k, static_cast<float>(side.h) / k};
    for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND})
      for (const SDL_ScaleMode filter : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
        // A batch of a quad a texel a pixel, one scaled and one turned, then a quad of its own as texts go out.
        batch_part(probe, whole, {0, 0, whole.w, whole.h}, {0, 0}, 0, 0, white);
        batch_part(probe, whole, {0, 0, whole.w * 0.7f, whole.h * 1.3f}, {0, 0}, 0, 0, white);
        batch_part(probe, whole, {0, 0, whole.w, whole.h}, {whole.w / 2, whole.h / 2}, 30, 0, white);
        batch_texture_ = t.get();
        batch_blend_ = blend;
        batch_filter_ = filter;
        flush_batch();
        const SDL_FRect dst{0, 0, whole.w * 0.6f, whole.h * 0.6f};
        SDL_RenderCopyF(r_, t.get(), nullptr, &dst);
        SDL_RenderFlush(r_);
      }
    batch_texture_ = nullptr;
  }
  if (make_glow()) {
    const SDL_FRect dst{0, 0, 64 / k, 64 / k};
    SDL_RenderCopyF(r_, glow_.get(), nullptr, &dst);
  }
  const SDL_FRect box{0, 0, 100 / k, 100 / k};
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(r_, &box);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RenderFillRectF(r_, &box);
  SDL_RenderDrawRectF(r_, &box);
  show_output();
  wait_until_drawn();  // rather than leave it to weigh on the first frame shown
}

// A pixel read back comes only once everything sent before it is drawn.
void SdlDraw::wait_until_drawn() {
  flush_batch();
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// One draw for every part gathered since the last: tint and fade ride on the
// vertices, so only a change of texture, blending or filtering ends a batch.
void SdlDraw::flush_batch() {
  if (batch_indices_.empty()) return;
  SDL_SetTextureBlendMode(batch_texture_, batch_blend_);
  set_filter(batch_texture_, batch_filter_);
  SDL_SetTextureColorMod(batch_texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(batch_texture_, 255);
  SDL_RenderGeometry(r_, batch_texture_, batch_vertices_.data(), static_cast<int>(batch_vertices_.size()),
                     batch_indices_.data(), static_cast<int>(batch_indices_.size()));
  ++draw_calls_;
  batch_vertices_.clear();
  batch_indices_.clear();
}

// SDL sets a texture's filter at once, for the draws of it still queued
// too: those go out first, so a picture drawn both unscaled and scaled in
// one frame keeps each draw's own.
void SdlDraw::set_filter(SDL_Texture* texture, SDL_ScaleMode filter) {
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == filter) return;
  SDL_RenderFlush(r_);
  SDL_SetTextureScaleMode(texture, filter);
}

// The part's quad, turned about centre (relative to dst) as SDL_RenderCopyExF would turn it.
void SdlDraw::batch_part(const Held& h, const Part& p, const SDL_FRect& dst, const SDL_FPoint& centre, double angle,
                         int flip, const SDL_Color& colour) {
  float u0 = static_cast<float>(p.src.x) / static_cast<float>(h.texture_w);
  float v0 = static_cast<float>(p.src.y) / static_cast<float>(h.texture_h);
  float u1 = static_cast<float>(p.src.x + p.src.w) / static_cast<float>(h.texture_w);
  float v1 = static_cast<float>(p.src.y + p.src.h) / static_cast<float>(h.texture_h);
  if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
  if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
  const float cx = dst.x + centre.x, cy = dst.y + centre.y;
  const double rad = -angle * kPi / 180.0;  // our angles turn counter-clockwise on a y-down screen
  const float c = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
  const int base = static_cast<int>(batch_vertices_.size());
  const float xs[4] = {dst.x, dst.x + dst.w, dst.x + dst.w, dst.x};
  const float ys[4] = {dst.y, dst.y, dst.y + dst.h, dst.y + dst.h};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    const float dx = xs[i] - cx, dy = ys[i] - cy;
    batch_vertices_.push_back({{cx + dx * c - dy * sn, cy + dx * sn + dy * c}, colour, {us[i], vs[i]}});
  }
  for (int k : {0, 1, 2, 0, 2, 3}) batch_indices_.push_back(base + k);
}

void SdlDraw::begin(Colour clear) {
  ++frame_no_;
  began_at_ = SDL_GetPerformanceCounter();
  measure();
  if (follow_) follow_output_size();
  uploaded_ = 0;
  finished_ = true;
  waited_ms_ = 0;
  take_baked();
  clear_ = clear;
  calls_.clear();
  missing_.clear();
}

// Read every frame: a window is resized, a phone turns and its notch moves.
void SdlDraw::measure() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  out_w_ = w;
  out_h_ = h;
  const web::SafeArea safe = fixed_safe_ ? *fixed_safe_ : follow_ ? web::safe_area() : web::SafeArea{};
  view_ = view_rect(w, h, safe);
  output_scale_ = view_.scale;
  bars_ = view_.x > 0 || view_.y > 0 || view_.w < w || view_.h < h;
}

void SdlDraw::show_view() {
  if (view_.empty()) return;
  SDL_RenderSetScale(r_, 1, 1);  // a viewport is given in units of the scale
  const SDL_Rect v{view_.x, view_.y, view_.w, view_.h};
  SDL_RenderSetViewport(r_, &v);
  const auto k = static_cast<float>(view_.scale);
  SDL_RenderSetScale(r_, k, k);
}

// Also how the renderer is left between frames: SDL maps each touch to the
// viewport, as a share of it, and the window's input maps it through the view.
void SdlDraw::show_output() {
  if (view_.empty()) return;
  SDL_RenderSetScale(r_, 1, 1);
  const SDL_Rect all{0, 0, out_w_, out_h_};
  SDL_RenderSetViewport(r_, &all);
}

const SdlDraw::Held* SdlDraw::backdrop() const {
  if (calls_.empty()) return nullptr;
  const Call& c = calls_.front();
  if ((c.type != Call::Type::sprite && c.type != Call::Type::tiled) || !c.picture || c.picture->index < 0 ||
      static_cast<std::size_t>(c.picture->index) >= pictures_.size())
    return nullptr;
  const Held& h = pictures_[static_cast<std::size_t>(c.picture->index)];
  if (!h.texture) return nullptr;
  const bool covers = c.type == Call::Type::sprite
                          ? covers_screen(*c.picture, h.opaque, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.c1, c.v[5])
                          : tiles_cover_screen(*c.picture, h.opaque, c.v[0]);
  return covers ? &h : nullptr;
}

// The bars, the safe area's insets among them, show the frame's backdrop
// scaled about the view's centre until it covers the output, dimmed, drawn
// only into the bars' own pixels; without a backdrop, the clear colour
// dimmed. Nothing else drawn in the frame reaches them.
void SdlDraw::fill_bars() {
  show_output();
  const Held* back = backdrop();
  set_colour(r_, back ? kBlack : dimmed(clear_), 1);
  SDL_RenderClear(r_);
  if (!back) return;
  const Call& c = calls_.front();
  const Colour tint = dimmed(kWhite);
  const double cx = view_.x + view_.w / 2.0, cy = view_.y + view_.h / 2.0;
  const double k = std::max(2 * std::max(cx, out_w_ - cx) / kScreenW, 2 * std::max(cy, out_h_ - cy) / kScreenH);
  // Where the screen's top left corner lands, in output pixels over k: at
  // or before the output's, so the output lies within the screen and
  // nothing of the backdrop that shows is taken for off the screen.
  const double ox = cx / k - kScreenW / 2, oy = cy / k - kScreenH / 2;
  const int below = view_.y + view_.h, after = view_.x + view_.w;
  const SDL_Rect bars[4] = {{0, 0, out_w_, view_.y},
                            {0, below, out_w_, out_h_ - below},
                            {0, view_.y, view_.x, view_.h},
                            {after, view_.y, out_w_ - after, view_.h}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w <= 0 || bar.h <= 0) continue;
    SDL_RenderSetScale(r_, 1, 1);
    SDL_RenderSetClipRect(r_, &bar);
    SDL_RenderSetScale(r_, static_cast<float>(k), static_cast<float>(k));
    if (c.type == Call::Type::sprite)
      draw_frame(*c.picture, *back, c.frame, c.v[0] + ox, c.v[1] + oy, c.v[2], c.v[3], 0, tint, 1);
    else
      draw_tiles(*c.picture, *back, c.frame, c.v[0] + ox, c.v[1] + oy, tint);
    flush_batch();  // under this bar's clip
  }
  SDL_RenderSetScale(r_, 1, 1);
  SDL_RenderSetClipRect(r_, nullptr);
}

// The screen's colour goes down before the first thing drawn, unless that
// thing covers the whole screen with opaque pixels anyway.
void SdlDraw::settle_clear(bool covered) {
  if (!clear_pending_) return;
  clear_pending_ = false;
  if (covered) return;
  set_colour(r_, clear_, 1);
  if (!bars_) {
    SDL_RenderClear(r_);
    return;
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_FRect all{0, 0, static_cast<float>(kScreenW), static_cast<float>(kScreenH)};
  SDL_RenderFillRectF(r_, &all);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// The frame's calls have only been recorded, each asking for its picture:
// it is drawn here, from its record, once every picture it shows is there.
// A frame left unfinished has sent nothing to the renderer, so it costs the
// next frame nothing (a GPU would otherwise still draw it, under that frame).
void SdlDraw::end() {
  if (!missing_.empty()) {
    // Some pictures were not there: wait for them first, so it shows complete.
    std::vector<int> wanted;
    wanted.swap(missing_);
    const Uint64 deadline = wait_limit_ms_ < 0
                                ? 0
                                : began_at_ + static_cast<Uint64>(wait_limit_ms_ / 1000.0 *
                                                                  static_cast<double>(SDL_GetPerformanceFrequency()));
    const Uint64 waiting = SDL_GetPerformanceCounter();
    const bool complete = wait_for(wanted, deadline);
    waited_ms_ = static_cast<double>(SDL_GetPerformanceCounter() - waiting) * 1000.0 /
                 static_cast<double>(SDL_GetPerformanceFrequency());
    if (!complete) {
      // Left unfinished: the pictures go on rasterising for a later frame.
      finished_ = false;
      ++unfinished_;
      calls_.clear();
      evict();
      return;
    }
    ++redrawn_;
  }
  recording_ = false;
  if (bars_) fill_bars();
  show_view();
  clear_pending_ = true;
  for (const Call& c : calls_) {
    switch (c.type) {
      case Call::Type::sprite: sprite(*c.picture, c.frame, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.c1, c.v[5]); break;
      case Call::Type::tiled: sprite_tiled_v(*c.picture, c.frame, c.v[0], c.v[1]); break;
      case Call::Type::rect: rect(c.v[0], c.v[1], c.v[2], c.v[3], c.c1, c.v[4], c.f1); break;
      case Call::Type::bar: bar(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.c1, c.c2, c.f1, c.f2); break;
      case Call::Type::text: text(c.v[0], c.v[1], c.text, c.style); break;
      case Call::Type::glow: glow(c.v[0], c.v[1], c.v[2], c.c1, c.v[3]); break;
    }
  }
  recording_ = true;
  missing_.clear();
  flush_batch();  // before any texture it uses can be replaced or let go
  settle_clear(false);
  show_output();
  calls_.clear();
  evict();
}

void SdlDraw::draw_frame(const Picture& s, const Held& h, int frame, double x, double y, double xscale, double yscale,
                         double angle, Colour colour, double alpha) {
  if (h.frames.empty()) return;
  frame = std::clamp(frame, 0, static_cast<int>(h.frames.size()) - 1);
  const double sx = std::fabs(xscale), sy = std::fabs(yscale);
  const bool fh = xscale < 0, fv = yscale < 0;
  const double ox = fh ? s.width - s.origin_x : s.origin_x;
  const double oy = fv ? s.height - s.origin_y : s.origin_y;
  const int flip = (fh ? SDL_FLIP_HORIZONTAL : 0) | (fv ? SDL_FLIP_VERTICAL : 0);
  // Tinted or not, an opaque picture shown whole needs no blending.
  const SDL_BlendMode blend = h.opaque && alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (batching_) {
    // Sampled without filtering where filtering would not show, only cost
    // the GPU time (on a software rasteriser about half of what the picture
    // costs): a picture unscaled and unturned whose texels fall one to a
    // pixel, and an opaque one unscaled and unturned at any raster scale (the
    // level's painted base is kept at its own size, and a backdrop still at
    // the scale before a resize is only a stand-in for a moment).
    const std::vector<Part>& parts = h.frames[static_cast<std::size_t>(frame)];
    const double texels = parts.empty() || parts[0].w <= 0 ? 0 : parts[0].src.w / parts[0].w;
    const bool one_to_one =
        angle == 0 && sx == 1 && sy == 1 && (h.opaque || std::fabs(texels - output_scale_) < 0.01 * output_scale_);
    const SDL_ScaleMode filter = one_to_one ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (h.texture.get() != batch_texture_ || blend != batch_blend_ || filter != batch_filter_) flush_batch();
    batch_texture_ = h.texture.get();
    batch_blend_ = blend;
    batch_filter_ = filter;
    const SDL_Color tint{static_cast<Uint8>((colour >> 16) & 0xFF), static_cast<Uint8>((colour >> 8) & 0xFF),
                         static_cast<Uint8>(colour & 0xFF), alpha_mod(alpha)};
    for (const Part& p : parts) {
      const double px = fh ? s.width - p.x - p.w : p.x;
      const double py = fv ? s.height - p.y - p.h : p.y;
      const SDL_FRect dst{static_cast<float>(x + (px - ox) * sx), static_cast<float>(y + (py - oy) * sy),
                          static_cast<float>(p.w * sx), static_cast<float>(p.h * sy)};
      if (angle == 0 && (dst.x >= kScreenW || dst.y >= kScreenH || dst.x + dst.w <= 0 || dst.y + dst.h <= 0)) continue;
      batch_part(h, p, dst, {static_cast<float>(x - dst.x), static_cast<float>(y - dst.y)}, angle, flip, tint);
    }
    return;
  }
  SDL_Texture* texture = h.texture.get();
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
  SDL_SetTextureAlphaMod(texture, alpha_mod(alpha));
  for (const Part& p : h.frames[static_cast<std::size_t>(frame)]) {
    const double px = fh ? s.width - p.x - p.w : p.x;
    const double py = fv ? s.height - p.y - p.h : p.y;
    SDL_FRect dst{static_cast<float>(x + (px - ox) * sx), static_cast<float>(y + (py - oy) * sy),
                  static_cast<float>(p.w * sx), static_cast<float>(p.h * sy)};
    if (angle == 0) {
      // Parts off the screen cost nothing.
      if (dst.x >= kScreenW || dst.y >= kScreenH || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) continue;
      if (flip == 0) {
        SDL_RenderCopyF(r_, texture, &p.src, &dst);
        ++draw_calls_;
        continue;
      }
    }
    // Every part turns about the picture's origin.
    SDL_FPoint centre{static_cast<float>(x - dst.x), static_cast<float>(y - dst.y)};
    // Our angles turn counter-clockwise; SDL's turn clockwise.
    SDL_RenderCopyExF(r_, texture, &p.src, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
    ++draw_calls_;
  }
}

void SdlDraw::sprite(const Picture& s, int frame, double x, double y, double xscale, double yscale, double angle,
                     Colour colour, double alpha) {
  if (alpha <= 0 || xscale == 0 || yscale == 0) return;
  if (recording_) {
    Call c;
    c.type = Call::Type::sprite;
    c.picture = &s;
    c.frame = frame;
    c.v[0] = x, c.v[1] = y, c.v[2] = xscale, c.v[3] = yscale, c.v[4] = angle, c.v[5] = alpha;
    c.c1 = colour;
    calls_.push_back(std::move(c));
  }
  if (std::max(std::fabs(xscale), std::fabs(yscale)) > s.largest_scale * 1.01)
    log_once("sprite " + s.name + " is drawn larger than its largest_scale, so less sharp than it could be");
  // The picture's reach from its origin, however it is turned.
  const double reach =
      std::max(std::fabs(xscale), std::fabs(yscale)) *
      std::hypot(std::max(s.origin_x, s.width - s.origin_x), std::max(s.origin_y, s.height - s.origin_y));
  const bool on_screen = x + reach > 0 && x - reach < kScreenW && y + reach > 0 && y - reach < kScreenH;
  Held* h = ready(s, on_screen);
  if (!h || recording_) return;
  settle_clear(covers_screen(s, h->opaque, x, y, xscale, yscale, angle, colour, alpha));
  draw_frame(s, *h, frame, x, y, xscale, yscale, angle, colour, alpha);
}

// The picture's texture when it is ready; otherwise asks for it (once) and,
// when it would show, notes that this frame lacks it.
SdlDraw::Held* SdlDraw::ready(const Picture& s, bool on_screen) {
  Held* h = held(s);
  if (!h) return nullptr;
  h->last_used = frame_no_;
  if (h->texture) return h;
  if (!h->tried || h->queued) {
    request(s, *h, scale_, on_screen);
    // Only what the frame would show is waited for: a hazard still above the
    // screen is rasterised while it falls in.
    if (on_screen) missing_.push_back(s.index);
  }
  return nullptr;
}

void SdlDraw::prepare(const Picture& s) { ready(s, false); }

void SdlDraw::sprite_tiled_v(const Picture& s, int frame, double x, double y) {
  if (s.height <= 0) return;
  if (recording_) {
    Call c;
    c.type = Call::Type::tiled;
    c.picture = &s;
    c.frame = frame;
    c.v[0] = x, c.v[1] = y;
    calls_.push_back(std::move(c));
  }
  Held* h = ready(s, true);
  if (!h || recording_) return;
  settle_clear(tiles_cover_screen(s, h->opaque, x));
  draw_tiles(s, *h, frame, x, y, kWhite);
}

void SdlDraw::draw_tiles(const Picture& s, const Held& h, int frame, double x, double y, Colour colour) {
  double top = y;
  while (top > 0) top -= s.height;
  for (; top < kScreenH; top += s.height) draw_frame(s, h, frame, x + s.origin_x, top + s.origin_y, 1, 1, 0, colour, 1);
}

void SdlDraw::rect(double x1, double y1, double x2, double y2, Colour c, double alpha, bool outline) {
  if (recording_) {
    Call k;
    k.type = Call::Type::rect;
    k.v[0] = x1, k.v[1] = y1, k.v[2] = x2, k.v[3] = y2, k.v[4] = alpha;
    k.c1 = c;
    k.f1 = outline;
    calls_.push_back(std::move(k));
    return;
  }
  flush_batch();
  settle_clear(false);
  set_colour(r_, c, alpha);
  SDL_FRect f{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
              static_cast<float>(std::fabs(x2 - x1)), static_cast<float>(std::fabs(y2 - y1))};
  if (outline) {
    SDL_RenderDrawRectF(r_, &f);
    return;
  }
  // An opaque fill needs no blending.
  if (alpha >= 1) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(r_, &f);
  if (alpha >= 1) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void SdlDraw::bar(double x1, double y1, double x2, double y2, double amount, Colour back, Colour fill, bool show_back,
                  bool show_border) {
  if (recording_) {
    Call k;
    k.type = Call::Type::bar;
    k.v[0] = x1, k.v[1] = y1, k.v[2] = x2, k.v[3] = y2, k.v[4] = amount;
    k.c1 = back, k.c2 = fill;
    k.f1 = show_back, k.f2 = show_border;
    calls_.push_back(std::move(k));
    return;
  }
  if (show_back) rect(x1, y1, x2, y2, back, 1, false);
  const double a = std::clamp(amount, 0.0, 100.0) / 100.0;
  if (a > 0) rect(x1, y1, x1 + (x2 - x1) * a, y2, fill, 1, false);
  if (show_border) rect(x1, y1, x2, y2, kBlack, 1, true);
}

void SdlDraw::text(double x, double y, std::string_view utf8, const TextStyle& style) {
  if (utf8.empty() || style.alpha <= 0) return;
  if (recording_) {
    Call k;
    k.type = Call::Type::text;
    k.v[0] = x, k.v[1] = y;
    k.text = std::string(utf8);
    k.style = style;
    calls_.push_back(std::move(k));
    return;
  }
  flush_batch();
  settle_clear(false);
  text_->draw(x, y, utf8, style);
}

// A soft white disc, made once and tinted per use.
bool SdlDraw::make_glow() {
  if (glow_) return true;
  const int n = 64;
  const SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32)};
  if (!s) return false;
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double dx = (i + 0.5 - n / 2.0) / (n / 2.0), dy = (j + 0.5 - n / 2.0) / (n / 2.0);
      const double d = std::sqrt(dx * dx + dy * dy);
      const double a = d >= 1 ? 0 : std::pow(1 - d, 2);
      px[j * (s->pitch / 4) + i] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * 255));
    }
  glow_.reset(SDL_CreateTextureFromSurface(r_, s.get()));
  if (!glow_) return false;
  SDL_SetTextureBlendMode(glow_.get(), SDL_BLENDMODE_ADD);
  return true;
}

void SdlDraw::glow(double x, double y, double radius, Colour c, double alpha) {
  if (recording_) {
    Call k;
    k.type = Call::Type::glow;
    k.v[0] = x, k.v[1] = y, k.v[2] = radius, k.v[3] = alpha;
    k.c1 = c;
    calls_.push_back(std::move(k));
    return;
  }
  flush_batch();
  settle_clear(false);
  if (!make_glow()) return;
  SDL_SetTextureColorMod(glow_.get(), (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
  SDL_SetTextureAlphaMod(glow_.get(), alpha_mod(alpha));
  SDL_FRect dst{static_cast<float>(x - radius), static_cast<float>(y - radius), static_cast<float>(2 * radius),
                static_cast<float>(2 * radius)};
  SDL_RenderCopyF(r_, glow_.get(), nullptr, &dst);
}

}  // namespace vx::sdl
