#pragma once
// Load and save of the game state in data.ini, and the writer that keeps
// saving off the game's thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/shell/game_state.h"
#include "platform/ini_store.h"

namespace vx {

// script_cargar_datos: start-up values, then every stored field found in the
// file, each brought into its range. The result says whether a file was
// there and could be read; one that is there but unreadable is left as it is.
ReadResult script_cargar_datos(GameState& st, const std::string& path);
// script_guardar_datos: rewrites the file whole from the current values, at
// once. A failed save changes nothing; `why`, when given, says what failed.
bool script_guardar_datos(const GameState& st, const std::string& path, std::string* why = nullptr);

// Saves handed over by the game's thread are written by a thread of their
// own, so no frame waits for storage. Only the latest state matters: one
// handed over while an earlier one is still waiting replaces it. Each write
// is a whole script_guardar_datos (a file beside the save, synced, renamed),
// so a kill at any moment leaves the old file or the new one.
// When saving starts to fail (a full disk, a read-only folder) the writer
// says so once, naming the folder and the reason, keeps trying with each
// later save, and says so again when a save goes through.
class SaveWriter {
 public:
  // write: how one state reaches the disk, with the reason when it fails
  // (tests hold it back, or make it fail).
  using WriteFn = std::function<bool(const GameState&, std::string& why)>;
  // report: where the writer's messages go (the player's log by default).
  using ReportFn = std::function<void(const std::string&)>;
  explicit SaveWriter(std::string path);
  SaveWriter(std::string path, WriteFn write, ReportFn report = nullptr);
  // Writes what is still waiting, then stops the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Hands over a copy of the state; returns at once, whatever the storage does.
  void submit(const GameState& st);
  // Waits until everything handed over so far has been written (or has failed).
  void flush();
  // The same, for at most `limit`; false when the writer had not finished by then.
  bool flush_for(std::chrono::milliseconds limit);

  // Counts since the start, for tests and benchmarks.
  long written() const;
  long failed() const;
  long replaced() const;  // states that a later one replaced before they were written
  // True from a failed save until the next one that works (the game shows a sign).
  bool failing() const { return failing_.load(std::memory_order_relaxed); }

 private:
  void run();

  std::string path_;
  WriteFn write_;
  ReportFn report_;
  std::atomic<bool> failing_{false};
  mutable std::mutex m_;
  std::condition_variable wake_, idle_;
  std::optional<GameState> waiting_;
  bool writing_ = false, stop_ = false;
  long written_ = 0, failed_ = 0, replaced_ = 0;
  std::thread thread_;  // started by the first submit: most tests never save
};

}  // namespace vx
