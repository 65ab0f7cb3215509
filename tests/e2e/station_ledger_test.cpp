// One picture of the encoder through the station service: the live feed
// keeps its RadioText entry against every other client's write and decides
// "unchanged" from what the service knows the encoder holds; send-all
// --changes sends what the service's record does not know, with no state
// file; a client killed mid-send leaves in the record only what the encoder
// acknowledged; `status` lists the claims and the record, and `status
// --follow` prints every client's frames as they happen.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <algorithm>
#include <map>
#include <set>

#include "core/files/settings_file.h"
#include "core/limits.h"
#include "station_rig.h"

namespace corvex {
namespace {

using testing::ClientRun;
using testing::CliResult;
using testing::LineSession;
using testing::RawStationClient;
using testing::StationTest;

// The text of a RadioText entry write of `entry` (0-based), its blanks at
// the end cut; nothing for any other frame.
std::optional<std::string> EntryText(const Bytes& frame, int entry) {
  if (frame.size() != 71 || frame[1] != 0x07 || frame[2] != entry) return std::nullopt;
  std::string text(frame.begin() + 5, frame.end() - 2);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The texts of every write of `entry` in `frames` from `from` on.
std::vector<std::string> EntryWrites(const std::vector<testing::SimFrame>& frames, int entry,
                                     std::size_t from = 0) {
  std::vector<std::string> texts;
  for (std::size_t i = from; i < frames.size(); ++i) {
    if (auto text = EntryText(frames[i].rx, entry)) texts.push_back(*text);
  }
  return texts;
}

// The encoder items the writes of `session` set ("PI", "PS 2 17", "RT 4").
std::multiset<std::string> ItemsWritten(const LineSession& session) {
  std::multiset<std::string> items;
  for (const Bytes& frame : session.frames) {
    if (const auto value = testing::WrittenValue(frame)) items.insert(value->key);
  }
  return items;
}

// The link sessions of the simulator's frames from `from` on.
std::vector<LineSession> SessionsFrom(const std::vector<testing::SimFrame>& frames,
                                      std::size_t from) {
  return testing::LineSessions(
      std::vector<testing::SimFrame>(frames.begin() + static_cast<long>(from), frames.end()));
}

int CountWithPrefix(const std::set<std::string>& items, const std::string& prefix) {
  return static_cast<int>(std::count_if(items.begin(), items.end(),
                                        [&](const auto& i) { return i.starts_with(prefix); }));
}

// The ledger's sections of a status document: name -> state.
std::map<std::string, std::string> LedgerStates(const QJsonObject& status) {
  std::map<std::string, std::string> states;
  for (const QJsonValue& value : status["ledger"].toArray()) {
    const QJsonObject section = value.toObject();
    states[section["section"].toString().toStdString()] = section["state"].toString().toStdString();
  }
  return states;
}

// A section's state for `known` of `items`, as status words it.
std::string StateOf(int known, int items) {
  if (known == 0) return "unknown";
  if (known >= items) return "known";
  return std::to_string(known) + " of " + std::to_string(items);
}

class StationLedgerTest : public StationTest {
 protected:
  // A feed of entry `entry` with its standard input a pipe of this test,
  // once the service knows its claim.
  void StartFeed(ClientRun& feed, int entry = 1) {
    StartPipedClient(feed,
                     {"feed", "--stdin", "--min-interval", "0", "--entry", QString::number(entry)});
    ASSERT_TRUE(
        station_.WaitForLog(feed.label() + " keeps Radiotext entry " + std::to_string(entry)))
        << station_.Log();
  }
  // Gives the feed `track` and waits for its decision: sent (the count of
  // its "sent" lines reaches `sends`) or "unchanged".
  bool Offer(ClientRun& feed, const std::string& track, int sends) {
    feed.Write(track + "\n");
    return feed.WaitFor([&] {
      const std::string& err = feed.Take();
      return testing::Count(err, "sent \"" + track + "\"") >= sends ||
             err.find("unchanged \"" + track + "\"") != std::string::npos;
    });
  }
  // Ends a feed by closing its input: exit 0, its stderr.
  std::string EndFeed(ClientRun& feed) {
    feed.CloseInput();
    const CliResult result = feed.Finish();
    EXPECT_EQ(result.exit_code, 0) << result.err;
    return result.err;
  }
  // Entry `entry`'s text (1-based) read back through the service.
  std::string EntryOnAir(int entry) {
    EXPECT_EQ(Cli({"read", "radiotext", "onair.cvx"}).exit_code, 0);
    const ParsedSettings read = ReadSettingsFile(Path("onair.cvx").toStdString());
    if (!read.config) return "(unreadable)";
    const std::string text = read.config->radiotext.grid.At(entry, Col(RadioTextColumn::kText));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

// send-all, send radiotext and radiotext set of entry 1 while the feed keeps
// it: each succeeds and is told, the line carries the feed's text for entry
// 1 and the file's for the others, and status names the claim.
TEST_F(StationLedgerTest, FeedKeepsItsEntryAgainstOtherClientsWrites) {
  ASSERT_TRUE(StartLine());
  ASSERT_EQ(Cli({"radiotext", "set", "1", "File text"}).exit_code, 0);
  ASSERT_EQ(Cli({"radiotext", "set", "2", "Second"}).exit_code, 0);
  ASSERT_EQ(Cli({"read", "radiotext", "f.cvx"}).exit_code, 0);
  ClientRun feed;
  StartFeed(feed);
  ASSERT_TRUE(Offer(feed, "Track A", 1));
  ASSERT_EQ(sim_.Value("RT 0").mid(2).trimmed(), "Track A");

  struct Case {
    QStringList args;
    int entry_two_writes;
  };
  const std::vector<Case> cases = {
      {{"send-all", "f.cvx"}, 1},
      {{"send", "radiotext", "f.cvx"}, 1},
      {{"radiotext", "set", "1", "Other text"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const std::size_t before = sim_.Frames().size();
    const CliResult result = Cli(c.args);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(testing::Count(result.err, "Radiotext entry 1 is kept by the live feed\n"), 1)
        << result.err;
    const std::vector<testing::SimFrame> frames = sim_.Frames();
    EXPECT_EQ(EntryWrites(frames, 0, before), std::vector<std::string>{"Track A"}) << sim_.Log();
    EXPECT_EQ(EntryWrites(frames, 1, before),
              std::vector<std::string>(static_cast<std::size_t>(c.entry_two_writes), "Second"));
    EXPECT_EQ(sim_.Value("RT 0").mid(2).trimmed(), "Track A");

    const QJsonArray claims = Status()["claims"].toArray();
    ASSERT_EQ(claims.size(), 1);
    const QJsonObject claim = claims[0].toObject();
    EXPECT_EQ(claim["entry"].toInt(), 1);
    EXPECT_EQ(claim["client"].toString().toStdString(), feed.label());
    EXPECT_EQ(claim["text"].toString(), "Track A");
  }
  const std::string err = EndFeed(feed);
  EXPECT_EQ(testing::Count(err, "sent \"Track A\""), 1) << err;
  // Gone with the feed: the claim, and with it the keeping.
  EXPECT_TRUE(Status()["claims"].toArray().isEmpty());
  const CliResult after = Cli({"radiotext", "set", "1", "Other text"});
  EXPECT_EQ(after.exit_code, 0) << after.err;
  EXPECT_EQ(after.err.find("kept by the live feed"), std::string::npos) << after.err;
  EXPECT_EQ(sim_.Value("RT 0").mid(2).trimmed(), "Other text");
}

// corvexd restarts under a running feed: the feed connects again by itself,
// claims its entry again before any new track, and puts its text back,
// since the new service knows nothing of the encoder; another client's
// write of the entry is then held back as before.
TEST_F(StationLedgerTest, FeedClaimsItsEntryAgainWhenTheServiceRestarts) {
  ASSERT_TRUE(StartLine());
  ClientRun feed;
  StartFeed(feed);
  ASSERT_TRUE(Offer(feed, "Track A", 1));

  ASSERT_EQ(station_.Stop(), 0) << station_.Log();
  const std::size_t before = sim_.Frames().size();
  ASSERT_TRUE(station_.Start(sim_.link()));
  ASSERT_TRUE(station_.WaitForLog(feed.label() + " keeps Radiotext entry 1")) << station_.Log();
  ASSERT_TRUE(feed.WaitFor([&] { return testing::Count(feed.Take(), "sent \"Track A\"") >= 2; }))
      << feed.Take();
  const std::string said = feed.Take();
  EXPECT_EQ(testing::Count(said, "the station service closed the connection; connecting again"), 1)
      << said;
  EXPECT_EQ(testing::Count(said, "claimed Radiotext entry 1 at the station service again"), 1)
      << said;

  const CliResult intruder = Cli({"radiotext", "set", "1", "Intruder"});
  EXPECT_EQ(intruder.exit_code, 0) << intruder.err;
  EXPECT_EQ(testing::Count(intruder.err, "Radiotext entry 1 is kept by the live feed\n"), 1)
      << intruder.err;
  EXPECT_EQ(EntryWrites(sim_.Frames(), 0, before), (std::vector<std::string>{"Track A", "Track A"}))
      << sim_.Log();
  EXPECT_EQ(sim_.Value("RT 0").mid(2).trimmed(), "Track A");
  (void)EndFeed(feed);
}

// After a Send All, whose entry 1 went out with the feed's text, the same
// track again sends nothing: the service knows the encoder holds it.
TEST_F(StationLedgerTest, RepeatedTrackAfterSendAllSendsNothing) {
  ASSERT_TRUE(StartLine());
  ASSERT_EQ(Cli({"new", "f.cvx"}).exit_code, 0);
  ClientRun feed;
  StartFeed(feed);
  ASSERT_TRUE(Offer(feed, "Track A", 1));
  const CliResult sent = Cli({"send-all", "f.cvx"});
  ASSERT_EQ(sent.exit_code, 0) << sent.err;

  const std::size_t before = sim_.Frames().size();
  ASSERT_TRUE(Offer(feed, "Track A", 2));
  const std::string err = EndFeed(feed);
  EXPECT_EQ(testing::Count(err, "unchanged \"Track A\""), 1) << err;
  EXPECT_EQ(testing::Count(err, "sent \"Track A\""), 1) << err;
  EXPECT_EQ(sim_.Frames().size(), before) << sim_.Log();
  EXPECT_EQ(EntryOnAir(1), "Track A");
}

// The encoder restarted blank behind the service: the service knows nothing
// of it any more, so the same track, which the feed itself sent before, is
// sent again.
TEST_F(StationLedgerTest, RepeatedTrackAfterTheEncoderRestartedIsSentAgain) {
  ASSERT_TRUE(StartLine({}, {"--reopen-ms", "200"}));
  ClientRun feed;
  StartFeed(feed);
  ASSERT_TRUE(Offer(feed, "Track A", 1));
  sim_.Kill();
  (void)Cli({"check"});  // meets the loss, if the service has not yet
  ASSERT_TRUE(station_.WaitForLog("line " + sim_.link().toStdString() + " lost: "))
      << station_.Log();
  ASSERT_TRUE(sim_.Start());

  ASSERT_TRUE(Offer(feed, "Track A", 2)) << feed.Take();
  const std::string err = EndFeed(feed);
  EXPECT_EQ(err.find("unchanged"), std::string::npos) << err;
  EXPECT_EQ(EntryWrites(sim_.Frames(), 0), std::vector<std::string>{"Track A"}) << sim_.Log();
  EXPECT_EQ(EntryOnAir(1), "Track A");
}

// send-all --changes through the service: the service's record decides, a
// state file beside FILE is neither read nor written, and after another
// client's edit only that item goes (never TA).
TEST_F(StationLedgerTest, SendChangesUsesTheServicesRecordNotAStateFile) {
  // A state file that says the encoder holds all of FILE, left by a Send All
  // straight to the encoder before the service was there.
  ASSERT_TRUE(sim_.Start());
  ASSERT_EQ(Cli({"new", "f.cvx"}).exit_code, 0);
  ASSERT_EQ(Cli({"send-all", "f.cvx", "--port", sim_.link()}).exit_code, 0);
  const std::set<std::string> all_items = [&] {
    std::set<std::string> items;
    for (const LineSession& session : testing::LineSessions(sim_.Frames())) {
      for (const std::string& item : ItemsWritten(session)) items.insert(item);
    }
    return items;
  }();
  const QString state = Path("f.cvx.state");
  const std::string state_bytes = testing::ReadFileBytes(state);
  ASSERT_FALSE(state_bytes.empty());
  const QDateTime stale = QDateTime::fromSecsSinceEpoch(1000000000);
  {
    QFile file(state);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(stale, QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(station_.Start(sim_.link()));

  // The service knows nothing yet: every item goes, each once, but TA, which
  // Send Changes never sends.
  std::set<std::string> all_but_ta = all_items;
  ASSERT_EQ(all_but_ta.erase("TA"), 1u);
  std::size_t before = sim_.Frames().size();
  CliResult changes = Cli({"send-all", "--changes", "f.cvx"});
  ASSERT_EQ(changes.exit_code, 0) << changes.err;
  const std::vector<LineSession> sessions = SessionsFrom(sim_.Frames(), before);
  ASSERT_EQ(sessions.size(), 1u) << sim_.Log();
  const std::multiset<std::string> written = ItemsWritten(sessions[0]);
  std::map<std::string, Bytes> file_frames;
  for (const Bytes& frame : sessions[0].frames) {
    if (const auto value = testing::WrittenValue(frame)) file_frames[value->key] = frame;
  }
  EXPECT_EQ(std::set<std::string>(written.begin(), written.end()), all_but_ta);
  EXPECT_EQ(written.size(), all_but_ta.size());
  EXPECT_EQ(testing::ReadFileBytes(state), state_bytes);
  EXPECT_EQ(QFileInfo(state).lastModified(), stale);
  ASSERT_TRUE(QFile::remove(state));

  struct Case {
    const char* name;
    QStringList other_client;
    std::vector<int> codes;
    std::string item;  // of the one write, the start of its key
  };
  const std::vector<Case> cases = {
      {"nothing changed", {}, {0x05, 0x08}, ""},
      {"another client wrote entry 5",
       {"radiotext", "set", "5", "Breaking news"},
       {0x05, 0x08, 0x07},
       "RT 4"},
      {"another client switched TA on", {"ta", "on"}, {0x05, 0x08}, ""},
      {"another client switched RadioText on", {"radiotext", "on"}, {0x05, 0x08, 0x09}, "FLAG "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.other_client.isEmpty()) {
      ASSERT_EQ(Cli(c.other_client).exit_code, 0);
    }
    before = sim_.Frames().size();
    changes = Cli({"send-all", "--changes", "f.cvx"});
    EXPECT_EQ(changes.exit_code, 0) << changes.err;
    const std::vector<testing::SimFrame> frames = sim_.Frames();
    EXPECT_EQ(testing::Codes(frames, before), c.codes) << sim_.Log();
    // What went is the file's own value of the item the other client changed.
    if (!c.item.empty()) {
      const Bytes& last = frames.back().rx;
      const auto value = testing::WrittenValue(last);
      ASSERT_TRUE(value);
      EXPECT_TRUE(value->key.starts_with(c.item)) << value->key;
      EXPECT_EQ(last, file_frames[value->key]) << value->key;
    }
    EXPECT_FALSE(QFile::exists(state));
  }
  EXPECT_EQ(EntryOnAir(5), "");
}

// A Send All killed while the encoder leaves a segment of its second PS page
// unanswered: the record holds the steps before as known and that page's
// acknowledged segments, not the one in flight; the next send-all --changes
// sends exactly the items the encoder did not acknowledge.
TEST_F(StationLedgerTest, ClientKilledMidSendLeavesOnlyWhatWasAcknowledged) {
  // Frame 120 is a segment of the second page (Basic's step takes 41 frames,
  // a page's 52): the encoder takes it and does not answer.
  ASSERT_TRUE(StartLine({"--fault", "drop@120"}));
  ASSERT_EQ(Cli({"new", "f.cvx"}).exit_code, 0);
  ClientRun send;
  StartClient(send, {"send-all", "f.cvx"});
  ASSERT_TRUE(testing::WaitUntil([&] { return sim_.Frames().size() >= 120; },
                                 [&] { send.process().waitForFinished(5); }))
      << sim_.Log();
  send.process().kill();
  (void)send.Finish();
  ASSERT_TRUE(station_.WaitForLog(send.label() + " · Send All · ended: the client went away"))
      << station_.Log();
  // The check's frames go out only after the exchange the Send All left in
  // flight has ended: the record and the line's log then agree.
  const CliResult check = Cli({"check"});
  ASSERT_EQ(check.exit_code, 0) << check.err << station_.Log();

  std::vector<LineSession> sessions = testing::LineSessions(sim_.Frames());
  ASSERT_EQ(sessions.size(), 4u) << sim_.Log();
  sessions.pop_back();  // the check
  std::set<std::string> acknowledged;
  for (const testing::SimFrame& frame : sim_.Frames()) {
    const auto value = testing::WrittenValue(frame.rx);
    if (value && frame.tx == Bytes{kAck}) acknowledged.insert(value->key);
  }
  const std::multiset<std::string> reached = ItemsWritten(sessions.back());
  ASSERT_FALSE(reached.empty());
  for (const std::string& item : reached) EXPECT_TRUE(item.starts_with("PS 1 ")) << item;
  const int page_known = CountWithPrefix(acknowledged, "PS 1 ");
  EXPECT_EQ(page_known, static_cast<int>(reached.size()) - 1);

  std::map<std::string, std::string> expected = LedgerStates(Status());
  for (auto& [section, state] : expected) state = "unknown";
  expected["Basic"] = "known";
  expected["Enable flags"] = "known";
  expected["PSN page 1"] = "known";
  expected["PSN page 2"] = StateOf(page_known, kPsSegments);
  EXPECT_EQ(LedgerStates(Status()), expected);

  const std::size_t before = sim_.Frames().size();
  const CliResult changes = Cli({"send-all", "--changes", "f.cvx"});
  EXPECT_EQ(changes.exit_code, 0) << changes.err;
  const std::vector<LineSession> after = SessionsFrom(sim_.Frames(), before);
  ASSERT_EQ(after.size(), 1u) << sim_.Log();
  const std::multiset<std::string> resent = ItemsWritten(after[0]);
  const std::set<std::string> resent_once(resent.begin(), resent.end());
  EXPECT_EQ(resent.size(), resent_once.size());
  std::vector<std::string> both;
  std::set_intersection(acknowledged.begin(), acknowledged.end(), resent_once.begin(),
                        resent_once.end(), std::back_inserter(both));
  EXPECT_EQ(both, std::vector<std::string>{});
  EXPECT_EQ(CountWithPrefix(resent_once, "PS "),
            kPsPages * kPsSegments - CountWithPrefix(acknowledged, "PS "));
  EXPECT_EQ(CountWithPrefix(resent_once, "RT "), kRadioTextEntries);
  for (const auto& [section, state] : LedgerStates(Status())) EXPECT_EQ(state, "known") << section;
}

// status --follow: every client's frames, each row led by its client and
// the connect code hidden; it ends with 0 on SIGTERM and with 4 when the
// service goes away.
TEST_F(StationLedgerTest, StatusFollowShowsOtherClientsFramesUntilItEnds) {
  ASSERT_TRUE(sim_.Start());
  struct Case {
    const char* name;
    bool stop_service;
    int exit_code;
  };
  const std::vector<Case> cases = {{"SIGTERM", false, 0}, {"the service stops", true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!station_.running()) {
      ASSERT_TRUE(station_.Start(sim_.link()));
    }
    ClientRun follow;
    StartClient(follow, {"status", "--follow"});
    // The watch begins some time after the status printed: checks run until
    // one of them shows, then comes the one whose rows are looked at.
    ASSERT_TRUE(testing::WaitUntil(
        [&] {
          return follow.TakeOut().find("[corvex-cli[") != std::string::npos ||
                 follow.process().state() != QProcess::Running;
        },
        [&] {
          ClientRun check;
          StartClient(check, {"check"});
          EXPECT_EQ(check.Finish().exit_code, 0);
          follow.process().waitForReadyRead(50);
        }));
    ASSERT_EQ(follow.process().state(), QProcess::Running) << follow.TakeOut() << follow.Take();
    ClientRun check;
    StartClient(check, {"check"});
    EXPECT_EQ(check.Finish().exit_code, 0);
    const std::string lead = "[" + check.label() + "] ";
    ASSERT_TRUE(follow.WaitForOut(lead, 4)) << follow.TakeOut();
    std::vector<std::string> rows;
    for (const std::string& line : testing::LinesOf(follow.TakeOut())) {
      if (line.starts_with(lead)) rows.push_back(line);
    }
    const std::vector<std::string> meanings = {"tx  05  ENQ", "rx  06  ACK",
                                               "connect #00 \"*****\"", "rx  06  ACK"};
    ASSERT_EQ(rows.size(), meanings.size()) << follow.TakeOut();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_NE(rows[i].find(meanings[i]), std::string::npos) << rows[i];
    }
    EXPECT_EQ(rows[2].find("25 25 25 25 25"), std::string::npos) << rows[2];

    if (c.stop_service) {
      EXPECT_EQ(station_.Stop(), 0);
    } else {
      follow.Signal(SIGTERM);
    }
    const CliResult ended = follow.Finish();
    EXPECT_FALSE(ended.crashed);
    EXPECT_EQ(ended.exit_code, c.exit_code) << ended.err;
  }
}

// A watcher of the line gets every client's frames and answers as they go,
// the connect frame's code replaced by "*****" before it leaves the service.
TEST_F(StationLedgerTest, LineWatchersNeverSeeTheConnectCode) {
  ASSERT_TRUE(StartLine({"--connect-code", "ABCDE"}, {"--connect-code", "ABCDE"}));
  RawStationClient watcher;
  ASSERT_TRUE(watcher.Connect(station_.socket()));
  watcher.Hello("watcher");
  watcher.Send(wire::Watch{});
  // A client's messages are taken in order: once its status request is
  // answered, its watch holds.
  watcher.Send(wire::StatusAsked{});
  ASSERT_TRUE(watcher.WaitFor<wire::StatusReply>());

  ClientRun check;
  StartClient(check, {"check"});
  EXPECT_EQ(check.Finish().exit_code, 0);
  std::vector<std::pair<bool, Bytes>> events;
  while (events.size() < 4) {
    const std::optional<wire::LineEvent> event = watcher.WaitFor<wire::LineEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->client, check.label());
    events.emplace_back(!event->answer, event->bytes);
  }
  EXPECT_EQ(events, (std::vector<std::pair<bool, Bytes>>{
                        {true, Bytes{kEnq}},
                        {false, Bytes{kAck}},
                        {true, RawStationClient::Frame(Command::kConnect, 0, "*****")},
                        {false, Bytes{kAck}},
                    }));
  const std::vector<testing::SimFrame> frames = sim_.Frames();
  ASSERT_EQ(frames.size(), 2u) << sim_.Log();
  EXPECT_EQ(frames[1].rx, RawStationClient::Frame(Command::kConnect, 0, "ABCDE"));
}

// The status text lists each claim (before and after the feed's first send)
// and what the service knows, section by section.
TEST_F(StationLedgerTest, StatusTextListsClaimsAndWhatTheServiceKnows) {
  ASSERT_TRUE(StartLine());
  ASSERT_EQ(Cli({"new", "f.cvx"}).exit_code, 0);
  ClientRun feed;
  StartFeed(feed, 2);
  const std::string claimed = "Radiotext entry 2 kept by " + feed.label();
  CliResult status = Cli({"status"});
  ASSERT_EQ(status.exit_code, 0) << status.err;
  std::vector<std::string> lines = testing::LinesOf(status.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), claimed + ", nothing sent yet"), lines.end())
      << status.out;

  ASSERT_TRUE(Offer(feed, "Track A", 1));
  ASSERT_EQ(Cli({"send", "psn", "f.cvx", "--page", "2"}).exit_code, 0);
  status = Cli({"status"});
  ASSERT_EQ(status.exit_code, 0) << status.err;
  lines = testing::LinesOf(status.out);
  // What was written is confirmed at the minute it was acknowledged.
  const std::string at = ", confirmed HH:MM";
  for (const std::string& row : {
           claimed + ": \"Track A\"",
           std::string("What the service knows the encoder holds:"),
           std::string("  Basic: unknown"),
           std::string("  PSN page 1: unknown"),
           "  PSN page 2: known" + at,
           std::string("  Schedule Monday: unknown"),
           "  Radiotext: 1 of 50" + at,
       }) {
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      if (!row.ends_with(at)) return line == row;
      const std::string head = row.substr(0, row.size() - 5);
      return line.size() == row.size() && line.starts_with(head) && line[line.size() - 3] == ':' &&
             std::isdigit(static_cast<unsigned char>(line.back()));
    });
    EXPECT_TRUE(found) << row << "\n" << status.out;
  }
  EXPECT_EQ(status.out.find("nothing sent yet"), std::string::npos) << status.out;
  EndFeed(feed);
}

}  // namespace
}  // namespace corvex
