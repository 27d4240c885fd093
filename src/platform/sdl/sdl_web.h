#pragma once
// What the browser build needs beyond SDL: the tilt from the page's motion
// events, device facts the browser tells better than SDL does, the save
// file kept in the browser's lasting storage, the page going away and
// coming back, and a lost drawing context. Outside the browser each call is
// a no-op with a neutral answer, so callers need no conditions of their own.
// The page side lives in sdl_web.js.
#include <functional>
#include <string>

#include "platform/services.h"

namespace vx::sdl::web {

#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

// The sign of the device's tilt along the screen's width (+1: the right
// side lower), with the accelerometer's dead zone; 0 until motion arrives.
int tilt();
// True once the page has had a motion reading with values in it.
bool has_motion();
// The system and the touch screen as the page sees them: a browser reports
// the platform "Emscripten", and has no touch device before the first touch.
void adjust_device_facts(DeviceFacts& facts);
// Copies the file at `path` into the browser's lasting storage, where the
// page restores it from before the next start. Call after a completed save.
void keep_file(const std::string& path);
// True while the browser's copy fails (storage full or refused, no
// IndexedDB): the save on the game's own side worked, yet the progress
// would not outlive the page, so the game shows that saves fail.
bool copy_failing();
// Tells the page that the first frame is on screen (its progress bar goes).
void first_frame_shown();
// Tells the page that the game ended before it ran (a page's game otherwise
// never returns from main): `status` as the runner's, `watch` when it was
// to watch a link, so that a refused link (2) shows as one.
void exited(int status, bool watch);

// The part of the page's canvas that no notch, rounded corner or system bar
// covers: the share of the canvas's width (left, right) and height (top,
// bottom) to keep clear on each side. All 0 outside the browser.
struct SafeArea {
  double left = 0, top = 0, right = 0, bottom = 0;
};
SafeArea safe_area();

enum class Context { fine, lost, restored };
// The drawing context's state: `restored` is reported once, after a loss.
Context take_context_state();

// Called from the page's own events with true when the page is hidden or
// left, held upright on a phone, or without its drawing context, and with
// false once none of these holds; runs at once, outside any frame.
void on_page_hidden(std::function<void(bool)> handler);

// Called when the phone's back gesture or the browser's Back was used; the
// handler answers true when the game takes it, false when it leaves it to
// the page (on the menu, where a back would quit and a page cannot).
void on_back(std::function<bool()> handler);

// Tells the page whether a level is being played (running, not paused): it
// keeps the screen awake only then.
void playing(bool now);

}  // namespace vx::sdl::web
