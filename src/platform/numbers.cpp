#include "platform/numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vx {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at text[i...].
std::size_t digits_at(std::string_view text, std::size_t i) {
  std::size_t n = 0;
  while (i + n < text.size() && digit(text[i + n])) ++n;
  return n;
}

// libc++ (the browser build's standard library) lacks from_chars and
// to_chars for doubles in the versions we build with. strtod rounds correctly too, so both paths read
// every text as the same double, and the dumps stay the same on every build.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L && !defined(_LIBCPP_VERSION)
#define VX_DOUBLE_CHARCONV 1
#endif

// Reads a text already checked to be a decimal number; false when it is out of range.
bool parse_checked_real(std::string_view body, double& v) {
#ifdef VX_DOUBLE_CHARCONV
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v);
  return r.ec == std::errc() && r.ptr == body.data() + body.size();
#else
  // strtod needs a terminated copy; the game never changes the C locale, so '.' is the point.
  const std::string copy(body);
  char* end = nullptr;
  errno = 0;
  v = std::strtod(copy.c_str(), &end);
  // Underflow to zero and overflow are out of range, as from_chars has them.
  return end == copy.c_str() + copy.size() && !(errno == ERANGE && (v == 0 || !std::isfinite(v)));
#endif
}

}  // namespace

std::string format_shortest(double v) {
  char buf[64];
#ifdef VX_DOUBLE_CHARCONV
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
#else
  // The fewest significant digits that read back exactly.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
#endif
}

RealText read_real_saturating(std::string_view text, double& out) {
  // Checked by hand first: from_chars alone would take "inf", "nan" and a
  // leading '+' differently from what we mean by a number.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t whole = digits_at(text, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = digits_at(text, i);
    i += fraction;
  }
  if (whole == 0 && fraction == 0) return RealText::not_a_number;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t exponent = digits_at(text, i);
    if (exponent == 0) return RealText::not_a_number;
    i += exponent;
  }
  if (i != text.size()) return RealText::not_a_number;
  const std::string_view body = text.front() == '+' ? text.substr(1) : text;
  double v = 0;
  if (parse_checked_real(body, v) && std::isfinite(v)) {
    out = v;
    return RealText::number;
  }
  // Out of range: strtod tells which way (infinity, or zero or a subnormal
  // for a tiny one), and the infinity becomes the largest finite double.
  const std::string copy(body);
  v = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(v)) v = std::copysign(std::numeric_limits<double>::max(), v);
  out = v;
  return RealText::out_of_range;
}

bool read_real(std::string_view text, double& out) {
  double v = 0;
  // Out of range (1e999) is refused rather than taken as infinity.
  if (read_real_saturating(text, v) != RealText::number) return false;
  out = v;
  return true;
}

bool read_whole(std::string_view text, long long lo, long long hi, long long& out) {
  const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() == sign || digits_at(text, sign) != text.size() - sign) return false;
  long long v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool read_unsigned(std::string_view text, std::uint64_t& out) {
  if (text.empty() || digits_at(text, 0) != text.size()) return false;
  std::uint64_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

long long clamp_to_whole(double v, long long lo, long long hi, long long fallback) {
  if (std::isnan(v)) return fallback;
  // Compared as doubles before any conversion, so a huge value never reaches one.
  const double r = std::round(v);
  if (r <= static_cast<double>(lo)) return lo;
  if (r >= static_cast<double>(hi)) return hi;
  return static_cast<long long>(r);
}

}  // namespace vx
