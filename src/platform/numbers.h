#pragma once
// What the game accepts as a number, wherever one is read: the save file, the
// command line, input scripts and game-state fields set by name. Strict on
// purpose: no blanks, no hexadecimal, no "inf" or "nan", so that a damaged
// or mistyped value is refused instead of turning into something else.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// A finite decimal number: an optional sign, digits with an optional
// fraction, and an optional exponent ("-12", "0.5", ".5", "1e+20").
bool read_real(std::string_view text, double& out);

// What a text read as a number turned out to be.
enum class RealText {
  number,        // a finite decimal number
  out_of_range,  // written as one, but beyond what a double holds
  not_a_number,  // anything else
};
// The same rules as read_real, for stored values that are brought into their
// range rather than refused: a number too large for a double is read as the
// largest finite one of its sign, one too close to zero as zero, so that
// "1e309" ends where "1e308" does. `out` is set unless the text is not a number.
RealText read_real_saturating(std::string_view text, double& out);
// A whole number from lo to hi, written as digits with an optional leading
// minus (no plus, no fraction, no exponent).
bool read_whole(std::string_view text, long long lo, long long hi, long long& out);
// A whole number from 0 to 2^64 - 1, digits only.
bool read_unsigned(std::string_view text, std::uint64_t& out);

// The shortest decimal text that reads back as exactly v (finite v).
std::string format_shortest(double v);

// A double brought to a whole number in [lo, hi] without undefined
// behaviour for any value: rounded to the nearest, clamped, and `fallback`
// for NaN.
long long clamp_to_whole(double v, long long lo, long long hi, long long fallback);

}  // namespace vx
