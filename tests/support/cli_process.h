#pragma once
// corvex-cli run to its end as a child process. The test target defines
// CORVEX_CLI_PATH (and depends on corvex-cli).

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "hang_bound.h"

namespace corvex::testing {

inline const QString kCliPath = QStringLiteral(CORVEX_CLI_PATH);

// Each line of `text` in order, the last one also when it has no line end
// yet (a program's output read while it runs).
inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

// How often `text` occurs in `in` (occurrences that overlap each count).
inline int Count(const std::string& in, const std::string& text) {
  int count = 0;
  for (std::size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + 1)) {
    ++count;
  }
  return count;
}

// The fixed messages corvex-cli prints on stderr, written out here so that
// the tests pin their exact text.
inline const std::string kLinkError =
    "Unable to communicate with Tesselink\n"
    "\n"
    "Possible causes :\n"
    "Power supply is off\n"
    "Serial cable not connected\n"
    "Incorrect baud rate selection\n";
inline const std::string kOpenError =
    "Unable to open Communications Port\n"
    "\n"
    "Possible causes :\n"
    "Incorrect comm port selection\n"
    "Port already opened by another application\n";

// The link message and what follows it: the port as corvex-cli names it (a
// serial port with its baud rate, "/dev/pts/3, 9600 baud"; a network port
// alone), the step of a Read All or Send All where there is one, and the
// fault, each written out by the test ("the answer did not start with ACK").
// How corvex-cli names a serial port at the baud rate it uses unless told
// otherwise: "/dev/pts/3, 9600 baud".
inline std::string At9600Baud(const QString& port) { return port.toStdString() + ", 9600 baud"; }

inline std::string LinkFailure(const std::string& port, const std::string& fault,
                               const std::string& step = {}) {
  std::string text = kLinkError + "Port: " + port + "\n";
  if (!step.empty()) text += "Step: " + step + "\n";
  return text + "Fault: " + fault + "\n";
}

// Looks at `done` after each `step` (which waits a little for something to
// change) until it holds; false when kHangMs passed first.
template <typename Done, typename Step>
bool WaitUntil(Done&& done, Step&& step, int timeout_ms = kHangMs) {
  const QDeadlineTimer deadline(timeout_ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    step();
  }
  return true;
}

struct CliResult {
  int exit_code = -1;
  bool crashed = false;
  std::string out;
  std::string err;
};

// Starts corvex-cli with `args` in `folder` (relative file names are there),
// for a test that plays its part while it runs (signals, a scripted
// encoder). Standard input stays an open pipe unless the test sets it
// before.
inline bool StartCli(QProcess& cli, const QString& folder, const QStringList& args) {
  cli.setWorkingDirectory(folder);
  cli.start(kCliPath, args);
  return cli.waitForStarted(kHangMs);
}

// Waits for a started corvex-cli's end (a hung one is killed at the hang
// bound) and gives back what it left on stdout and stderr since the last
// read.
inline CliResult FinishCli(QProcess& cli) {
  if (!cli.waitForFinished(kHangMs)) {
    cli.kill();
    cli.waitForFinished(-1);
  }
  return {cli.exitCode(), cli.exitStatus() != QProcess::NormalExit,
          cli.readAllStandardOutput().toStdString(), cli.readAllStandardError().toStdString()};
}

// Runs corvex-cli with `args` in `folder` to its end; standard input holds
// `stdin_bytes` (nothing: empty input).
inline CliResult RunCli(const QString& folder, const QStringList& args,
                        const std::string& stdin_bytes = {}) {
  QProcess cli;
  const QString input = folder + QStringLiteral("/.stdin");
  QFile file(input);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(stdin_bytes.data(), qsizetype(stdin_bytes.size()));
    file.close();
  }
  cli.setStandardInputFile(input);
  StartCli(cli, folder, args);
  return FinishCli(cli);
}

}  // namespace corvex::testing
