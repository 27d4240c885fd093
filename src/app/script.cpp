/*
 * Turns input script text into events ordered by frame, and turns one event back into a line of
 * the same form. The parser takes the text line by line: it cuts the comment, splits the rest into
 * words, then reads a seed line, a simulation line or an event whose first word is its frame. Key
 * names go through one table in both directions, so reading and writing agree on them. The first
 * bad line ends the parse, and the events are sorted only once every line has been accepted.
 */
#include "app/script.h"

#include <algorithm>
#include <cmath>

#include "game/shell/game_state.h"
#include "platform/numbers.h"

namespace vx {

namespace {

// Every key the game reads, by the name of the keyboard key that gives it.
// The arrows Left and Right give V and B (they steer), so a recording writes
// them as V and B; every other key has a name of its own. Pause is what the
// window sends the game when it loses focus or goes to the background.
const std::pair<const char*, int> kKeyNames[] = {
    {"V", keys::V},           {"B", keys::B},         {"J", keys::J},       {"K", keys::K},
    {"M", keys::M},           {"H", keys::H},         {"P", keys::P},       {"Backspace", keys::Backspace},
    {"Escape", keys::Escape}, {"Up", keys::Up},       {"Down", keys::Down}, {"Left", keys::V},
    {"Right", keys::B},       {"Space", keys::Space}, {"F1", keys::F1},     {"F2", keys::F2},
    {"Enter", keys::Enter},   {"Pause", keys::Pause}};

// "V, B, J, ..." for the message on an unknown key.
std::string key_name_list() {
  std::string out;
  for (const auto& [name, code] : kKeyNames) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

// One definition of a blank for splitting words, finding comments and trimming.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The line up to the word that starts a comment.
std::string without_comment(const std::string& line) {
  // A '#' inside a word is kept: "a#b" stays whole, while "a #b" is cut to "a ".
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || blank(line[i - 1]))) return line.substr(0, i);
  return line;
}

std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> w;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    if (i > start) w.push_back(line.substr(start, i - start));
  }
  return w;
}

// The line from the start of its n-th word (0-based) to its end, trailing blanks dropped.
std::string rest_from(const std::string& line, int n) {
  // Works on the line rather than on its split words, so blanks inside the value survive: for n =
  // 3, "5 set F a  b " gives "a  b" with both inner blanks. A line with too few words gives an
  // empty string.
  std::size_t i = 0;
  for (int k = 0;; ++k) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size()) return {};
    if (k == n) break;
    while (i < line.size() && !blank(line[i])) ++i;
  }
  std::string r = line.substr(i);
  while (!r.empty() && blank(r.back())) r.pop_back();
  return r;
}

// Accepts 1 to 1000000000000 and leaves out untouched on failure. The caller passes a word, which
// is never empty.
bool frame_number(const std::string& s, long& out) {
  long long f = 0;
  if (!read_whole(s, 1, 1000000000000LL, f) || s[0] == '-') return false;
  out = static_cast<long>(f);
  return true;
}

}  // namespace

int script_key(const std::string& n) {
  for (const auto& [name, code] : kKeyNames)
    if (n == name) return code;
  return -1;
}

// The first entry with the code wins, so V and B must stay ahead of Left and Right in the table
// for recordings to keep writing V and B.
std::string script_key_name(int code) {
  for (const auto& [name, c] : kKeyNames)
    if (c == code) return name;
  return {};
}

std::string format_script_number(double v) { return format_shortest(v); }

// The word order here must match what parse_script expects. A key event needs a code from the
// table, since any other gives an empty name and a line the parser refuses.
std::string format_event(const ScriptEvent& e) {
  using T = ScriptEvent::Type;
  const std::string f = std::to_string(e.frame) + " ";
  const std::string xy = format_script_number(e.x) + " " + format_script_number(e.y);
  switch (e.type) {
    case T::key_down: return f + "key down " + script_key_name(e.key);
    case T::key_up: return f + "key up " + script_key_name(e.key);
    case T::pointer_down: return f + "pointer down " + xy;
    case T::pointer_up: return f + "pointer up " + xy;
    case T::pointer_move: return f + "pointer move " + xy;
    case T::touch: {
      // A bare "touch" would be refused when read back, so an empty contact list is written as a
      // word of its own.
      if (e.contacts.empty()) return f + "touch none";
      std::string s = f + "touch";
      for (const Contact& c : e.contacts) s += " " + format_script_number(c.x) + " " + format_script_number(c.y);
      return s;
    }
    case T::tilt: return f + "tilt " + std::to_string(e.tilt);
    case T::set: return f + "set " + e.field + " " + e.value;
    case T::spawn: return f + "spawn " + e.kind + " " + xy;
    case T::quit: return f + "quit";
  }
  return f + "quit";
}

bool parse_script(const std::string& text, const KindRegistry& kinds, Script& out, std::string& error) {
  // Cleared before anything is read, so nothing of an earlier script remains. After a failure it
  // holds what came before the bad line, not yet sorted.
  out = Script{};
  int line_no = 0;
  bool simulation_given = false;
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a final newline find gives npos, and the minimum brings that back to the text's
    // size. For "a\nb" the ends are 1 and 3, and at becomes 2, then 4, which stops the loop.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string raw = text.substr(at, end - at);
    at = end + 1;
    ++line_no;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = without_comment(raw);
    const std::vector<std::string> w = words_of(line);
    if (w.empty()) continue;
    // Always returns false, so a caller can set the message and leave in one statement. It quotes
    // the raw line, comment included.
    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(line_no) + ": \"" + raw + "\": " + why;
      return false;
    };
    auto real = [](const std::string& s, double& v) { return read_real(s, v); };
    if (w[0] == "seed") {
      std::uint64_t seed = 0;
      if (w.size() != 2 || !read_unsigned(w[1], seed)) return fail("expected: seed N (a whole number from 0)");
      // The seed is optional, so a given seed of 0 still counts as given and a second one is
      // refused.
      if (out.seed) return fail("the seed is given twice");
      out.seed = seed;
      continue;
    }
    if (w[0] == "simulation") {
      long long v = 0;
      if (w.size() != 2 || !read_whole(w[1], 1, 1000000000, v) || w[1][0] == '-')
        return fail("expected: simulation N (a whole number from 1)");
      if (simulation_given) return fail("the simulation version is given twice");
      simulation_given = true;
      // Another simulation makes another game of the same input.
      if (v != kSimulationVersion)
        return fail("recorded by simulation version " + w[1] + "; this game plays version " +
                    std::to_string(kSimulationVersion) + ", where the same input makes another game");
      continue;
    }
    ScriptEvent e;
    e.line = line_no;
    if (!frame_number(w[0], e.frame)) return fail("it must start with a frame number from 1");
    if (w.size() < 2) return fail("an event must follow the frame number");
    const std::string& ev = w[1];
    if (ev == "key") {
      if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) return fail("expected: F key down|up NAME");
      e.type = w[2] == "down" ? ScriptEvent::Type::key_down : ScriptEvent::Type::key_up;
      e.key = script_key(w[3]);
      if (e.key < 0) return fail("unknown key " + w[3] + " (" + key_name_list() + ")");
    } else if (ev == "pointer") {
      if (w.size() != 5 || (w[2] != "down" && w[2] != "up" && w[2] != "move"))
        return fail("expected: F pointer down|up|move X Y");
      e.type = w[2] == "down" ? ScriptEvent::Type::pointer_down
               : w[2] == "up" ? ScriptEvent::Type::pointer_up
                              : ScriptEvent::Type::pointer_move;
      if (!real(w[3], e.x) || !real(w[4], e.y)) return fail("X and Y must be numbers");
    } else if (ev == "touch") {
      e.type = ScriptEvent::Type::touch;
      if (w.size() == 3 && w[2] == "none") {
        // no contact left on the screen
      } else {
        // Frame and "touch" take two words and each contact two more, so the count is even, from 4
        // to 22. "5 touch 1 2 3" has five words and is refused.
        if (w.size() < 4 || w.size() % 2 != 0 || w.size() > 2 + 2 * 10)
          return fail("expected: F touch X Y [X Y ...] (up to ten contacts) or F touch none");
        for (std::size_t i = 2; i < w.size(); i += 2) {
          Contact c;
          if (!real(w[i], c.x) || !real(w[i + 1], c.y)) return fail("X and Y must be numbers");
          e.contacts.push_back(c);
        }
      }
    } else if (ev == "tilt") {
      if (w.size() != 3 || (w[2] != "-1" && w[2] != "0" && w[2] != "1")) return fail("expected: F tilt -1|0|1");
      e.type = ScriptEvent::Type::tilt;
      e.tilt = w[2] == "-1" ? -1 : w[2] == "1" ? 1 : 0;
    } else if (ev == "set") {
      if (w.size() < 4) return fail("expected: F set FIELD VALUE");
      e.type = ScriptEvent::Type::set;
      e.field = w[2];
      const FieldRef* f = find_state_field(e.field);
      if (!f) return fail("unknown game-state field " + e.field);
      // A text value may hold blanks: it is the rest of the line.
      e.value = f->type == FieldType::number ? w[3] : rest_from(line, 3);
      // Checked before the value is read, so "5 set F 1 2" is refused for its extra word. A text
      // field may have more words.
      if (f->type == FieldType::number && w.size() != 4) return fail("expected one number after the field");
      // Only tests that the text is a number; the event keeps the text itself.
      double d;
      if (f->type == FieldType::number && !real(e.value, d)) return fail("the value must be a number");
    } else if (ev == "spawn") {
      if (w.size() != 5) return fail("expected: F spawn KIND X Y");
      e.type = ScriptEvent::Type::spawn;
      e.kind = w[2];
      if (!kinds.find(e.kind)) return fail("unknown entity kind " + e.kind);
      if (!real(w[3], e.x) || !real(w[4], e.y)) return fail("X and Y must be numbers");
    } else if (ev == "quit") {
      if (w.size() != 2) return fail("expected: F quit");
      e.type = ScriptEvent::Type::quit;
    } else {
      return fail("unknown event " + ev + " (key, pointer, touch, tilt, set, spawn, quit)");
    }
    out.events.push_back(std::move(e));
  }
  // The sort must be stable: a key's down and up in the same frame would otherwise be free to
  // swap. Lines for frames 5, 3, 5 come out as 3, then the two 5s as written.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

bool parse_script(const std::string& text, const KindRegistry& kinds, std::vector<ScriptEvent>& out,
                  std::string& error) {
  Script s;
  const bool ok = parse_script(text, kinds, s, error);
  // The events are handed over even on failure, so the caller must check the result first. A seed
  // in the script is dropped here.
  out = std::move(s.events);
  return ok;
}

}  // namespace vx
