#pragma once
// The command line of `corvex`: the port, baud rate and connect code the
// Options menu starts with. Nothing else is read and nothing is stored.

#include <QString>
#include <QStringList>

#include "core/session.h"

namespace corvex {

struct ProgramOptions {
  LinkSettings link;
  bool help = false;
  bool version = false;
  QString error;  // non-empty: a usage error (exit 2)
};

// `arguments` as QCoreApplication::arguments() gives them (program first).
// --port DEVICE|Com1..Com4, --baud 2400|4800|9600|19200, --connect-code
// (5 ASCII characters), --help, --version.
ProgramOptions ParseProgramOptions(const QStringList& arguments);
QString ProgramUsage();

}  // namespace corvex
