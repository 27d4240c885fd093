#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/ini_store.h"
#include "platform/log.h"
#include "platform/sdl/sdl_web.h"
#include "platform/sdl/view_rect.h"

namespace vx::sdl {

namespace {

constexpr const char* kNoDisplay = "no display to open a window on; to run without one, use --headless";

bool env_set(const char* name) {
  const char* v = SDL_getenv(name);
  return v && *v;
}

// The largest 5 : 3 window that fits the display's usable area with room
// for its title bar.
void fit_to_display(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const int room_h = usable.h - 48, room_w = usable.w - 16;
  int h = std::min(room_h, room_w * 3 / 5);
  if (h < 240) return;  // a tiny or odd report: keep the size asked for
  height = h;
  width = h * 5 / 3;
}

// A place and size kept from an earlier run, if a display still shows
// enough of it to be grabbed and moved.
bool usable_place(const SDL_Rect& r) {
  if (r.w < 320 || r.h < 192) return false;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect d, cut;
    if (SDL_GetDisplayUsableBounds(i, &d) == 0 && SDL_IntersectRect(&r, &d, &cut) && cut.w >= 100 && cut.h >= 60)
      return r.w <= d.w && r.h <= d.h;
  }
  return false;
}

}  // namespace

void SdlWindow::keep_place_in(std::string path) {
  place_file_ = std::move(path);
  IniStore ini;
  if (place_file_.empty() || ini.open(place_file_).outcome != ReadOutcome::read) return;
  // Any number the file holds, brought into what a screen could be before it
  // becomes a whole number (a huge one would not fit an int); open() then
  // checks the place against the displays there are.
  auto read = [&ini](const char* key) {
    return static_cast<int>(std::clamp(ini.read_number("window", key, 0), -1e6, 1e6));
  };
  SDL_Rect r;
  r.x = read("x");
  r.y = read("y");
  r.w = read("width");
  r.h = read("height");
  kept_ = r;
  has_kept_ = true;
}

void SdlWindow::save_place() const {
  if (place_file_.empty() || !window_ || !placed_by_player_) return;
  if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  int x, y, w, h;
  SDL_GetWindowPosition(window_.get(), &x, &y);
  SDL_GetWindowSize(window_.get(), &w, &h);
  IniStore ini;
  ini.create(place_file_);
  ini.write_number("window", "x", x);
  ini.write_number("window", "y", y);
  ini.write_number("window", "width", w);
  ini.write_number("window", "height", h);
  if (!ini.close()) log_message("cannot keep the window's place in " + place_file_);
}

bool SdlWindow::open(int width, int height) {
  // On a Linux desktop without a display SDL would fall back to drawing
  // nowhere; say so instead of running a game nobody sees.
  if (std::string(SDL_GetPlatform()) == "Linux" && !env_set("SDL_VIDEODRIVER") && !env_set("DISPLAY") &&
      !env_set("WAYLAND_DISPLAY")) {
    log_message(kNoDisplay);
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log_message(std::string("cannot start video: ") + SDL_GetError());
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!env_set("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    log_message(kNoDisplay);
    return false;
  }
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (has_kept_ && usable_place(kept_)) {
    x = kept_.x, y = kept_.y, width = kept_.w, height = kept_.h;
  } else {
    fit_to_display(width, height);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  // The 2D renderer never tests depth nor stencil. SDL asks for a depth
  // buffer by default, and a software rasteriser makes and zeroes one
  // window-sized at every size the window takes (a resize frame's worth).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  window_.reset(SDL_CreateWindow("Vextrel", x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    log_message(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  if (!make_renderer()) return false;
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    for (int i = 0; i < SDL_NumSensors() && !accel_; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accel_.reset(SDL_SensorOpen(i));
  }
  controls_.open();
  return true;
}

bool SdlWindow::make_renderer() {
  // Presents wait for the display's refresh where it has one; the frame loop keeps the simulation at its own rate.
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    log_message(std::string("cannot draw in the window: ") + SDL_GetError());
    return false;
  }
  // No logical size for SDL: the drawing places the screen itself, in the
  // safe area, and this window maps the mouse and touches through the same
  // rectangle (SDL would map them to its own letterbox first).
  return true;
}

bool SdlWindow::remake_renderer() {
  renderer_.reset();  // before the new one: a window has one renderer at a time
  if (!make_renderer()) return false;
  log_message("the drawing context came back: renderer and pictures made again");
  return true;
}

SdlWindow::~SdlWindow() { save_place(); }

bool SdlWindow::to_logical(float nx, float ny, double& lx, double& ly) const {
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh) != 0) return false;
  const ViewRect view = view_rect(ow, oh, safe_);
  if (view.empty()) return false;
  const LogicalPoint p = logical_at(view, static_cast<double>(nx) * ow, static_cast<double>(ny) * oh);
  lx = p.x;
  ly = p.y;
  return true;
}

void SdlWindow::mouse_to(Input& in, int x, int y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (ww <= 0 || wh <= 0) return;
  double lx, ly;
  const auto share = [](int v, int side) { return static_cast<float>(static_cast<double>(v) / side); };
  if (to_logical(share(x, ww), share(y, wh), lx, ly)) in.pointer_move(lx, ly);
}

void SdlWindow::refresh_contacts(Input& in) {
  std::vector<Contact> c;
  for (const Finger& f : fingers_) c.push_back({f.x, f.y});
  if (fingers_.empty() && mouse_down_) c.push_back({in.pointer_x(), in.pointer_y()});
  in.set_contacts(std::move(c));
}

bool SdlWindow::pump(Input& in) {
  bool open = true;
  // Read once a frame, as the drawing does (the phone may have turned).
  safe_ = fixed_safe_ ? *fixed_safe_ : web::safe_area();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: open = false; break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: background_ = true; break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          placed_by_player_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
        // A browser tab that is hidden is the same as a minimised window.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) background_ = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) background_ = false;
        break;
      case SDL_MOUSEMOTION: mouse_to(in, e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouse_to(in, e.button.x, e.button.y);
        in.pointer_button(e.type == SDL_MOUSEBUTTONDOWN);
        // A finger also arrives as a mouse; the fingers themselves are the contacts then.
        if (e.button.which != SDL_TOUCH_MOUSEID) mouse_down_ = e.type == SDL_MOUSEBUTTONDOWN;
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION: {
        double lx, ly;
        if (!to_logical(e.tfinger.x, e.tfinger.y, lx, ly)) break;
        auto it =
            std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.tfinger.fingerId; });
        if (it == fingers_.end())
          fingers_.push_back({e.tfinger.fingerId, lx, ly});
        else
          it->x = lx, it->y = ly;
        break;
      }
      case SDL_FINGERUP: std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.tfinger.fingerId; }); break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F3) {
          if (!e.key.repeat) overlay_toggle_ = true;
          break;
        }
        if (e.key.keysym.sym >= SDLK_1 && e.key.keysym.sym <= SDLK_9 && !e.key.repeat)
          digit_ = static_cast<int>(e.key.keysym.sym - SDLK_0);
        controls_.handle(e, in);
        break;
      default: controls_.handle(e, in); break;
    }
  }
  refresh_contacts(in);
  if (accel_) {
    SDL_SensorUpdate();
    float v[3] = {0, 0, 0};
    if (SDL_SensorGetData(accel_.get(), v, 3) == 0) {
      // Landscape: the device's y axis runs along the screen's width.
      const float t = v[1];
      in.set_tilt(std::fabs(t) < 0.5f ? 0 : (t > 0 ? 1 : -1));
    }
  } else {
    // A browser has no sensor for SDL: its page reads the motion events.
    in.set_tilt(web::tilt());
  }
  return open;
}

DeviceFacts sdl_device_facts(bool with_display) {
  DeviceFacts d;
  if (const SdlMemoryPtr<SDL_Locale> loc{SDL_GetPreferredLocales()}; loc) {
    if (loc->language) {
      std::string l = loc->language;
      for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      d.language = l;
    }
  }
  const std::string platform = SDL_GetPlatform();
  d.os = platform == "iOS" ? Os::ios : platform == "Android" ? Os::android : Os::other;
  d.model = 0;
  d.touch_screen = d.os != Os::other || SDL_GetNumTouchDevices() > 0;
  web::adjust_device_facts(d);
  SDL_DisplayMode mode;
  if (with_display && SDL_GetCurrentDisplayMode(0, &mode) == 0) d.display_width = mode.w;
  return d;
}

}  // namespace vx::sdl
