#pragma once
// Input as the game sees it in one frame: keys (held, pressed, released this
// frame), the pointer, every touching contact, the taps that ended this frame,
// screen regions that act as keys while touched, and the sign of the tilt. Backends (SDL events or an
// input script) feed it between begin_frame() and latch(). The real devices
// and a script are held apart, each as if it were a second hand: a key or
// the pointer is held while either holds it, the contacts are both sets, and
// a script's tilt stands over the device's. So in a window the real mouse,
// which reports its state every frame, never lets go of what a script holds.
#include <array>
#include <vector>

namespace vx {

// Key codes the game uses (the classic virtual-key numbers).
namespace keys {
constexpr int Backspace = 8, Enter = 13, Pause = 19, Escape = 27, Space = 32, Up = 38, Down = 40;
constexpr int B = 66, H = 72, J = 74, K = 75, M = 77, P = 80, V = 86;
constexpr int F1 = 112, F2 = 113;
constexpr int kCount = 256;
}  // namespace keys

// Who fed a call.
enum class From { device, script };

struct Contact {
  double x = 0, y = 0;  // logical pixels
  bool operator==(const Contact&) const = default;
};

// A screen rectangle in logical pixels. Its left and top edges lie inside it,
// its right and bottom edges outside, so two rectangles that meet share no point.
struct ScreenBox {
  double l = 0, t = 0, r = 0, b = 0;
  bool contains(double x, double y) const { return x >= l && x < r && y >= t && y < b; }
  double width() const { return r - l; }
  double height() const { return b - t; }
};

// One call that fed the input, as the runner's --record keeps it.
struct InputCall {
  enum class Type { key, move, button, contacts, tilt };
  Type type = Type::key;
  int code = 0;         // key
  bool down = false;    // key, button
  double x = 0, y = 0;  // move
  std::vector<Contact> contacts;
  int tilt = 0;
};

class Input {
 public:
  // Clears this frame's pressed/released marks.
  void begin_frame();
  void key_event(int code, bool down, From from = From::device);
  void pointer_move(double x, double y);
  void pointer_button(bool down, From from = From::device);
  // Every contact of that source now touching the screen (fingers, or the mouse while held), in
  // the order they came down: one that lifts leaves the others in their order, new ones come last.
  void set_contacts(std::vector<Contact> contacts, From from = From::device);
  void set_tilt(int sign, From from = From::device);
  // Follows the contacts from the last frame, finds the taps, and applies the
  // key regions to the contacts; call once after the frame's events.
  void latch();
  // While set, every feeding call above is also appended there, in order.
  void set_journal(std::vector<InputCall>* journal) { journal_ = journal; }

  // A screen rectangle that holds key `code` while any contact lies inside it.
  void set_key_region(int code, double left, double top, double right, double bottom);
  // A rectangle whose contacts hold no region's key (a button over the regions).
  void set_key_hole(double left, double top, double right, double bottom);
  void clear_key_holes() { holes_.clear(); }
  void clear_key_regions() {
    regions_.clear();
    holes_.clear();
  }
  // Takes this frame's pressed and released marks of `code`, so nobody else
  // reads them this frame; whether it is held stays as it is.
  void take(int code);

  bool key_held(int code) const { return ok(code) && held_[code]; }
  bool key_pressed(int code) const { return ok(code) && pressed_[code]; }
  bool key_released(int code) const { return ok(code) && released_[code]; }
  bool pointer_held() const { return pointer_down_; }
  bool pointer_released() const { return pointer_released_; }
  // A tap on `area` this frame: the pointer released over it, wherever it went
  // down, or any other contact that came down inside it and lifted inside it (a
  // finger while two others hold the screen: the pointer is the first finger
  // only). Only presses numbered `since` or later count.
  bool tapped(const ScreenBox& area, long since = 0) const;
  // Presses so far, the pointer's and every contact's, numbered from 0 in the
  // order they came down; and the number of the pointer's latest press.
  long presses() const { return presses_; }
  long pointer_press() const { return pointer_press_; }
  double pointer_x() const { return px_; }
  double pointer_y() const { return py_; }
  int tilt() const { return tilt_[1] != 0 ? tilt_[1] : tilt_[0]; }

 private:
  static bool ok(int code) { return code >= 0 && code < keys::kCount; }
  struct Region {
    int code;
    double l, t, r, b;
  };
  static int index(From f) { return f == From::script ? 1 : 0; }
  // A contact followed from frame to frame: where it came down, where it is, its press number.
  struct Followed {
    double x0, y0, x, y;
    long press;
  };
  void follow(std::vector<Followed>& was, const std::vector<Contact>& now);
  std::array<std::array<bool, keys::kCount>, 2> key_down_{};  // keys, by source
  std::array<bool, keys::kCount> region_down_{};
  std::array<bool, keys::kCount> held_{}, pressed_{}, released_{};
  std::vector<Region> regions_, holes_;
  std::array<std::vector<Contact>, 2> contacts_;
  std::array<std::vector<Followed>, 2> followed_;
  std::vector<Followed> lifted_;  // this frame's taps but the pointer's own
  long presses_ = 0, pointer_press_ = -1;
  std::array<bool, 2> pointer_by_{};
  bool pointer_down_ = false, pointer_released_ = false;
  double px_ = -1, py_ = -1;
  std::array<int, 2> tilt_{};
  std::vector<InputCall>* journal_ = nullptr;
};

}  // namespace vx
