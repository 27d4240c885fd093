#include "app/script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "game/shell/game_state.h"
#include "platform/input.h"

namespace vx {

int script_key(const std::string& n) {
  static const std::pair<const char*, int> names[] = {
      {"V", keys::V},     {"B", keys::B},   {"J", keys::J},         {"K", keys::K},
      {"M", keys::M},     {"H", keys::H},   {"Backspace", keys::Backspace},
      {"Up", keys::Up},   {"Down", keys::Down}, {"Space", keys::Space},
      {"F1", keys::F1},   {"F2", keys::F2}};
  for (const auto& [name, code] : names)
    if (n == name) return code;
  return -1;
}

namespace {

bool real(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool frame_number(const std::string& s, long& out) {
  if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::strtol(s.c_str(), nullptr, 10);
  return out >= 1;
}

// The line from the start of its n-th word (0-based) to its end, trailing blanks dropped.
std::string rest_from(const std::string& line, int n) {
  std::size_t i = 0;
  for (int k = 0;; ++k) {
    i = line.find_first_not_of(" \t", i);
    if (i == std::string::npos) return {};
    if (k == n) break;
    i = line.find_first_of(" \t", i);
    if (i == std::string::npos) return {};
  }
  std::string r = line.substr(i);
  r.erase(r.find_last_not_of(" \t") + 1);
  return r;
}

}  // namespace

bool parse_script(const std::string& text, const KindRegistry& kinds, std::vector<ScriptEvent>& out,
                  std::string& error) {
  out.clear();
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  while (std::getline(in, raw)) {
    ++line_no;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(line_no) + ": \"" + raw + "\": " + why;
      return false;
    };
    ScriptEvent e;
    e.line = line_no;
    if (!frame_number(w[0], e.frame)) return fail("it must start with a frame number from 1");
    if (w.size() < 2) return fail("an event must follow the frame number");
    const std::string& ev = w[1];
    if (ev == "key") {
      if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) return fail("expected: F key down|up NAME");
      e.type = w[2] == "down" ? ScriptEvent::Type::key_down : ScriptEvent::Type::key_up;
      e.key = script_key(w[3]);
      if (e.key < 0) return fail("unknown key " + w[3] + " (V, B, J, K, M, H, Backspace, Up, Down, Space, F1, F2)");
    } else if (ev == "pointer") {
      if (w.size() != 5 || (w[2] != "down" && w[2] != "up")) return fail("expected: F pointer down|up X Y");
      e.type = w[2] == "down" ? ScriptEvent::Type::pointer_down : ScriptEvent::Type::pointer_up;
      if (!real(w[3], e.x) || !real(w[4], e.y)) return fail("X and Y must be numbers");
    } else if (ev == "tilt") {
      if (w.size() != 3 || (w[2] != "-1" && w[2] != "0" && w[2] != "1")) return fail("expected: F tilt -1|0|1");
      e.type = ScriptEvent::Type::tilt;
      e.tilt = std::atoi(w[2].c_str());
    } else if (ev == "set") {
      if (w.size() < 4) return fail("expected: F set FIELD VALUE");
      e.type = ScriptEvent::Type::set;
      e.field = w[2];
      const FieldRef* f = find_state_field(e.field);
      if (!f) return fail("unknown game-state field " + e.field);
      // A text value may hold blanks: it is the rest of the line.
      e.value = f->type == FieldType::number ? w[3] : rest_from(raw, 3);
      if (f->type == FieldType::number && w.size() != 4) return fail("expected one number after the field");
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
      return fail("unknown event " + ev + " (key, pointer, tilt, set, spawn, quit)");
    }
    out.push_back(std::move(e));
  }
  std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

}  // namespace vx
