// The station service's journal: corvexd with --state-dir over the
// simulator, real SQLite files read back with the sqlite3 command, and
// `corvex-cli history` reading them through the service.

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/files/settings_file.h"
#include "station_rig.h"

namespace corvex {
namespace {

using testing::ClientRun;
using testing::CliResult;
using testing::StationTest;

class StationJournalTest : public StationTest {
 protected:
  QString StateDir() const { return Path("state"); }
  QString Database(const QString& name = "journal.sqlite") const { return StateDir() + "/" + name; }
  bool StartJournal(const QStringList& more = {}) {
    return StartLine({}, QStringList{"--state-dir", StateDir()} + more);
  }
  // The sqlite3 command on `database`: its output, or "(failed: ...)".
  std::string Sql(const QString& database, const QString& sql) {
    QProcess sqlite;
    sqlite.start("sqlite3", {database, sql});
    if (!sqlite.waitForFinished(testing::kHangMs) || sqlite.exitCode() != 0) {
      return "(failed: " + sqlite.readAllStandardError().toStdString() + ")";
    }
    return sqlite.readAllStandardOutput().trimmed().toStdString();
  }
  // A settings file whose PS page 2 segment 7 reads `text`.
  void WritePsFile(const QString& name, const std::string& text) {
    EncoderConfig config;
    config.ps.Segment(1, 6) = text;
    ASSERT_TRUE(testing::WriteFileBytes(Path(name), WriteSettingsFile(config).bytes));
  }
  QJsonArray History(QStringList args) {
    const CliResult result = Cli(QStringList{"history", "--json"} + args);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).array();
  }
  // The rows of `rows` whose `key` is `value`.
  static std::vector<QJsonObject> Where(const QJsonArray& rows, const char* key,
                                        const QString& value) {
    std::vector<QJsonObject> found;
    for (const QJsonValue& row : rows) {
      if (row.toObject()[key].toString() == value) found.push_back(row.toObject());
    }
    return found;
  }
};

// Two sends of PS page 2 with segment 7 changed between them: the item
// (named as diff --json names it) finds both writes, each with its client,
// the second from the first's text to its own; the transactions are there
// with their result.
TEST_F(StationJournalTest, SendsAppearInHistoryWithClientItemFromAndTo) {
  ASSERT_TRUE(StartJournal()) << station_.Log();
  WritePsFile("a.cvx", "MORNING");
  WritePsFile("b.cvx", "EVENING");
  ClientRun first, second;
  StartClient(first, {"send", "psn", "a.cvx", "--page", "2"});
  ASSERT_EQ(first.Finish().exit_code, 0);
  StartClient(second, {"send", "psn", "b.cvx", "--page", "2"});
  ASSERT_EQ(second.Finish().exit_code, 0);

  const QJsonArray writes = History({"--item", "PSN page 2 Segment 7"});
  ASSERT_EQ(writes.size(), 2) << QJsonDocument(writes).toJson().toStdString();
  const QJsonObject was = writes[0].toObject(), now = writes[1].toObject();
  EXPECT_EQ(was["client"].toString().toStdString(), first.label());
  EXPECT_EQ(was["kind"].toString(), "write");
  EXPECT_TRUE(was["from"].isNull());
  EXPECT_EQ(was["to"].toString(), "\"MORNING \"");
  EXPECT_EQ(now["client"].toString().toStdString(), second.label());
  EXPECT_EQ(now["section"].toString(), "PSN page 2");
  EXPECT_EQ(now["item"].toString(), "Segment 7");
  EXPECT_EQ(now["from"].toString(), "\"MORNING \"");
  EXPECT_EQ(now["to"].toString(), "\"EVENING \"");
  // The name is taken in any case; another segment finds nothing.
  EXPECT_EQ(History({"--item", "psn page 2 segment 7"}).size(), 2);
  EXPECT_EQ(History({"--item", "PSN page 2 Segment 8"}).size(), 0);

  const QJsonArray all = History({});
  const std::vector<QJsonObject> sends = Where(all, "kind", "transaction");
  ASSERT_EQ(sends.size(), 2u) << QJsonDocument(all).toJson().toStdString();
  EXPECT_EQ(sends[1]["client"].toString().toStdString(), second.label());
  EXPECT_EQ(sends[1]["what"].toString(), was["what"].toString());
  EXPECT_EQ(sends[1]["result"].toString(), "ok");
  EXPECT_FALSE(Where(all, "what", "service start").empty());
  EXPECT_FALSE(Where(all, "what", "line open").empty());

  // The text form names the item and both values.
  const CliResult text = Cli({"history", "--item", "PSN page 2 Segment 7"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  EXPECT_NE(text.out.find(second.label() + "  "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("PSN page 2 Segment 7: \"MORNING \" -> \"EVENING \""), std::string::npos)
      << text.out;

  // A --since after every row leaves none; one before them all keeps all.
  EXPECT_EQ(History({"--since", "2999-01-01"}).size(), 0);
  EXPECT_EQ(History({"--since", "1d"}).size(), all.size());
  // Stopped, the service notes it.
  ASSERT_EQ(station_.Stop(), 0);
  EXPECT_EQ(Sql(Database(), "SELECT count(*) FROM journal WHERE what = 'service stop'"), "1");
}

// Without --state-dir: no file anywhere, history and status say so.
TEST_F(StationJournalTest, WithoutStateDirNoJournalIsKept) {
  ASSERT_TRUE(StartLine()) << station_.Log();
  const CliResult history = Cli({"history"});
  EXPECT_EQ(history.exit_code, 4);
  EXPECT_EQ(history.err, "this station service keeps no journal (it runs without --state-dir)\n");
  const QJsonObject journal = Status()["journal"].toObject();
  EXPECT_FALSE(journal["kept"].toBool());
  EXPECT_FALSE(QFile::exists(Database()));
}

// Garbage where the database should be: the line is served, the log and
// the status say what happened, the garbage is left byte for byte and the
// journal goes on in a file beside it, which the next start uses again.
TEST_F(StationJournalTest, CorruptDatabaseIsLeftAndANewFileBesideItIsUsed) {
  ASSERT_TRUE(QDir().mkpath(StateDir()));
  const std::string garbage(8192, '\x5A');
  ASSERT_TRUE(testing::WriteFileBytes(Database(), "not a database at all" + garbage));
  ASSERT_TRUE(StartJournal()) << station_.Log();
  EXPECT_TRUE(
      station_.WaitForLog("journal: " + Database().toStdString() + " does not read as a database"))
      << station_.Log();
  ASSERT_EQ(Cli({"ta", "on"}).exit_code, 0);

  const QJsonObject journal = Status()["journal"].toObject();
  EXPECT_TRUE(journal["kept"].toBool());
  const std::string state = journal["state"].toString().toStdString();
  EXPECT_EQ(state.rfind(Database("journal-2.sqlite").toStdString(), 0), 0u) << state;
  EXPECT_NE(state.find("left as it is"), std::string::npos) << state;
  const CliResult status = Cli({"status"});
  EXPECT_NE(status.out.find("Journal: kept in " + Database("journal-2.sqlite").toStdString()),
            std::string::npos)
      << status.out;
  EXPECT_EQ(testing::ReadFileBytes(Database()), "not a database at all" + garbage);
  EXPECT_EQ(Sql(Database("journal-2.sqlite"),
                "SELECT count(*) FROM journal WHERE kind = 0 AND result = 'ok'"),
            "1");

  ASSERT_EQ(station_.Stop(), 0);
  ASSERT_TRUE(StartJournal()) << station_.Log();
  EXPECT_EQ(Where(History({}), "what", "service start").size(), 2u);
}

// Rows older than the days kept are gone after a start; younger ones stay.
TEST_F(StationJournalTest, RowsOlderThanTheDaysKeptAreDeletedAtStart) {
  ASSERT_TRUE(StartJournal()) << station_.Log();
  ASSERT_EQ(station_.Stop(), 0);
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  struct Old {
    int days;
    const char* what;
  };
  for (const Old& row : {Old{200, "old"}, Old{31, "month"}, Old{29, "weeks"}}) {
    ASSERT_EQ(Sql(Database(), QString("INSERT INTO journal (time, kind, client, what, result) "
                                      "VALUES (%1, 2, 'corvexd', '%2', '')")
                                  .arg(now - row.days * 86'400)
                                  .arg(row.what)),
              "");
  }
  struct Case {
    int keep_days;
    std::vector<std::string> kept;
  };
  for (const Case& c : {Case{90, {"month", "weeks"}}, Case{30, {"weeks"}}}) {
    ASSERT_TRUE(StartJournal({"--keep-days", QString::number(c.keep_days)})) << station_.Log();
    std::vector<std::string> kept;
    for (const char* what : {"old", "month", "weeks"}) {
      if (!Where(History({}), "what", what).empty()) kept.push_back(what);
    }
    EXPECT_EQ(kept, c.kept) << "--keep-days " << c.keep_days;
    ASSERT_EQ(station_.Stop(), 0);
  }
}

// A power cut, as near as a test comes: corvexd killed with SIGKILL while
// clients write one after another. The database checks whole, and every
// write whose client ended with 0 before the kill is in it, as is every
// transaction the service had logged.
TEST_F(StationJournalTest, KilledServiceLeavesEveryFinishedWriteInAWholeDatabase) {
  for (const int finished : {1, 3, 6}) {
    SCOPED_TRACE("killed after " + std::to_string(finished) + " clients");
    ASSERT_TRUE(StartJournal()) << station_.Log();
    std::vector<std::string> done;
    std::vector<std::unique_ptr<ClientRun>> runs;
    // One client more in flight as the kill comes.
    for (int i = 0; i <= finished; ++i) {
      const std::string text = "round " + std::to_string(finished) + " client " + std::to_string(i);
      runs.push_back(std::make_unique<ClientRun>());
      StartClient(*runs.back(),
                  {"radiotext", "set", QString::number(i % 50 + 1), QString::fromStdString(text)});
      if (i == finished) break;
      if (runs.back()->Finish().exit_code == 0) done.push_back(text);
    }
    ::kill(static_cast<pid_t>(station_.pid()), SIGKILL);
    runs.back()->Finish();
    station_.WaitForExit();
    ASSERT_EQ(done.size(), static_cast<std::size_t>(finished));
    EXPECT_EQ(Sql(Database(), "PRAGMA integrity_check"), "ok");
    for (const std::string& text : done) {
      EXPECT_EQ(Sql(Database(), QString::fromStdString("SELECT count(*) FROM journal WHERE "
                                                       "kind = 1 AND to_value LIKE '%" +
                                                       text + "\"'")),
                "1")
          << text;
    }
    const int logged = static_cast<int>(station_.Transactions().size());
    const std::string kept = Sql(Database(),
                                 "SELECT count(*) FROM journal WHERE kind = 0 AND id > "
                                 "(SELECT max(id) FROM journal WHERE what = 'service start')");
    EXPECT_GE(std::atoi(kept.c_str()), logged) << kept << "\n" << station_.Log();
  }
}

}  // namespace
}  // namespace corvex
