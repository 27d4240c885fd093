#pragma once
// The INI file store: open, read a number with a default, write a number,
// close. Closing after writes replaces the file whole: the new text goes to a
// file beside it, is flushed to disk and renamed over the old one, so the
// file on disk is always either the old or the new one, never a torn mix.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vx {

class IniStore {
 public:
  // Opens a file; a missing or unreadable file reads as empty.
  void open(const std::string& path);
  // Starts an empty store that close() writes to path, replacing whatever it held.
  void create(const std::string& path);
  // The number stored at section/key; `fallback` when it is missing or is not a finite number.
  double read_number(const std::string& section, const std::string& key, double fallback) const;
  // Sets section/key; sections and keys keep the order they were first written in.
  void write_number(const std::string& section, const std::string& key, double value);
  // Writes the file if anything was written; false when that failed (the old file then stays).
  bool close();
  // Text of the current contents, as close() would write it.
  std::string text() const;

  static std::string format_number(double v);

 private:
  std::string path_;
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections_;
  bool written_ = false;
};

}  // namespace vx
