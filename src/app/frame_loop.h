#pragma once
// The executable's frames: the window's events or the runner's script into
// the input, one simulated frame, the drawing sinks, screenshots and dumps,
// paced at the frame rate in a window and as fast as they run headless.
#include <SDL2/SDL_stdinc.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/record.h"
#include "app/run_stats.h"
#include "app/script.h"
#include "app/setup.h"
#include "app/watch_bar.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace vx {

namespace sdl {
class SdlDraw;
class SdlWindow;
}  // namespace sdl
namespace headless {
class Offscreen;
}

class FrameLoop {
 public:
  // window: null when headless. The loop draws the catalogue's pictures.
  FrameLoop(GameSetup& game, const SpriteCatalog& pictures, const Options& options, std::vector<ScriptEvent> script,
            sdl::SdlWindow* window);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Runs frames until the game quits, the window closes, the script quits or
  // the frame limit is reached. In the browser it hands the loop to the
  // page's animation frames and does not return.
  void run();
  // One pass of a window's loop: the frames now due, the last one shown.
  // Returns how long the caller may wait before the next pass (ms), or a
  // negative number once the loop is over.
  double pass();

  // Writes every frame's input there (--record).
  void set_recorder(InputRecorder* recorder);
  // Called with true when the window goes to the background or loses focus
  // (the simulation then stops where it is), and with false on its return.
  // Going away also gives the game its Pause key, so a level is paused under
  // its overlay when the player comes back and never goes on by itself.
  void set_pause_handler(std::function<void(bool)> handler) { on_pause_ = std::move(handler); }
  // Called after the save writer has finished writing a save (the browser
  // then keeps the file).
  void set_save_handler(std::function<void()> handler) { on_saved_ = std::move(handler); }
  // The window's loop is paused (true) or goes on (false), as if it had
  // gone to the background: the page's own events say so in a browser.
  void set_away(bool away);
  // The page is away (hidden, upright, without its drawing context) or back:
  // the loop stands still from now until it is back and the window is too.
  void set_page_away(bool away);
  // The phone's back: false on the menu, where the caller decides; otherwise
  // the next frame gets it, as the pause in a running level and as the
  // Backspace key anywhere else.
  bool request_back();
  // Called with true when a level starts being played (running, not
  // paused) and with false when it stops.
  void set_playing_handler(std::function<void(bool)> handler) { on_playing_ = std::move(handler); }
  // The run is watched in the window: the script alone feeds the game, and
  // the watcher's events go to the watch bar (F3 and closing the window act
  // as ever). Going away stops the frames without a Pause key; the page's
  // back ends the watch. At `end_frame` (negative: none) the run has ended and
  // stands still under the bar, which then offers restart and home.
  void set_watching(long end_frame);
  // Makes the game again, as at the start, in the same GameSetup and
  // runtime slot the loop was given (the watch bar's restart).
  void set_restart_handler(std::function<void()> handler) { on_restart_ = std::move(handler); }
  // The watch's clock in seconds, for its pacing and the bar's fading
  // (tests give one of their own); SDL's performance counter otherwise.
  void set_watch_clock(std::function<double()> clock) { watch_clock_ = std::move(clock); }
  const WatchBar& watch_bar() const { return bar_; }
  // The loop ends at the next frame once *flag is set (a signal handler sets it).
  void set_stop_flag(const volatile std::sig_atomic_t* flag) { stop_flag_ = flag; }
  // Scene, frames and device facts as JSON, for the page and its tests.
  std::string status_json() const;
  // True when a dump or a screenshot asked for could not be written.
  bool output_failed() const { return output_failed_; }
  // What the run measured of itself (--stats).
  const RunStats& stats() const { return stats_; }

 private:
  // One simulated frame; `events` is false for a window's catch-up frames,
  // and `shown` true for the one frame of a batch that the window shows: the
  // others run every handler, their draw handlers too, into a sink that draws
  // nothing.
  void step(bool events, bool shown);
  void present();
  // A watched run's pass: the bar hears the window, and the frames due at its speed.
  double watch_pass();
  void restart_watch();
  bool watch_ended() const { return watch_end_ >= 0 && g_.frame >= watch_end_; }
  double watch_now() const;
  // The last frame shown drawn again under the bar as it is now.
  void draw_still(double now);
  void before_first_shown(bool complete);
  void draw_overlay(Draw& d);
  void apply_script(Input& in);
  void make_window_drawing();
  void remake_window_drawing();
  Draw& sink_for(const std::string* screenshot, bool shown);
  const std::string* screenshot_for(long frame) const;

  GameSetup& g_;
  const SpriteCatalog& pictures_;
  const Options& o_;
  std::vector<ScriptEvent> script_;
  std::size_t next_event_ = 0;
  sdl::SdlWindow* window_;
  bool stop_ = false;
  bool output_failed_ = false;
  InputRecorder* recorder_ = nullptr;
  std::vector<InputCall> journal_;
  std::vector<ScriptEvent> applied_;  // the script's set, spawn and quit of this frame, for the recorder
  std::function<void(bool)> on_pause_;
  std::function<void()> on_saved_;
  std::function<void(bool)> on_playing_;
  bool playing_ = false;
  const volatile std::sig_atomic_t* stop_flag_ = nullptr;
  long saves_seen_ = 0;
  bool away_ = false;             // in the background: no frames until the window is back
  bool pause_due_ = false;        // the next frame gives the game its Pause key
  bool back_due_ = false;         // the next frame gives the game the phone's back
  bool page_away_ = false;        // the page is away, whatever the window says
  bool still_frame_due_ = false;  // the page went away between passes: one frame shows the pause
  Uint64 last_ = 0;               // the window loop's clock
  double acc_ = 0;                // seconds of frames due
  RunStats stats_;
  bool overlay_ = false;     // F3
  bool to_present_ = false;  // a frame drawn into the window waits for its present
  // The frame that waits for its present: its number, its scene and its step's time.
  long shown_frame_ = 0;
  std::string shown_scene_;
  double shown_step_ms_ = 0;
  std::string opening_scene_;  // the loading screen, never shown
  // Before the first frame shown: the drawing states are made, and a first frame was drawn unseen.
  bool warmed_ = false, rehearsed_ = false;

  bool watching_ = false;
  long watch_end_ = -1;
  Input watcher_;  // the window's events while watching: the bar's, never the game's
  WatchBar bar_;
  const Picture* bar_picture_ = nullptr;
  DrawnFrame drawn_;  // the last frame shown while watching, without the bar
  std::function<void()> on_restart_;
  std::function<double()> watch_clock_;
  bool watch_started_ = false;
  double watch_last_ = 0;  // the watch's clock at its last pass

  NullDraw null_draw_;
  std::unique_ptr<sdl::SdlDraw> window_draw_;
  std::unique_ptr<headless::Offscreen> offscreen_;
  std::unique_ptr<sdl::SdlDraw> offscreen_draw_;  // over offscreen_, so destroyed first
  std::unique_ptr<TeeDraw> tee_;
};

}  // namespace vx
