#pragma once
// The INI file store: open, read a number with a default, write a number,
// close. Closing after writes replaces the file whole: the new text goes to a
// file beside it whose name no other writer uses, is flushed to disk and
// renamed over the old one, so the file on disk is always either the old or
// the new one, never a torn mix, even with two games saving at once.
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vx {

// What opening a file found.
enum class ReadOutcome {
  read,        // a regular file, read whole
  missing,     // no file there: a first start
  unreadable,  // something is there that could not be read: it must be left alone
};

struct ReadResult {
  ReadOutcome outcome = ReadOutcome::missing;
  std::string reason;     // why it could not be read, for the player's log
  bool has_text = false;  // read, and held something besides blanks
  std::size_t known = 0;  // entries the reader was looking for that were there (set by the caller)
  // Entries the reader was looking for whose value is no number, each as
  // "SECTION key=value" (the value cut short), for the player's log (set by the caller).
  std::vector<std::string> not_numbers = {};
};

// What became of a file set aside.
struct SetAside {
  enum class Outcome { moved, link, failed } outcome = Outcome::failed;
  std::string to;      // its new name, when moved
  std::string reason;  // why not, when it failed
};

// The right to keep progress in a folder, held by one process at a time: a
// lock (flock) on a file beside the save, taken at start-up for the whole
// run. The kernel lets it go when the process ends, however it ends, so a
// killed game leaves no stale lock. Child processes (a browser opened from
// the game) never inherit it. In the browser, where each page keeps its
// own files in its own memory, it is always held.
class FolderLock {
 public:
  enum class Outcome {
    held,         // this process keeps progress
    taken,        // another process holds it
    cannot_make,  // no lock file can be made there (a read-only or missing folder)
    no_locks,     // the file system takes no locks
  };
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock on `lock_file` (made if missing), without waiting; once
  // held, later calls return held at once. `why`: the system's reason, when not held.
  Outcome take(const std::string& lock_file, std::string* why = nullptr);
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

class IniStore {
 public:
  // The game's own lines are far shorter than this. A longer one is read
  // whole all the same (a number of 300 digits is still that number); only
  // the file as a whole has a limit: one larger than kMaxFile is not read.
  static constexpr std::size_t kMaxLine = 256;
  static constexpr std::size_t kMaxFile = 16u << 20;

  // Opens a file and reads it. Only a regular file is read (a symbolic link
  // is followed); a folder, a pipe or a device is reported unreadable without
  // reading a byte, so it can neither block nor run on forever.
  ReadResult open(const std::string& path);
  // Replaces the contents with those of an INI text, in time linear in its
  // length. Lines end with LF, CRLF or a lone CR.
  void parse(std::string_view text);
  // Starts an empty store that close() writes to path, replacing whatever it held.
  void create(const std::string& path);
  // The number stored at section/key; `fallback` when it is missing or is not a finite number.
  double read_number(const std::string& section, const std::string& key, double fallback) const;
  // The text stored at section/key as it stood in the file (trimmed); null when missing.
  const std::string* read_text(const std::string& section, const std::string& key) const { return find(section, key); }
  // Sets section/key; sections and keys keep the order they were first written in.
  void write_number(const std::string& section, const std::string& key, double value);
  // Writes the file if anything was written; false when that failed (the old file then stays).
  bool close();
  // Why the last close() failed (the step and the system's reason); empty after one that worked.
  const std::string& error() const { return error_; }
  // Text of the current contents, as close() would write it.
  std::string text() const;
  // Every section/key pair held, in first-written order (the fuzz target walks them).
  std::vector<std::pair<std::string, std::string>> keys() const;

  static std::string format_number(double v);
  // Removes the temporary files that writes to `path` left behind when they
  // were killed. Each carries its writer in its name (the process's id and
  // when it started), and goes only once that writer no longer runs, however
  // new the file: a writer still syncing, however slowly, keeps its own.
  // Names of older builds without a start (id and count) go once that id
  // runs nothing; those without an id, once `now` is an hour past their
  // last change. Returns how many went.
  static int remove_stale_temporaries(const std::string& path, std::time_t now);
  // "<id>-<start>" of this process, as its temporary files carry it.
  static std::string writer_mark();
  // Renames the file at `path` to `path.WHAT-<UTC date and time>` (a number
  // after it if that is taken), so its bytes outlive a new file there. A
  // symbolic link is not moved: the player made it.
  static SetAside set_aside(const std::string& path, const std::string& what);
  // The file a write to `path` replaces: a symbolic link's final target, so
  // that the link stays and its target is updated. Empty for a loop of links.
  static std::string final_target(const std::string& path);
  // True when a regular file stands at `path` (a link followed).
  static bool is_file(const std::string& path);
  // The folder a path names a file in ("." for a bare name).
  static std::string folder_of(const std::string& path);

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  std::string* find(const std::string& section, const std::string& key);
  const std::string* find(const std::string& section, const std::string& key) const;
  std::string& slot(const std::string& section, const std::string& key);
  void clear();

  std::string path_, error_;
  std::vector<Section> sections_;
  // "section\nkey" to (section, entry) and section name to section, so that
  // neither reading nor writing searches the lists.
  std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> by_key_;
  std::unordered_map<std::string, std::size_t> by_section_;
  bool written_ = false;
};

}  // namespace vx
