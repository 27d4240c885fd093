#include "platform/ini_store.h"

#include <ini.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vx {

namespace {

using Sections = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

std::string* slot(Sections& s, const std::string& section, const std::string& key, bool create) {
  for (auto& [name, entries] : s) {
    if (name != section) continue;
    for (auto& [k, v] : entries)
      if (k == key) return &v;
    if (!create) return nullptr;
    entries.emplace_back(key, "");
    return &entries.back().second;
  }
  if (!create) return nullptr;
  s.emplace_back(section, std::vector<std::pair<std::string, std::string>>{{key, ""}});
  return &s.back().second.back().second;
}

int on_entry(void* user, const char* section, const char* name, const char* value) {
  if (!name) return 1;
  *slot(*static_cast<Sections*>(user), section ? section : "", name, true) = value ? value : "";
  return 1;  // keep going past bad lines
}

// Hands the parser one line at a time. A line longer than the parser's
// buffer is dropped whole: cut short, its value would read as another number.
char* read_line(char* buf, int size, void* stream) {
  auto* f = static_cast<FILE*>(stream);
  if (!std::fgets(buf, size, f)) return nullptr;
  const std::size_t n = std::strlen(buf);
  if (n + 1 == static_cast<std::size_t>(size) && buf[n - 1] != '\n') {
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
    }
    buf[0] = '\n';
    buf[1] = '\0';
  }
  return buf;
}

}  // namespace

void IniStore::open(const std::string& path) {
  path_ = path;
  sections_.clear();
  written_ = false;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    ini_parse_stream(read_line, f, on_entry, &sections_);
    std::fclose(f);
  }
}

void IniStore::create(const std::string& path) {
  path_ = path;
  sections_.clear();
  written_ = false;
}

double IniStore::read_number(const std::string& section, const std::string& key, double fallback) const {
  const std::string* v = slot(const_cast<Sections&>(sections_), section, key, false);
  if (!v) return fallback;
  const char* s = v->c_str();
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(s, &end);
  if (end == s || !std::isfinite(d)) return fallback;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return fallback;
  return d;
}

void IniStore::write_number(const std::string& section, const std::string& key, double value) {
  *slot(sections_, section, key, true) = format_number(value);
  written_ = true;
}

std::string IniStore::format_number(double v) {
  char buf[40];
  if (!std::isfinite(v)) return "0";
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string IniStore::text() const {
  std::string out;
  for (const auto& [name, entries] : sections_) {
    out += '[' + name + "]\n";
    for (const auto& [k, v] : entries) out += k + '=' + v + '\n';
  }
  return out;
}

bool IniStore::close() {
  if (!written_ || path_.empty()) return true;
  written_ = false;
  const std::string data = text();
  const std::string tmp = path_ + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  if (::close(fd) != 0 || !synced) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace vx
