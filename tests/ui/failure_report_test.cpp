// How a failed transaction reports itself: the box (the fixed message with
// the warning icon, why and what helps as its own text, the technical lines
// under "Show Details"), and the status of a Read All that stopped part-way
// (what its steps before read, the rest kept, and how to go back), stopped
// at a chosen step by the simulator's fault injection.

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/results.h"
#include "sim_fixture.h"

namespace corvex::testing {

namespace {

constexpr LocalDateTime kAt{2026, 3, 5, 22, 9, 14, 4};
const QString kDot(QChar(0x00B7));

struct SeenBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  QString informative;
  QString details;
  QStringList buttons;
};

}  // namespace

class FailureReportTest : public QObject {
  Q_OBJECT

 private slots:
  void failureBoxSaysWhyBesideTheFixedMessage();
  void readAllStoppedSaysWhatItKept_data();
  void readAllStoppedSaysWhatItKept();
};

void FailureReportTest::failureBoxSaysWhyBesideTheFixedMessage() {
  struct Case {
    const char* name;
    bool port_missing;  // else the encoder refuses the link check (NAK)
  };
  for (const Case& c : {Case{"port that cannot be opened", true}, Case{"link check NAK", false}}) {
    SimProcess sim;
    const QTemporaryDir dir;
    LinkSettings link;
    if (c.port_missing) {
      link.port = testing::PortNamed(dir.filePath("no-such-tty").toStdString());
    } else {
      QVERIFY(sim.Start({"--fault", "nak@1"}));
      link.port = testing::PortNamed(sim.link().toStdString());
    }
    WindowRig rig(link);
    std::vector<SeenBox> seen;
    rig.window->qt_ui().failure_box_sink = [&seen](QMessageBox& box) {
      SeenBox shown{
          box.icon(), box.windowTitle(), box.text(), box.informativeText(), box.detailedText(), {}};
      for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) != QMessageBox::ActionRole) shown.buttons << button->text();
      }
      seen.push_back(shown);
    };
    QTest::mouseClick(rig.Find<QPushButton>("cmdSendBasic"), Qt::LeftButton);
    QVERIFY2(rig.messages.empty(), c.name);
    QCOMPARE(seen.size(), std::size_t{1});
    const SeenBox& box = seen[0];
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Velmora Corvex"));
    QCOMPARE(box.buttons, QStringList{"OK"});
    // The fixed message, one line of the box for each of its lines.
    const QString open_failed = QStringLiteral(
        "Unable to open Communications Port\n"
        "\n"
        "Possible causes :\n"
        "Incorrect comm port selection\n"
        "Port already opened by another application");
    const QString link_failed = QStringLiteral(
        "Unable to communicate with Tesselink\n"
        "\n"
        "Possible causes :\n"
        "Power supply is off\n"
        "Serial cable not connected\n"
        "Incorrect baud rate selection");
    QCOMPARE(box.text, c.port_missing ? open_failed : link_failed);
    // The details keep every technical line; the box's own text is why it
    // failed and what helps, without the port line.
    const QStringList details = box.details.split(QLatin1Char('\n'));
    const QStringList informative = box.informative.split(QLatin1Char('\n'));
    QVERIFY2(details.value(0).startsWith(QStringLiteral("Port: ")), qPrintable(box.details));
    QCOMPARE(details.mid(1), informative);
    if (c.port_missing) {
      QVERIFY2(informative.value(0).startsWith(QStringLiteral("Reason: ")),
               qPrintable(box.informative));
    } else {
      QCOMPARE(informative,
               QStringList{QStringLiteral("Fault: the answer did not start with ACK")});
    }
  }
}

void FailureReportTest::readAllStoppedSaysWhatItKept_data() {
  QTest::addColumn<int>("frame");       // the frame the encoder refuses (NAK)
  QTest::addColumn<bool>("edited");     // the window's PI differs from the encoder's
  QTest::addColumn<QString>("status");  // without the time

  // Frames: Basic 1-12, each PSN page 52, each schedule day 26, Radiotext 54.
  const QString back = QStringLiteral(" (Edit \u2192 Undo Read All goes back)");
  QTest::addRow("Basic") << 5 << true
                         << "Read All stopped at Basic " + kDot +
                                " nothing read, all kept as it was";
  QTest::addRow("PSN page 2") << 70 << true
                              << "Read All stopped at PSN page 2 " + kDot +
                                     " Basic and PSN page 1 read, the rest kept as it was" + back;
  QTest::addRow("PSN page 3, nothing read differed")
      << 120 << false
      << "Read All stopped at PSN page 3 " + kDot +
             " Basic and PSN pages 1\u20132 read, the rest kept as it was";
  QTest::addRow("Schedule Wednesday")
      << 590 << true
      << "Read All stopped at Schedule Wednesday " + kDot +
             " Basic, PSN pages 1\u201310 and Schedule Monday\u2013Tuesday read, the rest kept as "
             "it was" +
             back;
  QTest::addRow("Radiotext")
      << 720 << true
      << "Read All stopped at Radiotext " + kDot +
             " Basic, PSN pages 1\u201310 and Schedule Monday\u2013Sunday read, the rest kept as "
             "it was" +
             back;
}

void FailureReportTest::readAllStoppedSaysWhatItKept() {
  QFETCH(int, frame);
  QFETCH(bool, edited);
  QFETCH(QString, status);
  SimProcess sim;
  QVERIFY(sim.Start({"--fault", QStringLiteral("nak@%1").arg(frame)}));
  LinkSettings link;
  link.port = testing::PortNamed(sim.link().toStdString());
  WindowRig rig(link);
  rig.go_on = true;  // the question before a read over edits is not what this tests
  rig.clock.local = kAt;
  if (edited) rig.window->session().config.basic.pi = "ABCD";
  rig.window->ShowModel(Section::kAll);

  rig.Find<QAction>("mnuReadAll")->trigger();
  QCOMPARE(rig.messages, std::vector<std::string>{kLinkErrorMessage});
  QCOMPARE(rig.Find<QLabel>("StatusResult")->text(), status + " " + kDot + " 22:09:14");
  // The steps before kept what they read: Basic's PI is the encoder's.
  const bool basic_read = frame > 12;
  QCOMPARE(rig.window->session().config.basic.pi,
           std::string(basic_read || !edited ? "0000" : "ABCD"));
  // Undo goes back to before the read, as the status says.
  auto* undo = rig.Find<QAction>("mnuUndo");
  if (status.endsWith(QStringLiteral("goes back)"))) {
    QCOMPARE(undo->text(), QStringLiteral("&Undo Read All"));
    undo->trigger();
    QCOMPARE(rig.window->session().config.basic.pi, std::string("ABCD"));
  } else {
    QVERIFY(undo->text() != QStringLiteral("&Undo Read All"));
  }
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::FailureReportTest)
#include "failure_report_test.moc"
