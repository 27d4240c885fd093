#pragma once
// The game's one random generator. Every random draw of the simulation goes
// through it, so a seed and an input script replay the same game.
#include <cstdint>

namespace vx {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0) { seed_with(seed); }
  void seed_with(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }
  // Uniform whole number in [a, b], both inclusive (a > b are swapped).
  long long irandom(long long a, long long b);
  // Uniform real in [a, b).
  double real(double a, double b);
  std::uint64_t next();
  // How many numbers irandom and real have given since the seed: two runs
  // that drew differently have parted ways.
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint64_t s_[4]{};
  std::uint64_t seed_ = 0;
  std::uint64_t draws_ = 0;
};

}  // namespace vx
