#pragma once
// The executable's frames: the window's events or the runner's script into
// the input, one simulated frame, the drawing sinks, screenshots and dumps,
// paced at the frame rate in a window and as fast as they run headless.
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "app/setup.h"
#include "platform/draw.h"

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
  // the frame limit is reached.
  void run();

 private:
  // One simulated frame; `events` is false for a window's catch-up frames.
  void step(bool events);
  void apply_script(Input& in);
  Draw& sink_for(const std::string* screenshot);
  const std::string* screenshot_for(long frame) const;

  GameSetup& g_;
  const Options& o_;
  std::vector<ScriptEvent> script_;
  std::size_t next_event_ = 0;
  sdl::SdlWindow* window_;
  bool stop_ = false;

  NullDraw null_draw_;
  std::unique_ptr<sdl::SdlDraw> window_draw_;
  std::unique_ptr<headless::Offscreen> offscreen_;
  std::unique_ptr<sdl::SdlDraw> offscreen_draw_;  // over offscreen_, so destroyed first
  std::unique_ptr<TeeDraw> tee_;
};

}  // namespace vx
