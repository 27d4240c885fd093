/*
 * Turns the command line into an Options by looking each argument up in one table, and refuses
 * combinations that contradict each other. parse_options goes from left to right, passes each
 * value to its row's `take` inside a Given, and stops at the first complaint, which ends up in the
 * caller's error string. Conflicts between options are judged only after the whole line has been
 * read, so the order in which they were typed does not matter. The usage text is built from the
 * same table on first request.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "platform/numbers.h"

namespace vx {

namespace {

bool whole(std::string_view s, long long lo, long long hi, long long& out) { return read_whole(s, lo, hi, out); }

// Splits at the first colon, so the file's name may hold more of them: "120:a:b.json" gives frame
// 120 and file "a:b.json". Frames count from 1, hence 0 is refused. When only the name is missing,
// both outputs have already been written, so a caller must not use them after false.
bool frame_and_file(std::string_view s, long& frame, std::string& file) {
  const auto colon = s.find(':');
  if (colon == std::string_view::npos) return false;
  long long f;
  if (!whole(s.substr(0, colon), 1, 1000000000, f)) return false;
  file = std::string(s.substr(colon + 1));
  // The limit of 1000000000 above keeps this cast exact even where long has 32 bits.
  frame = static_cast<long>(f);
  return !file.empty();
}

// One option as given on the command line, with where its complaint goes.
struct Given {
  std::string_view option;
  std::string_view value;
  // Refers to the string parse_options was given, so whatever a `take` writes here reaches its
  // caller directly.
  std::string& error;
  // Returns false in every case, so that a `take` can report and fail in one statement: `return
  // g.bad("a file")`.
  bool bad(const char* what) const {
    error = "bad value for " + std::string(option) + ": \"" + std::string(value) + "\" (" + what + ")";
    return false;
  }
};

// One row per option: the parser reads it and the usage prints it, so the two
// cannot drift apart. `value` names what follows the option, which `take`
// reads; a switch has neither and sets `on`. A "\n" in `help` goes on
// under the text above it.
struct OptionRow {
  std::string_view name;
  const char* value;
  const char* help;
  // Null for a switch. Otherwise it stores the value and returns true, or returns false with
  // g.error filled in. The rows' lambdas capture nothing, which is what lets them convert to this
  // plain pointer.
  bool (*take)(Options& o, const Given& g);
  bool Options::*on = nullptr;
  std::string_view alias = {};  // accepted, not printed
};

// The value of an option naming a folder, a file or a scene: anything but empty.
bool non_empty(std::string& to, const Given& g, const char* what) {
  // An empty string in Options means "not given" to the checks in parse_options, so an empty value
  // must not get through as if it were a choice. A repeated option replaces the earlier value.
  if (g.value.empty()) return g.bad(what);
  to = g.value;
  return true;
}

const OptionRow kOptions[] = {
    {"--headless", nullptr, "no window and no audio; frames run as fast as they can", nullptr, &Options::headless},
    {"--frames", "N", "stop after frame N",
     [](Options& o, const Given& g) {
       // Digits only, as for --seed: "-0" takes a sign the option cannot have.
       std::uint64_t n = 0;
       if (!read_unsigned(g.value, n) || n > 1000000000000ULL) return g.bad("a whole number of frames");
       o.frames = static_cast<long>(n);
       return true;
     }},
    {"--seed", "N", "seed of the random generator",
     [](Options& o, const Given& g) {
       std::uint64_t s = 0;
       if (!read_unsigned(g.value, s)) return g.bad("a whole number from 0 to 18446744073709551615");
       o.seed = s;
       // The assignment's own value, true, is also the success result. The flag is needed because
       // no seed value is left over to mean "not given", and --watch has to know.
       return o.seed_given = true;
     }},
    {"--data-dir", "DIR", "where data.ini and analytics.jsonl are kept",
     [](Options& o, const Given& g) { return non_empty(o.data_dir, g, "a folder"); }},
    {"--input", "FILE", "input script, one 'FRAME EVENT ...' a line",
     [](Options& o, const Given& g) {
       if (g.value.empty()) return g.bad("a file");
       if (!o.input_file.empty()) {
         g.error = "--input given twice (" + o.input_file + " and " + std::string(g.value) + "): one script a run";
         return false;
       }
       o.input_file = g.value;
       return true;
     }},
    {"--set", "FIELD=VALUE", "set a game-state field after the save file is loaded (repeatable)",
     [](Options& o, const Given& g) {
       // Only the first '=' separates: "a=b=c" sets field "a" to "b=c", and "a=" gives an empty
       // value. Whether the field exists is not checked here.
       const auto eq = g.value.find('=');
       if (eq == std::string_view::npos || eq == 0) return g.bad("FIELD=VALUE");
       o.sets.emplace_back(std::string(g.value.substr(0, eq)), std::string(g.value.substr(eq + 1)));
       return true;
     }},
    {"--scene", "NAME", "start in scene NAME instead of menu",
     [](Options& o, const Given& g) { return non_empty(o.scene, g, "a scene name"); }},
    {"--device-lang", "CODE", "the device's two-letter language code",
     [](Options& o, const Given& g) {
       if (g.value.empty() || g.value.size() > 16) return g.bad("a language code such as en");
       o.device_lang = g.value;
       return true;
     }},
    {"--device-os", "ios|android|other", "",
     [](Options& o, const Given& g) {
       // Set apart from the value, so that --watch can refuse the option whichever system was
       // named.
       o.device_os_given = true;
       if (g.value == "ios")
         o.device_os = Os::ios;
       else if (g.value == "android")
         o.device_os = Os::android;
       else if (g.value == "other")
         o.device_os = Os::other;
       else
         return g.bad("ios, android or other");
       return true;
     }},
    {"--dump", "FILE", "JSON dump of the game when the run ends",
     [](Options& o, const Given& g) { return non_empty(o.dump_file, g, "a file"); }},
    {"--dump-at", "F:FILE", "the same after frame F (repeatable)",
     [](Options& o, const Given& g) {
       long f;
       std::string file;
       if (!frame_and_file(g.value, f, file)) return g.bad("FRAME:FILE");
       o.dump_at.emplace_back(f, file);
       return true;
     }},
    {"--screenshot", "F:FILE.png", "the picture of frame F (repeatable)",
     [](Options& o, const Given& g) {
       long f;
       std::string file;
       if (!frame_and_file(g.value, f, file)) return g.bad("FRAME:FILE.png");
       // Screenshots are PNG pictures; a name that says otherwise would hold something else.
       const auto dot = file.rfind('.');
       std::string ext = dot == std::string::npos ? "" : file.substr(dot);
       // tolower is undefined for negative values other than EOF, which a plain char may hold,
       // hence the cast through unsigned char. With this "shot.PNG" passes; a name without a dot
       // has an empty ending and is refused.
       for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
       if (ext != ".png") return g.bad("FRAME:FILE.png, a .png file");
       o.screenshots.emplace_back(f, file);
       return true;
     }},
    {"--record", "FILE", "write the seed and the input of this run as an input script",
     [](Options& o, const Given& g) { return non_empty(o.record_file, g, "a file"); }},
    {"--share", "FILE",
     "print the link of a recording (with the --scene, --seed and --set it\n"
     "plays with) and exit",
     [](Options& o, const Given& g) { return non_empty(o.share_file, g, "a recording"); }},
    {"--watch", "LINK|FILE",
     "watch a run's link (or a file holding one, or a recording) without\n"
     "touching this player's progress: nothing is saved or sent",
     [](Options& o, const Given& g) { return non_empty(o.watch, g, "a link or a file"); }},
    {"--site", "URL", "the address --share puts before #run= (default: the build's)",
     [](Options& o, const Given& g) {
       // --share appends "#run=" itself, so a '#' already in the address would start the fragment
       // too early.
       if (g.value.empty() || g.value.find('#') != std::string_view::npos ||
           g.value.find_first_of(" \t\r\n") != std::string_view::npos)
         return g.bad("an address without blanks or '#'");
       o.site = g.value;
       return true;
     }},
    {"--stats", "FILE", "write frames, drawing times, start-up time and peak memory as JSON at the end",
     [](Options& o, const Given& g) { return non_empty(o.stats_file, g, "a file"); }},
    {"--stats-overlay", nullptr,
     "show the F3 overlay (frames a second, frame time, entities) from the start,\n"
     "in screenshots too",
     nullptr, &Options::stats_overlay},
    {"--ads-placeholder", nullptr, "draw stand-in banner and interstitial advertisements", nullptr,
     &Options::ads_placeholder},
    {"--assets", "DIR", "where the game's assets are",
     [](Options& o, const Given& g) { return non_empty(o.assets_dir, g, "a folder"); }},
    {"--print-texts", nullptr, "print the text table as JSON and exit", nullptr, &Options::print_texts},
    {"--help", nullptr, "this message", nullptr, &Options::help, "-h"},
};

std::string usage_from_table() {
  constexpr std::size_t kTextColumn = 28;
  std::string out = "usage: vextrel [options]\n";
  for (const OptionRow& row : kOptions) {
    std::string line = "  " + std::string(row.name);
    if (row.value) line += std::string(" ") + row.value;
    // A row without help must use "" and not null, since a string_view cannot be built from a null
    // pointer.
    const std::string_view help = row.help;
    if (!help.empty()) {
      // Pads to column 28, or leaves two blanks after a longer left part. "  --screenshot
      // F:FILE.png" is 25 characters, so 27 would do and 28 wins.
      line.resize(std::max(kTextColumn, line.size() + 2), ' ');
      for (std::size_t from = 0, nl; from < help.size(); from = nl + 1) {
        // Without a further newline find returns npos, the largest size, and min turns it into the
        // end of the text. `from` then becomes size + 1 and the loop ends.
        nl = std::min(help.find('\n', from), help.size());
        if (from > 0) line += "\n" + std::string(kTextColumn, ' ');
        line += help.substr(from, nl - from);
      }
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace

const char* usage() {
  // Static, so the pointer handed out stays valid after the return and the text is built once.
  static const std::string text = usage_from_table();
  return text.c_str();
}

// Starts at 1 because argv[0] is the program's name. After false, `o` may already hold the options
// read before the complaint.
bool parse_options(int argc, const char* const* argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const OptionRow* row = nullptr;
    // Names must match exactly; no shortened forms are accepted. The test for an empty alias
    // matters: without it an empty argument would match the rows that have none.
    for (const OptionRow& r : kOptions)
      if (a == r.name || (!r.alias.empty() && a == r.alias)) row = &r;
    if (!row) {
      error = "unknown option " + std::string(a);
      return false;
    }
    std::string_view v;
    if (row->value) {
      if (i + 1 >= argc) {
        error = "option " + std::string(a) + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like: "--dump --stats" names a file
      // "--stats".
      v = argv[++i];
    }
    // `on` has to be tested first, because a switch's `take` is null and must not be called.
    if (row->on)
      o.*(row->on) = true;
    else if (!row->take(o, Given{a, v, error}))
      return false;
  }
  // A watched run is the link's own: its seed, start, state and device.
  if (!o.watch.empty()) {
    // The first entry that was given is the one named in the message. --share stands here too, so
    // the check below need not mention --watch.
    const std::pair<bool, const char*> theirs[] = {{!o.input_file.empty(), "--input"},
                                                   {!o.sets.empty(), "--set"},
                                                   {o.seed_given, "--seed"},
                                                   {!o.scene.empty(), "--scene"},
                                                   {!o.device_lang.empty(), "--device-lang"},
                                                   {o.device_os_given, "--device-os"},
                                                   {!o.share_file.empty(), "--share"}};
    for (const auto& [given, name] : theirs)
      if (given) {
        error = std::string(name) + " cannot go with --watch: the run watched brings its own";
        return false;
      }
  }
  // --share prints a link and runs nothing.
  if (!o.share_file.empty()) {
    // --scene, --seed and --set are left out because they belong to the link. Frames are tested
    // with >= 0 since 0 is a real limit, while a negative number means none.
    const std::pair<bool, const char*> runs[] = {
        {!o.input_file.empty(), "--input"}, {!o.record_file.empty(), "--record"},     {!o.dump_file.empty(), "--dump"},
        {!o.dump_at.empty(), "--dump-at"},  {!o.screenshots.empty(), "--screenshot"}, {o.frames >= 0, "--frames"},
        {!o.stats_file.empty(), "--stats"}};
    for (const auto& [given, name] : runs)
      if (given) {
        error = std::string(name) + " cannot go with --share, which only prints a link";
        return false;
      }
  }
  // A frame the run never reaches would leave its file empty.
  if (o.frames >= 0) {
    // The last frame itself is fine, as a step writes its files before it tests the limit. With
    // --frames 300, "--dump-at 300:a.json" passes and "--dump-at 301:a.json" is refused; with
    // --frames 0 every such option is.
    if (const std::string late = kept_frame_after(o, o.frames); !late.empty()) {
      error = late + " comes after the last frame (--frames " + std::to_string(o.frames) + ")";
      return false;
    }
  }
  return true;
}

// Returns the first request later than `last`, spelled as on the command line, or an empty string
// when there is none. Dumps are searched before screenshots.
std::string kept_frame_after(const Options& o, long last) {
  // The pairs hold pointers, so neither list is copied; both lists must keep the same type for
  // this loop to compile.
  for (const auto& [option, list] : {std::pair{"--dump-at", &o.dump_at}, std::pair{"--screenshot", &o.screenshots}})
    for (const auto& [frame, file] : *list)
      if (frame > last) return std::string(option) + " " + std::to_string(frame) + ":" + file;
  return {};
}

}  // namespace vx
