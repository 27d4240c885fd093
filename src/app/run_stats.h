#pragma once
// What a run measures of itself, for --stats and the F3 overlay: frames
// simulated and frames shown, the time of each, the time to the first shown
// frame and the peak memory. Wall-clock readings stay here: the simulation
// never sees them.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace vx {

class RunStats {
 public:
  // Whether each frame's times are kept (--stats asks for them); without,
  // only counts and the last second are, so a long run holds no more than a short one.
  void keep_timings(bool keep) { keep_ = keep; }
  // One simulated frame took this long (its handlers and draw calls included).
  void simulated(double ms);
  // A frame reached the screen; drawing it took this long, the present included.
  void shown(double draw_ms);

  long frames_simulated() const { return simulated_; }
  long frames_shown() const { return shown_; }
  // Frames shown during the last second, and the last shown frame's drawing time.
  double shown_per_second() const;
  double last_draw_ms() const { return last_draw_ms_; }
  // The most the window's pictures held at once, in bytes.
  void pictures_held(std::size_t bytes) { picture_bytes_ = std::max(picture_bytes_, bytes); }

  // The run as one JSON object.
  std::string json() const;
  bool write(const std::string& path) const;

  // The nearest-rank percentile (0 to 100) of the values; 0 for none.
  static double percentile(std::vector<double> values, double p);
  // Milliseconds since the program started.
  static double since_start_ms();
  // The process's largest resident memory so far, in megabytes.
  static double peak_memory_mb();

 private:
  bool keep_ = true;
  long simulated_ = 0, shown_ = 0;
  double last_draw_ms_ = 0, first_shown_at_ = -1;
  std::vector<double> step_ms_, draw_ms_;  // each frame's, when kept
  std::deque<double> last_second_;         // since_start_ms() of the frames shown in the last second
  std::size_t picture_bytes_ = 0;
};

}  // namespace vx
