#include "game/shell/save_file.h"

#include <utility>

#include "platform/log.h"
#include "platform/numbers.h"

namespace vx {

namespace {

struct Entry {
  const char* section;
  const char* key;
  double GameState::*field;
};

// Laid out by hand: the entries in rows, in the file's order.
// clang-format off
#define E(sec, f) Entry{sec, "global." #f, &GameState::f}

// The file's order. The Competition and Racing bests stand twice, under two
// sections each, as older versions of the game read them. Loading reads the
// entries in this same order, each with the field's current value as its
// default, so the second of the doubled sections wins when it is present.
const Entry kEntries[] = {
    E("SEC2", musica), E("SEC99", language), E("SEC8", clasico_avion), E("SEC5", tiempo_min),
    E("SEC6", tiempo_sec), E("SEC101", novato_stage), E("SEC1", clasico_stage), E("SEC301", batalla_stage),
    E("SEC601", bomber_stage), E("SEC701", meteorito_stage), E("SEC801", divozurir_stage),
    E("SEC901", snake_stage), E("SEC1001", competicion_stage), E("SEC1011", racing_stage),
    E("SEC1002", competicion_stage), E("SEC1012", racing_stage), E("SEC1013", destruccion_stage),
    E("SEC1014", esquivar_stage), E("SEC1015", spaceinvaders_stage),
};

#undef E
// clang-format on

}  // namespace

ReadResult script_cargar_datos(GameState& st, const std::string& path) {
  st.assign_startup_values();
  IniStore ini;
  ReadResult r = ini.open(path);
  for (const Entry& e : kEntries) {
    const std::string* text = ini.read_text(e.section, e.key);
    if (!text) continue;  // missing: the field keeps its value
    ++r.known;
    // Every value read the same way: a number beyond a double's range is
    // brought to its end and then into the field's range, as a large one
    // is; only text that is no number at all is passed over, and said.
    double v = 0;
    if (read_real_saturating(*text, v) != RealText::not_a_number) {
      st.*(e.field) = v;
      continue;
    }
    constexpr std::size_t kShown = 40;
    std::string shown = text->substr(0, kShown);
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    r.not_numbers.push_back(std::string(e.section) + " " + e.key + "=" + shown + (text->size() > kShown ? "..." : ""));
  }
  st.keep_stored_fields_in_range();
  return r;
}

bool script_guardar_datos(const GameState& st, const std::string& path, std::string* why) {
  IniStore ini;
  ini.create(path);
  for (const Entry& e : kEntries) ini.write_number(e.section, e.key, st.*(e.field));
  const bool ok = ini.close();
  if (!ok && why) *why = ini.error();
  return ok;
}

SaveWriter::SaveWriter(std::string path) : SaveWriter(std::move(path), nullptr) {}

SaveWriter::SaveWriter(std::string path, WriteFn write, ReportFn report)
    : path_(std::move(path)), write_(std::move(write)), report_(std::move(report)) {
  if (!write_)
    write_ = [p = path_](const GameState& st, std::string& why) { return script_guardar_datos(st, p, &why); };
  if (!report_) report_ = log_message;
}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::submit(const GameState& st) {
  {
    std::lock_guard<std::mutex> lock(m_);
    if (waiting_) ++replaced_;
    waiting_ = st;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void SaveWriter::flush() {
  std::unique_lock<std::mutex> lock(m_);
  idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

void SaveWriter::run() {
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || stop_; });
    if (!waiting_) break;  // stopping with nothing left to write
    GameState st = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    lock.unlock();
    std::string why;
    const bool ok = write_(st, why);  // the lock is free: the game's thread never waits for this
    // Said on a change only: a full disk fails every second, one line is enough.
    if (ok == failing_.load()) {
      failing_ = !ok;
      // Whole only if there is one: on a first start there is nothing yet.
      const std::string kept = IniStore::is_file(path_) ? "the last saved file is kept whole, and " : "";
      report_(ok ? "saving works again in " + IniStore::folder_of(path_)
                 : "progress cannot be saved in " + IniStore::folder_of(path_) + " (" + why + "); " + kept +
                       "the game keeps trying");
    }
    lock.lock();
    writing_ = false;
    ++(ok ? written_ : failed_);
    if (!waiting_) idle_.notify_all();
  }
  idle_.notify_all();
}

bool SaveWriter::flush_for(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(m_);
  return idle_.wait_for(lock, limit, [this] { return !waiting_ && !writing_; });
}

long SaveWriter::written() const {
  std::lock_guard<std::mutex> lock(m_);
  return written_;
}

long SaveWriter::failed() const {
  std::lock_guard<std::mutex> lock(m_);
  return failed_;
}

long SaveWriter::replaced() const {
  std::lock_guard<std::mutex> lock(m_);
  return replaced_;
}

}  // namespace vx
