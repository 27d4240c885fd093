#pragma once
// The outside services the game calls: device facts, the browser, the
// advertising service and the analytics service. On this platform the two
// services are local stand-ins that record every call (and the analytics one
// appends each call to a JSON-lines file).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/record_log.h"

namespace vx {

enum class Os { ios, android, other };

struct DeviceFacts {
  std::string language = "en";  // two lower-case letters
  Os os = Os::other;
  int model = 0;              // device model code; 0 on desktops
  int display_width = 800;    // display pixels
  bool touch_screen = false;  // false: keys, mouse or a gamepad are the only controls
};

// One recorded call to a service.
struct ServiceCall {
  long frame = 0;
  std::string op;
  // Named arguments, in order; a text or a number each.
  struct Arg {
    std::string name;
    bool is_text;
    std::string text;
    double number;
  };
  std::vector<Arg> args;
};

inline ServiceCall::Arg arg(std::string name, std::string text) { return {std::move(name), true, std::move(text), 0}; }
inline ServiceCall::Arg arg(std::string name, double n) { return {std::move(name), false, {}, n}; }

using FrameSource = std::function<long()>;

class Browser {
 public:
  virtual ~Browser() = default;
  // Opens a web or store address; only http, https and the two stores'
  // schemes are opened, anything else is refused with a message.
  void open(const std::string& address);
  const std::vector<std::string>& opened() const { return opened_; }
  static bool allowed(const std::string& address);

 protected:
  virtual void open_now(const std::string& address) = 0;

 private:
  std::vector<std::string> opened_;
};

// Records only (headless and tests).
class RecordingBrowser final : public Browser {
 protected:
  void open_now(const std::string&) override {}
};

class Ads {
 public:
  explicit Ads(FrameSource frame) : frame_(std::move(frame)) {}
  void initialise(const std::string& app_id);
  void add_banner(const std::string& unit_id, int size_code);
  // Width of the banner in display pixels (a standard 320-wide banner, scaled like the screen).
  double banner_width();
  void move_banner(double x, double y);
  void load_interstitial();
  void show_interstitial();

  void set_recording(bool on) { recording_ = on; }
  const RecordLog<ServiceCall>& calls() const { return calls_; }
  // For the placeholder drawing.
  bool banner_added() const { return banner_added_; }
  double banner_x() const { return bx_; }
  double banner_y() const { return by_; }
  long interstitial_shown_at() const { return shown_at_; }
  void set_display_width(int w) { display_width_ = w; }

 private:
  void record(ServiceCall c);
  FrameSource frame_;
  bool recording_ = false;
  RecordLog<ServiceCall> calls_;
  bool banner_added_ = false;
  double bx_ = -500, by_ = -500;
  long shown_at_ = -1000000;
  int display_width_ = 800;
};

class Analytics {
 public:
  explicit Analytics(FrameSource frame) : frame_(std::move(frame)) {}
  ~Analytics();
  // Appends every call as one JSON line to this file (empty: no file); a
  // file already past kLogFileLimit bytes is started over.
  void set_log_file(const std::string& path);
  static constexpr long kLogFileLimit = 1L << 20;
  void initialise(const std::string& tracking_id, double second);
  void initialise(double tracking_id, double second);
  void screen_view(const std::string& name);
  void event(const std::string& category, const std::string& action);

  void set_recording(bool on) { recording_ = on; }
  const RecordLog<ServiceCall>& calls() const { return calls_; }

 private:
  void record(ServiceCall c);
  FrameSource frame_;
  bool recording_ = false;
  RecordLog<ServiceCall> calls_;
  std::string path_;
  std::FILE* file_ = nullptr;
};

// Serialises a call as one JSON object: frame, op, then its named arguments.
std::string to_json(const ServiceCall& c);

}  // namespace vx
