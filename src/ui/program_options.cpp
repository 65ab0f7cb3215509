#include "ui/program_options.h"

#include <QFile>

#include "core/link/encoder_link.h"

namespace corvex {

QString ProgramUsage() {
  return QStringLiteral(
      "Usage: corvex [--port DEVICE|Com1..Com4] [--baud 2400|4800|9600|19200]\n"
      "              [--connect-code C]\n"
      "\n"
      "  --port P          the port checked in the Options menu at start (default Com1);\n"
      "                    a device path (a USB adapter, the simulator) gets its own entry\n"
      "  --baud B          the baud rate checked at start (default 9600)\n"
      "  --connect-code C  the encoder's 5-character access code (default %%%%%)\n"
      "  --help            this text\n"
      "  --version         the program's version\n");
}

ProgramOptions ParseProgramOptions(const QStringList& arguments) {
  ProgramOptions options;
  auto refuse = [&options](const QString& error) {
    options.error = error;
    return options;
  };
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    QString name = arguments[i];
    QString value;
    bool has_value = false;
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
    if (name != QLatin1String("--port") && name != QLatin1String("--baud") &&
        name != QLatin1String("--connect-code")) {
      return refuse(QStringLiteral("unknown argument %1").arg(arguments[i]));
    }
    if (!has_value) {
      if (i + 1 >= arguments.size()) return refuse(QStringLiteral("%1 needs a value").arg(name));
      value = arguments[++i];
    }
    if (name == QLatin1String("--port")) {
      if (value.isEmpty()) return refuse(QStringLiteral("--port needs a device or Com1..Com4"));
      options.link.port = QFile::encodeName(value).toStdString();
    } else if (name == QLatin1String("--baud")) {
      bool number = false;
      const int baud = value.toInt(&number);
      if (!number || !IsSupportedBaud(baud)) {
        return refuse(QStringLiteral("--baud must be 2400, 4800, 9600 or 19200"));
      }
      options.link.baud = baud;
    } else {
      bool ascii = value.size() == 5;
      for (const QChar ch : value) ascii = ascii && ch.unicode() < 0x80;
      if (!ascii) return refuse(QStringLiteral("--connect-code must be 5 ASCII characters"));
      options.link.connect_code = value.toStdString();
    }
  }
  return options;
}

}  // namespace corvex
