#pragma once
// The station service's journal: an SQLite database in its state folder
// (--state-dir), fed by the line arbiter (core/station/journal_sink.h) and
// read by `corvex-cli history`. Through SQLite's C API only; every value is
// bound to a prepared statement, never put into the SQL's text.
//
// WAL mode with synchronous=NORMAL: each row is its own transaction, added
// to the write-ahead log before the arbiter's next action (the answer to the
// client, the log line) is carried out, so a killed service loses no row
// whose outcome anyone heard; the log is synced at its checkpoints, not at
// every row, so that a write costs the line microseconds, not a disk's sync.
//
// A database that cannot be opened or does not read as one is left as it
// is: the journal goes on in a new file beside it (journal-2.sqlite,
// journal-3.sqlite, ...: the first of them that opens), and the status says
// so. Nothing is renamed or deleted.
//
// Beside the rows it keeps the record of what the encoder holds (one row
// per item, its write frame), so that a restarted service knows what the
// encoder held and reads it back before it trusts it. Rows older than the days kept are
// deleted at start and once a day.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/station/journal_sink.h"
#include "core/station/station_wire.h"

struct sqlite3;
struct sqlite3_stmt;

namespace corvex::station {

class Journal : public JournalSink {
 public:
  using LogSink = std::function<void(const std::string& line)>;
  // Seconds since 1970 (UTC) now; a test may step its own.
  using WallClock = std::function<std::int64_t()>;

  // The first database file tried in a state folder.
  static constexpr const char* kFileName = "journal.sqlite";
  // How many files beside a broken one are tried before the service goes
  // on without a journal.
  static constexpr int kMostFiles = 20;

  Journal(std::string state_dir, int keep_days, LogSink log, WallClock now = {});
  ~Journal() override;
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Opens (or makes) the database and deletes what is older than the days
  // kept; false when no file could be used (the service serves the line
  // all the same).
  bool Open();
  // Deletes the rows older than the days kept; the count deleted.
  int Prune();

  void Note(const JournalRow& row) override;
  void KeepItem(const ItemKey& key, const Bytes* frame) override;
  void DropRecord() override;
  // The record kept for the line `port` with `charset`: its frames; nothing
  // when it was kept for another line (which is dropped: the record speaks
  // of this line from now on).
  std::vector<Bytes> LoadRecord(const std::string& port, WireCharset charset);

  // Told of every write or open that failed, with what failed (the health
  // counts it, and --on-event tells of it), however often the log says so.
  using ErrorHook = std::function<void(const std::string& what)>;
  void set_error_hook(ErrorHook hook) { error_hook_ = std::move(hook); }

  // The answer to a history request: newest first, at most
  // wire::kMostHistoryRows and what fits in one message.
  wire::HistoryReply Read(const wire::HistoryAsked& asked);

  bool open() const { return db_ != nullptr; }
  // For the status: the file in use and what happened to an earlier one,
  // or why there is none.
  const std::string& state() const { return state_; }
  const std::string& path() const { return path_; }

 private:
  bool OpenFile(const std::string& path, std::string& error);
  void Close();
  void Fail(const std::string& what);

  std::string dir_;
  int keep_days_;
  LogSink log_;
  WallClock now_;
  std::string path_;
  std::string state_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* keep_ = nullptr;
  sqlite3_stmt* forget_ = nullptr;
  bool failing_ = false;  // a write failed; logged once until one succeeds
  ErrorHook error_hook_;
};

}  // namespace corvex::station
