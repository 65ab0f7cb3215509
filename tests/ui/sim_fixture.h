#pragma once
// The window tests' rig. WindowRig is the real program's wiring
// (QtSerialPort, SteadyClock, EventLoopPump) around a MainWindow, with the
// message boxes and file dialogs answered through the window's Ui port
// instead of modal boxes, and a RecordingPort between the window and the
// port so that a test can say which port each transaction used.
//
// The encoder is corvex-encoder-sim (SimProcess of the test support): its
// state and frame log say what the window's transactions did.

#include <signal.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"
#include "core/session.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "sim_process.h"
#include "ui/window/main_window.h"

namespace corvex::testing {

// The program's clock; a test that reads times off the window sets the
// local date and time it shows.
class RigClock : public Clock {
 public:
  MonoTime Now() const override { return steady_.Now(); }
  LocalDateTime LocalNow() const override { return local ? *local : steady_.LocalNow(); }
  std::optional<LocalDateTime> local;

 private:
  SteadyClock steady_;
};

// The program's own wiring around a MainWindow; messages are collected, the
// file dialogs answered from the queues. The window's questions (settings
// not saved, a read over edits) are collected with their buttons and
// answered from `answers`; with none left the answer is Cancel, which keeps
// everything as it was, or with `go_on` the answer that goes on without
// saving (Discard, Read Anyway), for tests about something else.
//
// What the window remembers (recent files, port, geometry) goes to
// `settings_path`: a scratch store of this rig unless the test names one (a
// store that outlives the rig, for a second start). The window is given it
// as it is built, so it never reads the user's settings, not even once.
struct WindowRig {
  explicit WindowRig(const LinkSettings& link = {}, PortLister lister = {}, QString store = {})
      : settings_path(store.isEmpty() ? settings_dir.filePath(QStringLiteral("Corvex.conf"))
                                      : std::move(store)),
        recorder(port),
        pump(port) {
    window =
        std::make_unique<MainWindow>(recorder, clock, pump, link, std::move(lister), settings_path);
    // As the program does: a unix: port goes through the station service.
    window->AttachStation(port.station(), false);
    // Com1..Com4 there whatever this machine's /dev/ttyS* (a test of the
    // menu's graying gives its own); any other device as the system has it.
    window->set_device_check([](const QString& device) {
      return device.startsWith(QLatin1String("/dev/ttyS")) || QFileInfo::exists(device);
    });
    QtUi& ui = window->qt_ui();
    ui.message_sink = [this](const std::string& text) { messages.push_back(text); };
    ui.input_provider = [this](const std::string&) { return Next(inputs); };
    ui.open_file_provider = [this] { return Next(open_files); };
    ui.save_file_provider = [this] { return Next(save_files); };
    ui.question_provider = [this](const QString& text, QMessageBox::StandardButtons buttons) {
      questions.push_back({text, buttons});
      if (answers.empty()) {
        if (!go_on) return QMessageBox::Cancel;
        return (buttons & QMessageBox::Discard) ? QMessageBox::Discard : QMessageBox::Yes;
      }
      const QMessageBox::StandardButton answer = answers.front();
      answers.pop_front();
      return answer;
    };
  }
  template <typename T = QWidget>
  T* Find(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }

  QTemporaryDir settings_dir;
  QString settings_path;
  QtSerialPort port;
  RecordingPort recorder;
  RigClock clock;
  EventLoopPump pump;
  std::unique_ptr<MainWindow> window;
  std::vector<std::string> messages;
  std::deque<std::string> inputs;
  std::deque<std::string> open_files;
  std::deque<std::string> save_files;
  struct Question {
    QString text;
    QMessageBox::StandardButtons buttons;
  };
  std::vector<Question> questions;
  std::deque<QMessageBox::StandardButton> answers;
  bool go_on = false;

 private:
  static std::string Next(std::deque<std::string>& queue) {
    if (queue.empty()) return {};
    std::string text = queue.front();
    queue.pop_front();
    return text;
  }
};

// The frames the simulator received since its `from`th, less the link check
// and connect that open the transaction: the transaction's own items.
inline std::vector<Bytes> ItemsSince(const SimProcess& sim, std::size_t from) {
  const std::vector<SimFrame> frames = sim.Frames();
  std::vector<Bytes> items;
  for (std::size_t i = from + 2; i < frames.size(); ++i) items.push_back(frames[i].rx);
  return items;
}

// The simulator's link (one path across its restarts), or its tcp://
// address when it serves over TCP.
inline LinkSettings SimLink(const SimProcess& sim) {
  LinkSettings link;
  link.port = testing::PortNamed((sim.link().isEmpty() ? sim.device() : sim.link()).toStdString());
  return link;
}

// The simulator held still (SIGSTOP) from construction until Release (or
// the end of the scope): a frame the window sends meanwhile stays
// unanswered, so that a click meant to land while an exchange is in flight
// lands there however fast or slow the machine is. The stop is waited for,
// so that nothing sent after the constructor is answered early.
class HeldEncoder {
 public:
  explicit HeldEncoder(const SimProcess& sim) : pid_(static_cast<pid_t>(sim.pid())) {
    if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0) {
      pid_ = 0;
      return;
    }
    const QString stat = QStringLiteral("/proc/%1/stat").arg(pid_);
    stopped_ = QTest::qWaitFor([&stat] {
      QFile file(stat);
      if (!file.open(QIODevice::ReadOnly)) return false;
      // "PID (NAME) STATE ...": the state follows the name's closing bracket.
      const QByteArray line = file.readAll();
      const qsizetype at = line.lastIndexOf(')');
      return at >= 0 && line.mid(at + 2, 1) == "T";
    });
  }
  ~HeldEncoder() { Release(); }
  HeldEncoder(const HeldEncoder&) = delete;
  HeldEncoder& operator=(const HeldEncoder&) = delete;

  // True once the simulator has stopped.
  bool held() const { return pid_ > 0 && stopped_; }
  void Release() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  bool stopped_ = false;
};

// The caption as the window system shows it: Qt's "[*]" placeholder turned
// into the modified mark "*" or into nothing.
inline QString ShownCaption(QWidget& window) {
  (void)window.winId();  // the platform window that carries the caption
  return window.windowHandle()->title();
}

}  // namespace corvex::testing
