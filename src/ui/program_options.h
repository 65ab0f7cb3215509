#pragma once
// The command line of `corvex`: the port, baud rate and connect code the
// Options menu starts with, and a settings file to open at start-up (the
// desktop entry passes the file the user opened). Qt's standard options
// (-style, -platform, ...) are left to QApplication. The wire character
// set is remembered between runs (the Options menu's last choice, in the
// user's settings; --charset overrides it for the run), as are the port and
// baud rate (settings/remembered_link.h, shared with corvex-cli) and the
// window geometry (remembered_choices.h).

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/session.h"
#include "settings/remembered_link.h"

namespace corvex {

struct ProgramOptions {
  LinkSettings link;
  QString file;                 // non-empty: open this settings file at start-up
  bool charset_given = false;   // --charset: link.charset is the run's choice
  bool port_given = false;      // --port: link.port is the run's choice
  bool baud_given = false;      // --baud: link.baud is the run's choice
  bool code_given = false;      // --connect-code: the operator gave the code
  bool geometry_given = false;  // Qt's -geometry / -qwindowgeometry places the window
  bool help = false;
  bool version = false;
  QString error;  // non-empty: a usage error (exit 2)
};

// `arguments` as main() gets them (program first), Qt's own options still
// among them: they and their values are passed over, so this runs before
// QApplication exists and --help, --version and usage errors need no display.
// --port DEVICE|Com1..Com4|tcp://HOST:PORT|unix:PATH (a malformed address is
// a usage error), --baud 2400|4800|9600|19200, --connect-code (5 ASCII characters),
// --charset windows-1252|rds (any letter case), read as corvex-cli reads them
// (core/link/link_settings_text.h); --help, --version, and at most one FILE.
ProgramOptions ParseProgramOptions(const QStringList& arguments);
QString ProgramUsage();

// The wire setting to start with: --charset when given, else the choice
// remembered in the settings at `settings_path` (empty: the user's own),
// else windows-1252 (settings/remembered_link.h, where the key, its values
// and RememberCharset are).
WireCharset StartCharset(const ProgramOptions& options, const QString& settings_path = {});
// "corvex " and the project's version (CORVEX_VERSION), with a line end.
QString ProgramVersionLine();

}  // namespace corvex
