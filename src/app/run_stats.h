#pragma once
// What a run measures of itself, for --stats and the F3 overlay: frames
// simulated and frames shown, the time of each, the time to the first shown
// frame and the peak memory. Wall-clock readings stay here: the simulation
// never sees them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Times in buckets 2% wide from 10 us to about 20 s, so a run of any length
// holds the same few kilobytes; a percentile is the nearest-rank one to
// within its bucket, and the largest value is kept exactly.
class TimeHistogram {
 public:
  static constexpr double kLowest = 0.01, kRatio = 1.02;
  static constexpr int kBuckets = 740;
  void add(double ms);
  long count() const { return count_; }
  double max() const { return max_; }
  // The nearest-rank percentile (0 to 100): the top of the bucket it falls in, never past the largest value.
  double percentile(double p) const;

 private:
  static int bucket(double ms);
  std::array<long, kBuckets> counts_{};
  long count_ = 0;
  double min_ = 0, max_ = 0;
};

// A shown frame as the lists of the worst keep it: which frame, in which
// scene, what each part of it took, and what went on since the frame before
// it was shown (the frames simulated and those left unshown in between).
struct FrameNote {
  long frame = 0;
  double at_ms = 0;  // since the program started, when it was shown
  std::array<char, 32> scene{};
  double draw_ms = 0, present_ms = 0, step_ms = 0;
  double wait_ms = 0;                                  // of its drawing, waiting for pictures
  double gap_ms = 0;                                   // since the frame shown before it; 0 for the first
  long simulated_between = 0, unfinished_between = 0;  // this frame's simulation included
  double longest_step_between = 0;
};

// The few largest by some measure, in a fixed place: a frame adds nothing to the heap.
class WorstFrames {
 public:
  static constexpr std::size_t kKept = 8;
  // Keeps the note when it is among the kKept largest by value so far.
  void offer(const FrameNote& note, double value);
  // The notes kept, largest first.
  std::vector<FrameNote> sorted() const;

 private:
  std::array<FrameNote, kKept> notes_{};
  std::array<double, kKept> values_{};
  std::size_t count_ = 0;
};

// What is known of a shown frame beside its drawing time.
struct ShownFrame {
  long frame = 0;
  std::string_view scene;
  double present_ms = 0, step_ms = 0, wait_ms = 0;
  double at_ms = -1;  // when it reached the screen, as since_start_ms() counts; negative: now
};

class RunStats {
 public:
  // Whether frame times are kept (--stats asks for them), in histograms of a
  // fixed size; without, only counts and the last second are.
  void keep_timings(bool keep) { keep_ = keep; }
  // One simulated frame took this long (its handlers and draw calls included).
  void simulated(double ms);
  // A frame reached the screen; drawing it took this long, the present included.
  void shown(double draw_ms, const ShownFrame& facts = {});
  // How much of that frame's drawing its present took (the GPU's work shows there).
  void presented(double present_ms);

  // A frame drawn but not shown: its pictures were not ready in time.
  void unfinished() {
    ++unfinished_;
    ++unfinished_since_;
  }

  long frames_simulated() const { return simulated_; }
  long frames_shown() const { return shown_; }
  // Frames shown during the last second, and the last shown frame's drawing time.
  double shown_per_second() const;
  double last_draw_ms() const { return last_draw_ms_; }
  // The longest the screen went between two frames shown, once the first was.
  double longest_gap_ms() const { return longest_gap_ms_; }
  // The slowest frames shown, and the frames that ended the longest gaps, worst first (when kept).
  std::vector<FrameNote> slowest_frames() const { return slowest_.sorted(); }
  std::vector<FrameNote> longest_gaps() const { return gaps_.sorted(); }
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
  long simulated_ = 0, shown_ = 0, unfinished_ = 0;
  double last_draw_ms_ = 0, first_shown_at_ = -1, last_shown_at_ = -1, longest_gap_ms_ = 0;
  TimeHistogram step_ms_, draw_ms_, present_ms_;  // when kept
  WorstFrames slowest_, gaps_;                    // when kept
  // Since the last frame shown: frames simulated, left unshown, and the longest step.
  long simulated_since_ = 0, unfinished_since_ = 0;
  double longest_step_since_ = 0;
  // since_start_ms() of the latest frames shown, a ring: more than a second's worth at any real rate.
  std::array<double, 1024> recent_{};
  std::size_t recent_next_ = 0, recent_count_ = 0;
  std::size_t picture_bytes_ = 0;
};

}  // namespace vx
