// The window as a client of the station service (corvexd) on
// corvex-encoder-sim: Options > Station Service... and its dialog, the
// queue's waiting text with Cancel, the service's character set and line,
// Send Changes from the service's record after another client's edit, and
// the Line Monitor naming every client's rows.

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "cli_process.h"
#include "sim_fixture.h"
#include "station_process.h"
#include "ui/live_switches.h"
#include "ui/monitor/line_monitor.h"
#include "ui/port_menu.h"
#include "ui/program_options.h"
#include "ui/remembered_choices.h"
#include "ui/station_service_dialog.h"

namespace corvex::testing {

namespace {

// A simulator and a service on its line, in a folder of their own; the
// window's link settings name the service.
struct ServiceLine {
  bool Start(const QStringList& service_args = {}) {
    return sim.Start() && station.Start(sim.link(), service_args) &&
           station.WaitForLog(" open at ");
  }
  LinkSettings Link(WireCharset charset = WireCharset::kWindows1252) const {
    LinkSettings link;
    link.port = testing::PortNamed(station.port().toStdString());
    link.charset = charset;
    return link;
  }
  // The frames that wrote a value since the simulator's `from`th.
  std::vector<StoredValue> WritesSince(std::size_t from) const {
    std::vector<StoredValue> writes;
    const std::vector<SimFrame> frames = sim.Frames();
    for (std::size_t i = from; i < frames.size(); ++i) {
      if (auto value = WrittenValue(frames[i].rx)) writes.push_back(*value);
    }
    return writes;
  }

  QTemporaryDir dir;
  SimProcess sim{dir.path()};
  StationProcess station{dir.path()};
};

std::string Label(const char* name) {
  return std::string(name) + "[" + std::to_string(QCoreApplication::applicationPid()) + "]";
}

QString Cell(const TraceModel& model, int row, int column) {
  return model.data(model.index(row, column)).toString();
}

}  // namespace

class StationWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogTakesASocketPath_data();
  void dialogTakesASocketPath();
  void stationEntryIsCheckedAndRemembered();
  void serviceGivesCharsetAndLine_data();
  void serviceGivesCharsetAndLine();
  void waitingShowsTheHolderAndCancelEndsIt();
  void sendChangesUsesTheServiceRecord();
  void noticeShowsWithTheResult();
  void monitorNamesEveryClient();
  void cancelledStepIsLoggedCancelled();
  void switchesFollowAnotherClient();
  void statusSaysWhenTheRecordWasConfirmed();
};

void StationWindowTest::dialogTakesASocketPath_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("name");  // empty: OK stays disabled
  QTest::addColumn<bool>("reason");   // a reason is shown under the field

  QTest::addRow("the folder, as it starts") << "/run/corvex/"
                                            << "" << false;
  QTest::addRow("a service of the package") << "/run/corvex/studio1.sock"
                                            << "unix:/run/corvex/studio1.sock" << false;
  QTest::addRow("pasted with its scheme, blanks around") << " unix:/tmp/enc.sock "
                                                         << "unix:/tmp/enc.sock" << false;
  QTest::addRow("relative") << "enc.sock"
                            << "" << true;
  QTest::addRow("a folder") << "/tmp/"
                            << "" << true;
  QTest::addRow("empty") << ""
                         << "" << false;
}

void StationWindowTest::dialogTakesASocketPath() {
  QFETCH(QString, text);
  QFETCH(QString, name);
  QFETCH(bool, reason);
  StationServiceDialog fresh{StationChoice{}};
  QCOMPARE(fresh.findChild<QLineEdit*>("txtStationSocket")->text(), QStringLiteral("/run/corvex/"));

  StationServiceDialog dialog{StationChoice{}};
  dialog.findChild<QLineEdit*>("txtStationSocket")->setText(text);
  QCOMPARE(dialog.PortName(), name);
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  QCOMPARE(buttons->button(QDialogButtonBox::Ok)->isEnabled(), !name.isEmpty());
  QCOMPARE(dialog.findChild<QLabel*>("lblStationReason")->text().isEmpty(), !reason);
}

void StationWindowTest::stationEntryIsCheckedAndRemembered() {
  QTemporaryDir dir;
  const QString store = dir.filePath("Corvex.conf");
  const QString name = QStringLiteral("unix:/run/corvex/studio1.sock");
  {
    WindowRig rig({}, {}, store);
    auto* menu = rig.window->findChild<PortMenu*>();
    std::optional<StationChoice> answer;
    QStringList offered;
    menu->set_station_asker([&](const StationChoice& current) {
      offered << current.port;
      return answer;
    });
    QAction* station = rig.Find<QAction>("mnuStationService");
    rig.Find<QAction>("mnuCom2")->trigger();
    station->trigger();  // cancelled
    QVERIFY(rig.Find<QAction>("mnuCom2")->isChecked());
    QVERIFY(!station->isChecked());
    QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("Com2"));

    answer = StationChoice{QStringLiteral("UNIX:/run/corvex/studio1.sock"), {}, {}};
    station->trigger();
    QCOMPARE(offered, (QStringList{QString(), QString()}));
    QCOMPARE(PortAddressText(rig.window->session().link.port), name.toStdString());
    QCOMPARE(station->actionGroup()->checkedAction(), station);
    QCOMPARE(station->text(), QStringLiteral("Station &Service (%1)...").arg(name));
    // The service owns the line's rate; nobody listens there, so the panel
    // names the service alone.
    QVERIFY(!rig.Find<QAction>("mnu9600")->isEnabled());
    QCOMPARE(rig.Find<QLabel>("StatusPort")->text(), name);
    QVERIFY(rig.window->close());
  }
  // The next run starts on the service, and the dialog offers it.
  const ProgramOptions plain = ParseProgramOptions({"corvex"});
  WindowRig rig(StartLink(plain, store), {}, store);
  QCOMPARE(PortAddressText(rig.window->session().link.port), name.toStdString());
  QVERIFY(rig.Find<QAction>("mnuStationService")->isChecked());
  QStringList offered;
  rig.window->findChild<PortMenu*>()->set_station_asker([&](const StationChoice& current) {
    offered << current.port;
    return std::optional<StationChoice>{};
  });
  rig.Find<QAction>("mnuStationService")->trigger();
  QCOMPARE(offered, QStringList{name});
  QVERIFY(rig.Find<QAction>("mnuStationService")->isChecked());

  // On the command line too, with whether a connect code was given.
  const ProgramOptions options = ParseProgramOptions(
      {"corvex", "--port", "unix:/run/corvex/studio2.sock", "--connect-code", "ABCDE"});
  QVERIFY(options.error.isEmpty());
  QVERIFY(options.port_given);
  QVERIFY(options.code_given);
  QCOMPARE(PortAddressText(options.link.port), std::string("unix:/run/corvex/studio2.sock"));
  QVERIFY(!plain.code_given);
}

void StationWindowTest::serviceGivesCharsetAndLine_data() {
  QTest::addColumn<QString>("service");  // the service's --charset
  QTest::addColumn<int>("own");          // the window's own choice (WireCharset)

  QTest::addRow("rds service, window on windows-1252")
      << "rds" << static_cast<int>(WireCharset::kWindows1252);
  QTest::addRow("windows-1252 service, window on rds")
      << "windows-1252" << static_cast<int>(WireCharset::kRds);
}

void StationWindowTest::serviceGivesCharsetAndLine() {
  QFETCH(QString, service);
  QFETCH(int, own);
  const auto own_charset = static_cast<WireCharset>(own);
  const WireCharset service_charset = *ReadCharset(service.toStdString());
  ServiceLine line;
  QVERIFY(line.Start({"--charset", service}));
  WindowRig rig(line.Link(own_charset));

  QAction* rds = rig.Find<QAction>("mnuCharsetRds");
  QAction* windows = rig.Find<QAction>("mnuCharsetWindows1252");
  QCOMPARE(rig.window->session().link.charset, service_charset);
  QCOMPARE(rds->isChecked(), service_charset == WireCharset::kRds);
  QVERIFY(!rds->isEnabled());
  QVERIFY(!windows->isEnabled());
  QCOMPARE(rig.Find<QLabel>("StatusPort")->text(),
           line.station.port() + QStringLiteral(" \u2192 ") + line.sim.link() +
               QStringLiteral(", 9600 baud"));
  // A transaction through the service keeps its set; the operator's own
  // choice is not overwritten by it.
  QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  QCOMPARE(rig.window->session().link.charset, service_charset);
  QVERIFY(!ReadRememberedLink(rig.settings_path).charset);

  // Another port: the operator's own set, and the entries, are back.
  rig.Find<QAction>("mnuCom1")->trigger();
  QCOMPARE(rig.window->session().link.charset, own_charset);
  QCOMPARE(rds->isChecked(), own_charset == WireCharset::kRds);
  QVERIFY(rds->isEnabled());
}

void StationWindowTest::waitingShowsTheHolderAndCancelEndsIt() {
  ServiceLine line;
  // The holder stays silent for as long as the test likes.
  QVERIFY(line.Start({"--stall-ms", "600000"}));
  RawStationClient holder;
  QVERIFY(holder.Connect(line.station.socket()));
  holder.Hello("holder");
  QVERIFY(holder.BeginSession());
  WindowRig rig(line.Link());
  rig.go_on = true;
  const std::size_t before = line.sim.Frames().size();

  // While the window waits: what it shows, and Cancel pressed.
  QString shown;
  bool window_enabled = true;
  bool menus_enabled = true;
  bool cancel_offered = false;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    const QString status = rig.Find<QLabel>("StatusPanel1")->text();
    if (!shown.isEmpty() || !status.startsWith(QStringLiteral("Waiting"))) return;
    shown = status;
    window_enabled = rig.window->centralWidget()->isEnabled();
    menus_enabled = rig.window->menuBar()->isEnabled();
    auto* cancel = rig.Find<QPushButton>("btnCancel");
    cancel_offered = !cancel->isHidden() && cancel->isEnabled();
    cancel->click();
  });
  look.start();
  rig.Find<QAction>("mnuReadAll")->trigger();
  look.stop();

  // The service names the holder with what it runs.
  QCOMPARE(shown, QStringLiteral("Waiting for the line: %1 (Check) is sending (1 ahead)")
                      .arg(QString::fromStdString(Label("holder"))));
  QVERIFY(!window_enabled);
  QVERIFY(!menus_enabled);
  QVERIFY(cancel_offered);
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  QVERIFY(
      rig.Find<QLabel>("StatusResult")->text().startsWith(QStringLiteral("Read All cancelled")));
  QCOMPARE(rig.Find<QLabel>("StatusPanel1")->text(), QStringLiteral("Ready"));
  QVERIFY(rig.window->centralWidget()->isEnabled());
  QCOMPARE(line.sim.Frames().size(), before);

  // Once the holder is done the window gets the line.
  holder.End();
  rig.Find<QAction>("mnuReadAll")->trigger();
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  QVERIFY(rig.Find<QLabel>("StatusResult")->text().startsWith(QStringLiteral("Read All done")));
  QVERIFY(line.sim.Frames().size() > before);
}

void StationWindowTest::sendChangesUsesTheServiceRecord() {
  ServiceLine line;
  QVERIFY(line.Start());
  WindowRig rig(line.Link());
  rig.go_on = true;
  rig.Find<QAction>("mnuSendAll")->trigger();
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  const QByteArray mine = line.sim.Value("RT 0");
  QVERIFY(!mine.isEmpty());

  // Another client writes entry 1 through the service.
  const CliResult other = RunCli(
      line.dir.path(), {"radiotext", "set", "1", "Another client", "--port", line.station.port()});
  QCOMPARE(other.exit_code, 0);
  QVERIFY(line.sim.Value("RT 0") != mine);

  // The window's own record knows nothing of it; the service's does: one
  // frame, the window's text back on entry 1.
  const std::size_t from = line.sim.Frames().size();
  rig.Find<QAction>("mnuSendChanges")->trigger();
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  const std::vector<StoredValue> writes = line.WritesSince(from);
  QCOMPARE(writes.size(), std::size_t{1});
  QCOMPARE(writes[0].key, std::string("RT 0"));
  QCOMPARE(line.sim.Value("RT 0"), mine);
}

void StationWindowTest::noticeShowsWithTheResult() {
  ServiceLine line;
  QVERIFY(line.Start());
  QProcess cli;
  QVERIFY(StartCli(cli, line.dir.path(), {"ta", "on", "--port", line.station.port()}));
  const std::string client = CliLabel(cli.processId());
  QCOMPARE(FinishCli(cli).exit_code, 0);

  // The window's Send Basic carries TA off: the service keeps the TA on,
  // the send still succeeds, and the window says what the service said.
  WindowRig rig(line.Link());
  rig.go_on = true;
  QVERIFY(!SwitchValue(rig.window->session().config, LiveSwitch::kTrafficAnnounce));
  QTest::mouseClick(rig.Find<QPushButton>("cmdSendBasic"), Qt::LeftButton);
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  const QString result = rig.Find<QLabel>("StatusResult")->text();
  QVERIFY2(result.startsWith(QStringLiteral("Send Basic done")), qPrintable(result));
  QVERIFY2(result.contains(QStringLiteral(" \u2014 TA kept on: %1 switched it on")
                               .arg(QString::fromStdString(client))),
           qPrintable(result));
  QCOMPARE(line.sim.Value("TA"), QByteArray("1"));
}

void StationWindowTest::monitorNamesEveryClient() {
  ServiceLine line;
  QVERIFY(line.Start());
  WindowRig rig(line.Link());
  LineMonitor* monitor = rig.window->line_monitor();
  monitor->SetOpen(true);
  QVERIFY(monitor->watching());
  auto* table = rig.Find<QTableView>("tblMonitor");
  QVERIFY(!table->isColumnHidden(TraceModel::kClient));

  QProcess cli;
  QVERIFY(StartCli(cli, line.dir.path(), {"ta", "on", "--port", line.station.port()}));
  const std::string client = CliLabel(cli.processId());
  QCOMPARE(FinishCli(cli).exit_code, 0);
  rig.Find<QPushButton>("togClockEnable")->click();
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());

  // Both clients' frames and answers, each row named, none twice (the
  // window's link is not listened to beside the watch).
  const TraceModel& model = *monitor->model();
  const auto rows_of = [&](const std::string& name) {
    int rows = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
      rows += Cell(model, row, TraceModel::kClient).toStdString() == name;
    }
    return rows;
  };
  QTRY_VERIFY_WITH_TIMEOUT(
      (monitor->ShowPending(), rows_of(client) >= 2 && rows_of(Label("corvex")) >= 2), kHangMs);
  for (int row = 0; row < model.rowCount(); ++row) {
    QVERIFY(!Cell(model, row, TraceModel::kClient).isEmpty());
  }
  QCOMPARE(rows_of(client) + rows_of(Label("corvex")), model.rowCount());

  // On the encoder's own line there is nobody else to name.
  rig.Find<QAction>("mnuCom1")->trigger();
  QVERIFY(!monitor->watching());
  QVERIFY(table->isColumnHidden(TraceModel::kClient));
}

// The operator cancels Read All during its second step: the service logs
// the operation as cancelled there, not as one that ended well.
void StationWindowTest::cancelledStepIsLoggedCancelled() {
  ServiceLine line;
  // An encoder that takes its time, so that the step is under way when the
  // operator's Cancel comes.
  QVERIFY(line.sim.Start({"--delay-ms", "20"}));
  QVERIFY(line.station.Start(line.sim.link()) && line.station.WaitForLog(" open at "));
  WindowRig rig(line.Link());
  rig.go_on = true;
  QObject::connect(rig.window.get(), &MainWindow::stepShown, rig.window.get(),
                   [&rig](const QString&, int number) {
                     if (number != 2) return;
                     // At the window's next event-loop turn, inside the step.
                     QTimer::singleShot(0, rig.window.get(),
                                        [&rig] { rig.Find<QPushButton>("btnCancel")->click(); });
                   });
  rig.Find<QAction>("mnuReadAll")->trigger();
  const QString result = rig.Find<QLabel>("StatusResult")->text();
  QVERIFY2(result.startsWith(QStringLiteral("Read All cancelled at PSN page 1")),
           qPrintable(result));
  const std::string mine = Label("corvex") + " \u00B7 Read All \u00B7 ";
  // One line for the operation: cancelled in its second step.
  QVERIFY(line.station.WaitForLog(mine + "cancelled \u00B7 2 of 19 steps \u00B7 "));
  QCOMPARE(line.station.CountInLog(mine), 1);
}

// Another client switches TA off: the window's switch and its receiver
// preview follow the encoder; after a port change TA is not known. The
// Options menu shows the service's line rate, not the window's own.
void StationWindowTest::switchesFollowAnotherClient() {
  ServiceLine line;
  QVERIFY(line.Start({"--baud", "2400"}));
  WindowRig rig(line.Link());
  QVERIFY(rig.Find<QAction>("mnu2400")->isChecked());
  QVERIFY(!rig.Find<QAction>("mnu2400")->isEnabled());
  QCOMPARE(rig.window->session().link.baud, 9600);

  auto* ta = rig.Find<QLabel>("lblPreviewTA");
  const auto ta_state = [ta] {
    return !ta->property("known").toBool() ? QStringLiteral("not known")
           : ta->property("lit").toBool()  ? QStringLiteral("on")
                                           : QStringLiteral("off");
  };
  // Nothing is known of the encoder yet: the settings' TA is not what it has.
  QCOMPARE(ta_state(), QStringLiteral("not known"));
  rig.Find<QPushButton>("togTrafficAnnounce")->click();
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  QCOMPARE(ta_state(), QStringLiteral("on"));

  const CliResult off = RunCli(line.dir.path(), {"ta", "off", "--port", line.station.port()});
  QCOMPARE(off.exit_code, 0);
  QCOMPARE(line.sim.Value("TA"), QByteArray("0"));
  QTRY_COMPARE_WITH_TIMEOUT(ta_state(), QStringLiteral("off"), kHangMs);
  auto* toggle = rig.Find<QPushButton>("togTrafficAnnounce");
  QVERIFY(!toggle->isChecked());
  QCOMPARE(toggle->property("encoderState").toString(), QStringLiteral("off"));

  // Another port: nothing is known of what that one has, and its own rate
  // is checked again.
  rig.Find<QAction>("mnuCom1")->trigger();
  QCOMPARE(ta_state(), QStringLiteral("not known"));
  QVERIFY(rig.Find<QAction>("mnu9600")->isChecked());
  QVERIFY(rig.Find<QAction>("mnu9600")->isEnabled());
}

// The status bar on a service port: the record confirmed by the service's
// verification, then the one segment the encoder holds otherwise once it
// was changed behind the service's back.
void StationWindowTest::statusSaysWhenTheRecordWasConfirmed() {
  ServiceLine line;
  QVERIFY(line.Start({"--state-dir", line.dir.filePath("state"), "--verify-every", "1s"}));
  WindowRig rig(line.Link());
  rig.go_on = true;
  rig.Find<QAction>("mnuSendAll")->trigger();
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  QVERIFY(line.station.WaitForLog("items read back, all as recorded"));
  // Made once the window first asks the service.
  const auto panel = [&rig] {
    return rig.window->findChild<QLabel*>(QStringLiteral("StatusRecord"));
  };
  const auto shown = [&panel] { return panel() != nullptr ? panel()->text() : QString(); };
  QTRY_VERIFY_WITH_TIMEOUT(shown().startsWith(QStringLiteral("Record confirmed ")), kHangMs);
  QVERIFY(!panel()->isHidden());

  // The simulator keeps its memory across its restart; PS page 2 segment 7
  // reads "NEWS" when it is back.
  QCOMPARE(line.sim.Stop(), 0);
  SimState state = ParseSimState(ReadFileBytes(line.sim.state_path()));
  const QByteArray delay = QByteArray::fromHex(QByteArray::fromStdString(state["PS 1 6"])).left(2);
  state["PS 1 6"] = (delay + "NEWS    ").toHex().toUpper().toStdString();
  QVERIFY(WriteFileBytes(line.sim.state_path(), FormatSimState(state)));
  QVERIFY(line.sim.Start({"--state", line.sim.state_path()}));
  QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringLiteral("Encoder differs from the record: 1 item"),
                            kHangMs);
  QVERIFY(panel()->toolTip().contains(
      QStringLiteral("PSN page 2 Segment 7: the encoder holds \"NEWS    \"")));
}
}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::StationWindowTest)
#include "station_window_test.moc"
