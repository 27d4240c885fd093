#include "app/frame_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/dump.h"
#include "engine/core.h"
#include "game/screens/pause.h"
#include "game/shell/game_state.h"
#include "game/shell/status_signs.h"
#include "platform/headless/offscreen.h"
#include "platform/json.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_web.h"
#include "platform/sdl/sdl_window.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vx {

namespace web = sdl::web;

namespace {

// How long after it began a window's frame may wait for pictures, and how
// many bytes of pictures it did not wait for may become textures in it.
constexpr double kWaitForPicturesMs = 12;
constexpr std::size_t kUploadsPerFrame = 3u << 20;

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

// A window's pictures come and go in blocks of megabytes. glibc would raise
// its threshold for mapping blocks of their own after the first is freed and
// keep later ones in the heap, where they stay resident once freed.
void give_large_blocks_back() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

FrameLoop::FrameLoop(GameSetup& game, const SpriteCatalog& pictures, const Options& options,
                     std::vector<ScriptEvent> script, sdl::SdlWindow* window)
    : g_(game), pictures_(pictures), o_(options), script_(std::move(script)), window_(window) {
  if (window_) {
    give_large_blocks_back();
    make_window_drawing();
  }
  overlay_ = o_.stats_overlay;
  stats_.keep_timings(!o_.stats_file.empty());
  if (!o_.screenshots.empty()) {
    offscreen_ = std::make_unique<headless::Offscreen>();
    if (offscreen_->open()) offscreen_draw_ = std::make_unique<sdl::SdlDraw>(offscreen_->renderer(), pictures, 1.0);
  }
  if (window_draw_ && offscreen_draw_) tee_ = std::make_unique<TeeDraw>(*window_draw_, *offscreen_draw_);
}

FrameLoop::~FrameLoop() {
  g_.rt.set_draw(nullptr);
  g_.rt.input().set_journal(nullptr);
}

void FrameLoop::set_recorder(InputRecorder* recorder) {
  recorder_ = recorder;
  g_.rt.input().set_journal(recorder ? &journal_ : nullptr);
}

const std::string* FrameLoop::screenshot_for(long frame) const {
  for (const auto& [at, file] : o_.screenshots)
    if (at == frame) return &file;
  return nullptr;
}

// Every frame draws, into a sink that does pixel work only for a shown frame or a screenshot.
Draw& FrameLoop::sink_for(const std::string* screenshot, bool shown) {
  const bool shot = screenshot && offscreen_draw_;
  const bool window = shown && window_draw_;
  if (shot && window && tee_) return *tee_;
  if (window) return *window_draw_;
  if (shot) return *offscreen_draw_;
  return null_draw_;
}

// Frames per second, frame time and entities, above everything.
void FrameLoop::draw_overlay(Draw& d) {
  char line[96];
  std::snprintf(line, sizeof line, "%.0f fps\n%.1f ms\n%zu entities", stats_.shown_per_second(), stats_.last_draw_ms(),
                g_.rt.entities().size());
  d.rect(676, 4, 796, 56, 0x000000, 0.6, false);
  TextStyle ts;
  ts.font = Font::f12;
  ts.colour = 0x9CFF9C;
  d.text(682, 8, line, ts);
}

void FrameLoop::apply_script(Input& in) {
  const long frame = g_.frame;
  for (; next_event_ < script_.size() && script_[next_event_].frame <= frame; ++next_event_) {
    const ScriptEvent& e = script_[next_event_];
    if (e.frame < frame) continue;
    switch (e.type) {
      case ScriptEvent::Type::key_down: in.key_event(e.key, true, From::script); break;
      case ScriptEvent::Type::key_up: in.key_event(e.key, false, From::script); break;
      case ScriptEvent::Type::pointer_down:
      case ScriptEvent::Type::pointer_up: {
        const bool down = e.type == ScriptEvent::Type::pointer_down;
        in.pointer_move(e.x, e.y);
        in.pointer_button(down, From::script);
        if (down)
          in.set_contacts({{e.x, e.y}}, From::script);
        else
          in.set_contacts({}, From::script);
        break;
      }
      case ScriptEvent::Type::pointer_move: in.pointer_move(e.x, e.y); break;
      case ScriptEvent::Type::touch: in.set_contacts(e.contacts, From::script); break;
      case ScriptEvent::Type::tilt: in.set_tilt(e.tilt, From::script); break;
      case ScriptEvent::Type::set: set_state_field(g_.game->st, e.field, e.value); break;
      case ScriptEvent::Type::spawn: g_.rt.spawn(e.kind, e.x, e.y); break;
      case ScriptEvent::Type::quit: stop_ = true; break;
    }
    if (recorder_ &&
        (e.type == ScriptEvent::Type::set || e.type == ScriptEvent::Type::spawn || e.type == ScriptEvent::Type::quit))
      applied_.push_back(e);
  }
}

void FrameLoop::step(bool events, bool shown) {
  if (stop_flag_ && *stop_flag_) {
    stop_ = true;
    return;
  }
  const Uint64 started = SDL_GetPerformanceCounter();
  g_.begin_frame();
  Input& in = g_.rt.input();
  if (window_ && events && !window_->pump(in)) {
    --g_.frame;  // the window closed before this frame ran
    stop_ = true;
    return;
  }
  if (window_ && events && window_->take_overlay_toggle()) overlay_ = !overlay_;
  if (pause_due_) {
    // Through the input, so a recording holds it and its replay pauses alike.
    in.key_event(keys::Pause, true);
    in.key_event(keys::Pause, false);
    pause_due_ = false;
  }
  if (back_due_ && events) {
    // In a running level an edge swipe is easily made by accident: the
    // first back pauses it, and a back on the pause overlay is Backspace.
    const int key = level_running(g_.rt) && !g_.rt.held() ? keys::Pause : keys::Backspace;
    in.key_event(key, true);
    in.key_event(key, false);
    back_due_ = false;
  }
  apply_script(in);
  if (recorder_) {
    if (g_.frame == 1) {
      std::vector<std::string> fields;
      for (const auto& [field, value] : o_.sets) fields.push_back(field);
      recorder_->begin(o_.seed, o_.scene.empty() ? "menu" : o_.scene, g_.game->st, fields);
    }
    recorder_->frame(g_.frame, journal_, applied_);
    journal_.clear();
    applied_.clear();
  }
  if (stop_) {
    --g_.frame;  // the script quit before this frame ran
    return;
  }
  const std::string* shot = screenshot_for(g_.frame);
  if (g_.frame == 1) opening_scene_ = g_.rt.scene_name();
  if (shown) shown_scene_ = g_.rt.scene_name();  // the scene that draws it, before a change it asks for
  Draw& sink = sink_for(shot, shown);
  // A watch keeps the frame it shows, to draw it again while it stands still.
  TeeDraw keeping(sink, drawn_);
  Draw& d = watching_ && shown && window_draw_ ? keeping : sink;
  g_.rt.set_draw(&d);
  g_.run_frame();
  if (o_.ads_placeholder) draw_ad_placeholders(*g_.game, d, g_.frame);
  draw_status_signs(*g_.game, d, web::copy_failing());
  if (watching_ && shown && window_draw_) bar_.draw(*window_draw_, bar_picture_, watch_now(), watch_ended());
  // The overlay stays out of screenshots unless it was asked for from the start.
  if (overlay_ && o_.stats_overlay)
    draw_overlay(d);
  else if (overlay_ && shown && window_draw_)
    draw_overlay(*window_draw_);
  d.end();
  if (shown && window_draw_) {
    const bool complete = window_draw_->finished();
    if (!complete) stats_.unfinished();
    // The scene a run opens with is its loading screen, and blank: the window
    // shows nothing before the first complete frame of the scene it leads to,
    // rather than holding a blank frame while that scene's pictures are made.
    to_present_ = complete && shown_scene_ != opening_scene_;
    if (stats_.frames_shown() == 0) before_first_shown(complete);
  }
  if (shot && offscreen_ && !offscreen_->save_png(*shot)) output_failed_ = true;
  if (shot && !offscreen_draw_) output_failed_ = true;  // no picture to take
  for (const auto& [at, file] : o_.dump_at)
    if (at == g_.frame && !write_dump(*g_.game, g_.frame, file)) output_failed_ = true;
  // A page cannot close itself: in a browser the game stays at the menu,
  // where a player leaves as from any page.
  if (g_.rt.quit_requested() && web::kInBrowser) g_.rt.cancel_quit();
  if (g_.rt.quit_requested()) stop_ = true;
  if (o_.frames >= 0 && g_.frame >= o_.frames) stop_ = true;
  const double step_ms = static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  stats_.simulated(step_ms);
  if (shown) {
    shown_frame_ = g_.frame;
    shown_step_ms_ = step_ms;
  }
  if (const bool playing = level_running(g_.rt) && !g_.rt.held(); playing != playing_) {
    playing_ = playing;
    if (on_playing_) on_playing_(playing);
  }
}

// While nothing is on the screen yet, time spent is no frame held up: the
// rasteriser does there what it would otherwise do in the first frames shown.
void FrameLoop::before_first_shown(bool complete) {
  // A page shows whatever was drawn in its animation frame: nothing can be drawn unseen there.
  if (web::kInBrowser) return;
  // Its code for each way of drawing (SdlDraw::warm_up), while the first
  // pictures are still on their way, or else before the first frame shown.
  if (!warmed_ && (!complete || to_present_)) {
    window_draw_->warm_up();
    warmed_ = true;
  }
  // The first complete frame is the one that waited for its pictures, made
  // them textures and rendered its texts: it is drawn once unseen, and the
  // first frame shown is the next, with only the screen's own work to do.
  if (to_present_ && !rehearsed_) {
    window_draw_->wait_until_drawn();
    rehearsed_ = true;
    to_present_ = false;
  }
}

void FrameLoop::run() {
  if (o_.frames == 0) return;
  if (!window_) {
    while (!stop_) step(true, false);
    return;
  }
  last_ = SDL_GetPerformanceCounter();
  acc_ = 1.0 / FRAME_RATE;
#ifdef __EMSCRIPTEN__
  // The browser calls one pass per animation frame. The call below does not
  // return: the caller's frame stays alive for as long as the page is open.
  emscripten_set_main_loop_arg([](void* loop) { static_cast<FrameLoop*>(loop)->pass(); }, this, 0, 1);
#else
  for (double wait; (wait = pass()) >= 0;)
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
#endif
}

// Exactly FRAME_RATE simulated frames a second whatever the display's rate:
// each pass runs the frames that are due (none on a fast display's
// in-between refreshes, two now and then on a slow one) and draws only the
// last of them, once, before it is presented (with vsync where the display
// has it).
double FrameLoop::pass() {
  if (stop_) return -1;
  if (watching_) return watch_pass();
  const double tick = 1.0 / FRAME_RATE;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  if (away_ && still_frame_due_) {
    // As when the window goes away: one frame, which the Pause key holds
    // still, so the page shows the pause overlay under its own sign.
    still_frame_due_ = false;
    if (o_.frames < 0 || g_.frame < o_.frames) step(true, true);
    present();
  }
  if (away_) {
    // The events go to an input of their own: the game's input stays as the
    // last frame left it, and a recording holds only what frames were given.
    Input away;
    if (!window_->pump(away) || (stop_flag_ && *stop_flag_)) stop_ = true;
    if (stop_) return -1;
    if (window_->paused() || page_away_) return 20;
    set_away(false);
    last_ = SDL_GetPerformanceCounter();  // no catch-up for the time away
    acc_ = tick;
  }
  if (web::take_context_state() == web::Context::restored) remake_window_drawing();
  const Uint64 now = SDL_GetPerformanceCounter();
  acc_ += std::min(0.25, (now - last_) / freq);  // after a stall, catch up at most a quarter second
  last_ = now;
  long due = static_cast<long>(acc_ / tick);
  if (o_.frames >= 0) due = std::min(due, o_.frames - g_.frame);
  if (due <= 0) return std::clamp((tick - acc_) * 1000.0, 1.0, 16.0);
  for (long i = 0; i < due && !stop_; ++i) {
    step(i == 0, i == due - 1);
    acc_ -= tick;
  }
  present();
  if (window_->paused() && !stop_) {
    set_away(true);
    // One more frame, which the Pause key holds still: the window that stands
    // still shows the pause overlay, so it does not look frozen.
    if (o_.frames < 0 || g_.frame < o_.frames) step(true, true);
    present();
  }
  if (on_saved_ && g_.game->saves_written() != saves_seen_) {
    saves_seen_ = g_.game->saves_written();
    on_saved_();
  }
  return stop_ ? -1 : 0;
}

void FrameLoop::set_watching(long end_frame) {
  watching_ = window_ != nullptr;
  watch_end_ = end_frame;
  bar_picture_ = pictures_.find("spr_watch_bar");
}

double FrameLoop::watch_now() const {
  if (watch_clock_) return watch_clock_();
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double FrameLoop::watch_pass() {
  const double tick = 1.0 / FRAME_RATE;
  const double now = watch_now();
  if (!watch_started_) {
    watch_started_ = true;
    watch_last_ = now;
  }
  // The watcher's events go to an input of their own, which only the bar
  // reads: the game's input is the script's alone, as without a window.
  watcher_.begin_frame();
  if (!window_->pump(watcher_) || (stop_flag_ && *stop_flag_)) stop_ = true;
  if (stop_) return -1;
  if (window_->take_overlay_toggle()) overlay_ = !overlay_;
  watcher_.latch();
  const int digit = window_->take_digit();
  if (window_->paused() || page_away_) {
    // The watch simply waits where it is, and goes on when the window is back.
    set_away(true);
    watch_last_ = now;
    return 20;
  }
  set_away(false);
  if (web::take_context_state() == web::Context::restored) remake_window_drawing();
  switch (bar_.read(watcher_, digit, now, watch_ended())) {
    case WatchBar::Action::home: stop_ = true; return -1;
    case WatchBar::Action::restart: restart_watch(); break;
    case WatchBar::Action::none: break;
  }
  // 2x and 4x run the same frames, more of them to a displayed frame.
  acc_ += std::min(0.25, now - watch_last_) * bar_.rate(watch_ended());
  watch_last_ = now;
  long due = static_cast<long>(acc_ / tick);
  if (o_.frames >= 0) due = std::min(due, o_.frames - g_.frame);
  if (watch_end_ >= 0) due = std::min(due, watch_end_ - g_.frame);
  if (due <= 0) {
    if (bar_.look_changed(now, watch_ended())) draw_still(now);
    return bar_.rate(watch_ended()) == 0 ? 16 : std::clamp((tick - acc_) * 1000.0, 1.0, 16.0);
  }
  for (long i = 0; i < due && !stop_; ++i) {
    step(false, i == due - 1);
    acc_ -= tick;
  }
  present();
  return stop_ ? -1 : 0;
}

void FrameLoop::draw_still(double now) {
  if (!window_draw_ || drawn_.empty()) return;
  drawn_.replay(*window_draw_);
  bar_.draw(*window_draw_, bar_picture_, now, watch_ended());
  if (overlay_ && !o_.stats_overlay) draw_overlay(*window_draw_);  // else the kept frame holds it
  window_draw_->end();
  to_present_ = window_draw_->finished();
  present();
}

// The run from its first frame: the game is made again as it was at the
// start, so it plays from the same seed and state.
void FrameLoop::restart_watch() {
  if (!on_restart_) return;
  g_.rt.set_draw(nullptr);
  g_.rt.input().set_journal(nullptr);
  // A recording holds one run from its start: the watch up to its first restart.
  recorder_ = nullptr;
  journal_.clear();
  applied_.clear();
  on_restart_();
  g_.start();
  next_event_ = 0;
  acc_ = 0;
  opening_scene_.clear();
  if (playing_) {
    playing_ = false;
    if (on_playing_) on_playing_(false);
  }
}

void FrameLoop::present() {
  if (!to_present_) return;
  to_present_ = false;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 presenting = SDL_GetPerformanceCounter();
  window_->present();
  const Uint64 presented = SDL_GetPerformanceCounter();
  ShownFrame facts;
  facts.frame = shown_frame_;
  facts.scene = shown_scene_;
  facts.present_ms = static_cast<double>(presented - presenting) * 1000.0 / freq;
  facts.step_ms = shown_step_ms_;
  facts.wait_ms = window_draw_->waited_ms();
  stats_.presented(facts.present_ms);
  stats_.shown(static_cast<double>(presented - window_draw_->began_at()) * 1000.0 / freq, facts);
  stats_.pictures_held(window_draw_->picture_bytes());
  if (stats_.frames_shown() == 1) web::first_frame_shown();
}

void FrameLoop::set_page_away(bool away) {
  page_away_ = away;
  if (away && !away_) {
    set_away(true);  // now: a hidden page may never give the loop another pass
    still_frame_due_ = !watching_;
  }
}

bool FrameLoop::request_back() {
  if (watching_) {
    stop_ = true;  // a watch has nothing to go back to: the back ends it
    return true;
  }
  if (g_.rt.scene_name() == "menu" && g_.rt.pending_scene().empty()) return false;
  back_due_ = true;
  return true;
}

void FrameLoop::set_away(bool away) {
  if (away == away_) return;
  away_ = away;
  if (away && !watching_) pause_due_ = true;
  if (on_pause_) on_pause_(away);
}

// The window's pictures are rasterised at the size it shows them, as they are first drawn.
void FrameLoop::make_window_drawing() {
  window_draw_ = std::make_unique<sdl::SdlDraw>(window_->renderer(), pictures_, 1.0, true);
#ifndef __EMSCRIPTEN__
  // A frame whose pictures are late is not shown: the window keeps the one
  // before it (nothing yet, at start-up) instead of stalling. A page shows
  // whatever was drawn in its animation frame, so there it waits.
  window_draw_->set_wait_limit(kWaitForPicturesMs);
#endif
  window_draw_->set_upload_budget(kUploadsPerFrame);
}

// The page's drawing context came back after a loss: everything drawn
// with the old one is gone, so the renderer and every picture are made
// again; the game itself went on meanwhile.
void FrameLoop::remake_window_drawing() {
  tee_.reset();
  window_draw_.reset();
  if (!window_->remake_renderer()) {
    stop_ = true;
    return;
  }
  make_window_drawing();
  if (offscreen_draw_) tee_ = std::make_unique<TeeDraw>(*window_draw_, *offscreen_draw_);
}

std::string FrameLoop::status_json() const {
  const DeviceFacts& d = g_.game->device();
  char buf[400];
  std::snprintf(buf, sizeof buf,
                "{\"scene\":\"%s\",\"frame\":%ld,\"shown\":%ld,\"paused\":%s,\"held\":%s,\"playing\":%s,"
                "\"draw_ms\":%.3f,\"touch\":%s,\"os\":\"%s\",\"tilt\":%d,\"watching\":%s,\"watch_end\":%ld,"
                "\"stopped\":%s",
                g_.rt.scene_name().c_str(), g_.frame, stats_.frames_shown(), away_ ? "true" : "false",
                g_.rt.held() ? "true" : "false", playing_ ? "true" : "false", stats_.last_draw_ms(),
                d.touch_screen ? "true" : "false",
                d.os == Os::android ? "android"
                : d.os == Os::ios   ? "ios"
                                    : "other",
                g_.rt.input().tilt(), watching_ ? "true" : "false", watch_end_, stop_ ? "true" : "false");
  // The game's numbers as the dump has them: a watch in the page is checked against the runner's.
  std::string out = buf;
  out += ",\"state\":{";
  bool first = true;
  for (const FieldRef& f : state_fields()) {
    if (f.type != FieldType::number) continue;
    out += first ? "" : ",";
    first = false;
    out += json::quote(f.name) + ":" + json::number(g_.game->st.*(f.num));
  }
  out += "}}";
  return out;
}

}  // namespace vx
