// corvex: the Velmora Corvex desktop program.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "core/files/settings_file.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "ui/app_icon.h"
#include "ui/main_window.h"
#include "ui/program_options.h"

namespace {

// CORVEX_EXIT_AFTER_SHOWN=N (for bench/startup.sh): when the window has
// painted for the first time, print the wall-clock time in nanoseconds, wait
// N ms, print the resident memory, and quit.
class ShownProbe : public QObject {
 public:
  ShownProbe(int linger_ms, QObject* parent) : QObject(parent), linger_ms_(linger_ms) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // After this paint has reached the screen.
      QTimer::singleShot(0, this, [this] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("shown_ns %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QTimer::singleShot(linger_ms_, this, [] {
          QFile status(QStringLiteral("/proc/self/status"));
          if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
              if (line.startsWith("VmRSS:")) {
                std::printf("rss_kb %s\n", line.mid(6).trimmed().split(' ').first().constData());
              }
            }
          }
          std::fflush(stdout);
          QApplication::quit();
        });
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  int linger_ms_;
  bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  using namespace corvex;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const ProgramOptions options = ParseProgramOptions(arguments);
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

  QtSerialPort port;
  SteadyClock clock;
  EventLoopPump pump(port);
  MainWindow window(port, clock, pump, options.link);

  const QByteArray probe = qgetenv("CORVEX_EXIT_AFTER_SHOWN");
  if (!probe.isEmpty()) {
    window.centralWidget()->installEventFilter(new ShownProbe(probe.toInt(), &window));
  }
  window.show();
  if (!options.file.isEmpty()) {
    // As File > Open does once the window is up: a file that cannot be
    // opened shows its message over the window and changes nothing.
    const std::string path = QFile::encodeName(options.file).toStdString();
    QTimer::singleShot(0, &window, [&window, path] {
      window.RunOperation(
          [&window, path](Session& session, Ui& ui) {
            OpenSettingsFile(session, ui, window.Now(), path);
          },
          true);
    });
  }
  return app.exec();
}
