#pragma once
// What the station service's end-to-end tests share: a simulator and a
// corvexd on its line in the test's folder, corvex-cli clients run through
// the service (to their end, or started and watched while they wait), the
// service's status document, and the simulator's frames cut into the
// transactions that reached the line.

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_checked.h"
#include "cli_process.h"
#include "core/limits.h"
#include "sim_process.h"
#include "station_process.h"

namespace corvex::testing {

// A corvex-cli started and left running: its stderr kept as it comes, so
// that a test can wait for a line ("waiting for the line: ...") and still
// have all of it at the end.
class ClientRun {
 public:
  // Standard input is the file `input` (nothing: empty).
  bool Start(const QString& folder, const QStringList& args, const QString& input = {}) {
    process_.setStandardInputFile(input.isEmpty() ? QProcess::nullDevice() : input);
    const bool started = StartCli(process_, folder, args);
    pid_ = process_.processId();
    return started;
  }
  // Standard input an open pipe that the test writes with Write() (a feed
  // that keeps running until CloseInput()).
  bool StartPiped(const QString& folder, const QStringList& args) {
    const bool started = StartCli(process_, folder, args);
    pid_ = process_.processId();
    return started;
  }
  void Write(const std::string& bytes) {
    process_.write(bytes.data(), qint64(bytes.size()));
    process_.waitForBytesWritten(kHangMs);
  }
  void CloseInput() { process_.closeWriteChannel(); }

  // Reads stderr until it holds `text` `count` times; false when the client
  // ended first.
  bool WaitForErr(const std::string& text, int count = 1) {
    return WaitFor([&] { return Count(Take(), text) >= count; });
  }
  // Reads stdout until it holds `text` `count` times; false when the client
  // ended first.
  bool WaitForOut(const std::string& text, int count = 1) {
    return WaitFor([&] { return Count(TakeOut(), text) >= count; });
  }
  // Reads stdout and stderr until `done` holds; false when the client ended
  // first.
  template <typename Done>
  bool WaitFor(Done&& done) {
    WaitUntil([&] { return done() || process_.state() == QProcess::NotRunning; },
              [&] { process_.waitForReadyRead(50); });
    return done();
  }
  CliResult Finish() {
    CliResult result = FinishCli(process_);
    err_ += result.err;
    out_ += result.out;
    result.err = err_;
    result.out = out_;
    return result;
  }
  const std::string& Take() {
    err_ += process_.readAllStandardError().toStdString();
    return err_;
  }
  const std::string& TakeOut() {
    out_ += process_.readAllStandardOutput().toStdString();
    return out_;
  }
  // Still known once the process has ended.
  qint64 pid() const { return pid_; }
  std::string label() const { return CliLabel(pid()); }
  void Signal(int signal) { ::kill(static_cast<pid_t>(pid()), signal); }
  QProcess& process() { return process_; }

 private:
  QProcess process_;
  qint64 pid_ = 0;
  std::string err_;
  std::string out_;
};

// The frames of one link session on the line: from a link check to the
// frame before the next.
struct LineSession {
  std::vector<Bytes> frames;
  // Read requests: a frame without payload, or a PS segment's page digit.
  int Reads(int code) const {
    int reads = 0;
    for (const Bytes& f : frames) {
      reads += f.size() > 2 && f[1] == code && (f.size() == 5 || (code == 0x1C && f.size() == 6));
    }
    return reads;
  }
  int Writes() const {
    int writes = 0;
    for (std::size_t i = 2; i < frames.size(); ++i) {
      const Bytes& f = frames[i];
      writes += f.size() > 6 || (f.size() == 6 && f[1] != 0x1C);
    }
    return writes;
  }
  int Commands() const { return static_cast<int>(frames.size()) - 2; }
};

inline std::vector<LineSession> LineSessions(const std::vector<SimFrame>& frames) {
  std::vector<LineSession> sessions;
  for (const SimFrame& frame : frames) {
    if (frame.rx == Bytes{0x05} || sessions.empty()) sessions.emplace_back();
    sessions.back().frames.push_back(frame.rx);
  }
  return sessions;
}

// The client names of the service's transaction lines, in order.
inline std::vector<std::string> Clients(const std::vector<std::string>& transactions) {
  std::vector<std::string> clients;
  for (const std::string& line : transactions) clients.push_back(line.substr(0, line.find(" · ")));
  return clients;
}

class StationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // The simulator with `sim_args`, then the service on its link with
  // `service_args`.
  bool StartLine(const QStringList& sim_args = {}, const QStringList& service_args = {}) {
    if (!sim_.Start(sim_args)) return false;
    return station_.Start(sim_.link(), service_args);
  }

  // corvex-cli run to its end with `args` (a --port of the service added
  // unless the arguments name one).
  CliResult Cli(QStringList args) {
    if (!args.contains("--port")) args << "--port" << station_.port();
    return RunCliChecked(dir_.path(), args);
  }
  void StartClient(ClientRun& run, QStringList args, const QString& input = {}) {
    if (!args.contains("--port")) args << "--port" << station_.port();
    ASSERT_TRUE(run.Start(dir_.path(), args, input));
  }
  // A client whose standard input the test writes (a feed).
  void StartPipedClient(ClientRun& run, QStringList args) {
    if (!args.contains("--port")) args << "--port" << station_.port();
    ASSERT_TRUE(run.StartPiped(dir_.path(), args));
  }

  // The service's status document.
  QJsonObject Status() {
    const CliResult result = Cli({"status", "--json"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
  }
  std::string HolderOf(const QJsonObject& status) {
    return status["holder"].toObject()["client"].toString().toStdString();
  }

  // Stops `run` (SIGSTOP) while it holds the line in a transaction, once the
  // encoder has been sent a frame of `seen` (any time when none is named):
  // the line then stays in the middle of its transaction for as long as the
  // test likes. False when it never was caught holding it.
  //
  // With `mid_step` it is caught only where that holds once it is stopped
  // (else it goes on and is caught again later): for a test that needs it
  // in the middle of a step, with frames of that step still to come, not
  // between two steps.
  bool StopWhileHolding(ClientRun& run, std::optional<Command> seen = std::nullopt,
                        const std::function<bool()>& mid_step = {}) {
    const auto reached = [&] { return !seen || FramesOf(*seen) > 0; };
    while (run.process().state() == QProcess::Running) {
      if (HolderOf(Status()) == run.label() && reached()) {
        run.Signal(SIGSTOP);
        if (HolderOf(Status()) == run.label() && (!mid_step || mid_step())) return true;
        run.Signal(SIGCONT);
      }
      run.process().waitForFinished(10);
    }
    return false;
  }
  // How many frames of `command` the encoder was sent.
  int FramesOf(Command command) {
    int count = 0;
    for (const testing::SimFrame& frame : sim_.Frames()) {
      count += frame.rx.size() > 1 && frame.rx[1] == static_cast<std::uint8_t>(command);
    }
    return count;
  }
  // The client sent some of a PS page's segments and not all: it is inside
  // a PSN step, with frames of it still to come.
  bool InsidePsStep() {
    const int segments = FramesOf(Command::kPsSegment);
    return segments > 0 && segments % kPsSegments != 0;
  }

  // A raw client that has the line and the session: `holder[PID]`'s Check.
  bool Hold(RawStationClient& holder) {
    if (!holder.Connect(station_.socket())) return false;
    holder.Hello("holder");
    return holder.BeginSession();
  }
  std::string HolderLabel() const {
    return "holder[" + std::to_string(QCoreApplication::applicationPid()) + "]";
  }

  QTemporaryDir dir_;
  SimProcess sim_{dir_.path()};
  StationProcess station_{dir_.path()};
};

}  // namespace corvex::testing
