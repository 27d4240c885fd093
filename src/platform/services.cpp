/*
 * Filters addresses before they reach the platform's browser, and turns advertising and analytics
 * calls into records. The service methods build a ServiceCall with frame 0 and hand it to their
 * class's record(), which stamps the real frame and keeps the call only while recording is on.
 * Analytics also writes it to its log file when one is open.
 */
#include "platform/services.h"

#include <sys/stat.h>

#include "platform/json.h"
#include "platform/log.h"

namespace vx {

bool Browser::allowed(const std::string& a) {
  for (const char* scheme : {"https://", "http://", "itms-apps://", "market://"})
    if (a.rfind(scheme, 0) == 0 && a.size() > std::char_traits<char>::length(scheme)) {
      // The unsigned type matters: as signed chars, the bytes of UTF-8 text would be negative and
      // be refused as control characters.
      for (unsigned char c : a)
        if (c <= 0x20 || c == 0x7f) return false;
      return true;
    }
  return false;
}

void Browser::open(const std::string& address) {
  if (!allowed(address)) {
    log_message("not opening \"" + address + "\": only web and store addresses are opened");
    return;
  }
  opened_.push_back(address);
  open_now(address);
}

std::string to_json(const ServiceCall& c) {
  std::string s = "{\"frame\":" + std::to_string(c.frame) + ",\"op\":" + json::quote(c.op);
  for (const auto& a : c.args)
    s += "," + json::quote(a.name) + ":" + (a.is_text ? json::quote(a.text) : json::number(a.number));
  return s + "}";
}

void Ads::record(ServiceCall c) {
  c.frame = frame_ ? frame_() : 0;
  if (recording_) calls_.push(std::move(c));
}

void Ads::initialise(const std::string& app_id) { record({0, "initialise", {arg("id", app_id)}}); }

void Ads::add_banner(const std::string& unit_id, int size_code) {
  banner_added_ = true;
  record({0, "add_banner", {arg("id", unit_id), arg("size", static_cast<double>(size_code))}});
}

double Ads::banner_width() {
  const double w = 320.0 * display_width_ / 800.0;
  record({0, "banner_width", {arg("result", w)}});
  return w;
}

void Ads::move_banner(double x, double y) {
  bx_ = x;
  by_ = y;
  record({0, "move_banner", {arg("x", x), arg("y", y)}});
}

void Ads::load_interstitial() { record({0, "load_interstitial", {}}); }

void Ads::show_interstitial() {
  // Noted even when recording is off, since interstitial_shown_at() does not read the list.
  shown_at_ = frame_ ? frame_() : 0;
  record({0, "show_interstitial", {}});
}

Analytics::~Analytics() {
  if (file_) std::fclose(file_);
}

void Analytics::set_log_file(const std::string& path) {
  if (file_) std::fclose(file_);
  // Cleared before the early return, so that record() does not write to the closed file.
  file_ = nullptr;
  path_ = path;
  if (path.empty()) return;
  // Each start adds to the file, so one that has grown past a megabyte
  // starts over, as the game's log does: the player's folder never fills.
  struct stat st {};
  // A file that does not exist yet fails stat and is created by "ab". The size is tested only
  // here, so the file can pass the limit during a run.
  const bool too_long = ::stat(path.c_str(), &st) == 0 && st.st_size > kLogFileLimit;
  file_ = std::fopen(path.c_str(), too_long ? "wb" : "ab");
  if (!file_) log_message("cannot write the analytics log " + path);
}

void Analytics::record(ServiceCall c) {
  c.frame = frame_ ? frame_() : 0;
  // The line is written whether or not recording is on, and before c is moved from below.
  if (file_) {
    const std::string line = to_json(c) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
  }
  if (recording_) calls_.push(std::move(c));
}

void Analytics::initialise(const std::string& tracking_id, double second) {
  record({0, "initialise", {arg("tracking_id", tracking_id), arg("second", second)}});
}

void Analytics::initialise(double tracking_id, double second) {
  record({0, "initialise", {arg("tracking_id", tracking_id), arg("second", second)}});
}

void Analytics::screen_view(const std::string& name) { record({0, "screen_view", {arg("name", name)}}); }

void Analytics::event(const std::string& category, const std::string& action) {
  record({0, "event", {arg("category", category), arg("action", action)}});
}

}  // namespace vx
