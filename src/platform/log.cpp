#include "platform/log.h"

#include <cstdio>
#include <set>

namespace vx {

void log_message(const std::string& message) { std::fprintf(stderr, "vextrel: %s\n", message.c_str()); }

void log_once(const std::string& message) {
  static std::set<std::string> said;
  if (said.insert(message).second) log_message(message);
}

}  // namespace vx
