// corvex: the Velmora Corvex desktop program.

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "ui/app_icon.h"
#include "ui/language.h"
#include "ui/program_options.h"
#include "ui/remembered_choices.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  using namespace corvex;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  ProgramOptions options = ParseProgramOptions(arguments);
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "corvex: %s\nTry 'corvex --help'.\n", qPrintable(options.error));
    return 2;
  }
  if (options.help) {
    std::printf("%s", qPrintable(ProgramUsage()));
    return 0;
  }
  if (options.version) {
    std::printf("%s", qPrintable(ProgramVersionLine()));
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora Corvex"));
  QApplication::setApplicationVersion(QStringLiteral(CORVEX_VERSION));
  QApplication::setOrganizationName(QStringLiteral("Velmora"));
  QApplication::setDesktopFileName(QStringLiteral("velmora-corvex"));
  QApplication::setWindowIcon(AppIcon());
  // The window's language: Options > Language, else the system's locale.
  // Before the window is built, which takes its texts as it is built.
  InstallLanguage(StartLanguage());

  QtSerialPort port;
  SteadyClock clock;
  EventLoopPump pump(port);
  // After QApplication's names are set: the remembered choices are read
  // from the user's settings of Velmora Corvex; the command line's win.
  options.link = StartLink(options);
  MainWindow window(port, clock, pump, options.link);
  // A first start: the status bar points to Options > Find Encoder.
  window.set_port_chosen(PortChosenBefore(options));
  // A "unix:PATH" port is a station service: the window is one of its clients.
  window.AttachStation(port.station(), options.code_given);
  if (!options.geometry_given) RestoreGeometry(window);
  window.RestoreDocks();
  window.show();
  if (!options.file.isEmpty()) {
    // As File > Open does once the window is up: a file that cannot be
    // opened shows its message over the window and changes nothing.
    const std::string path = QFile::encodeName(options.file).toStdString();
    QTimer::singleShot(0, &window, [&window, path] { window.OpenFile(path); });
  }
  return app.exec();
}
