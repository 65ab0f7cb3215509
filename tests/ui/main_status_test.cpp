// What the window says about the encoder: the live switches as the encoder
// confirmed them (and "not known" until it did), the step of Read All /
// Send All with Cancel and Esc, the status bar's panels, and the details
// under a failed transaction's message. Against corvex-encoder-sim.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/limits.h"
#include "core/results.h"
#include "serial/port_names.h"
#include "sim_fixture.h"
#include "ui/live_switches.h"
#include "ui/marks/switch_marks.h"
#include "ui/window/status_texts.h"

namespace corvex::testing {

namespace {

// The local time of the rig's clock: every time a panel shows.
constexpr LocalDateTime kAt{2026, 12, 12, 22, 9, 14, 6};
const QString kDot(QChar(0x00B7));

QString Panel(const WindowRig& rig, const char* name) { return rig.Find<QLabel>(name)->text(); }

QString EncoderState(const QPushButton* button) {
  return button->property("encoderState").toString();
}

bool InputEnabled(const WindowRig& rig) {
  return rig.window->centralWidget()->isEnabled() && rig.window->menuBar()->isEnabled();
}

void Click(const WindowRig& rig, const char* name) {
  QTest::mouseClick(rig.Find<QPushButton>(name), Qt::LeftButton);
}

// The window as after every transaction: port closed, input back, idle
// first panel, no Cancel.
void VerifyIdle(const WindowRig& rig) {
  QVERIFY(!rig.recorder.IsOpen());
  QVERIFY(InputEnabled(rig));
  QVERIFY(!rig.window->busy());
  QCOMPARE(Panel(rig, "StatusPanel1"), QStringLiteral("Ready"));
  QVERIFY(rig.Find<QPushButton>("btnCancel")->isHidden());
  QVERIFY(rig.Find<QLabel>("StatusStep")->isHidden());
  QVERIFY(!rig.Find<QShortcut>("shortcutCancel")->isEnabled());
}

}  // namespace

class MainStatusTest : public QObject {
  Q_OBJECT

 private slots:
  void switchesStartNotKnown();
  void notKnownAfterClearNewOpenAndConfirmedByReads();
  void failedLiveSendPutsTheSwitchBack();
  void cancelReadAllAndSendAll();
  void escCancelsOnlyWhileATransactionRuns();
  void panelsShowPortResultAndLiveChange();
  void failureDetailsUnderTheFixedMessage();
  void oneRadioTextEntryFromTheGridMenu();
  void longTextsStayWhole();
};

// At start-up nothing is known of the encoder: every switch is released,
// marked and explained; captions are the described ones.
void MainStatusTest::switchesStartNotKnown() {
  WindowRig rig;
  // Even a model that says "on" is not shown as on before the encoder says so.
  rig.window->session().config.basic.traffic_announce = true;
  rig.window->ShowModel(Section::kToggles);
  const std::pair<const char*, QString> switches[] = {
      {"togTrafficAnnounce", "Traffic Announcement"},
      {"togClockEnable", "Enable"},
      {"togRadiotextEnable", "Enable"}};
  for (const auto& [name, caption] : switches) {
    auto* button = rig.Find<QPushButton>(name);
    QVERIFY2(button, name);
    QCOMPARE(button->text(), caption);
    QVERIFY2(!button->isChecked(), name);
    QCOMPARE(EncoderState(button), QStringLiteral("unknown"));
    QCOMPARE(button->toolTip(), QString::fromLatin1(kSwitchNotKnownTip));
    QVERIFY2(!button->icon().isNull(), name);
  }
}

// Clicking a switch that is not known sends on (even when the model, from a
// file, already says on); Clear, New and Open make it not known again; a read
// confirms what the encoder has.
void MainStatusTest::notKnownAfterClearNewOpenAndConfirmedByReads() {
  SimProcess sim;
  QVERIFY(sim.Start({}, {"FLAG 2 30313032"}));  // the RadioText switch on
  WindowRig rig(SimLink(sim));
  rig.go_on = true;  // the unsaved-work questions are not what this tests
  auto* ta = rig.Find<QPushButton>("togTrafficAnnounce");
  auto* rt = rig.Find<QPushButton>("togRadiotextEnable");
  const QTemporaryDir dir;
  const std::string path = dir.filePath("ta-on.cvx").toStdString();

  QTest::mouseClick(ta, Qt::LeftButton);
  QVERIFY(ta->isChecked());
  QCOMPARE(EncoderState(ta), QStringLiteral("on"));
  QVERIFY(ta->toolTip() != QString::fromLatin1(kSwitchNotKnownTip));
  QCOMPARE(sim.Value("TA"), QByteArray("1"));
  rig.save_files.push_back(path);
  rig.Find<QAction>("mnuSaveAs")->trigger();

  struct Case {
    const char* what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"Clear", [&] { Click(rig, "cmdClearBasicPage"); }},
      {"New", [&] { rig.Find<QAction>("mnuNew")->trigger(); }},
      {"Open",
       [&] {
         rig.open_files.push_back(path);
         rig.Find<QAction>("mnuOpen")->trigger();
       }},
  };
  for (const Case& c : cases) {
    // Confirmed on first (a read), then the operation.
    Click(rig, "cmdReadBasic");
    QVERIFY2(ta->isChecked(), c.what);
    c.run();
    QVERIFY2(!ta->isChecked(), c.what);
    QCOMPARE(EncoderState(ta), QStringLiteral("unknown"));
    QCOMPARE(ta->toolTip(), QString::fromLatin1(kSwitchNotKnownTip));
  }
  QVERIFY(rig.messages.empty());
  // Not known: a click sends on.
  rig.recorder.Clear();
  QTest::mouseClick(ta, Qt::LeftButton);
  QCOMPARE(rig.recorder.CountCode(0x0E), 1);
  QCOMPARE(sim.Value("TA"), QByteArray("1"));
  QVERIFY(rig.window->session().config.basic.traffic_announce);
  QVERIFY(ta->isChecked());
  QCOMPARE(EncoderState(ta), QStringLiteral("on"));

  // Read Radiotext carries the flag bank: both flag switches become known.
  QCOMPARE(EncoderState(rt), QStringLiteral("unknown"));
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(3);
  Click(rig, "cmdReadRadioText");
  QVERIFY(rt->isChecked());
  QCOMPARE(EncoderState(rt), QStringLiteral("on"));
  QCOMPARE(EncoderState(rig.Find<QPushButton>("togClockEnable")), QStringLiteral("off"));
  // Clear of the list forgets only its own switch.
  Click(rig, "cmdClearRadioText");
  QCOMPARE(EncoderState(rt), QStringLiteral("unknown"));
  QCOMPARE(EncoderState(ta), QStringLiteral("on"));
  QVERIFY(rig.messages.empty());
}

// The encoder has TA on (a read confirmed it); the operator releases the
// switch and the send fails in one of the ways a live send can. The model
// goes back to on. The switch shows on again when the encoder cannot have
// taken the change; when the switch's own frame went out and no clean
// answer came, the encoder may have taken it, and the switch says "not
// known" (a click then sends on).
void MainStatusTest::failedLiveSendPutsTheSwitchBack() {
  // Read Basic is frames 1 to 12; the live send is 13 (link check), 14
  // (connect) and 15 (TA).
  struct Case {
    const char* fault;
    QStringList args;
    bool cancel;
    QString state;       // the switch afterwards
    QByteArray encoder;  // the encoder's TA afterwards (empty: not looked at)
  };
  const Case cases[] = {
      {"NAK to the link check", {"--fault", "nak@13"}, false, "on", "1"},
      {"no answer to connect", {"--fault", "drop@14"}, false, "on", "1"},
      {"NAK to the switch", {"--fault", "nak@15"}, false, "unknown", "1"},
      // The encoder took it, but its answer began with a stray byte.
      {"stray byte before ACK", {"--fault", "stray@15"}, false, "unknown", "0"},
      {"encoder gone", {"--fault", "exit@15"}, false, "unknown", ""},
      // Cancel clicked while the link check is in flight.
      {"cancelled", {}, true, "on", "1"},
  };
  for (const Case& c : cases) {
    SimProcess sim;
    QVERIFY(sim.Start(c.args, {"TA 31"}));
    WindowRig rig(SimLink(sim));
    rig.go_on = true;  // the unsaved-work questions are not what this tests
    rig.clock.local = kAt;
    auto* ta = rig.Find<QPushButton>("togTrafficAnnounce");
    Click(rig, "cmdReadBasic");
    QVERIFY2(ta->isChecked(), c.fault);
    QCOMPARE(EncoderState(ta), QStringLiteral("on"));
    QVERIFY2(rig.messages.empty(), c.fault);

    std::optional<HeldEncoder> held;
    if (c.cancel) {
      // The encoder answers the link check only once the click on Cancel
      // has landed, at the window's first turn.
      held.emplace(sim);
      QVERIFY(held->held());
      QTimer::singleShot(0, rig.window.get(), [&rig, &held] {
        QTest::mouseClick(rig.Find<QPushButton>("btnCancel"), Qt::LeftButton);
        held->Release();
      });
    }
    QTest::mouseClick(ta, Qt::LeftButton);
    QVERIFY2(EncoderState(ta) == c.state, c.fault);
    QVERIFY2(ta->isChecked() == (c.state == "on"), c.fault);
    QVERIFY2(rig.window->session().config.basic.traffic_announce, c.fault);
    // A cancel is no failure of the link: no message.
    QVERIFY2(rig.messages.size() == (c.cancel ? 0u : 1u), c.fault);
    const QString result =
        c.cancel ? "Traffic announcement cancelled" : "Traffic announcement failed";
    QCOMPARE(Panel(rig, "StatusResult"), result + " " + kDot + " 22:09:14");
    QVERIFY2(Panel(rig, "StatusLiveChange").isEmpty(), c.fault);
    VerifyIdle(rig);
    if (!c.encoder.isEmpty()) QVERIFY2(sim.Value("TA") == c.encoder, c.fault);
    if (c.state == "unknown" && !c.encoder.isEmpty()) {
      // Not known, though the model says on: a click sends on.
      rig.messages.clear();
      rig.recorder.Clear();
      QTest::mouseClick(ta, Qt::LeftButton);
      QVERIFY2(rig.messages.empty(), c.fault);
      QCOMPARE(rig.recorder.CountCode(0x0E), 1);
      QCOMPARE(sim.Value("TA"), QByteArray("1"));
      QCOMPARE(EncoderState(ta), QStringLiteral("on"));
    }
  }

  // A port that cannot be opened, from "not known": back to "not known" and off.
  const QTemporaryDir dir;
  LinkSettings link;
  link.port = testing::PortNamed(dir.filePath("no-such-tty").toStdString());
  WindowRig rig(link);
  auto* clock_enable = rig.Find<QPushButton>("togClockEnable");
  QTest::mouseClick(clock_enable, Qt::LeftButton);
  QVERIFY(!clock_enable->isChecked());
  QCOMPARE(EncoderState(clock_enable), QStringLiteral("unknown"));
  QVERIFY(!rig.window->session().config.clock_enable);
  QCOMPARE(rig.messages, std::vector<std::string>{kOpenPortMessage});
}

// Cancel pressed when a given step is shown: before the step opens the port
// (pressed at once) or during its exchanges (a click that lands at the
// window's next turn, the encoder holding back its answer to the step's
// first frame until then). The window ends idle, with no message; a cancelled
// read leaves its page as it was; the encoder holds what it acknowledged.
void MainStatusTest::cancelReadAllAndSendAll() {
  struct Case {
    const char* operation;  // the menu entry
    int step;
    bool during;  // during the step's exchanges rather than before them
    QString step_name;
  };
  const Case cases[] = {
      {"mnuReadAll", 1, false, "Basic"},
      {"mnuReadAll", 7, false, "PSN page 6"},
      {"mnuReadAll", 2, true, "PSN page 1"},
      {"mnuSendAll", 2, true, "PSN page 1"},
      {"mnuSendAll", 12, false, "Schedule Monday"},
      {"mnuSendAll", 19, false, "Radiotext"},
  };
  for (const Case& c : cases) {
    const bool read = QByteArray(c.operation) == "mnuReadAll";
    const QString label = QStringLiteral("%1 step %2").arg(c.operation).arg(c.step);
    SimProcess sim;
    QVERIFY(sim.Start({}, {"PI 43323031"}));
    WindowRig rig(SimLink(sim));
    rig.go_on = true;  // the unsaved-work questions are not what this tests
    rig.clock.local = kAt;
    Session& session = rig.window->session();
    session.config.basic.pi = "ABCD";
    for (int page = 0; page < kPsPages; ++page) session.config.ps.Segment(page, 0) = "OLDTEXT ";
    const EncoderConfig before = session.config;

    QStringList shown;
    std::optional<HeldEncoder> held;
    QObject::connect(
        rig.window.get(), &MainWindow::stepShown, rig.window.get(),
        [&](const QString& operation, int number, int count, const QString& name) {
          shown << QStringLiteral("%1 %2/%3 %4").arg(operation).arg(number).arg(count).arg(name);
          if (number != c.step) return;
          // The step shows, with Cancel, while it runs.
          QCOMPARE(Panel(rig, "StatusStep"),
                   QStringLiteral("%1 %2 of 19: %3").arg(operation).arg(number).arg(name));
          QVERIFY(!rig.Find<QPushButton>("btnCancel")->isHidden());
          auto* cancel = rig.Find<QPushButton>("btnCancel");
          if (c.during) {
            held.emplace(sim);
            QVERIFY(held->held());
            QTimer::singleShot(0, cancel, [cancel, &held] {
              QTest::mouseClick(cancel, Qt::LeftButton);
              held->Release();
            });
          } else {
            QTest::mouseClick(cancel, Qt::LeftButton);
          }
        });
    rig.Find<QAction>(c.operation)->trigger();

    QCOMPARE(shown.size(), qsizetype(c.step));
    QVERIFY2(rig.messages.empty(), qPrintable(label));
    VerifyIdle(rig);
    const QString operation = read ? QStringLiteral("Read All") : QStringLiteral("Send All");
    // A Read All says what its steps before read (Basic's PI differed).
    const QString kept =
        read ? " " + kDot + " " + ReadAllKeptText(c.step_name.toStdString(), c.step > 1)
             : QString();
    QCOMPARE(Panel(rig, "StatusResult"),
             operation + " cancelled at " + c.step_name + kept + " " + kDot + " 22:09:14");
    // The view stays on the step it stopped at.
    const int tab = c.step == 1 ? 0 : c.step <= 11 ? 1 : c.step <= 18 ? 2 : 3;
    QCOMPARE(rig.Find<QTabWidget>("SSTabMain")->currentIndex(), tab);

    if (read) {
      // The steps before took the encoder's values; the cancelled one kept
      // the window's.
      QCOMPARE(session.config.basic.pi, c.step > 1 ? std::string("C201") : before.basic.pi);
      const int cancelled_page = c.step - 2;
      for (int page = 0; page < kPsPages; ++page) {
        const bool read_page = page < cancelled_page;
        QCOMPARE(session.config.ps.Segment(page, 0) == "OLDTEXT ", !read_page);
      }
      if (c.step > 1) {
        QCOMPARE(EncoderState(rig.Find<QPushButton>("togTrafficAnnounce")), QStringLiteral("off"));
      }
    } else {
      // Basic was acknowledged; nothing of the cancelled step or after.
      QCOMPARE(sim.Value("PI"), QByteArray("ABCD"));
      QCOMPARE(rig.recorder.CountCode(0x1F) > 0, c.step > 12);  // schedule entries
      QCOMPARE(rig.recorder.CountCode(0x07), 0);                // Radiotext entries
      if (c.during) {
        QVERIFY2(rig.recorder.CountCode(0x1C) < kPsSegments, qPrintable(label));
      } else {
        QCOMPARE(rig.recorder.CountCode(0x1C), kPsSegments * kPsPages);
      }
      // Send Basic went through: the switches it carried are known.
      QCOMPARE(EncoderState(rig.Find<QPushButton>("togClockEnable")), QStringLiteral("off"));
    }
  }
}

// Esc stops a transaction (here a live send whose link check the encoder
// answers only after Esc); outside one it does nothing.
void MainStatusTest::escCancelsOnlyWhileATransactionRuns() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  rig.go_on = true;  // the unsaved-work questions are not what this tests
  rig.window->show();
  rig.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  rig.clock.local = kAt;
  auto* shortcut = rig.Find<QShortcut>("shortcutCancel");
  QCOMPARE(shortcut->key(), QKeySequence(Qt::Key_Escape));
  QVERIFY(!shortcut->isEnabled());

  bool enabled_while_running = false;
  HeldEncoder held(sim);
  QVERIFY(held.held());
  QTimer::singleShot(0, rig.window.get(), [&] {
    enabled_while_running = shortcut->isEnabled();
    QTest::keyClick(rig.window.get(), Qt::Key_Escape);
    held.Release();
  });
  QTest::mouseClick(rig.Find<QPushButton>("togClockEnable"), Qt::LeftButton);
  QVERIFY(enabled_while_running);
  QCOMPARE(Panel(rig, "StatusResult"), "Clock cancelled " + kDot + " 22:09:14");
  QVERIFY(rig.messages.empty());
  VerifyIdle(rig);
  QCOMPARE(rig.recorder.CountCode(0x09), 0);

  // Idle: Esc changes nothing, and the next transaction is not cancelled.
  QTest::keyClick(rig.window.get(), Qt::Key_Escape);
  QTest::mouseClick(rig.Find<QPushButton>("togClockEnable"), Qt::LeftButton);
  QCOMPARE(Panel(rig, "StatusResult"), QStringLiteral("Clock done 22:09:14"));
  QCOMPARE(sim.Value("FLAG 4"), QByteArray("0101"));
}

void MainStatusTest::panelsShowPortResultAndLiveChange() {
  {
    WindowRig rig;
    const auto expected = [](const char* port, const char* baud) {
      return QStringLiteral("%1 (%2) %3 %4 baud")
          .arg(QString::fromLatin1(port), QString::fromStdString(PortDeviceName(port)), kDot,
               QString::fromLatin1(baud));
    };
    QCOMPARE(Panel(rig, "StatusPort"), expected("Com1", "9600"));
    rig.Find<QAction>("mnuCom3")->trigger();
    QCOMPARE(Panel(rig, "StatusPort"), expected("Com3", "9600"));
    rig.Find<QAction>("mnu19200")->trigger();
    QCOMPARE(Panel(rig, "StatusPort"), expected("Com3", "19200"));
    QVERIFY(Panel(rig, "StatusResult").isEmpty());
    // Empty panels are not shown as empty frames.
    QVERIFY(rig.Find<QLabel>("StatusResult")->isHidden());
    QVERIFY(rig.Find<QLabel>("StatusLiveChange")->isHidden());
  }

  // The simulator is started again below: the window uses its link, which
  // stays the same path.
  SimProcess sim;
  QVERIFY(sim.Start());
  LinkSettings link;
  link.port = testing::PortNamed(sim.link().toStdString());
  WindowRig rig(link);
  rig.go_on = true;  // the unsaved-work questions are not what this tests
  rig.clock.local = kAt;
  // A device path stands for itself.
  QCOMPARE(Panel(rig, "StatusPort"), sim.link() + " " + kDot + " 9600 baud");

  Click(rig, "cmdSendBasic");
  QCOMPARE(Panel(rig, "StatusResult"), QStringLiteral("Send Basic done 22:09:14"));
  QVERIFY(!rig.Find<QLabel>("StatusResult")->isHidden());
  QTest::mouseClick(rig.Find<QPushButton>("togTrafficAnnounce"), Qt::LeftButton);
  QCOMPARE(Panel(rig, "StatusLiveChange"), QStringLiteral("Traffic announcement on, 22:09"));
  QCOMPARE(Panel(rig, "StatusResult"), QStringLiteral("Traffic announcement done 22:09:14"));

  // The last live change stays while other transactions come and go.
  rig.clock.local->minute = 11;
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(1);
  rig.Find<QTabWidget>("SSTabPSN")->setCurrentIndex(5);
  Click(rig, "cmdPSNPageActive");
  QCOMPARE(Panel(rig, "StatusResult"), QStringLiteral("Make Active done 22:11:14"));
  QCOMPARE(Panel(rig, "StatusLiveChange"), QStringLiteral("Traffic announcement on, 22:09"));

  // A read that fails says which part it left as it was, and left it.
  rig.window->session().config.ps.Segment(5, 0) = "KEEPME  ";
  QVERIFY(sim.Start({"--fault", "nak@6"}));
  Click(rig, "cmdReadPSN");
  QCOMPARE(rig.messages, std::vector<std::string>{kLinkErrorMessage});
  QCOMPARE(Panel(rig, "StatusResult"),
           "Read PSN failed, page 6 kept as it was " + kDot + " 22:11:14");
  QCOMPARE(rig.window->session().config.ps.Segment(5, 0), std::string("KEEPME  "));

  // Read All stopped by a port that went away at its eighth step.
  rig.messages.clear();
  QVERIFY(sim.Start());
  QObject::connect(rig.window.get(), &MainWindow::stepShown, rig.window.get(),
                   [&sim](const QString&, int number, int, const QString&) {
                     if (number == 8) sim.Stop();
                   });
  rig.Find<QAction>("mnuReadAll")->trigger();
  QCOMPARE(rig.messages, std::vector<std::string>{kOpenPortMessage});
  QCOMPARE(Panel(rig, "StatusResult"),
           "Read All stopped at PSN page 7 " + kDot +
               " Basic and PSN pages 1\u20136 read, the rest kept as it was (Edit \u2192 Undo "
               "Read All goes back) " +
               kDot + " 22:11:14");
  QCOMPARE(Panel(rig, "StatusPanel1"), QStringLiteral("Ready"));
}

// The box keeps its fixed text; what the window knows goes into its details.
void MainStatusTest::failureDetailsUnderTheFixedMessage() {
  struct Seen {
    std::string text;
    QString details;
  };
  // A port that cannot be opened, through the real box.
  {
    const QTemporaryDir dir;
    LinkSettings link;
    link.port = testing::PortNamed(dir.filePath("no-such-tty").toStdString());
    link.baud = 4800;
    WindowRig rig(link);
    rig.window->qt_ui().message_sink = nullptr;
    QString title, text, details;
    QStringList buttons;
    QTimer::singleShot(0, rig.window.get(), [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      title = box->windowTitle();
      text = box->text();
      details = box->detailedText();
      // "Show Details..." is the box's own; the answers are OK only.
      for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) != QMessageBox::ActionRole) buttons << button->text();
      }
      box->accept();
    });
    Click(rig, "cmdSendBasic");
    QCOMPARE(title, QStringLiteral("Velmora Corvex"));
    QCOMPARE(text, QStringLiteral("Unable to open Communications Port\n"
                                  "\n"
                                  "Possible causes :\n"
                                  "Incorrect comm port selection\n"
                                  "Port already opened by another application"));
    QCOMPARE(buttons, QStringList{"OK"});  // the one standard button, OK
    const QStringList lines = details.split('\n');
    QCOMPARE(lines.value(0),
             "Port: " + QString::fromStdString(PortAddressText(link.port)) + ", 4800 baud");
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("Reason: ")), qPrintable(details));
    QVERIFY(!details.contains(QStringLiteral("Step:")));
  }

  // A link failure in Read All: the step and the encoder's fault.
  SimProcess sim;
  QVERIFY(sim.Start({"--fault", "nak@16"}));  // in the first PSN page
  WindowRig rig(SimLink(sim));
  rig.go_on = true;  // the unsaved-work questions are not what this tests
  std::vector<Seen> seen;
  rig.window->qt_ui().failure_sink = [&seen](const std::string& text, const QString& details) {
    seen.push_back({text, details});
  };
  rig.Find<QAction>("mnuReadAll")->trigger();
  QCOMPARE(seen.size(), std::size_t{1});
  QCOMPARE(seen[0].text, std::string(kLinkErrorMessage));
  QCOMPARE(seen[0].details.split('\n'),
           (QStringList{"Port: " + sim.link() + ", 9600 baud", "Step: PSN page 1",
                        "Fault: the answer did not start with ACK"}));
  QVERIFY(rig.messages.empty());
}

// "Send This Entry" and "Read This Entry" of the RadioText grid: one
// transaction with the entry's frame alone; the other rows stay as they are;
// the heading row is no entry.
void MainStatusTest::oneRadioTextEntryFromTheGridMenu() {
  SimProcess sim;
  const QByteArray stored = QByteArray("15") + QByteArray("ENCODER TEXT").leftJustified(64, ' ');
  QVERIFY(sim.Start({}, {QStringLiteral("RT 4 ") + QString::fromLatin1(stored.toHex())}));
  WindowRig rig(SimLink(sim));
  rig.go_on = true;
  rig.clock.local = kAt;
  RadioTextGrid& grid = rig.window->session().config.radiotext.grid;
  grid.At(3, 1) = "20";
  grid.At(3, 2) = "NOW PLAYING";
  grid.At(5, 2) = "MINE";
  rig.window->ShowModel(Section::kAll);
  auto* view = rig.Find<QTableView>("grdRadioText");
  const auto frames_of = [&sim](std::size_t from) {
    std::vector<int> codes;
    const std::vector<SimFrame> frames = sim.Frames();
    for (std::size_t i = from; i < frames.size(); ++i) {
      const Bytes& rx = frames[i].rx;
      codes.push_back(rx.size() > 1 ? rx[1] : rx.at(0));  // ENQ is one byte
    }
    return codes;
  };

  view->setCurrentIndex(view->model()->index(3, 2));
  rig.Find<QAction>("mnuSendThisEntry")->trigger();
  QCOMPARE(Panel(rig, "StatusResult"), QStringLiteral("Send Radiotext entry 3 done 22:09:14"));
  const std::vector<SimFrame> sent = sim.Frames();
  QCOMPARE(sent.size(), std::size_t{3});  // link check, connect, the entry
  QCOMPARE(int(sent[2].rx.at(1)), 0x07);
  QCOMPARE(int(sent[2].rx.at(2)), 2);
  QCOMPARE(sim.State().value("RT 2"),
           QByteArray("20") + QByteArray("NOW PLAYING").leftJustified(64, ' '));

  view->setCurrentIndex(view->model()->index(5, 1));
  rig.Find<QAction>("mnuReadThisEntry")->trigger();
  QCOMPARE(frames_of(3), (std::vector<int>{0x05, 0x08, 0x07}));
  QCOMPARE(grid.At(5, 1), std::string("15"));
  QCOMPARE(QString::fromStdString(grid.At(5, 2)).trimmed(), QStringLiteral("ENCODER TEXT"));
  QCOMPARE(grid.At(3, 2), std::string("NOW PLAYING"));
  QCOMPARE(Panel(rig, "StatusResult"), QStringLiteral("Read Radiotext entry 5 done 22:09:14"));

  view->setCurrentIndex(QModelIndex());  // no entry chosen
  rig.Find<QAction>("mnuSendThisEntry")->trigger();
  rig.Find<QAction>("mnuReadThisEntry")->trigger();
  QCOMPARE(sim.Frames().size(), std::size_t{6});
}

// At the window's first size and at 1280 px a long result is cut in its
// panel but whole in its tooltip and in View > Status History, and the
// window keeps its width; the next result takes a port change's note away.
void MainStatusTest::longTextsStayWhole() {
  // The window's first size: as narrow as its controls let it be.
  const int first = WindowRig().window->width();
  for (const int width : {first, 1280}) {
    SimProcess sim;
    QVERIFY(sim.Start());
    LinkSettings link;
    link.port = testing::PortNamed(sim.link().toStdString());
    WindowRig rig(link);
    rig.go_on = true;
    rig.clock.local = kAt;
    rig.window->resize(width, 600);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));

    // Read All stopped by a port that went away at PSN page 4.
    const QMetaObject::Connection stop =
        QObject::connect(rig.window.get(), &MainWindow::stepShown, rig.window.get(),
                         [&sim](const QString&, int number) {
                           if (number == 5) sim.Stop();
                         });
    rig.Find<QAction>("mnuReadAll")->trigger();
    QObject::disconnect(stop);
    QCoreApplication::processEvents();
    auto* result = rig.Find<QLabel>("StatusResult");
    const QString whole = result->text();
    QVERIFY2(whole.startsWith("Read All stopped at PSN page 4 " + kDot +
                              " Basic and PSN pages 1\u20133 read, the rest kept as it was"),
             qPrintable(whole));
    QCOMPARE(rig.window->width(), width);
    const bool fits =
        result->fontMetrics().horizontalAdvance(whole) <= result->contentsRect().width();
    QVERIFY2(fits || result->toolTip().startsWith(whole), qPrintable(result->toolTip()));
    if (width == first) QVERIFY(!fits);  // the case the tooltip is there for

    rig.Find<QAction>("mnuStatusHistory")->trigger();
    auto* history = rig.window->findChild<QListWidget*>(QStringLiteral("lstStatusHistory"));
    QVERIFY(history != nullptr);
    QVERIFY(history->count() >= 1);
    QCOMPARE(history->item(history->count() - 1)->text(), "22:09:14  " + whole);

    // A port change's note stays only until the next result.
    QVERIFY(sim.Start());
    Click(rig, "cmdReadBasic");
    rig.Find<QAction>("mnu19200")->trigger();
    auto* live = rig.Find<QLabel>("StatusLiveChange");
    QVERIFY(live->text().startsWith(QStringLiteral("Baud rate changed: ")));
    QVERIFY(!live->isHidden());
    Click(rig, "cmdReadPSN");
    QVERIFY(live->isHidden());
    QVERIFY(
        history->item(history->count() - 2)->text().contains(QStringLiteral("Baud rate changed")));
  }
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::MainStatusTest)
#include "main_status_test.moc"
