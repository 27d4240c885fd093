#pragma once
// The bar over a run watched in a window: pause and play, the speed (1x, 2x,
// 4x), restart and home, as a row of pictures along the bottom of the screen.
// It answers the watcher's own pointer and keys, which never reach the game,
// and is drawn by the app over the game's frame: never into the game's
// state, a dump or a screenshot.
#include <functional>
#include <optional>
#include <vector>

#include "platform/draw.h"
#include "platform/input.h"

namespace vx {

class WatchBar {
 public:
  enum class Button { play_pause, speed, restart, home };
  enum class Action { none, restart, home };
  // The frames of the bar's picture (spr_watch_bar).
  enum Frame { play = 0, pause = 1, restart_frame = 2, home_frame = 3, speed1 = 4, speed2 = 5, speed4 = 6 };

  // Seconds the bar stays after the watcher last moved, tapped or pressed a
  // key, and the seconds it then takes to fade out.
  static constexpr double kStays = 3.0, kFades = 0.5;

  // The buttons shown, left to right: all four while the run plays, restart
  // and home once it has ended (there is nothing left to pause or hurry).
  static std::vector<Button> buttons(bool ended);
  // A shown button's box on the 800 x 480 screen; the strip behind them all.
  static ScreenBox box_of(Button b, bool ended);
  static ScreenBox strip(bool ended);
  // The shown button under a point, if any.
  static std::optional<Button> button_at(double x, double y, bool ended);

  // A button pressed: pause and play toggle; the speed goes 1x, 2x, 4x and
  // round; restart plays (not paused) at the speed chosen; home ends the watch.
  Action press(Button b);
  // The watcher's input of one pass of the window's loop (latched), the digit
  // key pressed in it (0: none), the time in seconds and whether the run has
  // ended. A tap on a button pressed while the bar had faded out only brings
  // it back. Keys: Space or P pause and play, 1, 2 and 4 the speeds, R
  // restart, H, Escape or Backspace home.
  Action read(const Input& in, int digit, double now, bool ended);

  bool paused() const { return paused_; }
  int speed() const { return speed_; }
  // Simulated frames to a displayed frame's time: none while paused or once
  // the run has ended, else the speed.
  int rate(bool ended) const { return ended || paused_ ? 0 : speed_; }
  // How much of the bar shows (0 to 1): all of it while paused or ended.
  double shown(double now, bool ended) const;
  // The bar as it shows now; `picture` is spr_watch_bar (null: only the strip).
  void draw(Draw& d, const Picture* picture, double now, bool ended) const;
  // Its look changed since it was last drawn (the fade, a press): a still
  // frame is worth drawing again.
  bool look_changed(double now, bool ended) const;

 private:
  struct Look {
    int alpha_step = -1;  // the fade in steps
    bool paused = false, ended = false;
    int speed = 0;
    bool operator==(const Look&) const = default;
  };
  Look look(double now, bool ended) const;

  bool paused_ = false;
  int speed_ = 1;
  bool started_ = false;
  double woken_at_ = 0;  // the watcher's last move, tap or key, or the first read
  double pointer_x_ = 0, pointer_y_ = 0;
  long live_from_ = 0;  // the first press of the watcher's input that may press a button
  mutable Look drawn_;
};

// A frame's drawing calls kept, so that a watch standing still (paused, or
// at its end) can draw its last frame again under a bar that changes.
class DrawnFrame final : public Draw {
 public:
  bool empty() const { return calls_.empty(); }
  // Draws the kept frame into `d`, from its begin; `d` is not ended.
  void replay(Draw& d) const;
  void begin(Colour clear) override;
  void end() override {}
  void sprite(const Picture& s, int frame, double x, double y, double xscale, double yscale, double angle,
              Colour colour, double alpha) override;
  void sprite_tiled_v(const Picture& s, int frame, double x, double y) override;
  void rect(double x1, double y1, double x2, double y2, Colour c, double alpha, bool outline) override;
  void bar(double x1, double y1, double x2, double y2, double amount, Colour back, Colour fill, bool show_back,
           bool show_border) override;
  void text(double x, double y, std::string_view utf8, const TextStyle& style) override;
  void glow(double x, double y, double radius, Colour c, double alpha) override;

 private:
  std::vector<std::function<void(Draw&)>> calls_;
};

}  // namespace vx
