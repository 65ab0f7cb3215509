#pragma once
// corvex-cli run to its end from a GoogleTest test that fails when the
// program crashed: whatever else a test expects of a run, a crash is a
// fault. The test target defines CORVEX_CLI_PATH (and depends on
// corvex-cli) and links GoogleTest.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>

#include "cli_process.h"

namespace corvex::testing {

// RunCli, and a failure of the test when corvex-cli crashed.
inline CliResult RunCliChecked(const QString& folder, const QStringList& args,
                               const std::string& stdin_bytes = {}) {
  CliResult result = RunCli(folder, args, stdin_bytes);
  EXPECT_FALSE(result.crashed) << "corvex-cli crashed: " << args.join(' ').toStdString();
  return result;
}

}  // namespace corvex::testing
