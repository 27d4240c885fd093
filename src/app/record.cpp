/*
 * Turns a session into an input script by comparing each frame's calls with the input state that a
 * replay of the lines already written would leave, and writing a line where the two differ. The
 * order of calls is open, then begin for the seed and the starting fields, then frame for each
 * frame, then close, which tells whether the writes succeeded.
 */
#include "app/record.h"

namespace vx {

bool InputRecorder::open(const std::string& path, std::string& error) {
  path_ = path;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording " + path;
    return false;
  }
  return true;
}

void InputRecorder::line(const ScriptEvent& e) { out_ << format_event(e) << '\n'; }

void InputRecorder::begin(std::uint64_t seed, const std::string& scene, const GameState& st,
                          const std::vector<std::string>& also) {
  out_ << "# Recorded by vextrel. Replay: vextrel --input THIS-FILE";
  if (scene != "menu") out_ << " --scene " << scene;
  out_ << "\nseed " << seed << "\nsimulation " << kSimulationVersion << '\n';
  auto set_line = [&](const FieldRef& f) {
    // The name is remembered before the value is looked at, so a field that is both stored and
    // listed in `also` gets one line, and a field skipped for its empty text still counts as the
    // head's.
    if (!head_fields_.insert(std::string(f.name)).second) return;
    ScriptEvent e;
    e.frame = 1;
    e.type = ScriptEvent::Type::set;
    e.field = f.name;
    e.value = f.type == FieldType::number ? format_script_number(st.*(f.num)) : st.*(f.str);
    if (e.value.empty()) return;  // an empty text cannot be set; it is its start-up value
    line(e);
  };
  for (const FieldRef& f : state_fields()) {
    const bool stored = f.name.ends_with("_stage") || f.name == "musica" || f.name == "language" ||
                        f.name == "clasico_avion" || f.name.starts_with("tiempo");
    if (stored) set_line(f);
  }
  for (const std::string& name : also)
    if (const FieldRef* f = find_state_field(name)) set_line(*f);
}

void InputRecorder::frame(long frame, const std::vector<InputCall>& calls,
                          const std::vector<ScriptEvent>& script_events) {
  if (!out_.is_open()) return;
  ScriptEvent e;
  e.frame = frame;
  double x = px_, y = py_;
  // Position, contacts and tilt are gathered in locals and compared once after the loop, so
  // several changes in a frame end as one line with the last value. Keys and the button are
  // written inside the loop, so a press and release within one frame both survive.
  std::vector<Contact> contacts = contacts_;
  int tilt = tilt_;
  for (const InputCall& c : calls) {
    switch (c.type) {
      case InputCall::Type::key: {
        const std::string name = script_key_name(c.code);
        if (name.empty() || c.code < 0 || c.code >= keys::kCount || keys_[c.code] == c.down) break;
        keys_[c.code] = c.down;
        e.type = c.down ? ScriptEvent::Type::key_down : ScriptEvent::Type::key_up;
        e.key = c.code;
        line(e);
        break;
      }
      case InputCall::Type::move: x = c.x, y = c.y; break;
      case InputCall::Type::button:
        if (c.down == button_) break;
        // A replayed pointer line moves the pointer there and sets the one contact.
        button_ = c.down;
        e.type = c.down ? ScriptEvent::Type::pointer_down : ScriptEvent::Type::pointer_up;
        e.x = px_ = x;
        e.y = py_ = y;
        line(e);
        // If no contacts call of this frame reports this same point, the comparison after the loop
        // finds a difference and a touch line puts the real contacts back.
        contacts_ = c.down ? std::vector<Contact>{{x, y}} : std::vector<Contact>{};
        break;
      case InputCall::Type::contacts: contacts = c.contacts; break;
      case InputCall::Type::tilt: tilt = c.tilt; break;
    }
  }
  if (x != px_ || y != py_) {
    e.type = ScriptEvent::Type::pointer_move;
    e.x = px_ = x;
    e.y = py_ = y;
    line(e);
  }
  if (contacts != contacts_) {
    e.type = ScriptEvent::Type::touch;
    e.contacts = contacts_ = contacts;
    line(e);
  }
  if (tilt != tilt_) {
    e.type = ScriptEvent::Type::tilt;
    e.tilt = tilt_ = tilt;
    line(e);
  }
  for (const ScriptEvent& s : script_events) {
    if (frame == 1 && s.type == ScriptEvent::Type::set && head_fields_.count(s.field)) continue;
    ScriptEvent copy = s;
    copy.frame = frame;
    line(copy);
  }
  if (frame % 60 == 0) out_.flush();  // a run that is killed keeps all but its last second
}

bool InputRecorder::close() {
  if (!out_.is_open()) return true;
  out_.flush();
  // Stream errors stick, so this one test after the flush also catches a write that failed many
  // frames ago.
  const bool ok = static_cast<bool>(out_);
  out_.close();
  return ok && !out_.fail();
}

}  // namespace vx
