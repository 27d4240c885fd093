/*
 * Turns the state of a running game into one JSON text and writes it to a file. The text is built
 * by appending to a single string that the helpers share by reference, so the order of the calls
 * is the order of the output. Each helper must leave the text at a point where the next piece can
 * follow, because commas are placed by hand.
 */
#include "app/dump.h"

#include <cstdio>

#include "engine/entity.h"
#include "platform/json.h"
#include "platform/log.h"

namespace vx {

namespace {

using json::number;
using json::quote;

// Receives an entity's own fields and appends them as members of a JSON object the caller has
// already opened and will close. It is good for one object only, since first_ is never set back.
class JsonFields final : public FieldSink {
 public:
  explicit JsonFields(std::string& out) : out_(out) {}
  // The comma operator runs sep() before the append, so the separator lands ahead of the name.
  void num(const char* name, double v) override { sep(), out_ += quote(name) + ":" + number(v); }
  void text(const char* name, const std::string& v) override { sep(), out_ += quote(name) + ":" + quote(v); }

 private:
  void sep() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  std::string& out_;
  bool first_ = true;
};

void entity_json(const Entity& e, std::string& o) {
  o += "{\"id\":" + std::to_string(e.id()) + ",\"kind\":" + quote(e.kind_name());
  o += ",\"x\":" + number(e.x) + ",\"y\":" + number(e.y);
  o += ",\"hspeed\":" + number(e.hspeed()) + ",\"vspeed\":" + number(e.vspeed());
  o += ",\"speed\":" + number(e.speed()) + ",\"direction\":" + number(e.direction());
  o += ",\"sprite\":" + (e.sprite ? quote(e.sprite->name) : std::string("null"));
  o += ",\"image_index\":" + number(e.image_index) + ",\"image_speed\":" + number(e.image_speed);
  o += ",\"xscale\":" + number(e.xscale) + ",\"yscale\":" + number(e.yscale);
  o += ",\"angle\":" + number(e.angle) + ",\"alpha\":" + number(e.alpha);
  const WorldShape s = e.shape();
  // An entity without a shape gets null here, so its bounds are not read.
  if (s.kind == ShapeKind::none)
    o += ",\"bbox\":null";
  else
    o += ",\"bbox\":{\"left\":" + number(s.bounds.left) + ",\"top\":" + number(s.bounds.top) +
         ",\"right\":" + number(s.bounds.right) + ",\"bottom\":" + number(s.bounds.bottom) + "}";
  o += ",\"timers\":[";
  for (int k = 0; k < kTimers; ++k) o += (k ? "," : "") + std::to_string(e.timer[static_cast<std::size_t>(k)]);
  o += "],\"fields\":{";
  JsonFields f(o);
  e.fields(f);
  o += "}}";
}

// Says, only when it happened, how many earlier entries a long run let go.
template <class T>
void left_out_json(const char* what, const RecordLog<T>& log, std::string& o) {
  // Starts with a comma and ends without one, so it fits only between a finished member and a next
  // one that brings its own comma.
  if (log.left_out() > 0) o += ",\n  \"" + std::string(what) + "_left_out\": " + std::to_string(log.left_out());
}

void calls_json(const RecordLog<ServiceCall>& calls, std::string& o) {
  o += "[";
  for (std::size_t i = 0; i < calls.size(); ++i) o += (i ? ",\n    " : "\n    ") + to_json(calls[i]);
  o += calls.empty() ? "]" : "\n  ]";
}

}  // namespace

std::string make_dump(Game& g, long frame) {
  std::string o = "{\n  \"frame\": " + std::to_string(frame) + ",\n  \"scene\": " + quote(g.rt.scene_name());
  o += ",\n  \"state\": {";
  bool first = true;
  for (const FieldRef& f : state_fields()) {
    o += first ? "\n    " : ",\n    ";
    first = false;
    // A field carries pointers to members of the state; its type decides which is followed, num or
    // str.
    o += quote(f.name) + ": " + (f.type == FieldType::number ? number(g.st.*(f.num)) : quote(g.st.*(f.str)));
  }
  o += "\n  },\n  \"entities\": [";
  first = true;
  for (const Entity* e : g.rt.entities()) {
    o += first ? "\n    " : ",\n    ";
    first = false;
    entity_json(*e, o);
  }
  // If first is still true the loop wrote nothing, and the list closes on the same line as [].
  o += first ? "]" : "\n  ]";
  left_out_json("analytics", g.analytics().calls(), o);
  o += ",\n  \"analytics\": ";
  calls_json(g.analytics().calls(), o);
  left_out_json("ads", g.ads().calls(), o);
  o += ",\n  \"ads\": ";
  calls_json(g.ads().calls(), o);
  left_out_json("sounds", g.sound().requests(), o);
  o += ",\n  \"sounds\": [";
  const auto& reqs = g.sound().requests();
  for (std::size_t i = 0; i < reqs.size(); ++i) {
    const SoundRequest& r = reqs[i];
    o += (i ? ",\n    " : "\n    ") + std::string("{\"frame\":") + std::to_string(r.frame) +
         ",\"sound\":" + quote(r.sound) + ",\"op\":" + quote(r.op) + ",\"priority\":" + std::to_string(r.priority) +
         "}";
  }
  o += reqs.empty() ? "]" : "\n  ]";
  return o + "\n}\n";
}

bool write_dump(Game& g, long frame, const std::string& path) {
  const std::string text = make_dump(g, frame);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    log_message("cannot write the dump " + path);
    return false;
  }
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose comes first in the test so the file is closed even after a short write, and buffered
  // data that fails to reach the file counts as failure.
  return std::fclose(f) == 0 && ok;
}

}  // namespace vx
