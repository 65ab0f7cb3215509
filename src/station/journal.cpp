/*
 * Keeps the service's journal in one SQLite file, beside the record of the encoder's items. Open
 * makes the state folder and walks candidate files through OpenFile until one opens in WAL mode
 * with the schema and the three cached statements. Note, KeepItem and DropRecord then write
 * through that connection, and each failure goes to Fail. Fail logs once until Note succeeds
 * again, while the error hook hears every failure. LoadRecord, Prune and Read query through
 * short-lived Statement objects. OpenFile and the destructor go through Close, which finalizes the
 * cached statements before the connection closes.
 */
#include "station/journal.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace corvex::station {

namespace {

// Run on every open; IF NOT EXISTS leaves an existing file's tables and rows alone. The record's
// primary key holds one frame per item, and CHECK (id = 1) lets record_line hold at most one row,
// naming the line the record speaks of.
constexpr char kSchema[] =
    "CREATE TABLE IF NOT EXISTS journal ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time INTEGER NOT NULL,"  // seconds since 1970, UTC
    " kind INTEGER NOT NULL,"  // 0 transaction, 1 write, 2 event
    " client TEXT NOT NULL,"
    " what TEXT NOT NULL,"
    " result TEXT NOT NULL,"
    " frames INTEGER NOT NULL DEFAULT 0,"
    " seconds REAL NOT NULL DEFAULT 0,"
    " section TEXT NOT NULL DEFAULT '',"
    " item TEXT NOT NULL DEFAULT '',"
    " from_value TEXT,"  // NULL: the record knew no value before
    " to_value TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS journal_time ON journal (time);"
    // The record of what the encoder holds, item by item, for the line
    // (port and wire character set) it was kept for.
    "CREATE TABLE IF NOT EXISTS record ("
    " command INTEGER NOT NULL,"
    " idx INTEGER NOT NULL,"
    " page INTEGER NOT NULL,"
    " frame BLOB NOT NULL,"
    " PRIMARY KEY (command, idx, page));"
    "CREATE TABLE IF NOT EXISTS record_line ("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " port TEXT NOT NULL,"
    " charset INTEGER NOT NULL);";

// An upsert: keeping an item a second time replaces its frame instead of failing on the primary
// key.
constexpr char kKeepItem[] =
    "INSERT INTO record (command, idx, page, frame) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (command, idx, page) DO UPDATE SET frame = excluded.frame";
constexpr char kForgetItem[] = "DELETE FROM record WHERE command = ?1 AND idx = ?2 AND page = ?3";

// Parameters follow the column order in which Note binds them, ?10 being NULL when the row knew no
// earlier value.
constexpr char kInsert[] =
    "INSERT INTO journal (time, kind, client, what, result, frames, seconds, section, item,"
    " from_value, to_value) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";

// The item's name as JournalItemName makes it, compared without regard to
// case, so that `--item "psn page 2 segment 7"` finds it too.
constexpr char kSelect[] =
    "SELECT id, time, kind, client, what, result, frames, seconds, section, item, from_value,"
    " to_value FROM journal"
    " WHERE time >= ?1"
    " AND (?2 = '' OR (CASE WHEN section = '' THEN item ELSE section || ' ' || item END)"
    " = ?2 COLLATE NOCASE)"
    " AND (?3 = 0 OR id < ?3)"
    " ORDER BY id DESC LIMIT ?4";

// Compares stored seconds with a cutoff, which the journal_time index serves.
constexpr char kPrune[] = "DELETE FROM journal WHERE time < ?1";

// What a history answer may hold: a message's 64 KiB, less room for the
// reply's own fields.
constexpr std::size_t kMostReplyBytes = 60'000;

// The clock used when the constructor is given none.
std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The explicit length keeps embedded NUL bytes, and SQLITE_TRANSIENT has SQLite copy the text, so
// `text` may go before the statement is stepped.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A NULL column reads as an empty string; the text is fetched before its byte count, as SQLite
// requires for the count to describe that text.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr
             ? std::string()
             : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// A prepared statement that is finalized when it goes.
class Statement {
 public:
  // A failed prepare leaves statement_ null, which is why every caller checks get() before
  // stepping.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

// An empty WallClock falls back to SystemNow.
Journal::Journal(std::string state_dir, int keep_days, LogSink log, WallClock now)
    : dir_(std::move(state_dir)),
      keep_days_(keep_days),
      log_(std::move(log)),
      now_(now ? std::move(now) : WallClock(SystemNow)) {}

Journal::~Journal() { Close(); }

// Statements are finalized before the connection closes. Nulling the pointers makes open() false
// and makes Note and KeepItem return early. A second call only finalizes and closes nulls, which
// SQLite ignores.
void Journal::Close() {
  sqlite3_finalize(insert_);
  insert_ = nullptr;
  sqlite3_finalize(keep_);
  keep_ = nullptr;
  sqlite3_finalize(forget_);
  forget_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Close comes first, so a file tried earlier leaves no handle or statements behind.
bool Journal::OpenFile(const std::string& path, std::string& error) {
  Close();
  const int opened =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // sqlite3_open_v2 may leave a handle even when it fails, so its message is read before Close
  // discards it.
  const auto failed = [&](const std::string& what) {
    error = what + (db_ != nullptr ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
    Close();
    return false;
  };
  if (opened != SQLITE_OK) return failed("cannot be opened");
  // A lock held by another connection is waited on for up to 1000 ms before a step fails with
  // SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 1000);
  // The mode is asked back: a file that is no database fails here, at its
  // first page.
  {
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    if (wal.get() == nullptr || sqlite3_step(wal.get()) != SQLITE_ROW) {
      return failed("does not read as a database");
    }
    if (ColumnText(wal.get(), 0) != "wal") return failed("cannot keep a write-ahead log");
  }
  if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return failed("does not read as a journal");
  }
  // Prepared once and reused for every row and item until the next Close.
  if (sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, kKeepItem, -1, &keep_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, kForgetItem, -1, &forget_, nullptr) != SQLITE_OK) {
    return failed("does not read as a journal");
  }
  return true;
}

// An example: the record was kept for port A and is now asked for with port B. The stored rows are
// deleted, record_line is rewritten to B, and nothing is returned. The same happens on a first
// run, when record_line has no row.
std::vector<Bytes> Journal::LoadRecord(const std::string& port, WireCharset charset) {
  std::vector<Bytes> frames;
  if (db_ == nullptr) return frames;
  bool same_line = false;
  {
    Statement line(db_, "SELECT port, charset FROM record_line WHERE id = 1");
    if (line.get() != nullptr && sqlite3_step(line.get()) == SQLITE_ROW) {
      same_line = ColumnText(line.get(), 0) == port &&
                  sqlite3_column_int(line.get(), 1) == static_cast<int>(charset);
    }
  }
  if (!same_line) {
    // Kept for another line (or none yet): nothing of it speaks of this one.
    Statement drop(db_, "DELETE FROM record");
    Statement bind(
        db_,
        "INSERT INTO record_line (id, port, charset) VALUES (1, ?1, ?2)"
        " ON CONFLICT (id) DO UPDATE SET port = excluded.port, charset = excluded.charset");
    if (drop.get() == nullptr || bind.get() == nullptr || sqlite3_step(drop.get()) != SQLITE_DONE) {
      Fail("cannot keep the record");
      return frames;
    }
    BindText(bind.get(), 1, port);
    sqlite3_bind_int(bind.get(), 2, static_cast<int>(charset));
    if (sqlite3_step(bind.get()) != SQLITE_DONE) Fail("cannot keep the record");
    return frames;
  }
  // Frames come back in key order; NULL or empty blobs are skipped.
  Statement select(db_, "SELECT frame FROM record ORDER BY command, idx, page");
  if (select.get() == nullptr) return frames;
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(select.get(), 0));
    const int size = sqlite3_column_bytes(select.get(), 0);
    if (data != nullptr && size > 0) frames.emplace_back(data, data + size);
  }
  return frames;
}

// A null frame forgets the item; with no file open, both statements are null and nothing happens.
// Reset and clear_bindings come first because the cached statement still holds the last call's
// state.
void Journal::KeepItem(const ItemKey& key, const Bytes* frame) {
  sqlite3_stmt* statement = frame != nullptr ? keep_ : forget_;
  if (statement == nullptr) return;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  sqlite3_bind_int(statement, 1, key.command);
  sqlite3_bind_int(statement, 2, key.index);
  sqlite3_bind_int(statement, 3, key.page);
  if (frame != nullptr) {
    sqlite3_bind_blob(statement, 4, frame->data(), static_cast<int>(frame->size()),
                      SQLITE_TRANSIENT);
  }
  const int stepped = sqlite3_step(statement);
  sqlite3_reset(statement);
  if (stepped != SQLITE_DONE) Fail("cannot keep the record");
}

// Clears every kept item but leaves record_line as it is.
void Journal::DropRecord() {
  if (db_ == nullptr) return;
  if (sqlite3_exec(db_, "DELETE FROM record", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail("cannot keep the record");
  }
}

// Tries journal.sqlite, then journal-2.sqlite up to journal-20.sqlite (kMostFiles). A file that
// fails is left untouched and its reason is added to `broken`, which the status later shows in
// parentheses after the file that opened.
bool Journal::Open() {
  // The folder systemd makes (StateDirectory=); by hand, one level is made.
  if (::mkdir(dir_.c_str(), 0750) != 0 && errno != EEXIST) {
    state_ = "none: --state-dir " + dir_ + " cannot be made: " + std::strerror(errno);
    log_("journal: " + state_ + "; the line is served without a journal");
    if (error_hook_) error_hook_(state_);
    return false;
  }
  std::string broken;
  for (int n = 1; n <= kMostFiles; ++n) {
    const std::string path =
        dir_ + "/" + (n == 1 ? std::string(kFileName) : "journal-" + std::to_string(n) + ".sqlite");
    std::string error;
    if (OpenFile(path, error)) {
      path_ = path;
      state_ = path + (broken.empty() ? std::string() : " (" + broken + ")");
      // Old rows go at each open as well as on the daily timer.
      const int pruned = Prune();
      log_("journal: " + state_ + ", rows older than " + std::to_string(keep_days_) +
           " days deleted: " + std::to_string(pruned));
      return true;
    }
    const std::string why = path + " " + error + ", left as it is";
    log_("journal: " + why + "; a new file beside it is tried");
    if (error_hook_) error_hook_(why);
    broken += (broken.empty() ? "" : "; ") + why;
  }
  state_ = "none: " + broken;
  log_("journal: no file in " + dir_ + " can be used; the line is served without a journal");
  return false;
}

// The cutoff is now less keep_days whole days. With keep_days 30 and now 1,000,000,000, rows with
// time below 997,408,000 go. The 64-bit product keeps large day counts from overflowing int.
int Journal::Prune() {
  if (db_ == nullptr) return 0;
  Statement prune(db_, kPrune);
  if (prune.get() == nullptr) return 0;
  sqlite3_bind_int64(prune.get(), 1, now_() - std::int64_t{keep_days_} * 86'400);
  if (sqlite3_step(prune.get()) != SQLITE_DONE) {
    Fail("cannot delete old rows");
    return 0;
  }
  // The count of rows that this delete removed.
  return sqlite3_changes(db_);
}

// The hook hears every failure. The log and state_ change only at the first failure after a
// success, because only Note clears failing_.
void Journal::Fail(const std::string& what) {
  if (error_hook_) error_hook_(path_ + ": " + what + ": " + sqlite3_errmsg(db_));
  if (failing_) return;
  failing_ = true;
  state_ = path_ + ": " + what + ": " + sqlite3_errmsg(db_);
  log_("journal: " + state_);
}

// The row's time is taken from now_ at insertion, not carried in the row.
void Journal::Note(const JournalRow& row) {
  if (insert_ == nullptr) return;
  sqlite3_stmt* insert = insert_;
  sqlite3_reset(insert);
  sqlite3_clear_bindings(insert);
  sqlite3_bind_int64(insert, 1, now_());
  sqlite3_bind_int(insert, 2, static_cast<int>(row.kind));
  BindText(insert, 3, row.client);
  BindText(insert, 4, row.what);
  BindText(insert, 5, row.result);
  sqlite3_bind_int(insert, 6, row.frames);
  sqlite3_bind_double(insert, 7, row.seconds);
  BindText(insert, 8, row.section);
  BindText(insert, 9, row.item);
  if (row.from) {
    BindText(insert, 10, *row.from);
  } else {
    sqlite3_bind_null(insert, 10);
  }
  BindText(insert, 11, row.to);
  const int stepped = sqlite3_step(insert);
  sqlite3_reset(insert);
  if (stepped != SQLITE_DONE) {
    Fail("cannot write");
    return;
  }
  // The first successful write after a failure restores state_ to the bare path and logs the
  // recovery once.
  if (failing_) {
    failing_ = false;
    state_ = path_;
    log_("journal: " + path_ + " is written again");
  }
}

// kept and state are filled even when no rows are asked for (most <= 0). The result stops at
// `most`, capped by kMostHistoryRows, or when the encoded rows would pass kMostReplyBytes.
wire::HistoryReply Journal::Read(const wire::HistoryAsked& asked) {
  wire::HistoryReply reply;
  reply.kept = db_ != nullptr;
  reply.state = state_;
  if (db_ == nullptr || asked.most <= 0) return reply;
  Statement select(db_, kSelect);
  if (select.get() == nullptr) return reply;
  const int most = std::min(asked.most, wire::kMostHistoryRows);
  sqlite3_bind_int64(select.get(), 1, asked.since);
  BindText(select.get(), 2, asked.item);
  sqlite3_bind_int64(select.get(), 3, asked.before);
  // One more than is sent: whether more are left is known without a count.
  sqlite3_bind_int(select.get(), 4, most + 1);
  std::size_t bytes = 0;
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    if (static_cast<int>(reply.rows.size()) == most) {
      reply.more = true;
      break;
    }
    wire::HistoryRow history;
    // Ids and times are narrowed to the wire's 32 bits.
    history.id = static_cast<std::uint32_t>(sqlite3_column_int64(select.get(), 0));
    history.time = static_cast<std::uint32_t>(sqlite3_column_int64(select.get(), 1));
    const int kind = sqlite3_column_int(select.get(), 2);
    JournalRow& row = history.row;
    // Any kind number other than 0 or 1 reads back as an event.
    row.kind = kind == 0   ? JournalKind::kTransaction
               : kind == 1 ? JournalKind::kWrite
                           : JournalKind::kEvent;
    row.client = ColumnText(select.get(), 3);
    row.what = ColumnText(select.get(), 4);
    row.result = ColumnText(select.get(), 5);
    row.frames = sqlite3_column_int(select.get(), 6);
    row.seconds = sqlite3_column_double(select.get(), 7);
    row.section = ColumnText(select.get(), 8);
    row.item = ColumnText(select.get(), 9);
    if (sqlite3_column_type(select.get(), 10) != SQLITE_NULL) {
      row.from = ColumnText(select.get(), 10);
    }
    row.to = ColumnText(select.get(), 11);
    // Each row is measured as a reply holding only that row. The row that would take the sum past
    // 60,000 bytes is held back and sets `more`.
    const std::size_t size =
        wire::Encode(wire::ServiceMessage(wire::HistoryReply{true, {}, {history}, false})).size();
    if (bytes + size > kMostReplyBytes) {
      reply.more = true;
      break;
    }
    bytes += size;
    reply.rows.push_back(std::move(history));
  }
  return reply;
}

}  // namespace corvex::station
