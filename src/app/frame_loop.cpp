#include "app/frame_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/dump.h"
#include "engine/core.h"
#include "platform/headless/offscreen.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_window.h"

namespace vx {

namespace {

// The stand-in advertisements, drawn only when asked for.
void draw_ad_placeholders(Game& g, Draw& d, long frame) {
  Ads& ads = g.ads();
  const double k = 800.0 / std::max(1, g.device().display_width);
  if (ads.banner_added() && ads.banner_x() > -400) {
    const double x = ads.banner_x() * k, w = 320 * g.device().display_width / 800.0 * k;
    d.rect(x, 0, x + w, 50, 0x3A3F4A, 0.9, false);
    d.rect(x, 0, x + w, 50, 0xC8CCD6, 1, true);
    TextStyle ts;
    ts.font = Font::f12;
    ts.halign = HAlign::center;
    ts.valign = VAlign::middle;
    d.text(x + w / 2, 25, "AD", ts);
  }
  if (frame - ads.interstitial_shown_at() < 2 * FRAME_RATE) {
    d.rect(0, 0, 800, 480, 0x101018, 0.92, false);
    TextStyle ts;
    ts.font = Font::f30;
    ts.halign = HAlign::center;
    ts.valign = VAlign::middle;
    d.text(400, 240, "AD", ts);
  }
}

}  // namespace

FrameLoop::FrameLoop(GameSetup& game, const SpriteCatalog& pictures, const Options& options,
                     std::vector<ScriptEvent> script, sdl::SdlWindow* window)
    : g_(game), o_(options), script_(std::move(script)), window_(window) {
  if (window_) {
    window_draw_ = std::make_unique<sdl::SdlDraw>(window_->renderer(), pictures, 2.0);
    window_draw_->preload();
  }
  if (!o_.screenshots.empty()) {
    offscreen_ = std::make_unique<headless::Offscreen>();
    if (offscreen_->open()) offscreen_draw_ = std::make_unique<sdl::SdlDraw>(offscreen_->renderer(), pictures, 1.0);
  }
  if (window_draw_ && offscreen_draw_) tee_ = std::make_unique<TeeDraw>(*window_draw_, *offscreen_draw_);
}

FrameLoop::~FrameLoop() { g_.rt.set_draw(nullptr); }

const std::string* FrameLoop::screenshot_for(long frame) const {
  for (const auto& [at, file] : o_.screenshots)
    if (at == frame) return &file;
  return nullptr;
}

// Every frame draws, into a sink that does pixel work only for a window or a screenshot.
Draw& FrameLoop::sink_for(const std::string* screenshot) {
  const bool shot = screenshot && offscreen_draw_;
  if (shot && tee_) return *tee_;
  if (window_draw_) return *window_draw_;
  if (shot) return *offscreen_draw_;
  return null_draw_;
}

void FrameLoop::apply_script(Input& in) {
  const long frame = g_.frame;
  for (; next_event_ < script_.size() && script_[next_event_].frame <= frame; ++next_event_) {
    const ScriptEvent& e = script_[next_event_];
    if (e.frame < frame) continue;
    switch (e.type) {
      case ScriptEvent::Type::key_down: in.key_event(e.key, true); break;
      case ScriptEvent::Type::key_up: in.key_event(e.key, false); break;
      case ScriptEvent::Type::pointer_down:
      case ScriptEvent::Type::pointer_up: {
        const bool down = e.type == ScriptEvent::Type::pointer_down;
        in.pointer_move(e.x, e.y);
        in.pointer_button(down);
        if (down)
          in.set_contacts({{e.x, e.y}});
        else
          in.set_contacts({});
        break;
      }
      case ScriptEvent::Type::tilt: in.set_tilt(e.tilt); break;
      case ScriptEvent::Type::set: set_state_field(g_.game->st, e.field, e.value); break;
      case ScriptEvent::Type::spawn: g_.rt.spawn(e.kind, e.x, e.y); break;
      case ScriptEvent::Type::quit: stop_ = true; break;
    }
  }
}

void FrameLoop::step(bool events) {
  g_.begin_frame();
  Input& in = g_.rt.input();
  if (window_ && events && !window_->pump(in)) {
    --g_.frame;  // the window closed before this frame ran
    stop_ = true;
    return;
  }
  apply_script(in);
  if (stop_) {
    --g_.frame;  // the script quit before this frame ran
    return;
  }
  const std::string* shot = screenshot_for(g_.frame);
  Draw& d = sink_for(shot);
  g_.rt.set_draw(&d);
  g_.run_frame();
  if (o_.ads_placeholder) draw_ad_placeholders(*g_.game, d, g_.frame);
  d.end();
  if (shot && offscreen_) offscreen_->save_png(*shot);
  for (const auto& [at, file] : o_.dump_at)
    if (at == g_.frame) write_dump(*g_.game, g_.frame, file);
  if (g_.rt.quit_requested()) stop_ = true;
  if (o_.frames >= 0 && g_.frame >= o_.frames) stop_ = true;
}

void FrameLoop::run() {
  if (o_.frames == 0) return;
  if (!window_) {
    while (!stop_) step(true);
    return;
  }
  const double tick = 1.0 / FRAME_RATE;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double acc = tick;
  while (!stop_) {
    const Uint64 now = SDL_GetPerformanceCounter();
    acc += std::min(0.25, (now - last) / freq);  // after a stall, catch up at most a quarter second
    last = now;
    bool first = true;
    while (acc >= tick && !stop_) {
      step(first);
      first = false;
      acc -= tick;
    }
    if (!first) window_->present();
    if (acc < tick) SDL_Delay(1);
  }
}

}  // namespace vx
