// The window as a client of a station across the network (corvex://): the
// Station Service dialog's remote fields and their rules, the token kept out
// of the settings store (only the files' paths are remembered), and the
// message box of a refusal, with nothing sent to the encoder. A real corvexd
// listens over TLS, at a port of the system's choice that its log names,
// with a certificate of a throwaway authority made here by the openssl
// command line.

#include <QAction>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "cli_process.h"
#include "hex.h"
#include "sim_fixture.h"
#include "station_process.h"
#include "ui/monitor/line_monitor.h"
#include "ui/port_menu.h"
#include "ui/remembered_choices.h"
#include "ui/station_service_dialog.h"

namespace corvex::testing {

namespace {

constexpr char kOperatorToken[] = "Op3r4tor-t0ken-kept-in-a-file-only_xyzABC012";
constexpr char kMonitorToken[] = "M0nitor-t0ken-kept-in-a-file-only_xyzABC345";

bool Run(const QString& folder, const QStringList& args) {
  QProcess openssl;
  openssl.setWorkingDirectory(folder);
  openssl.setProcessChannelMode(QProcess::MergedChannels);
  openssl.start(QStringLiteral("openssl"), args);
  if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
    qWarning("openssl %s: %s", qPrintable(args.join(' ')), openssl.readAll().constData());
    return false;
  }
  return true;
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An authority `name` (name.pem, name.key) in `folder`.
bool MakeAuthority(const QString& folder, const QString& name) {
  return Run(folder, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                      "-nodes", "-days", "2", "-subj", "/CN=" + name, "-keyout", name + ".key",
                      "-out", name + ".pem"});
}

// The station's key and certificate (station.key, station.pem), signed by
// the authority "ca", for 127.0.0.1 and localhost.
bool MakeStationCertificate(const QString& folder) {
  return Write(folder + "/station.ext",
               "subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
               "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n") &&
         Run(folder, {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                      "-subj", "/CN=localhost", "-keyout", "station.key", "-out", "station.csr"}) &&
         Run(folder, {"x509", "-req", "-in", "station.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                      "-CAcreateserial", "-days", "2", "-sha256", "-extfile", "station.ext", "-out",
                      "station.pem"});
}

QByteArray TokenLine(const char* name, const char* role, const char* token) {
  return QByteArray(name) + ' ' + role + ' ' +
         QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex() + '\n';
}

// A simulator and a service on its line that listens over TLS as well, with
// an operator and a monitor token; the token files and a foreign authority
// for the clients beside them.
struct RemoteLine {
  bool Start() {
    const QString d = dir.path();
    if (!MakeAuthority(d, "ca") || !MakeAuthority(d, "other") || !MakeStationCertificate(d))
      return false;
    if (!Write(d + "/station.tokens", "# who may reach the station\n" +
                                          TokenLine("window", "operator", kOperatorToken) +
                                          TokenLine("watcher", "monitor", kMonitorToken)) ||
        !Write(Path("operator.token"), QByteArray(kOperatorToken) + '\n') ||
        !Write(Path("monitor.token"), QByteArray(kMonitorToken) + '\n') ||
        !Write(Path("unknown.token"), "not-a-token-the-station-knows\n"))
      return false;
    if (!sim.Start() ||
        !station.Start(sim.link(), {"--listen", QStringLiteral("tls://127.0.0.1:0"), "--tls-cert",
                                    Path("station.pem"), "--tls-key", Path("station.key"),
                                    "--tokens", Path("station.tokens")})) {
      return false;
    }
    tls_port = station.BoundPort("tls://127.0.0.1:");
    return tls_port != 0 && station.WaitForLog(" open at ");
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  QString Port() const { return QStringLiteral("corvex://127.0.0.1:%1").arg(tls_port); }
  LinkSettings Link(const QString& token_file, const QString& ca_file) const {
    LinkSettings link;
    link.port = testing::PortNamed(Port().toStdString());
    link.token_file = token_file.toStdString();
    link.ca_file = ca_file.toStdString();
    return link;
  }

  QTemporaryDir dir;
  SimProcess sim{dir.path()};
  StationProcess station{dir.path()};
  quint16 tls_port = 0;
};

}  // namespace

class RemoteStationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void dialogTakesARemoteStation_data();
  void dialogTakesARemoteStation();
  void tokenIsNeverInTheSettingsStore();
  void refusalShowsItsReason_data();
  void refusalShowsItsReason();
  void monitorWatchesTheRemoteLine();
  void anotherTokenTakesEffectAtOnce();
};

void RemoteStationTest::initTestCase() {
  if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
    QFAIL("the openssl command line is needed to make the test's certificates");
  }
}

void RemoteStationTest::dialogTakesARemoteStation_data() {
  QTest::addColumn<QString>("host");
  QTest::addColumn<QString>("port");
  QTest::addColumn<QString>("token");   // a file name in the test's folder; "good" exists
  QTest::addColumn<QString>("ca");      // the same; empty: the system's
  QTest::addColumn<QString>("name");    // the port chosen; empty: OK stays disabled
  QTest::addColumn<QString>("reason");  // the line under the fields

  const QString good = QStringLiteral("good");
  QTest::addRow("a station by name") << "tx-north.example.net"
                                     << "7720" << good << ""
                                     << "corvex://tx-north.example.net:7720"
                                     << "";
  QTest::addRow("an IPv6 address, brackets added")
      << "::1"
      << "7720" << good << good << "corvex://[::1]:7720"
      << "";
  QTest::addRow("a whole name pasted into Host") << " CORVEX://studio.example.net:7000 "
                                                 << "" << good << ""
                                                 << "corvex://studio.example.net:7000"
                                                 << "";
  QTest::addRow("nothing typed yet") << ""
                                     << "7720" << good << ""
                                     << ""
                                     << "";
  QTest::addRow("no port") << "studio"
                           << "" << good << ""
                           << ""
                           << "the port is missing";
  QTest::addRow("a port out of range") << "studio"
                                       << "70000" << good << ""
                                       << ""
                                       << "the port must be a number from 1 to 65535";
  QTest::addRow("no token file") << "studio"
                                 << "7720"
                                 << ""
                                 << ""
                                 << ""
                                 << "the token file is missing";
  QTest::addRow("a token file that is not there") << "studio"
                                                  << "7720"
                                                  << "gone"
                                                  << ""
                                                  << ""
                                                  << "the token file cannot be read";
  QTest::addRow("a CA file that is not there") << "studio"
                                               << "7720" << good << "gone"
                                               << ""
                                               << "the CA file cannot be read";
}

void RemoteStationTest::dialogTakesARemoteStation() {
  QFETCH(QString, host);
  QFETCH(QString, port);
  QFETCH(QString, token);
  QFETCH(QString, ca);
  QFETCH(QString, name);
  QFETCH(QString, reason);
  const QTemporaryDir dir;
  QVERIFY(Write(dir.filePath("good"), "a token\n"));
  auto in_dir = [&dir](const QString& file) { return file.isEmpty() ? file : dir.filePath(file); };

  StationServiceDialog dialog{StationChoice{}};
  QVERIFY(dialog.findChild<QRadioButton*>("optStationLocal")->isChecked());
  QVERIFY(!dialog.findChild<QLineEdit*>("txtStationHost")->isEnabled());
  QTest::mouseClick(dialog.findChild<QRadioButton*>("optStationRemote"), Qt::LeftButton);
  QVERIFY(dialog.findChild<QLineEdit*>("txtStationHost")->isEnabled());
  QVERIFY(!dialog.findChild<QLineEdit*>("txtStationSocket")->isEnabled());
  dialog.findChild<QLineEdit*>("txtStationTokenFile")->setText(in_dir(token));
  dialog.findChild<QLineEdit*>("txtStationCaFile")->setText(in_dir(ca));
  dialog.findChild<QLineEdit*>("txtStationPort")->setText(port);
  dialog.findChild<QLineEdit*>("txtStationHost")->setText(host);

  const StationChoice choice = dialog.Choice();
  QCOMPARE(choice.port, name);
  QCOMPARE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled(),
           !name.isEmpty());
  QCOMPARE(dialog.findChild<QLabel*>("lblStationReason")->text(), reason);
  if (!name.isEmpty()) {
    QCOMPARE(choice.token_file, in_dir(token));
    QCOMPARE(choice.ca_file, in_dir(ca));
  }

  // Opened again on the choice, the dialog shows it as it was made.
  if (name.isEmpty()) return;
  StationServiceDialog again{choice};
  QVERIFY(again.findChild<QRadioButton*>("optStationRemote")->isChecked());
  QCOMPARE(again.Choice(), choice);
}

void RemoteStationTest::tokenIsNeverInTheSettingsStore() {
  RemoteLine line;
  QVERIFY(line.Start());
  QTemporaryDir dir;
  const QString store = dir.filePath("Corvex.conf");
  const StationChoice chosen{line.Port(), line.Path("operator.token"), line.Path("ca.pem")};
  {
    WindowRig rig({}, {}, store);
    rig.window->findChild<PortMenu*>()->set_station_asker(
        [&](const StationChoice&) { return std::optional<StationChoice>(chosen); });
    rig.Find<QAction>("mnuStationService")->trigger();
    QCOMPARE(PortAddressText(rig.window->session().link.port), line.Port().toStdString());

    // The window reaches the encoder with the file's token.
    const std::size_t before = line.sim.Frames().size();
    QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
    QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
    QVERIFY(line.sim.Frames().size() > before);
    QVERIFY(line.station.WaitForLog("corvex["));
    QVERIFY(rig.window->close());
  }
  QFile file(store);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QVERIFY2(!bytes.contains(kOperatorToken), bytes.constData());
  QVERIFY2(bytes.contains(line.Path("operator.token").toUtf8()), bytes.constData());
  // Nor does the service's log hold it.
  QVERIFY(!QByteArray::fromStdString(line.station.Log()).contains(kOperatorToken));

  // The next run starts on the station with its files, and the dialog
  // offers them.
  WindowRig rig(StartLink(ParseProgramOptions({"corvex"}), store), {}, store);
  QCOMPARE(rig.window->session().link.token_file, chosen.token_file.toStdString());
  QCOMPARE(rig.window->session().link.ca_file, chosen.ca_file.toStdString());
  std::optional<StationChoice> offered;
  rig.window->findChild<PortMenu*>()->set_station_asker([&](const StationChoice& current) {
    offered = current;
    return std::optional<StationChoice>{};
  });
  rig.Find<QAction>("mnuStationService")->trigger();
  QCOMPARE(offered, std::optional<StationChoice>(chosen));
}

void RemoteStationTest::refusalShowsItsReason_data() {
  QTest::addColumn<QString>("token");  // the token file
  QTest::addColumn<QString>("ca");     // the CA file
  QTest::addColumn<QString>("reason");
  // Whether the line saw no frame at all: a monitor's transaction may
  // check the link before its first write ends it.
  QTest::addColumn<bool>("silent");

  QTest::addRow("a token the station does not know")
      << "unknown.token"
      << "ca.pem"
      << "Not allowed: the station service does not know this token" << true;
  QTest::addRow("a monitor token asked to write")
      << "monitor.token"
      << "ca.pem"
      << "Not allowed: a monitor token may not write (" << false;
  QTest::addRow("another authority's certificate")
      << "operator.token"
      << "other.pem"
      << "Not allowed: the station's certificate does not verify: " << true;
  QTest::addRow("no token file to read") << "no-such.token"
                                         << "ca.pem"
                                         << "Not allowed: the token file " << true;
}

void RemoteStationTest::refusalShowsItsReason() {
  QFETCH(QString, token);
  QFETCH(QString, ca);
  QFETCH(QString, reason);
  QFETCH(bool, silent);
  RemoteLine line;
  QVERIFY(line.Start());
  // Wired as the program wires it: the window's own port, nothing between.
  QtSerialPort port;
  RigClock clock;
  EventLoopPump pump(port);
  const QTemporaryDir settings;
  MainWindow window(port, clock, pump, line.Link(line.Path(token), line.Path(ca)), {},
                    settings.filePath("Corvex.conf"));
  window.AttachStation(port.station(), false);
  QtUi& ui = window.qt_ui();
  ui.question_provider = [](const QString&, QMessageBox::StandardButtons) {
    return QMessageBox::Yes;
  };
  QStringList boxes;
  ui.failure_box_sink = [&boxes](QMessageBox& box) { boxes << box.text(); };
  const std::size_t before = line.sim.Frames().size();
  QTest::mouseClick(window.findChild<QPushButton*>("cmdSendBasic"), Qt::LeftButton);

  QCOMPARE(boxes.size(), 1);
  QVERIFY2(boxes[0].startsWith(reason), qPrintable(boxes[0]));
  QVERIFY2(!boxes[0].contains(QLatin1Char('\n')), qPrintable(boxes[0]));
  // Nothing of it reached the encoder.
  const std::vector<SimFrame> frames = line.sim.Frames();
  if (silent) QCOMPARE(frames.size(), before);
  for (std::size_t i = before; i < frames.size(); ++i) {
    QVERIFY2(!WrittenValue(frames[i].rx), Hex(frames[i].rx, " ").c_str());
  }
}

// The Line Monitor of a window on a station across the network watches the
// service's line with the window's own token: another program's frames show
// up named after its token, and a monitor token is enough to watch.
void RemoteStationTest::monitorWatchesTheRemoteLine() {
  RemoteLine line;
  QVERIFY(line.Start());
  WindowRig rig(line.Link(line.Path("monitor.token"), line.Path("ca.pem")));
  LineMonitor* monitor = rig.window->line_monitor();
  monitor->SetOpen(true);
  QTRY_VERIFY_WITH_TIMEOUT(monitor->watching(), 10000);
  QVERIFY(!rig.Find<QTableView>("tblMonitor")->isColumnHidden(TraceModel::kClient));

  const CliResult check =
      RunCli(line.dir.path(), {"check", "--port", line.Port(), "--token-file",
                               line.Path("operator.token"), "--ca-file", line.Path("ca.pem")});
  QCOMPARE(check.exit_code, 0);
  const TraceModel& model = *monitor->model();
  const auto rows_of_cli = [&] {
    monitor->ShowPending();
    int rows = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
      rows += model.data(model.index(row, TraceModel::kClient)).toString() ==
              QStringLiteral("corvex-cli[window@127.0.0.1]");
    }
    return rows;
  };
  // The link check and its answer at least.
  QTRY_VERIFY_WITH_TIMEOUT(rows_of_cli() >= 2, 10000);
}

// Connected with the operator's token, the operator chooses a monitor
// token in Station Service...: the next Send is refused with nothing of it
// sent, and the port panel names the role; the operator's token back, the
// send goes out again.
void RemoteStationTest::anotherTokenTakesEffectAtOnce() {
  RemoteLine line;
  QVERIFY(line.Start());
  WindowRig rig(line.Link(line.Path("operator.token"), line.Path("ca.pem")));
  QStringList boxes;
  rig.window->qt_ui().failure_box_sink = [&boxes](QMessageBox& box) { boxes << box.text(); };
  const auto choose = [&](const char* token) {
    const StationChoice choice{line.Port(), line.Path(token), line.Path("ca.pem")};
    rig.window->findChild<PortMenu*>()->set_station_asker(
        [choice](const StationChoice&) { return std::optional<StationChoice>(choice); });
    rig.Find<QAction>("mnuStationService")->trigger();
  };
  const auto writes_of_send = [&] {
    const std::size_t before = line.sim.Frames().size();
    QTest::mouseClick(rig.Find<QPushButton>("cmdSendBasic"), Qt::LeftButton);
    const std::vector<SimFrame> frames = line.sim.Frames();
    int writes = 0;
    for (std::size_t i = before; i < frames.size(); ++i)
      writes += WrittenValue(frames[i].rx) ? 1 : 0;
    return writes;
  };
  const auto panel = [&] { return rig.Find<QLabel>("StatusPort")->text(); };

  QVERIFY(writes_of_send() > 0);
  QVERIFY(boxes.isEmpty());
  QVERIFY2(panel().startsWith(line.Port() + QStringLiteral(" (operator token) \u2192 ")),
           qPrintable(panel()));

  choose("monitor.token");
  QVERIFY2(panel().startsWith(line.Port() + QStringLiteral(" (monitor token) \u2192 ")),
           qPrintable(panel()));
  for (int send = 0; send < 2; ++send) {
    QCOMPARE(writes_of_send(), 0);
    QCOMPARE(boxes.size(), send + 1);
    QVERIFY2(boxes.back().startsWith(QStringLiteral("Not allowed: a monitor token may not write")),
             qPrintable(boxes.back()));
  }

  choose("operator.token");
  QVERIFY(writes_of_send() > 0);
  QCOMPARE(boxes.size(), 2);
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::RemoteStationTest)
#include "remote_station_test.moc"
