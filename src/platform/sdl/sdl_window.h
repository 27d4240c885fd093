#pragma once
// The desktop/phone window: events into the game's input (pointer, fingers,
// and through Controls the keyboard and game controllers), the accelerometer,
// the device facts and the browser.
#include <SDL2/SDL.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/input.h"
#include "platform/sdl/sdl_controls.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sdl_web.h"
#include "platform/services.h"

namespace vx::sdl {

class SdlWindow {
 public:
  // Where the window's place and size are kept between runs (a file of
  // its own in the data folder); call before open().
  void keep_place_in(std::string path);
  // Opens a resizable window with the 800 x 480 screen letterboxed in it:
  // where the player last left it, or else as large as the display allows.
  bool open(int width, int height);
  ~SdlWindow();
  SDL_Renderer* renderer() { return renderer_.get(); }
  // Makes the renderer again (a browser's drawing context was lost and has
  // come back); everything made with the old one must be let go first.
  bool remake_renderer();
  // Feeds this frame's events to the input; false when the window was closed.
  bool pump(Input& in);
  void present() { SDL_RenderPresent(renderer_.get()); }
  // True while the app is in the background, minimised or without focus: a
  // phone may end it there without warning, so the game stops and saves.
  bool paused() const { return background_ || !focused_; }
  // True once after F3 was pressed: the frame loop's overlay, not a key of the game.
  bool take_overlay_toggle() { return std::exchange(overlay_toggle_, false); }
  // The digit key last pressed (1 to 9) since asked, else 0: the game has
  // no digit keys, a watched run's bar reads them for its speeds.
  int take_digit() { return std::exchange(digit_, 0); }
  // The safe area to keep the screen in, in place of the page's (tests).
  void fix_safe_area(const web::SafeArea& safe) { fixed_safe_ = safe; }

 private:
  bool make_renderer();
  void save_place() const;
  // A position as shares of the output (a touch's) in logical pixels,
  // through the view the drawing places (view_rect.h).
  bool to_logical(float nx, float ny, double& lx, double& ly) const;
  // The mouse, in window points: a high-DPI window has more output pixels.
  void mouse_to(Input& in, int x, int y) const;
  void refresh_contacts(Input& in);
  // In this order, so the sensor and the renderer go before the window.
  WindowPtr window_;
  RendererPtr renderer_;
  SensorPtr accel_;
  struct Finger {
    SDL_FingerID id;
    double x, y;
  };
  std::vector<Finger> fingers_;
  bool mouse_down_ = false;
  Controls controls_;  // the keyboard and game controllers
  bool focused_ = true, background_ = false;
  bool overlay_toggle_ = false;
  int digit_ = 0;
  std::string place_file_;
  SDL_Rect kept_{};
  bool has_kept_ = false;
  bool placed_by_player_ = false;  // moved or resized in this run: worth keeping
  std::optional<web::SafeArea> fixed_safe_;
  web::SafeArea safe_;  // this frame's
};

// The device facts as SDL reports them.
DeviceFacts sdl_device_facts(bool with_display);

// Hands web and store addresses to the system's browser through SDL, and says in the log what
// became of each (sdl_browser.cpp).
class SdlBrowser final : public Browser {
 protected:
  void open_now(const std::string& address) override;
};

}  // namespace vx::sdl
