/*
 * Measures how a run's frames went and writes the result as JSON. Simulated and unfinished frames
 * add to counters that the next shown frame copies into its note and then clears, so a frame's
 * simulated() has to come before its shown() for the note to include it. While timings are kept,
 * times go into histograms and the worst notes into two short lists; the counts, the longest gap
 * and the ring of recent frames are kept either way.
 */
#include "app/run_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/json.h"

namespace vx {

namespace {

// Read during static initialisation, before main: as near the program's start as the program sees.
const std::chrono::steady_clock::time_point g_started = std::chrono::steady_clock::now();

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// With timings off or no reading yet the histogram is empty, and null tells that apart from a
// measured 0.
std::string spread(const TimeHistogram& h) {
  if (h.count() == 0) return "null";
  return "{\"median\": " + number(h.percentile(50)) + ", \"p95\": " + number(h.percentile(95)) +
         ", \"p99\": " + number(h.percentile(99)) + ", \"max\": " + number(h.max()) + "}";
}

std::string notes(const std::vector<FrameNote>& list) {
  if (list.empty()) return "[]";
  std::string o = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const FrameNote& n = list[i];
    o += i == 0 ? "\n    " : ",\n    ";
    o += "{\"frame\": " + std::to_string(n.frame) + ", \"scene\": " + json::quote(n.scene.data()) +
         ", \"at_ms\": " + number(n.at_ms) + ", \"draw_ms\": " + number(n.draw_ms) +
         ", \"present_ms\": " + number(n.present_ms) + ", \"step_ms\": " + number(n.step_ms) +
         ", \"wait_ms\": " + number(n.wait_ms) + ", \"gap_ms\": " + number(n.gap_ms) +
         ", \"simulated_between\": " + std::to_string(n.simulated_between) +
         ", \"unfinished_between\": " + std::to_string(n.unfinished_between) +
         ", \"longest_step_between_ms\": " + number(n.longest_step_between) + "}";
  }
  return o + "\n  ]";
}

}  // namespace

void WorstFrames::offer(const FrameNote& note, double value) {
  std::size_t at = count_;
  // Until all places are taken a note goes into the next free one. After that it has to beat the
  // smallest value held: with 12 as the smallest, another 12 changes nothing and a 13 takes its
  // place.
  if (count_ == kKept) {
    at = static_cast<std::size_t>(std::min_element(values_.begin(), values_.end()) - values_.begin());
    if (!(value > values_[at])) return;
  } else {
    ++count_;
  }
  notes_[at] = note;
  values_[at] = value;
}

std::vector<FrameNote> WorstFrames::sorted() const {
  std::vector<std::size_t> order(count_);
  for (std::size_t i = 0; i < count_; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [this](std::size_t a, std::size_t b) { return values_[a] > values_[b]; });
  std::vector<FrameNote> out;
  for (std::size_t i : order) out.push_back(notes_[i]);
  return out;
}

int TimeHistogram::bucket(double ms) {
  if (!(ms > kLowest)) return 0;
  // Bucket b ends at kLowest * kRatio^b. For 1 ms, log(100) / log(1.02) is about 232.6, so it
  // lands in bucket 233, whose top is about 1.009 ms. Times past the last edge are counted in the
  // last bucket.
  const int b = static_cast<int>(std::log(ms / kLowest) / std::log(kRatio)) + 1;
  return std::min(b, kBuckets - 1);
}

void TimeHistogram::add(double ms) {
  ++counts_[static_cast<std::size_t>(bucket(ms))];
  // The first reading sets both limits, since the initial 0 would otherwise stay as the minimum;
  // count_ must therefore be raised last.
  min_ = count_ == 0 ? ms : std::min(min_, ms);
  max_ = count_ == 0 ? ms : std::max(max_, ms);
  ++count_;
}

double TimeHistogram::percentile(double p) const {
  if (count_ == 0) return 0;
  // Ten readings at p = 95 give 9.5, rounded up to the 10th smallest; p = 0 gives 0, so the rank
  // is then held at 1 or more.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(count_));
  const long want = std::max(1L, static_cast<long>(rank));
  long seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += counts_[static_cast<std::size_t>(b)];
    // The clamp keeps a bucket's top within what was measured: a lone reading of 1 ms reports 1,
    // not 1.009.
    if (seen >= want) return std::clamp(kLowest * std::pow(kRatio, b), min_, max_);
  }
  return max_;
}

void RunStats::simulated(double ms) {
  ++simulated_;
  ++simulated_since_;
  longest_step_since_ = std::max(longest_step_since_, ms);
  if (keep_) step_ms_.add(ms);
}

void RunStats::shown(double draw_ms, const ShownFrame& facts) {
  const double now = facts.at_ms < 0 ? since_start_ms() : facts.at_ms;
  ++shown_;
  last_draw_ms_ = draw_ms;
  const double gap = last_shown_at_ >= 0 ? now - last_shown_at_ : 0;
  if (first_shown_at_ < 0) first_shown_at_ = now;
  longest_gap_ms_ = std::max(longest_gap_ms_, gap);
  last_shown_at_ = now;
  if (keep_) {
    FrameNote n;
    n.frame = facts.frame;
    n.at_ms = now;
    // At most 31 characters are copied, so the zero-filled array still ends in a zero and notes()
    // can read it as a C string.
    const std::size_t len = std::min(facts.scene.size(), n.scene.size() - 1);
    std::copy_n(facts.scene.begin(), len, n.scene.begin());
    n.draw_ms = draw_ms;
    n.present_ms = facts.present_ms;
    n.step_ms = facts.step_ms;
    n.wait_ms = facts.wait_ms;
    n.gap_ms = gap;
    n.simulated_between = simulated_since_;
    n.unfinished_between = unfinished_since_;
    n.longest_step_between = longest_step_since_;
    slowest_.offer(n, draw_ms);
    if (gap > 0) gaps_.offer(n, gap);
  }
  simulated_since_ = unfinished_since_ = 0;
  longest_step_since_ = 0;
  recent_[recent_next_] = now;
  recent_next_ = (recent_next_ + 1) % recent_.size();
  recent_count_ = std::min(recent_count_ + 1, recent_.size());
  if (keep_) draw_ms_.add(draw_ms);
}

void RunStats::presented(double present_ms) {
  if (keep_) present_ms_.add(present_ms);
}

double RunStats::shown_per_second() const {
  if (recent_count_ == 0) return 0;
  // recent_next_ is the slot to be written next, so the latest time lies one before it; adding the
  // size first keeps the unsigned index from wrapping when recent_next_ is 0.
  const double latest = recent_[(recent_next_ + recent_.size() - 1) % recent_.size()];
  // Counts back from the latest frame shown rather than from now, so the figure holds until
  // another is shown. Times of 0, 500 and 1000 ms count as 3.
  std::size_t n = 0;
  for (std::size_t i = 0; i < recent_count_; ++i)
    if (recent_[(recent_next_ + recent_.size() - 1 - i) % recent_.size()] >= latest - 1000.0) ++n;
  return static_cast<double>(n);
}

double RunStats::percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
  // The rank counts from 1 and the index from 0: four values at p = 50 give rank 2, index 1.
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
  o += "  \"frames_unfinished\": " + std::to_string(unfinished_) + ",\n";
  o += "  \"longest_gap_ms\": " + number(longest_gap_ms_) + ",\n";
  o += "  \"draw_ms\": " + spread(draw_ms_) + ",\n";
  o += "  \"present_ms\": " + spread(present_ms_) + ",\n";
  o += "  \"step_ms\": " + spread(step_ms_) + ",\n";
  o += "  \"first_shown_ms\": " + (first_shown_at_ < 0 ? std::string("null") : number(first_shown_at_)) + ",\n";
  o += "  \"run_ms\": " + number(since_start_ms()) + ",\n";
  o += "  \"pictures_peak_mb\": " + number(static_cast<double>(picture_bytes_) / (1024.0 * 1024.0)) + ",\n";
  o += "  \"peak_memory_mb\": " + number(peak_memory_mb()) + ",\n";
  o += "  \"slowest_frames\": " + notes(slowest_.sorted()) + ",\n";
  o += "  \"longest_gaps\": " + notes(gaps_.sorted()) + "\n";
  o += "}\n";
  return o;
}

bool RunStats::write(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << json();
  // Closing first flushes what is buffered, so a failed write shows in the stream's state just as
  // a failed open does.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace vx
