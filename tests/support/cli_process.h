#pragma once
// corvex-cli run to its end as a child process. The test target defines
// CORVEX_CLI_PATH (and depends on corvex-cli).

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace corvex::testing {

inline const QString kCliPath = QStringLiteral(CORVEX_CLI_PATH);

struct CliResult {
  int exit_code = -1;
  bool crashed = false;
  std::string out;
  std::string err;
};

// Runs corvex-cli with `args` in `folder` (relative file names are there).
inline CliResult RunCli(const QString& folder, const QStringList& args) {
  QProcess cli;
  cli.setWorkingDirectory(folder);
  cli.start(kCliPath, args);
  cli.waitForFinished(-1);
  return {cli.exitCode(), cli.exitStatus() != QProcess::NormalExit,
          cli.readAllStandardOutput().toStdString(), cli.readAllStandardError().toStdString()};
}

}  // namespace corvex::testing
