#pragma once
// The keyboard and game controllers as the game's keys. Several physical
// controls can hold one game key (B and the Right arrow, the d-pad and the
// stick): the key goes down with the first of them and up with the last.
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <set>

#include "platform/input.h"

namespace vx::sdl {

// The game's key for a keyboard key: the letters as themselves, the arrows
// Left and Right as V and B, a phone's back button as Backspace, Return as
// Enter; -1 for a key the game does not use.
int key_code(SDL_Keycode k);
// The game's key for a controller button; -1 for a button the game does not use.
int button_code(SDL_GameControllerButton b);

class Controls {
 public:
  Controls() = default;
  Controls(const Controls&) = delete;
  Controls& operator=(const Controls&) = delete;
  ~Controls();
  // Starts SDL's game-controller support; pads plugged in now or later are
  // opened when their arrival event comes. False (with a message) without it.
  bool open();
  // Takes a keyboard or controller event; false for any other event.
  bool handle(const SDL_Event& e, Input& in);
  int pads() const { return static_cast<int>(pads_.size()); }

 private:
  using Source = std::uint64_t;
  void set(Input& in, int code, Source source, bool down);
  void pad_axis(Input& in, SDL_JoystickID pad, int axis, int value);
  void release_pad(Input& in, SDL_JoystickID pad);
  std::map<int, std::set<Source>> held_;  // game key -> the controls holding it
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool started_ = false;
};

}  // namespace vx::sdl
