#pragma once
// corvex-cli feed as the end-to-end tests run it: one feed process over the
// simulator, its log read line by line, and the entry texts the simulator
// received. Every wait is for a line of the log (or the feed's end); a
// generous bound ends a wait that would hang. Its listeners are started at
// port 0 and found at the port their log line names.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "bound_port.h"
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
      if (ReadLinesUntil(text)) return true;
      if (process_.state() != QProcess::Running) {
        log_ += process_.readAll().toStdString();
        return false;
      }
      if (!process_.waitForReadyRead(200) && again) again();
    }
    log_ += "\n(no such line within the hang bound)\n";
    return false;
  }
  // The port a listener of the feed got, from its line "... `prefix`PORT"
  // ("listening on tcp 127.0.0.1:"); the log is read up to that line. 0
  // when the feed ended first, or named no port there.
  quint16 BoundPort(const std::string& prefix) {
    return WaitForBoundPort(
        prefix,
        [&] {
          ReadLinesUntil(prefix);
          return log_;
        },
        [&] {
          if (process_.state() != QProcess::Running) {
            log_ += process_.readAll().toStdString();
            return false;
          }
          process_.waitForReadyRead(200);
          return true;
        });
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
  // Reads the lines the feed has written so far into the log, up to the
  // first that holds `text`: whether one did.
  bool ReadLinesUntil(const std::string& text) {
    while (process_.canReadLine()) {
      const std::string line = process_.readLine().toStdString();
      log_ += line;
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  QProcess process_;
  std::string log_;
};

// A temporary folder, a simulator in it and one feed run.
class FeedFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(sim_.Start());
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  void StartFeed(QStringList args) { feed_.Start(dir_.path(), args << "--port" << sim_.link()); }
  std::vector<std::string> Texts(int index = 0) { return EntryTexts(sim_.Frames(), index); }

  QTemporaryDir dir_;
  SimProcess sim_{dir_.path()};
  FeedRun feed_;
};

}  // namespace corvex::testing
