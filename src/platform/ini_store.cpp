#include "platform/ini_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>

#include "platform/numbers.h"

namespace vx {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string key_of(std::string_view section, std::string_view key) {
  std::string k;
  k.reserve(section.size() + key.size() + 1);
  k.append(section).append(1, '\n').append(key);
  return k;
}

bool write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;  // a write that takes nothing is a fault; say one
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary files of a writer: the target's name, then this mark, then
// the writer's id, when it started, and a count.
constexpr const char* kTemporaryMark = ".tmp-";

// When the process `pid` started, in clock ticks after boot (the 22nd field
// of /proc/<pid>/stat); nothing when there is no such process, or no /proc
// to ask. `dead` is set for a process that has ended but not been waited
// for: it writes nothing any more.
std::optional<unsigned long long> process_start(long pid, bool* dead = nullptr) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  // The name in parentheses may hold blanks and parentheses of its own: the fields follow the last ')'.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::string_view rest = std::string_view(line).substr(close + 1);
  std::vector<std::string_view> fields;
  while (!rest.empty()) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    if (end > 0) fields.push_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  // fields[0] is field 3 (the state), so field 22 is fields[19].
  std::uint64_t start = 0;
  if (fields.size() < 20 || !read_unsigned(fields[19], start)) return std::nullopt;
  if (dead) *dead = fields[0] == "Z" || fields[0] == "X";
  return start;
}

#ifndef __EMSCRIPTEN__  // a page has no other processes to ask after
bool proc_available() {
  static const bool available = process_start(::getpid()).has_value();
  return available;
}

// True while the writer `pid`, started at `start` (0: an older build's name,
// which has none), may still be writing. Where the system cannot tell, it
// may: a file kept too long costs a few bytes, one removed under a writer
// costs its save.
bool writer_runs(long pid, std::optional<unsigned long long> start) {
  if (pid <= 0) return false;
  if (proc_available()) {
    bool dead = false;
    const auto now = process_start(pid, &dead);
    // Gone, ended, or its id taken by a process that started later.
    return now && !dead && (!start || *now == *start);
  }
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// The numbers, separated by '-', that make up `text`; none when anything else stands in it.
std::vector<std::uint64_t> numbers_of(std::string_view text) {
  std::vector<std::uint64_t> out;
  for (;;) {
    const std::size_t dash = text.find('-');
    std::uint64_t n = 0;
    if (!read_unsigned(text.substr(0, dash), n)) return {};
    out.push_back(n);
    if (dash == std::string_view::npos) return out;
    text.remove_prefix(dash + 1);
  }
}
#endif

// Creates a file beside `target` under a name no other writer uses (this
// process's id, its start and a count), with the mode the process's umask
// gives a new file, as every other program's files get. -1 when it cannot.
int create_temporary(const std::string& target, std::string& name) {
  static std::atomic<unsigned> count{0};
  const std::string mark = IniStore::writer_mark();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + kTemporaryMark + mark + "-" + std::to_string(count++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;  // EEXIST: a killed process of the same id and start left it
  }
  return -1;
}

// Writes `data` beside `target` under a name of this writer's own, syncs it
// and renames it over the target. On failure `why` says which step failed
// and the system's reason, for the player's log.
bool replace_file(const std::string& target, const std::string& data, std::string& why) {
  auto failed = [&](const char* step) {
    why = std::string(step) + ": " + std::strerror(errno);
    return false;
  };
  if (target.empty()) {
    why = "no file name (a loop of links)";
    return false;
  }
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    why = "not a regular file";  // never rename over a device, a pipe or a folder
    return false;
  }
  std::string tmp;
  const int fd = create_temporary(target, tmp);
  if (fd < 0) return failed("cannot create a file there");
  auto give_up = [&](const char* step) {
    const int e = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = e;
    return failed(step);
  };
  // A file that was there keeps its mode; a new one has the umask's.
  if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) return give_up("cannot set its mode");
  if (!write_all(fd, data)) return give_up("cannot write");
  if (::fsync(fd) != 0) return give_up("cannot sync to disk");
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    errno = e;
    return failed("cannot write");
  }
  if (std::rename(tmp.c_str(), target.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    errno = e;
    return failed("cannot replace the old file");
  }
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(IniStore::folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

void IniStore::clear() {
  sections_.clear();
  by_key_.clear();
  by_section_.clear();
  written_ = false;
}

std::string* IniStore::find(const std::string& section, const std::string& key) {
  const auto it = by_key_.find(key_of(section, key));
  if (it == by_key_.end()) return nullptr;
  return &sections_[it->second.first].entries[it->second.second].second;
}

const std::string* IniStore::find(const std::string& section, const std::string& key) const {
  return const_cast<IniStore*>(this)->find(section, key);
}

std::string& IniStore::slot(const std::string& section, const std::string& key) {
  if (std::string* v = find(section, key)) return *v;
  auto s = by_section_.find(section);
  if (s == by_section_.end()) {
    s = by_section_.emplace(section, sections_.size()).first;
    sections_.push_back({section, {}});
  }
  Section& sec = sections_[s->second];
  sec.entries.emplace_back(key, "");
  by_key_.emplace(key_of(section, key), std::make_pair(s->second, sec.entries.size() - 1));
  return sec.entries.back().second;
}

ReadResult IniStore::open(const std::string& path) {
  path_ = path;
  clear();
  // Non-blocking, so that a pipe in the file's place cannot hold up the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {ReadOutcome::missing, ""};
    return {ReadOutcome::unreadable, std::strerror(errno)};
  }
  auto unreadable = [&](std::string why) {
    ::close(fd);
    return ReadResult{ReadOutcome::unreadable, std::move(why)};
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return unreadable(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return unreadable("not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > kMaxFile) return unreadable("larger than any save file");
  std::string text;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return unreadable(std::strerror(errno));
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // A file that grows while it is read is cut off here all the same.
    if (text.size() > kMaxFile) return unreadable("larger than any save file");
  }
  ::close(fd);
  parse(text);
  ReadResult r{ReadOutcome::read, ""};
  r.has_text = text.find_first_not_of(" \t\r\n") != std::string::npos;
  return r;
}

void IniStore::parse(std::string_view text) {
  clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  by_key_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                           std::count(text.begin(), text.end(), '\r')) +
                  1);
  std::string section;
  while (!text.empty()) {
    // Some editors end lines with a lone CR: a line end like any other.
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    std::size_t skip = end == std::string_view::npos ? text.size() : end + 1;
    if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++skip;
    text.remove_prefix(skip);
    // A line of any length is read whole: cut short, a long number would read
    // as another number, and its tail as another line.
    line = trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close != std::string_view::npos) section = std::string(line.substr(1, close - 1));
      continue;  // without its ']' the line is ignored and the section stays
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = trim(line.substr(0, eq));
    if (key.empty()) continue;
    slot(section, std::string(key)) = std::string(trim(line.substr(eq + 1)));  // the last one wins
  }
}

void IniStore::create(const std::string& path) {
  path_ = path;
  clear();
}

double IniStore::read_number(const std::string& section, const std::string& key, double fallback) const {
  const std::string* v = find(section, key);
  double d = 0;
  if (!v || !read_real(*v, d)) return fallback;
  return d;
}

void IniStore::write_number(const std::string& section, const std::string& key, double value) {
  slot(section, key) = format_number(value);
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
  for (const Section& s : sections_) {
    out += '[' + s.name + "]\n";
    for (const auto& [k, v] : s.entries) out += k + '=' + v + '\n';
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> IniStore::keys() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Section& s : sections_)
    for (const auto& e : s.entries) out.emplace_back(s.name, e.first);
  return out;
}

std::string IniStore::final_target(const std::string& path) {
  std::string p = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return {};
    link.resize(static_cast<std::size_t>(n));
    p = link.front() == '/' ? link : folder_of(p) + "/" + link;
  }
  return {};  // a loop of links
}

std::string IniStore::writer_mark() {
  // Asked afresh each time: a forked process is a writer of its own.
  const auto start = process_start(::getpid());
  return std::to_string(::getpid()) + "-" + std::to_string(start ? *start : 0);
}

int IniStore::remove_stale_temporaries(const std::string& path, std::time_t now) {
#ifdef __EMSCRIPTEN__
  // A page's files live in its own memory and go with it: nothing is left over.
  (void)path, (void)now;
  return 0;
#else
  const std::string target = final_target(path);
  if (target.empty()) return 0;
  const std::string folder = folder_of(target);
  const auto slash = target.rfind('/');
  const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + kTemporaryMark;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) continue;
    const std::string file = folder + "/" + name;
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // What the name says of its writer: id-start-count, or an older build's id-count.
    const std::vector<std::uint64_t> parts = numbers_of(std::string_view(name).substr(prefix.size()));
    bool gone = false;
    if (parts.size() == 3 || parts.size() == 2) {
      const auto start = parts.size() == 3 ? std::optional<unsigned long long>(parts[1]) : std::nullopt;
      // A start of 0 is a writer that could not learn its own: its id alone says.
      gone = !writer_runs(static_cast<long>(parts[0]), start && *start ? start : std::nullopt);
    } else {
      // No writer in the name: only its age can tell, and no save takes an hour.
      gone = st.st_mtime + 3600 <= now;
    }
    if (gone && ::unlink(file.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
#endif
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // the kernel lets the lock go with the last descriptor
}

FolderLock::Outcome FolderLock::take(const std::string& lock_file, std::string* why) {
  if (held_) return Outcome::held;
#ifdef __EMSCRIPTEN__
  // Each page keeps its own save in its own memory: no other copy shares it.
  (void)lock_file, (void)why;
  held_ = true;
  return Outcome::held;
#else
  // Read-only is enough for flock, so a lock file of another mode serves all the same.
  const int fd = ::open(lock_file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return Outcome::cannot_make;
  }
  int r = 0;
  while ((r = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (r == 0) {
    fd_ = fd;
    held_ = true;
    return Outcome::held;
  }
  const int e = errno;
  ::close(fd);
  if (e == EWOULDBLOCK) return Outcome::taken;
  if (why) *why = std::strerror(e);
  return Outcome::no_locks;
#endif
}

SetAside IniStore::set_aside(const std::string& path, const std::string& what) {
  SetAside a;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    a.outcome = SetAside::Outcome::link;
    return a;
  }
  char when[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", &utc);
  const std::string base = path + "." + what + "-" + when;
  a.to = base;
  for (int n = 2; ::access(a.to.c_str(), F_OK) == 0 && n < 1000; ++n) a.to = base + "-" + std::to_string(n);
  if (std::rename(path.c_str(), a.to.c_str()) != 0) {
    a.reason = std::strerror(errno);
    a.to.clear();
    return a;
  }
  a.outcome = SetAside::Outcome::moved;
  return a;
}

bool IniStore::is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string IniStore::folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IniStore::close() {
  if (!written_ || path_.empty()) return true;
  written_ = false;
  error_.clear();
  return replace_file(final_target(path_), text(), error_);
}

}  // namespace vx
