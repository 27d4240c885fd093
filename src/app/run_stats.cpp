#include "app/run_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace vx {

namespace {

// Read during static initialisation, before main: as near the program's start as the program sees.
const std::chrono::steady_clock::time_point g_started = std::chrono::steady_clock::now();

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

std::string spread(const std::vector<double>& v) {
  if (v.empty()) return "null";
  const double max = *std::max_element(v.begin(), v.end());
  return "{\"median\": " + number(RunStats::percentile(v, 50)) + ", \"p95\": " + number(RunStats::percentile(v, 95)) +
         ", \"p99\": " + number(RunStats::percentile(v, 99)) + ", \"max\": " + number(max) + "}";
}

}  // namespace

void RunStats::simulated(double ms) {
  ++simulated_;
  if (keep_) step_ms_.push_back(ms);
}

void RunStats::shown(double draw_ms) {
  const double now = since_start_ms();
  ++shown_;
  last_draw_ms_ = draw_ms;
  if (first_shown_at_ < 0) first_shown_at_ = now;
  last_second_.push_back(now);
  while (last_second_.front() < now - 1000.0) last_second_.pop_front();
  if (keep_) draw_ms_.push_back(draw_ms);
}

double RunStats::shown_per_second() const { return static_cast<double>(last_second_.size()); }

double RunStats::percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
  const std::size_t i = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
  return values[std::min(i, values.size() - 1)];
}

double RunStats::since_start_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_started).count();
}

double RunStats::peak_memory_mb() {
  rusage u{};
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string RunStats::json() const {
  std::string o = "{\n";
  o += "  \"frames_simulated\": " + std::to_string(frames_simulated()) + ",\n";
  o += "  \"frames_shown\": " + std::to_string(frames_shown()) + ",\n";
  o += "  \"draw_ms\": " + spread(draw_ms_) + ",\n";
  o += "  \"step_ms\": " + spread(step_ms_) + ",\n";
  o += "  \"first_shown_ms\": " + (first_shown_at_ < 0 ? std::string("null") : number(first_shown_at_)) + ",\n";
  o += "  \"run_ms\": " + number(since_start_ms()) + ",\n";
  o += "  \"pictures_peak_mb\": " + number(static_cast<double>(picture_bytes_) / (1024.0 * 1024.0)) + ",\n";
  o += "  \"peak_memory_mb\": " + number(peak_memory_mb()) + "\n";
  o += "}\n";
  return o;
}

bool RunStats::write(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << json();
  out.close();
  return static_cast<bool>(out);
}

}  // namespace vx
