#include "platform/sdl/sdl_web.h"

#include <algorithm>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vx::sdl::web {

namespace {
std::function<void(bool)>& hidden_handler() {
  static std::function<void(bool)> handler;
  return handler;
}
std::function<bool()>& back_handler() {
  static std::function<bool()> handler;
  return handler;
}
}  // namespace

#ifdef __EMSCRIPTEN__

// Each call asks the page's side (sdl_web.js); it answers safely when a
// piece is missing, so a page without it still plays.
int tilt() {
  return EM_ASM_INT({ return Module.vextrelTilt ? Module.vextrelTilt() : 0; });
}

bool has_motion() {
  return EM_ASM_INT({ return Module.vextrelHasMotion && Module.vextrelHasMotion() ? 1 : 0; }) != 0;
}

void adjust_device_facts(DeviceFacts& facts) {
  // 1 Android, 2 iOS, 0 anything else; plus 4 when the screen takes touch.
  const int d = EM_ASM_INT({ return Module.vextrelDevice ? Module.vextrelDevice() : 0; });
  facts.os = (d & 3) == 1 ? Os::android : (d & 3) == 2 ? Os::ios : Os::other;
  facts.touch_screen = (d & 4) != 0;
}

void keep_file(const std::string& path) {
  EM_ASM(
      {
        if (Module.vextrelKeep) Module.vextrelKeep(UTF8ToString($0));
      },
      path.c_str());
}

bool copy_failing() {
  return EM_ASM_INT({ return Module.vextrelCopyFailing && Module.vextrelCopyFailing() ? 1 : 0; }) != 0;
}

void first_frame_shown() {
  EM_ASM({
    if (Module.onGameReady) Module.onGameReady();
  });
}

void exited(int status, bool watch) {
  EM_ASM(
      {
        if (Module.vextrelExited) Module.vextrelExited($0, !!$1);
      },
      status, watch ? 1 : 0);
}

SafeArea safe_area() {
  // The page measures the insets when the viewport changes; each side comes
  // in ten-thousandths of the canvas (left, top, right, bottom).
  double side[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const int v = EM_ASM_INT({ return Module.vextrelSafeArea ? Module.vextrelSafeArea($0) : 0; }, i);
    side[i] = std::clamp(v, 0, 4000) / 10000.0;
  }
  return {side[0], side[1], side[2], side[3]};
}

void playing(bool now) {
  EM_ASM(
      {
        if (Module.vextrelPlaying) Module.vextrelPlaying(!!$0);
      },
      now ? 1 : 0);
}

Context take_context_state() {
  const int s = EM_ASM_INT({ return Module.vextrelTakeContextState ? Module.vextrelTakeContextState() : 0; });
  return s == 1 ? Context::lost : s == 2 ? Context::restored : Context::fine;
}

#else

int tilt() { return 0; }
bool has_motion() { return false; }
void adjust_device_facts(DeviceFacts&) {}
void keep_file(const std::string&) {}
bool copy_failing() { return false; }
void first_frame_shown() {}
void exited(int, bool) {}
SafeArea safe_area() { return {}; }
void playing(bool) {}
Context take_context_state() { return Context::fine; }

#endif

void on_page_hidden(std::function<void(bool)> handler) { hidden_handler() = std::move(handler); }
void on_back(std::function<bool()> handler) { back_handler() = std::move(handler); }

}  // namespace vx::sdl::web

// The page calls this when it is hidden or left (no frame may come again:
// the handler saves there and then), held upright or without its drawing
// context, and again when none of these holds.
extern "C" void vextrel_page_hidden(int hidden) {
  if (auto& h = vx::sdl::web::hidden_handler()) h(hidden != 0);
}

// The page calls this on the history's popstate: 1 when the game took the
// back, 0 when the page is to decide (the game is on its menu).
extern "C" int vextrel_back() {
  auto& h = vx::sdl::web::back_handler();
  return h && h() ? 1 : 0;
}
