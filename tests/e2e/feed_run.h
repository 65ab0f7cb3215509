#pragma once
// corvex-cli feed as the end-to-end tests run it: one feed process whose log
// is read line by line, the texts of the RadioText write frames the
// simulator received, and a free port for the feed's listeners.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QProcess>
#include <QUdpSocket>
#include <functional>
#include <string>
#include <vector>

#include "cli_process.h"
#include "sim_process.h"

namespace corvex::testing {

// The texts of the RadioText write frames the simulator received, in order
// (the 64 characters with trailing blanks dropped).
inline std::vector<std::string> EntryTexts(const std::vector<SimFrame>& frames, int index = 0) {
  std::vector<std::string> texts;
  for (const SimFrame& frame : frames) {
    const Bytes& rx = frame.rx;
    if (rx.size() != 71 || rx[1] != 0x07 || rx[2] != index) continue;
    std::string text(rx.begin() + 5, rx.begin() + 69);
    text.erase(text.find_last_not_of(' ') + 1);
    texts.push_back(text);
  }
  return texts;
}

// A port nobody listens on now, for the feed's listeners.
inline quint16 FreePort() {
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  return probe.localPort();
}

// One feed process; its log read line by line.
class FeedRun {
 public:
  void Start(const QString& folder, const QStringList& args) {
    process_.setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(StartCli(process_, folder, QStringList{"feed"} + args));
  }
  // Reads the log until a line holds `text`; false when the feed ended first
  // (or a hung feed never wrote it).
  // `again`, when given, runs whenever the log has been still for a while: a
  // datagram the kernel dropped is sent once more.
  bool WaitFor(const std::string& text, const std::function<void()>& again = {}) {
    const QDeadlineTimer deadline(kHangMs);
    while (!deadline.hasExpired()) {
      while (process_.canReadLine()) {
        const std::string line = process_.readLine().toStdString();
        log_ += line;
        if (line.find(text) != std::string::npos) return true;
      }
      if (process_.state() != QProcess::Running) {
        log_ += process_.readAll().toStdString();
        return false;
      }
      if (!process_.waitForReadyRead(200) && again) again();
    }
    log_ += "\n(no such line within the hang bound)\n";
    return false;
  }
  void Write(const std::string& bytes) {
    process_.write(bytes.data(), qint64(bytes.size()));
    process_.waitForBytesWritten(-1);
  }
  void CloseInput() { process_.closeWriteChannel(); }
  // SIGTERM and the exit code (-1 for a crash).
  int Terminate() {
    process_.terminate();
    return Finish();
  }
  int Finish() {
    const CliResult ended = FinishCli(process_);
    log_ += ended.err;
    return ended.crashed ? -1 : ended.exit_code;
  }
  const std::string& log() const { return log_; }
  ~FeedRun() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(-1);
    }
  }

 private:
  QProcess process_;
  std::string log_;
};

}  // namespace corvex::testing
