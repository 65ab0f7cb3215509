// corvex: the Velmora Corvex desktop program.

#include <QApplication>
#include <cstdio>

#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "ui/app_icon.h"
#include "ui/main_window.h"
#include "ui/program_options.h"

int main(int argc, char* argv[]) {
  using namespace corvex;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const ProgramOptions options = ParseProgramOptions(arguments);
  if (!options.error.isEmpty()) {
    std::fprintf(stderr, "corvex: %s\n\n%s", qPrintable(options.error), qPrintable(ProgramUsage()));
    return 2;
  }
  if (options.help) {
    std::printf("%s", qPrintable(ProgramUsage()));
    return 0;
  }
  if (options.version) {
    std::printf("Velmora Corvex 1.0.8\n");
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora Corvex"));
  QApplication::setApplicationVersion(QStringLiteral("1.0.8"));
  QApplication::setOrganizationName(QStringLiteral("Velmora"));
  QApplication::setDesktopFileName(QStringLiteral("velmora-corvex"));
  QApplication::setWindowIcon(AppIcon());

  QtSerialPort port;
  SteadyClock clock;
  EventLoopPump pump(port);
  MainWindow window(port, clock, pump, options.link);
  window.show();
  return app.exec();
}
