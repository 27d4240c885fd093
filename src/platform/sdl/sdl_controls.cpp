/*
 * Turns SDL keyboard and game controller events into key codes for Input, so a pad acts through
 * the same codes as a keyboard. handle() sorts the events, key_code() and button_code() translate
 * them, pad_axis() applies the thresholds, and set() does the reporting. held_ remembers for each
 * code which controls hold it down, and pads_ the open controllers by instance id. Button and axis
 * events from a pad not in pads_ are swallowed without effect.
 */
#include "platform/sdl/sdl_controls.h"

#include <string>

#include "platform/log.h"

namespace vx::sdl {

namespace {

enum class Kind : std::uint64_t { key = 1, button = 2, axis = 3 };

// Packs who holds a key into one number: the kind in the top four bits, the pad's id in bits 24 to
// 55, the control below. Button 0 on pad 1 gives 0x2000000001000000.
std::uint64_t source(Kind kind, SDL_JoystickID pad, std::uint32_t control) {
  return (static_cast<std::uint64_t>(kind) << 60) |
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pad)) << 24) | (control & 0xFFFFFF);
}

SDL_JoystickID pad_of(std::uint64_t s) { return static_cast<SDL_JoystickID>((s >> 24) & 0xFFFFFFFF); }
// Keyboard sources carry pad 0, which can also be a controller's id, so the kind has to be checked
// as well as pad_of().
bool from_pad(std::uint64_t s) { return (s >> 60) != static_cast<std::uint64_t>(Kind::key); }

// Stick and triggers: down past the first mark, up again only below the second, so a
// resting stick near the mark does not flicker.
constexpr int kStickDown = 14000, kStickUp = 10000;
constexpr int kTriggerDown = 16000, kTriggerUp = 11000;

}  // namespace

int key_code(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return keys::Backspace;
    case SDLK_AC_BACK: return keys::Backspace;  // a phone's back button
    case SDLK_ESCAPE: return keys::Escape;
    case SDLK_PAUSE: return keys::Pause;
    case SDLK_MENU: return keys::M;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return keys::Enter;
    case SDLK_SPACE: return keys::Space;
    case SDLK_UP: return keys::Up;
    case SDLK_DOWN: return keys::Down;
    case SDLK_LEFT: return keys::V;
    case SDLK_RIGHT: return keys::B;
    case SDLK_F1: return keys::F1;
    case SDLK_F2: return keys::F2;
    default:
      // SDL's letter keycodes are consecutive, so SDLK_c, two past SDLK_a, gives 'C'. The -1 for
      // other keys makes set() ignore them.
      if (k >= SDLK_a && k <= SDLK_z) return static_cast<int>('A' + (k - SDLK_a));
      return -1;
  }
}

// Fire and boost on the right and left of the pad as on the two halves of a
// touch screen; Start goes on, Back goes back; the shoulders step the language.
int button_code(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return keys::J;
    case SDL_CONTROLLER_BUTTON_X: return keys::K;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return keys::V;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return keys::B;
    case SDL_CONTROLLER_BUTTON_START: return keys::Enter;
    case SDL_CONTROLLER_BUTTON_BACK: return keys::Backspace;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return keys::Down;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return keys::Up;
    default: return -1;
  }
}

Controls::~Controls() {
  // Pads are closed while the subsystem is still up; started_ matches the quit to an open() that
  // succeeded.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Controls::open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log_message(std::string("game controllers are not available: ") + SDL_GetError());
    return false;
  }
  started_ = true;
  return true;
}

void Controls::set(Input& in, int code, Source s, bool down) {
  if (code < 0) return;
  std::set<Source>& holders = held_[code];
  const bool was = !holders.empty();
  if (down)
    holders.insert(s);
  else
    holders.erase(s);
  // Input hears only of the first press and the last release. With Return and a pad's Start both
  // holding Enter, letting go of one leaves a holder and sends nothing; letting go of the other
  // sends the release.
  if (was != !holders.empty()) in.key_event(code, !holders.empty());
}

void Controls::pad_axis(Input& in, SDL_JoystickID pad, int axis, int value) {
  auto hold = [&](int code, int sign, bool down_now, bool up_now) {
    // Each direction of an axis is a source of its own: axis 0 gives control 0 for left and 1 for
    // right. A stick moved right to 15000 presses B, back at 12000 changes nothing, and below
    // 10000 releases it.
    const Source s = source(Kind::axis, pad, static_cast<std::uint32_t>(axis * 2 + (sign > 0 ? 1 : 0)));
    const auto it = held_.find(code);
    const bool holding = it != held_.end() && it->second.count(s) > 0;
    if (!holding && down_now) set(in, code, s, true);
    if (holding && up_now) set(in, code, s, false);
  };
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      hold(keys::V, -1, value<-kStickDown, value> - kStickUp);
      hold(keys::B, 1, value > kStickDown, value < kStickUp);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: hold(keys::K, 1, value > kTriggerDown, value < kTriggerUp); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: hold(keys::J, 1, value > kTriggerDown, value < kTriggerUp); break;
    default: break;
  }
}

void Controls::release_pad(Input& in, SDL_JoystickID pad) {
  for (auto& [code, holders] : held_) {
    // Collected first, because set() erases from the very set being walked.
    std::set<Source> gone;
    for (Source s : holders)
      if (from_pad(s) && pad_of(s) == pad) gone.insert(s);
    for (Source s : gone) set(in, code, s, false);
  }
}

bool Controls::handle(const SDL_Event& e, Input& in) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat)
        set(in, key_code(e.key.keysym.sym), source(Kind::key, 0, static_cast<std::uint32_t>(e.key.keysym.sym)),
            e.type == SDL_KEYDOWN);
      return true;
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device, the event's which is an index into the current device list; the later
      // events carry the instance id, so pads_ is keyed by that.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        log_message(std::string("a game controller could not be opened: ") + SDL_GetError());
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // already open: opening again only took another reference
        return true;
      }
      pads_[id] = pad;
      const char* name = SDL_GameControllerName(pad);
      log_message(std::string("game controller connected: ") + (name ? name : "unnamed"));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) return true;
      // Must come before the pad leaves pads_: no button-up is taken from an unknown pad, so the
      // keys it held would stay down.
      release_pad(in, it->first);
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      log_message("game controller disconnected");
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (pads_.count(e.cbutton.which))
        set(in, button_code(static_cast<SDL_GameControllerButton>(e.cbutton.button)),
            source(Kind::button, e.cbutton.which, e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (pads_.count(e.caxis.which)) pad_axis(in, e.caxis.which, e.caxis.axis, e.caxis.value);
      return true;
    default: return false;
  }
}

}  // namespace vx::sdl
