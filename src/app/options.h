#pragma once
// The command line of the game and its automation runner.
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace vx {

struct Options {
  bool headless = false;
  long frames = -1;  // stop after this frame; -1: run until the game ends
  unsigned long long seed = 0;
  bool seed_given = false;
  std::string data_dir;
  std::string input_file;
  std::vector<std::pair<std::string, std::string>> sets;  // FIELD, VALUE
  std::string scene;
  std::string device_lang;
  bool device_os_given = false;
  Os device_os = Os::other;
  std::string dump_file;
  std::vector<std::pair<long, std::string>> dump_at;
  std::vector<std::pair<long, std::string>> screenshots;
  std::string record_file;     // the session's seed and input, written as an input script
  std::string share_file;      // a recording to print as a link
  std::string watch;           // a link, a file holding one, or a recording, watched
  std::string site;            // the address a shared link starts with; empty: the build's
  std::string stats_file;      // what the run measured of itself, written as JSON when it ends
  bool stats_overlay = false;  // the F3 overlay from the start, in screenshots too
  bool print_texts = false;
  bool ads_placeholder = false;
  std::string assets_dir;
  bool help = false;
};

// Parses argv; on a bad option or value returns false with a message in `error`.
bool parse_options(int argc, const char* const* argv, Options& out, std::string& error);
const char* usage();
// The first --dump-at or --screenshot asked for after frame `last`, as it
// was written ("--dump-at 9:end.json"); empty when there is none.
std::string kept_frame_after(const Options& o, long last);

}  // namespace vx
