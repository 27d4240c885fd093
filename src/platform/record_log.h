#pragma once
// What a run records for its dump (sound requests, ad and analytics calls).
// It keeps the latest entries up to a limit and counts those let go, so a
// session of any length holds the same memory and no frame ever copies a
// huge list; the dump says how many earlier entries it leaves out.
#include <cstddef>
#include <deque>
#include <utility>

namespace vx {

template <class T>
class RecordLog {
 public:
  // Enough for a scripted run of a few minutes (a level asks for the
  // banner's place every frame: a 20 s fight makes a few thousand ad calls),
  // and small enough that a full log holds a megabyte or two.
  static constexpr std::size_t kLimit = 10000;

  void push(T item) {
    if (items_.size() == kLimit) {
      items_.pop_front();
      ++left_out_;
    }
    items_.push_back(std::move(item));
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T& operator[](std::size_t i) const { return items_[i]; }
  const T& back() const { return items_.back(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // Entries let go to keep within the limit, oldest first.
  long left_out() const { return left_out_; }

 private:
  std::deque<T> items_;
  long left_out_ = 0;
};

}  // namespace vx
