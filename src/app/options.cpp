#include "app/options.h"

#include <cctype>
#include <string_view>

#include "platform/numbers.h"

namespace vx {

const char* usage() {
  return "usage: vextrel [options]\n"
         "  --headless                no window and no audio; frames run as fast as they can\n"
         "  --frames N                stop after frame N\n"
         "  --seed N                  seed of the random generator\n"
         "  --data-dir DIR            where data.ini and analytics.jsonl are kept\n"
         "  --input FILE              input script, one 'FRAME EVENT ...' a line\n"
         "  --set FIELD=VALUE         set a game-state field after the save file is loaded (repeatable)\n"
         "  --scene NAME              start in scene NAME instead of menu\n"
         "  --device-lang CODE        the device's two-letter language code\n"
         "  --device-os ios|android|other\n"
         "  --dump FILE               JSON dump of the game when the run ends\n"
         "  --dump-at F:FILE          the same after frame F (repeatable)\n"
         "  --screenshot F:FILE.png   the picture of frame F (repeatable)\n"
         "  --record FILE             write the seed and the input of this run as an input script\n"
         "  --stats FILE              write frames, drawing times, start-up time and peak memory as JSON at the end\n"
         "  --stats-overlay           show the F3 overlay (frames a second, frame time, entities) from the start,\n"
         "                            in screenshots too\n"
         "  --ads-placeholder         draw stand-in banner and interstitial advertisements\n"
         "  --assets DIR              where the game's assets are\n"
         "  --print-texts             print the text table as JSON and exit\n"
         "  --help                    this message\n";
}

namespace {

bool whole(std::string_view s, long long lo, long long hi, long long& out) { return read_whole(s, lo, hi, out); }

bool frame_and_file(std::string_view s, long& frame, std::string& file) {
  const auto colon = s.find(':');
  if (colon == std::string_view::npos) return false;
  long long f;
  if (!whole(s.substr(0, colon), 1, 1000000000, f)) return false;
  file = std::string(s.substr(colon + 1));
  frame = static_cast<long>(f);
  return !file.empty();
}

}  // namespace

bool parse_options(int argc, const char* const* argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = "option " + std::string(a) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    auto bad = [&](const char* what) {
      error = "bad value for " + std::string(a) + ": \"" + std::string(v) + "\" (" + what + ")";
      return false;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--ads-placeholder") {
      o.ads_placeholder = true;
    } else if (a == "--print-texts") {
      o.print_texts = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // Digits only, as for --seed: "-0" takes a sign the option cannot have.
      std::uint64_t n = 0;
      if (!read_unsigned(v, n) || n > 1000000000000ULL) return bad("a whole number of frames");
      o.frames = static_cast<long>(n);
    } else if (a == "--seed") {
      if (!value(v)) return false;
      std::uint64_t s = 0;
      if (!read_unsigned(v, s)) return bad("a whole number from 0 to 18446744073709551615");
      o.seed = s;
      o.seed_given = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      if (v.empty()) return bad("a folder");
      o.data_dir = v;
    } else if (a == "--assets") {
      if (!value(v)) return false;
      if (v.empty()) return bad("a folder");
      o.assets_dir = v;
    } else if (a == "--input") {
      if (!value(v)) return false;
      if (v.empty()) return bad("a file");
      if (!o.input_file.empty()) {
        error = "--input given twice (" + o.input_file + " and " + std::string(v) + "): one script a run";
        return false;
      }
      o.input_file = v;
    } else if (a == "--set") {
      if (!value(v)) return false;
      const auto eq = v.find('=');
      if (eq == std::string_view::npos || eq == 0) return bad("FIELD=VALUE");
      o.sets.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
    } else if (a == "--scene") {
      if (!value(v)) return false;
      if (v.empty()) return bad("a scene name");
      o.scene = v;
    } else if (a == "--device-lang") {
      if (!value(v)) return false;
      if (v.empty() || v.size() > 16) return bad("a language code such as en");
      o.device_lang = v;
    } else if (a == "--device-os") {
      if (!value(v)) return false;
      o.device_os_given = true;
      if (v == "ios")
        o.device_os = Os::ios;
      else if (v == "android")
        o.device_os = Os::android;
      else if (v == "other")
        o.device_os = Os::other;
      else
        return bad("ios, android or other");
    } else if (a == "--dump") {
      if (!value(v)) return false;
      if (v.empty()) return bad("a file");
      o.dump_file = v;
    } else if (a == "--stats") {
      if (!value(v)) return false;
      if (v.empty()) return bad("a file");
      o.stats_file = v;
    } else if (a == "--stats-overlay") {
      o.stats_overlay = true;
    } else if (a == "--record") {
      if (!value(v)) return false;
      if (v.empty()) return bad("a file");
      o.record_file = v;
    } else if (a == "--dump-at") {
      if (!value(v)) return false;
      long f;
      std::string file;
      if (!frame_and_file(v, f, file)) return bad("FRAME:FILE");
      o.dump_at.emplace_back(f, file);
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      long f;
      std::string file;
      if (!frame_and_file(v, f, file)) return bad("FRAME:FILE.png");
      // Screenshots are PNG pictures; a name that says otherwise would hold something else.
      const auto dot = file.rfind('.');
      std::string ext = dot == std::string::npos ? "" : file.substr(dot);
      for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (ext != ".png") return bad("FRAME:FILE.png, a .png file");
      o.screenshots.emplace_back(f, file);
    } else {
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  // A frame the run never reaches would leave its file empty.
  if (o.frames >= 0) {
    if (const std::string late = kept_frame_after(o, o.frames); !late.empty()) {
      error = late + " comes after the last frame (--frames " + std::to_string(o.frames) + ")";
      return false;
    }
  }
  return true;
}

std::string kept_frame_after(const Options& o, long last) {
  for (const auto& [option, list] : {std::pair{"--dump-at", &o.dump_at}, std::pair{"--screenshot", &o.screenshots}})
    for (const auto& [frame, file] : *list)
      if (frame > last) return std::string(option) + " " + std::to_string(frame) + ":" + file;
  return {};
}

}  // namespace vx
