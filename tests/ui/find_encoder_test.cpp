// Options > Find Encoder... against simulators that answer only at their own
// rate (--strict-baud): nothing probed as the dialog opens, the search shown
// port by port while the window goes on running, a held port left alone, a
// silent port said so and a station service's line never opened,
// Use taking the port and rate into the Options menu as the operator's
// choice, Stop; and the status bar's pointer to the dialog.

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "look_rig.h"
#include "serial/encoder_search.h"
#include "serial/port_lock.h"
#include "settings/remembered_link.h"
#include "sim_fixture.h"
#include "sleeper.h"
#include "station_process.h"

namespace corvex::testing {

namespace {

// `sim` locked by `holder` in the lock folder of this test program.
QString Lock(const SimProcess& sim, long holder) {
  const std::string device = SearchDevice(sim.link().toStdString());
  QFile lock(QDir(qEnvironmentVariable("CORVEX_LOCK_DIR"))
                 .filePath(QString::fromStdString(LockFileName(device))));
  if (!lock.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  lock.write(QByteArray::fromStdString(LockFileText(holder)));
  return lock.fileName();
}

// Every frame the simulator heard, and every byte it dropped as noise.
std::string Heard(SimProcess& sim) {
  if (!sim.Settle()) return "(not running)";
  std::string heard;
  for (const QByteArray& line : QByteArray::fromStdString(sim.Log()).split('\n')) {
    if (line.startsWith("rx ") || line.startsWith("-- dropped")) heard += line.toStdString() + "\n";
  }
  return heard;
}

QString ResultOf(QTreeWidget* list, int row) { return list->topLevelItem(row)->text(2); }

QStringList CheckedEntries(const QActionGroup* group) {
  QStringList checked;
  for (const QAction* entry : group->actions()) {
    if (entry->isChecked()) checked << entry->text();
  }
  return checked;
}

}  // namespace

class FindEncoderTest : public QObject {
  Q_OBJECT

 private slots:
  void findsAnEncoderAndUsesIt();
  void silentAndServicePortsBesideTheEncoder();
  void stopEndsTheSearchAfterTheExchangeInFlight();
  void statusBarPointsToFindEncoder_data();
  void statusBarPointsToFindEncoder();
};

void FindEncoderTest::findsAnEncoderAndUsesIt() {
  SimProcess held;
  SimProcess encoder;
  QVERIFY(held.Start({"--strict-baud", "--baud", "9600"}));
  QVERIFY(encoder.Start({"--strict-baud", "--baud", "19200"}));
  Sleeper holder;
  const QString lock = Lock(held, holder.pid());
  QVERIFY(!lock.isEmpty());
  const std::vector<SystemPort> reported{{held.link(), "Test Adapter A"},
                                         {encoder.link(), "Test Adapter B"}};
  WindowRig rig({}, [&reported] { return reported; });
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));

  rig.Find<QAction>("mnuFindEncoder")->trigger();
  auto* dialog = rig.Find<QDialog>("dlgFindEncoder");
  QVERIFY(dialog && dialog->isVisible());
  auto* list = dialog->findChild<QTreeWidget*>("lstFindPorts");
  QCOMPARE(list->topLevelItemCount(), 2);
  QCOMPARE(list->topLevelItem(1)->text(0), encoder.link());
  QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Test Adapter B"));
  // Opening the dialog probes nothing.
  QVERIFY(rig.recorder.opened.empty());
  QVERIFY(!dialog->findChild<QPushButton*>("btnFindUse")->isEnabled());

  // The window runs while the ports are probed: a timer of the window's
  // event loop fires in the middle of the search and sees it under way.
  bool start_returned = false;
  QString seen_while_running;
  QTimer::singleShot(200, dialog, [&] {
    if (!start_returned) seen_while_running = ResultOf(list, 1);
  });
  QTest::mouseClick(dialog->findChild<QPushButton*>("btnFindStart"), Qt::LeftButton);
  start_returned = true;
  QVERIFY2(seen_while_running.startsWith(QStringLiteral("trying ")),
           qPrintable(seen_while_running));

  QCOMPARE(ResultOf(list, 0), QStringLiteral("held by sleep[%1], not probed").arg(holder.pid()));
  QCOMPARE(ResultOf(list, 1), QStringLiteral("found at 19200 baud"));
  QCOMPARE(dialog->findChild<QLabel*>("lblFindResult")->text(),
           QStringLiteral("Found: %1 at 19200 baud \u2014 Test Adapter B").arg(encoder.link()));
  // The held port was never opened; the encoder heard the link checks and
  // the connect alone.
  QCOMPARE(rig.recorder.opened, (std::vector<std::string>(2, encoder.link().toStdString())));
  QCOMPARE(Heard(held), std::string());
  QCOMPARE(Heard(encoder),
           "-- dropped 1 bytes (line at 9600 baud, encoder at 19200): 05\n"
           "rx #1 05\n"
           "rx #2 02 08 00 25 25 25 25 25 03 2C\n");

  Save(dialog, QStringLiteral("find-encoder"));
  // Use: the port and rate checked in the Options menu, as a choice of the
  // operator's (remembered for the next run, the device kept in the menu).
  auto* use = dialog->findChild<QPushButton*>("btnFindUse");
  QVERIFY(use->isEnabled());
  QTest::mouseClick(use, Qt::LeftButton);
  QTRY_VERIFY(rig.Find<QDialog>("dlgFindEncoder") == nullptr);
  const LinkSettings& link = rig.window->session().link;
  QCOMPARE(PortAddressText(link.port), encoder.link().toStdString());
  QCOMPARE(link.baud, 19200);
  QCOMPARE(CheckedEntries(rig.Find<QAction>("mnuCom1")->actionGroup()),
           QStringList{encoder.link() + " (Test Adapter B)"});
  QCOMPARE(CheckedEntries(rig.Find<QAction>("mnu9600")->actionGroup()), QStringList{"19200"});
  QCOMPARE(RememberedDevices(rig.settings_path), QStringList{encoder.link()});
  QCOMPARE(ReadRememberedLink(rig.settings_path).baud, std::optional<int>(19200));
  QFile::remove(lock);
}

// A port that answers nothing is tried and said so; a station service's
// line is never opened, and its socket is named as the way to that
// encoder; the encoder after them is found at its own rate.
void FindEncoderTest::silentAndServicePortsBesideTheEncoder() {
  SimProcess silent;
  SimProcess owned;
  SimProcess encoder;
  QVERIFY(silent.Start({"--strict-baud", "--baud", "9600", "--fault", "silent@1"}));
  QVERIFY(owned.Start({"--strict-baud", "--baud", "9600"}));
  QVERIFY(encoder.Start({"--strict-baud", "--baud", "4800"}));
  const QTemporaryDir folder;
  StationProcess station(folder.path());
  QVERIFY(station.Start(owned.link()));
  QVERIFY(station.WaitForLog("open at"));
  const std::string owned_heard = Heard(owned);
  const std::vector<SystemPort> reported{
      {silent.link(), "Silent"}, {owned.link(), "Studio 2"}, {encoder.link(), "Encoder"}};
  WindowRig rig({}, [&reported] { return reported; });
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));

  rig.Find<QAction>("mnuFindEncoder")->trigger();
  auto* dialog = rig.Find<QDialog>("dlgFindEncoder");
  QVERIFY(dialog);
  auto* list = dialog->findChild<QTreeWidget*>("lstFindPorts");
  QTest::mouseClick(dialog->findChild<QPushButton*>("btnFindStart"), Qt::LeftButton);

  QCOMPARE(ResultOf(list, 0), QStringLiteral("no answer"));
  QCOMPARE(ResultOf(list, 1), QStringLiteral("owned by the station service corvexd[%1], not "
                                             "probed; use unix:%2")
                                  .arg(station.pid())
                                  .arg(station.socket()));
  QCOMPARE(ResultOf(list, 2), QStringLiteral("found at 4800 baud"));
  QCOMPARE(Heard(owned), owned_heard);
  for (const std::string& opened : rig.recorder.opened) {
    QVERIFY2(opened != owned.link().toStdString(), opened.c_str());
  }
  QVERIFY(std::find(rig.recorder.opened.begin(), rig.recorder.opened.end(),
                    silent.link().toStdString()) != rig.recorder.opened.end());
  QVERIFY(dialog->findChild<QPushButton*>("btnFindUse")->isEnabled());
  dialog->close();
}

void FindEncoderTest::stopEndsTheSearchAfterTheExchangeInFlight() {
  SimProcess silent;
  SimProcess encoder;
  QVERIFY(silent.Start({"--fault", "silent@1"}));
  QVERIFY(encoder.Start({"--strict-baud", "--baud", "9600"}));
  const std::vector<SystemPort> reported{{silent.link(), ""}, {encoder.link(), ""}};
  WindowRig rig({}, [&reported] { return reported; });
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.window->FindEncoder();
  auto* dialog = rig.Find<QDialog>("dlgFindEncoder");
  QVERIFY(dialog);
  auto* list = dialog->findChild<QTreeWidget*>("lstFindPorts");
  auto* stop = dialog->findChild<QPushButton*>("btnFindStop");
  // Stop while the silent port's first link check waits for its answer.
  QTimer::singleShot(200, dialog, [&] {
    QVERIFY(stop->isVisible() && stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
  });
  QTest::mouseClick(dialog->findChild<QPushButton*>("btnFindStart"), Qt::LeftButton);
  QCOMPARE(ResultOf(list, 0), QStringLiteral("stopped"));
  QCOMPARE(ResultOf(list, 1), QStringLiteral("stopped"));
  QCOMPARE(dialog->findChild<QLabel*>("lblFindResult")->text(),
           QStringLiteral("Stopped before an encoder answered."));
  QVERIFY(!dialog->findChild<QPushButton*>("btnFindUse")->isEnabled());
  // One link check went out before the stop, none after it.
  QCOMPARE(rig.recorder.frames, std::vector<Bytes>{Bytes{0x05}});
  QCOMPARE(Heard(encoder), std::string());
  QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("Com1"));
  dialog->reject();
}

void FindEncoderTest::statusBarPointsToFindEncoder_data() {
  QTest::addColumn<QString>("port");  // the port the window starts with
  QTest::addColumn<bool>("chosen");   // a port given or remembered
  QTest::addColumn<QString>("hint");  // the hint's text without its link; empty: none
  QTest::addRow("first start") << "Com1" << false << "No port chosen yet: ";
  QTest::addRow("a port chosen before") << "Com1" << true << "";
  QTest::addRow("a device that does not exist")
      << "/nonexistent/tty" << true << "/nonexistent/tty: no such device. ";
  QTest::addRow("a Com port without its device")
      << "Com4" << true << "Com4 (/dev/ttyS3): no such device. ";
}

void FindEncoderTest::statusBarPointsToFindEncoder() {
  QFETCH(QString, port);
  QFETCH(bool, chosen);
  QFETCH(QString, hint);
  LinkSettings link;
  link.port = PortNamed(port.toStdString());
  WindowRig rig(link);
  // Of the Com ports, Com1 alone has its device here.
  rig.window->set_device_check(
      [](const QString& device) { return device == QLatin1String("/dev/ttyS0"); });
  rig.window->set_port_chosen(chosen);
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  auto* label = rig.Find<QLabel>("StatusFindHint");
  // The described first panel keeps its text beside it.
  QCOMPARE(rig.Find<QLabel>("StatusPanel1")->text(), QStringLiteral("Ready"));
  if (hint.isEmpty()) {
    QVERIFY(!label->isVisible());
    return;
  }
  QVERIFY(label->isVisible());
  QCOMPARE(label->text(), hint + QStringLiteral("<a href=\"find\">Find Encoder...</a>"));
  Save(rig.window.get(), QStringLiteral("find-hint-") + QTest::currentDataTag());
  // The link opens the dialog, which probes nothing by itself.
  emit label->linkActivated(QStringLiteral("find"));
  auto* dialog = rig.Find<QDialog>("dlgFindEncoder");
  QVERIFY(dialog && dialog->isVisible());
  dialog->reject();
  QVERIFY(rig.recorder.opened.empty());
  // A port of the operator's choosing, whose device is here, ends it.
  rig.Find<QAction>("mnuCom1")->trigger();
  QVERIFY(!label->isVisible());
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::FindEncoderTest)
#include "find_encoder_test.moc"
