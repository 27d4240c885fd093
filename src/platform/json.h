#pragma once
// A small JSON writer for the dumps and the analytics log.
#include <string>
#include <string_view>

namespace vx::json {

std::string quote(std::string_view s);
// Whole numbers without a fraction; NaN and infinities as null.
std::string number(double v);

}  // namespace vx::json
