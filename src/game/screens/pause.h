#pragma once
// The pause of a running level. While a level plays, a small button stands
// in its top right corner, under the level display's right-hand line; the
// button, P, Esc, Enter (a pad's Start) or the Pause key (what the window
// sends when it loses focus or goes to the background) stop the level. The
// paused level stands still, dimmed under two large buttons: resume (P, Esc
// or Enter again) and home (the run ends as the H key ends it). The Pause key
// only ever pauses, so the game never goes on by itself.
//
// The pause is no entity and keeps nothing in the game state: the level's
// entities, their ids and the state are the same with and without a pause,
// only later by the frames it lasted.
#include "game/game_entity.h"
#include "platform/input.h"

namespace vx {

// Where the pause's pieces stand, in logical pixels (left, top, right, bottom).
using PauseBox = ScreenBox;
// The corner button's picture: clear of the progress bar (to y 22), the
// right-hand line above it and the lives in the middle.
constexpr PauseBox kPauseButton{748, 28, 796, 76};
// What a thumb may touch of it, larger than the picture (a 48 px picture is
// under 48 CSS px on a phone): from the bar to the screen's edge, and down and
// to the left of the picture. Its touches fire nothing.
constexpr PauseBox kPauseTouch{724, 22, 800, 96};
// The overlay's buttons: their pictures and what a touch may hit.
constexpr PauseBox kResumeButton{246, 226, 354, 334};
constexpr PauseBox kHomeButton{446, 226, 554, 334};

// True once a level has started: the level scene without its start panel.
bool level_running(Runtime& rt);

class Pause {
 public:
  // Before the frame's handlers, after its input is latched: takes the keys
  // it answers while a level runs, pauses, resumes or leaves, and holds the
  // runtime and the sounds for as long as the pause lasts.
  void before_frame(Game& g);
  // After the frame's drawing, over everything: the corner button or the overlay.
  void draw(Game& g) const;
  bool paused() const { return paused_; }

 private:
  void set_paused(Game& g, bool on);
  bool paused_ = false;
  // The first press the overlay's buttons take: the fingers that held fire and
  // boost when the level stopped lift over them without acting.
  long fresh_press_ = 0;
  enum class Shown { nothing, button, overlay };
  Shown shown_ = Shown::nothing;
};

}  // namespace vx
