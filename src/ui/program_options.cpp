/*
 * Parses the command line before QApplication exists, so help, version and usage errors need no
 * display. Qt's own options and their values are skipped. At most one file is kept. Each long
 * option that names a link setting is read into options.link by the core's ReadLinkSetting, and a
 * flag records that it was given. The first error stops parsing and returns the options with error
 * set. StartCharset then weighs a given charset against the remembered one.
 */
#include "ui/program_options.h"

#include <QFile>
#include <memory>

#include "core/link/link_settings_text.h"

namespace corvex {

namespace {

// Qt's standard options, which QApplication takes out of the command line
// (QApplication, QGuiApplication and the X11 platform's): those that take
// the next argument as their value, and those that stand alone. Qt accepts
// them with one dash or two, and -style / -stylesheet also as -style=VALUE.
constexpr const char* kQtOptionsWithValue[] = {"style",
                                               "stylesheet",
                                               "platform",
                                               "platformpluginpath",
                                               "platformtheme",
                                               "plugin",
                                               "qwindowgeometry",
                                               "qwindowtitle",
                                               "qwindowicon",
                                               "geometry",
                                               "title",
                                               "icon",
                                               "session",
                                               "display",
                                               "name"};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb",
                                    "sync",    "testability", "qdevel", "qdebug"};
constexpr const char* kQtOptionsWithInlineValue[] = {"style", "stylesheet", "qmljsdebugger"};

// How many arguments a Qt option at `argument` takes up (itself and its
// value), or 0 when it is not one of Qt's.
int QtOptionLength(const QString& argument) {
  // A lone "-" is not an option here; it needs a dash and at least one more character.
  if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2) return 0;
  // Drops one or two dashes so -style and --style both match; "---style" leaves "-style", which
  // matches nothing.
  const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
  for (const char* option : kQtOptionsWithValue) {
    // The option and the argument after it, for example "-platform offscreen".
    if (name == QLatin1String(option)) return 2;
  }
  for (const char* option : kQtFlags) {
    if (name == QLatin1String(option)) return 1;
  }
  for (const char* option : kQtOptionsWithInlineValue) {
    // Exact "style" has already matched the first list and taken 2, so only "style=Fusion" and the
    // like reach here, taking a single argument.
    if (name.startsWith(QLatin1String(option) + QLatin1Char('='))) return 1;
  }
  return 0;
}

}  // namespace

QString ProgramUsage() {
  return QStringLiteral(
      "Usage: corvex [--port DEVICE|Com1..Com4|tcp://HOST:PORT|unix:PATH]\n"
      "              [--baud 2400|4800|9600|19200]\n"
      "              [--connect-code C] [--charset windows-1252|rds]\n"
      "              [Qt options] [FILE.cvx]\n"
      "\n"
      "  FILE.cvx          a settings file to open at start\n"
      "  --port P          the port checked in the Options menu at start (default: the\n"
      "                    last one chosen, else Com1); a device path (a USB adapter,\n"
      "                    the simulator) gets its own entry; tcp://HOST:PORT is a\n"
      "                    serial device server in raw TCP mode; unix:PATH is the\n"
      "                    socket of the station service (corvexd) that owns the line\n"
      "  --baud B          the baud rate checked at start (default: the last one\n"
      "                    chosen, else 9600)\n"
      "  --connect-code C  the encoder's 5-character access code (default %%%%%)\n"
      "  --charset C       how PS and RadioText texts travel: windows-1252, each byte as\n"
      "                    typed, or rds, translated to the character set radios show\n"
      "                    (default: the Options menu's last choice, else windows-1252)\n"
      "  --help            this text\n"
      "  --version         the program's version\n"
      "Qt's standard options are accepted too, for example -style Fusion or\n"
      "-platform offscreen.\n");
}

QString ProgramVersionLine() { return QStringLiteral("corvex " CORVEX_VERSION "\n"); }

ProgramOptions ParseProgramOptions(const QStringList& arguments) {
  ProgramOptions options;
  // Sets the error and returns a copy of the options; each caller returns that copy at once, so
  // parsing ends at the first error.
  auto refuse = [&options](const QString& error) {
    options.error = error;
    return options;
  };
  bool files_only = false;  // after "--"
  // Index 0 is the program itself.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // After "--" everything counts as a file, even a name that starts with a dash; a lone "-" is
    // refused even then.
    if (files_only || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
      // The window keeps the file's name for Save, so standard input, which
      // has none, cannot stand for it.
      if (argument == QLatin1String("-")) {
        return refuse(QStringLiteral("- (standard input) cannot be opened in the window"));
      }
      // A second file is an error rather than replacing the first.
      if (!options.file.isEmpty()) return refuse(QStringLiteral("only one file can be opened"));
      options.file = argument;
      continue;
    }
    if (argument == QLatin1String("--")) {
      files_only = true;
      continue;
    }
    QString name = argument;
    QString value;
    bool has_value = false;
    // Only long options are split at '=': "--baud=9600" gives name "--baud" and value "9600",
    // while "-x=y" stays whole.
    if (const qsizetype eq = name.indexOf(QLatin1Char('='));
        name.startsWith(QLatin1String("--")) && eq > 0) {
      value = name.mid(eq + 1);
      name = name.left(eq);
      has_value = true;
    }
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
      options.help = true;
      continue;
    }
    if (name == QLatin1String("--version")) {
      options.version = true;
      continue;
    }
    // The whole argument is checked, not the split name, so "--style=Fusion" is Qt's through the
    // inline list, but "--platform=offscreen" is not recognised as Qt's.
    if (const int length = QtOptionLength(argument); length > 0) {
      // For {"corvex", "-style"}: i is 1 and the length is 2, and 3 exceeds the size of 2, so the
      // value is missing.
      if (i + length > arguments.size()) {
        return refuse(QStringLiteral("%1 needs a value").arg(argument));
      }
      const QString qt_name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
      // Recorded so that the remembered window geometry does not override the placement Qt was
      // given.
      if (qt_name == QLatin1String("geometry") || qt_name == QLatin1String("qwindowgeometry")) {
        options.geometry_given = true;
      }
      // Steps over the value; the loop's own ++i then moves past it.
      i += length - 1;
      continue;
    }
    // The lookup also runs for a single-dash argument, but the next check refuses any name without
    // "--" whatever it finds.
    const std::optional<LinkKey> key = LinkKeyNamed(name.mid(2).toStdString());
    if (!name.startsWith(QLatin1String("--")) || !key) {
      return refuse(QStringLiteral("unknown argument %1").arg(argument));
    }
    if (!has_value) {
      // The next argument is taken as the value even if it starts with a dash, so "--baud --port"
      // reads "--port" as the rate.
      if (i + 1 >= arguments.size()) return refuse(QStringLiteral("%1 needs a value").arg(name));
      value = arguments[++i];
    }
    // A port is a device's name in the system's encoding; the rest is text.
    const std::string text =
        *key == LinkKey::kPort ? QFile::encodeName(value).toStdString() : value.toStdString();
    // ReadLinkSetting writes into options.link; a reading it does not take becomes a usage error.
    if (const LinkSettingRead read = ReadLinkSetting(*key, text, options.link); !read.taken()) {
      // The window's own word for a missing port: it offers devices and Com names.
      if (*key == LinkKey::kPort && value.isEmpty()) {
        // Reached with "--port=" or an empty next argument.
        return refuse(QStringLiteral("--port needs a device or Com1..Com4"));
      }
      return refuse(QString::fromStdString(LinkRefusalText(name.toStdString(), text, read)));
    }
    // Flags only ever turn on, so a repeated option keeps its flag set.
    options.port_given = options.port_given || *key == LinkKey::kPort;
    options.baud_given = options.baud_given || *key == LinkKey::kBaud;
    options.charset_given = options.charset_given || *key == LinkKey::kCharset;
    options.code_given = options.code_given || *key == LinkKey::kConnectCode;
  }
  return options;
}

WireCharset StartCharset(const ProgramOptions& options, const QString& settings_path) {
  // Port and baud are passed as not given, so only the command line's charset can beat the
  // remembered one, and only the charset of the chosen link is returned.
  return ChooseLink(GivenLinkOf(options.link, false, false, options.charset_given),
                    ReadRememberedLink(settings_path))
      .link.charset;
}

}  // namespace corvex
