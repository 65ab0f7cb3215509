// Several clients through the station service on one simulated encoder: the
// queue serves them in the order they came, each transaction whole on the
// line; a TA switch goes between two frames of another's Send All and is
// not undone by the next Send All; status names the holder and the queue;
// a client that waits too long gives up with the fixed message. Orders are
// made certain by a raw client that holds the line until every other client
// is queued, never by a pause.

#include <QCoreApplication>
#include <QJsonArray>
#include <algorithm>
#include <map>

#include "station_rig.h"

namespace corvex {
namespace {

using testing::ClientRun;
using testing::CliResult;
using testing::LineSession;
using testing::RawStationClient;
using testing::StationTest;

// The place in the queue that a client's first "waiting for the line" line
// gave ("... is sending (3 ahead)" -> 3); -1 without one.
int FirstPlace(const std::string& err) {
  const std::size_t waiting = err.find("waiting for the line: ");
  if (waiting == std::string::npos) return -1;
  const std::size_t end = err.find(" ahead)", waiting);
  const std::size_t open = err.rfind('(', end);
  if (end == std::string::npos || open == std::string::npos) return -1;
  return std::stoi(err.substr(open + 1, end - open - 1));
}

// A Send All that comes while the line is held, then three reads: each waits
// its turn in the order it came (the Send All's later steps after the reads
// that came before them), and no transaction's frames are split by
// another's on the line.
TEST_F(StationTest, QueueServesInArrivalOrderAndKeepsTransactionsWhole) {
  ASSERT_TRUE(StartLine({"--throttle", "--baud", "19200"}, {"--baud", "19200"}));
  ASSERT_EQ(Cli({"new", "f.cvx"}).exit_code, 0);
  RawStationClient holder;
  ASSERT_TRUE(Hold(holder));

  ClientRun send;
  StartClient(send, {"send-all", "f.cvx"});
  ASSERT_TRUE(
      send.WaitForErr("waiting for the line: " + HolderLabel() + " (Check) is sending (1 ahead)"))
      << send.Take();
  std::vector<std::unique_ptr<ClientRun>> reads;
  for (int i = 0; i < 3; ++i) {
    reads.push_back(std::make_unique<ClientRun>());
    StartClient(*reads.back(), {"read", "radiotext", QString("r%1.cvx").arg(i)});
    ASSERT_TRUE(reads.back()->WaitForErr("is sending (" + std::to_string(i + 2) + " ahead)"))
        << reads.back()->Take();
  }
  holder.End();

  const CliResult sent = send.Finish();
  EXPECT_EQ(sent.exit_code, 0) << sent.err;
  for (auto& read : reads) {
    const CliResult result = read->Finish();
    EXPECT_EQ(result.exit_code, 0) << result.err;
  }
  // The hold and the reads are logged as they end, the Send All once, after
  // its last step (written after its client had its answers).
  ASSERT_TRUE(station_.WaitForLog(send.label() + " · Send All · ")) << station_.Log();
  const std::vector<std::string> transactions = station_.Transactions();
  const std::vector<std::string> clients = testing::Clients(transactions);
  EXPECT_EQ(clients, (std::vector<std::string>{HolderLabel(), reads[0]->label(), reads[1]->label(),
                                               reads[2]->label(), send.label()}))
      << station_.Log();
  for (const std::string& line : transactions)
    EXPECT_NE(line.find(" · ok · "), std::string::npos) << line;
  ASSERT_FALSE(transactions.empty());
  const std::string& send_line = transactions.back();
  const std::size_t steps_at = send_line.find(" steps · ");
  ASSERT_NE(steps_at, std::string::npos) << send_line;
  const std::string dot = " · ";
  const int steps = std::stoi(send_line.substr(send_line.rfind(dot, steps_at) + dot.size()));

  // Served in arrival order and whole on the line: each transaction (each
  // step of the Send All) its own link session — the hold, the Send All's
  // first step, the three reads (nothing but RadioText reads), then the
  // rest of the Send All (nothing but writes), which queued behind them.
  const std::vector<LineSession> sessions = testing::LineSessions(sim_.Frames());
  ASSERT_EQ(sessions.size(), static_cast<std::size_t>(4 + steps)) << sim_.Log();
  for (std::size_t i = 1; i < sessions.size(); ++i) {
    const bool read = i >= 2 && i <= 4;
    SCOPED_TRACE(i);
    if (read) {
      EXPECT_EQ(sessions[i].Reads(0x07), 50);
      EXPECT_EQ(sessions[i].Writes(), 0);
    } else {
      EXPECT_EQ(sessions[i].Reads(0x07), 0);
      EXPECT_EQ(sessions[i].Writes(), sessions[i].Commands());
    }
  }
}

// `ta on` while another client's Send All is in the middle of a step: the TA
// write goes out between two of its frames. The next Send All, whose file
// has TA off, leaves it on and says so; `ta off` ends the hold.
TEST_F(StationTest, TaGoesBetweenFramesOfASendAllAndStaysOn) {
  ASSERT_TRUE(StartLine({"--delay-ms", "2"}, {"--stall-ms", "60000"}));
  ASSERT_EQ(Cli({"new", "f.cvx"}).exit_code, 0);
  const Bytes ta_on = RawStationClient::Frame(Command::kTa, 0, "1");
  const Bytes ta_off = RawStationClient::Frame(Command::kTa, 0, "0");

  ClientRun send;
  StartClient(send, {"send-all", "f.cvx"});
  // Past the Basic step (which writes the file's own TA), in the PS pages.
  ASSERT_TRUE(StopWhileHolding(send, Command::kPsSegment)) << station_.Log();
  const CliResult ta = Cli({"ta", "on"});
  send.Signal(SIGCONT);
  EXPECT_EQ(ta.exit_code, 0) << ta.err;
  const CliResult sent = send.Finish();
  EXPECT_EQ(sent.exit_code, 0) << sent.err;

  std::vector<testing::SimFrame> frames = sim_.Frames();
  const auto at = std::find_if(frames.begin(), frames.end(),
                               [&](const testing::SimFrame& f) { return f.rx == ta_on; });
  ASSERT_NE(at, frames.end()) << sim_.Log();
  ASSERT_TRUE(at != frames.begin() && at + 1 != frames.end());
  const Bytes& before = (at - 1)->rx;
  const Bytes& after = (at + 1)->rx;
  // Both neighbours are the Send All's writes of the same step: no link
  // check or connect of the TA client's own around it.
  ASSERT_GT(before.size(), 6u);
  ASSERT_GT(after.size(), 6u);
  EXPECT_EQ(before[1], after[1]);
  EXPECT_NE(before[1], 0x08);
  // One link check per step of the Send All, none of the TA client's.
  EXPECT_TRUE(station_.WaitForLog(send.label() + " · Send All · ok · 19 steps · "))
      << station_.Log();
  EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                          [](const testing::SimFrame& f) { return f.rx == Bytes{0x05}; }),
            19);
  EXPECT_EQ(sim_.Value("TA"), "1");

  // A Send All of a file with TA off: its TA frame stays off the line.
  const std::size_t before_second = frames.size();
  const CliResult second = Cli({"send-all", "f.cvx"});
  EXPECT_EQ(second.exit_code, 0) << second.err;
  EXPECT_NE(second.err.find("TA kept on: "), std::string::npos) << second.err;
  EXPECT_TRUE(station_.WaitForLog("Send All · ok; TA frame held back")) << station_.Log();
  frames = sim_.Frames();
  for (std::size_t i = before_second; i < frames.size(); ++i) EXPECT_NE(frames[i].rx, ta_off) << i;
  // The encoder still says TA on when read through the service.
  ASSERT_EQ(Cli({"read", "basic", "b.cvx"}).exit_code, 0);
  const Bytes ta_read = RawStationClient::Frame(Command::kTa, 0, "");
  frames = sim_.Frames();
  const auto read = std::find_if(frames.rbegin(), frames.rend(),
                                 [&](const testing::SimFrame& f) { return f.rx == ta_read; });
  ASSERT_NE(read, frames.rend()) << sim_.Log();
  Bytes answer{kAck};
  answer.insert(answer.end(), ta_on.begin(), ta_on.end());
  EXPECT_EQ(read->tx, answer);

  // `ta off` clears the hold: the next Send Basic writes TA off again.
  EXPECT_EQ(Cli({"ta", "off"}).exit_code, 0);
  const std::size_t before_basic = sim_.Frames().size();
  const CliResult basic = Cli({"send", "basic", "f.cvx"});
  EXPECT_EQ(basic.exit_code, 0) << basic.err;
  EXPECT_EQ(basic.err.find("TA kept on"), std::string::npos) << basic.err;
  frames = sim_.Frames();
  EXPECT_EQ(std::count_if(frames.begin() + static_cast<long>(before_basic), frames.end(),
                          [&](const testing::SimFrame& f) { return f.rx == ta_off; }),
            1);
  EXPECT_EQ(sim_.Value("TA"), "0");
}

// status --json: the line, the holder and the queue while a client waits,
// then the last transactions with their results.
TEST_F(StationTest, StatusNamesLineHolderQueueAndLastTransactions) {
  ASSERT_TRUE(StartLine({}, {"--baud", "19200"}));
  RawStationClient holder;
  ASSERT_TRUE(Hold(holder));
  ClientRun check;
  StartClient(check, {"check"});
  ASSERT_TRUE(check.WaitForErr("waiting for the line")) << check.Take();

  const QJsonObject status = Status();
  const QJsonObject line = status["line"].toObject();
  EXPECT_EQ(line["port"].toString(), sim_.link());
  EXPECT_EQ(line["baud"].toInt(), 19200);
  EXPECT_EQ(line["charset"].toString(), "windows-1252");
  EXPECT_EQ(line["state"].toString(), "open");
  EXPECT_EQ(HolderOf(status), HolderLabel());
  EXPECT_EQ(status["holder"].toObject()["what"].toString(), "Check");
  const QJsonArray queue = status["queue"].toArray();
  ASSERT_EQ(queue.size(), 1);
  EXPECT_EQ(queue[0].toObject()["client"].toString().toStdString(), check.label());
  EXPECT_EQ(queue[0].toObject()["what"].toString(), "Check");

  holder.End();
  EXPECT_EQ(check.Finish().exit_code, 0);
  const QJsonObject after = Status();
  EXPECT_TRUE(after["holder"].isNull());
  EXPECT_TRUE(after["queue"].toArray().isEmpty());
  std::map<std::string, std::string> results;
  for (const QJsonValue& record : after["recent"].toArray()) {
    const QJsonObject r = record.toObject();
    results[r["client"].toString().toStdString() + " " + r["what"].toString().toStdString()] =
        r["result"].toString().toStdString();
  }
  EXPECT_EQ(results, (std::map<std::string, std::string>{{HolderLabel() + " Check", "ok"},
                                                         {check.label() + " Check", "ok"}}));
}

// Fifty clients at once: every one is served, in the order the service saw
// them come (the place each was first told).
TEST_F(StationTest, FiftyClientsAtOnceAreServedInArrivalOrder) {
  // The holder stays silent while fifty programs start, which may take
  // longer than the stall time on a loaded machine: a holder that lost the
  // line meanwhile would move the queue while clients still arrive.
  ASSERT_TRUE(StartLine({}, {"--stall-ms", "60000"}));
  RawStationClient holder;
  ASSERT_TRUE(Hold(holder));
  std::vector<std::unique_ptr<ClientRun>> checks;
  for (int i = 0; i < 50; ++i) {
    checks.push_back(std::make_unique<ClientRun>());
    StartClient(*checks.back(), i % 2 == 0
                                    ? QStringList{"check"}
                                    : QStringList{"read", "basic", QString("b%1.cvx").arg(i)});
  }
  for (auto& check : checks) ASSERT_TRUE(check->WaitForErr(" ahead)")) << check->Take();
  holder.End();

  std::map<int, std::string> by_place;
  for (auto& check : checks) {
    const CliResult result = check->Finish();
    EXPECT_EQ(result.exit_code, 0) << result.err;
    by_place[FirstPlace(result.err)] = check->label();
  }
  ASSERT_EQ(by_place.size(), 50u);
  EXPECT_EQ(by_place.begin()->first, 1);
  EXPECT_EQ(by_place.rbegin()->first, 50);
  std::vector<std::string> arrival = {HolderLabel()};
  for (const auto& [place, label] : by_place) arrival.push_back(label);
  // A client has its answers before the service writes its line.
  ASSERT_TRUE(station_.WaitForLog(" · ok · ", 51)) << station_.Log();
  EXPECT_EQ(testing::Clients(station_.Transactions()), arrival) << station_.Log();
}

// --wait: a client that waits longer gives up with exit 4, the fixed
// message first, then the holder named.
TEST_F(StationTest, WaitLimitGivesUpNamingTheHolder) {
  ASSERT_TRUE(StartLine({}, {"--stall-ms", "60000"}));
  RawStationClient holder;
  ASSERT_TRUE(Hold(holder));
  const CliResult result = Cli({"check", "--wait", "1"});
  EXPECT_EQ(result.exit_code, 4);
  const std::string sending = HolderLabel() + " (Check) is sending";
  EXPECT_EQ(result.err, "waiting for the line: " + sending + " (1 ahead)\n" + testing::kOpenError +
                            "Port: " + station_.port().toStdString() +
                            "\nReason: gave up after 1 s waiting for the line: " + sending + "\n");
  // Nothing of it reached the line: only the holder's session is there.
  EXPECT_EQ(testing::LineSessions(sim_.Frames()).size(), 1u) << sim_.Log();
}

// A queued client that leaves as the line frees: the line may go to it
// before the service has heard it leave, so that the service's answer meets
// a closed socket. The service passes it over and goes on serving; rounds,
// as the two must arrive within one turn of the service's loop.
TEST_F(StationTest, AQueuedClientThatLeftAsTheLineFreedIsPassedOver) {
  ASSERT_TRUE(StartLine());
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    RawStationClient holder;
    ASSERT_TRUE(Hold(holder));
    RawStationClient waiting;
    ASSERT_TRUE(waiting.Connect(station_.socket()));
    waiting.Hello("waiting");
    waiting.Begin();
    ASSERT_TRUE(waiting.WaitFor<wire::Queued>());
    holder.End();
    waiting.Close();
  }
  EXPECT_EQ(Cli({"check"}).exit_code, 0) << station_.Log();
  EXPECT_TRUE(station_.running());
}

}  // namespace
}  // namespace corvex
