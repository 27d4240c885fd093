/*
 * Sends messages to standard error and, once set_log_file() has given a path, to a file as well;
 * log_once() filters out repeats before calling log_message().
 */
#include "platform/log.h"

#include <sys/stat.h>

#include <cstdio>
#include <mutex>
#include <set>

namespace vx {

namespace {
std::mutex file_mutex;  // pictures are also read on a worker thread, saves on another
std::string log_path;
}  // namespace

void set_log_file(const std::string& path) {
  std::lock_guard<std::mutex> lock(file_mutex);
  log_path = path;
  struct stat st {};
  if (!path.empty() && ::stat(path.c_str(), &st) == 0 && st.st_size > (1 << 20)) std::remove(path.c_str());
}

void log_message(const std::string& message) {
  std::fprintf(stderr, "vextrel: %s\n", message.c_str());
  std::lock_guard<std::mutex> lock(file_mutex);
  if (log_path.empty()) return;
  if (FILE* f = std::fopen(log_path.c_str(), "a")) {
    std::fprintf(f, "%s\n", message.c_str());
    std::fclose(f);
  }
}

void log_once(const std::string& message) {
  static std::mutex m;
  static std::set<std::string> said;
  // Held across log_message(), so the order is m, then file_mutex; taking them the other way round
  // could deadlock.
  std::lock_guard<std::mutex> lock(m);
  if (said.insert(message).second) log_message(message);
}

}  // namespace vx
