#pragma once
// The command line of `corvex`: the port, baud rate and connect code the
// Options menu starts with, and a settings file to open at start-up (the
// desktop entry passes the file the user opened). Qt's standard options
// (-style, -platform, ...) are left to QApplication. Nothing is stored.

#include <QString>
#include <QStringList>

#include "core/session.h"

namespace corvex {

struct ProgramOptions {
  LinkSettings link;
  QString file;  // non-empty: open this settings file at start-up
  bool help = false;
  bool version = false;
  QString error;  // non-empty: a usage error (exit 2)
};

// `arguments` as main() gets them (program first), Qt's own options still
// among them: they and their values are passed over, so this runs before
// QApplication exists and --help, --version and usage errors need no display.
// --port DEVICE|Com1..Com4, --baud 2400|4800|9600|19200, --connect-code
// (5 ASCII characters), --help, --version, and at most one FILE.
ProgramOptions ParseProgramOptions(const QStringList& arguments);
QString ProgramUsage();
// "corvex " and the project's version (CORVEX_VERSION), with a line end.
QString ProgramVersionLine();

}  // namespace corvex
