#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace vx {

void log_message(const std::string& message) { std::fprintf(stderr, "vextrel: %s\n", message.c_str()); }

void log_once(const std::string& message) {
  static std::mutex m;  // pictures are also read on a worker thread
  static std::set<std::string> said;
  std::lock_guard<std::mutex> lock(m);
  if (said.insert(message).second) log_message(message);
}

}  // namespace vx
