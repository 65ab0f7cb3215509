// Options > Network Port...: the dialog's checks, the entry that takes the
// check mark from the Com entries, the remembered address, the baud entries
// disabled while a network port is chosen, a transaction over TCP against
// the simulator, and the network port as the next run's port.

#include <QActionGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "sim_fixture.h"
#include "ui/network_port_dialog.h"
#include "ui/port_menu.h"
#include "ui/program_options.h"
#include "ui/remembered_choices.h"
#include "ui/station_service_dialog.h"

namespace corvex::testing {

class NetworkPortTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogAcceptsOnlyUsableAddresses_data();
  void dialogAcceptsOnlyUsableAddresses();
  void chosenPortIsCheckedRememberedAndUsed();
  void cancelLeavesTheChoiceAsItWas();
  void commandLineNetworkPortIsChecked();
  void networkPortIsWhereTheNextRunStarts();
  void dialogsKeepTheirTextsWhole();
};

void NetworkPortTest::dialogAcceptsOnlyUsableAddresses_data() {
  QTest::addColumn<QString>("host");
  QTest::addColumn<int>("port");
  QTest::addColumn<QString>("name");  // empty: OK stays disabled
  QTest::addColumn<bool>("reason");   // a reason is shown under the fields

  QTest::addRow("address") << "192.0.2.7" << 4001 << "tcp://192.0.2.7:4001" << false;
  QTest::addRow("name, blanks around")
      << " moxa.studio.lan " << 950 << "tcp://moxa.studio.lan:950" << false;
  QTest::addRow("IPv6 without brackets") << "fe80::7" << 4001 << "tcp://[fe80::7]:4001" << false;
  QTest::addRow("IPv6 in brackets") << "[::1]" << 23 << "tcp://[::1]:23" << false;
  QTest::addRow("empty") << "" << 4001 << "" << false;
  QTest::addRow("blank inside") << "studio lan" << 4001 << "" << true;
  QTest::addRow("port inside the host") << "10.0.0.1:4001" << 4001 << "" << true;
  QTest::addRow("not IPv6") << "[::g]" << 4001 << "" << true;
}

void NetworkPortTest::dialogAcceptsOnlyUsableAddresses() {
  QFETCH(QString, host);
  QFETCH(int, port);
  QFETCH(QString, name);
  QFETCH(bool, reason);
  NetworkPortDialog dialog(QString{});
  dialog.findChild<QLineEdit*>("txtNetworkHost")->setText(host);
  dialog.findChild<QSpinBox*>("txtNetworkPort")->setValue(port);
  QCOMPARE(dialog.PortName(), name);
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  QCOMPARE(buttons->button(QDialogButtonBox::Ok)->isEnabled(), !name.isEmpty());
  QCOMPARE(dialog.findChild<QLabel*>("lblNetworkReason")->text().isEmpty(), !reason);
}

void NetworkPortTest::chosenPortIsCheckedRememberedAndUsed() {
  QTemporaryDir settings_dir;
  const QString settings = settings_dir.filePath("corvex.ini");
  SimProcess sim;
  sim.SetTcp(true);
  QVERIFY(sim.Start());
  {
    WindowRig rig({}, {}, settings);
    auto* menu = rig.window->findChild<PortMenu*>();
    QVERIFY(menu);
    QStringList offered;
    menu->set_network_asker([&](const QString& current) -> std::optional<QString> {
      offered << current;
      return sim.device();
    });
    QAction* network = rig.Find<QAction>("mnuNetworkPort");
    network->trigger();
    QCOMPARE(offered, QStringList{QString()});  // nothing remembered yet
    QCOMPARE(PortAddressText(rig.window->session().link.port), sim.device().toStdString());
    QVERIFY(network->isChecked());
    QVERIFY(!rig.Find<QAction>("mnuCom1")->isChecked());
    QCOMPARE(network->text(), QStringLiteral("&Network Port (%1)...").arg(sim.device()));
    QVERIFY(!rig.Find<QAction>("mnu9600")->isEnabled());
    QCOMPARE(rig.Find<QLabel>("StatusPort")->text(), sim.device());

    // Read Basic connects to the simulator over TCP.
    QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
    QCOMPARE(rig.recorder.opened, std::vector<std::string>{sim.device().toStdString()});
    QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
    // The simulator notes the close once it has seen it, a moment after.
    QTRY_VERIFY(sim.Log().find("-- client closed the connection") != std::string::npos);

    // Back on a Com entry, the bauds count again.
    rig.Find<QAction>("mnuCom2")->trigger();
    QVERIFY(!network->isChecked());
    QVERIFY(rig.Find<QAction>("mnu9600")->isEnabled());
  }
  // The next run offers the remembered address, and starts on Com1.
  WindowRig rig({}, {}, settings);
  QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("Com1"));
  QStringList offered;
  rig.window->findChild<PortMenu*>()->set_network_asker(
      [&](const QString& current) -> std::optional<QString> {
        offered << current;
        return std::nullopt;
      });
  rig.Find<QAction>("mnuNetworkPort")->trigger();
  QCOMPARE(offered, QStringList{sim.device()});
}

void NetworkPortTest::cancelLeavesTheChoiceAsItWas() {
  QTemporaryDir settings_dir;
  WindowRig rig({}, {}, settings_dir.filePath("corvex.ini"));
  auto* menu = rig.window->findChild<PortMenu*>();
  std::optional<QString> answer;
  menu->set_network_asker([&](const QString&) { return answer; });
  rig.Find<QAction>("mnuCom3")->trigger();
  QAction* network = rig.Find<QAction>("mnuNetworkPort");
  network->trigger();  // cancelled
  QVERIFY(rig.Find<QAction>("mnuCom3")->isChecked());
  QVERIFY(!network->isChecked());
  QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("Com3"));
  QVERIFY(rig.Find<QAction>("mnu9600")->isEnabled());

  // Chosen, then the dialog opened again and cancelled: the network port
  // stays, with the address it had.
  answer = QStringLiteral("TCP://192.0.2.1:4001");
  network->trigger();
  QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("tcp://192.0.2.1:4001"));
  answer.reset();
  network->trigger();
  QVERIFY(network->isChecked());
  QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("tcp://192.0.2.1:4001"));
  QVERIFY(!rig.Find<QAction>("mnu9600")->isEnabled());
}

void NetworkPortTest::commandLineNetworkPortIsChecked() {
  LinkSettings link;
  link.port = testing::PortNamed("Tcp://encoder.lan:4001");
  WindowRig rig(link);
  QAction* network = rig.Find<QAction>("mnuNetworkPort");
  QVERIFY(network->isChecked());
  QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("tcp://encoder.lan:4001"));
  QCOMPARE(network->actionGroup()->checkedAction(), network);
  QVERIFY(!rig.Find<QAction>("mnu19200")->isEnabled());
  QCOMPARE(rig.Find<QLabel>("StatusPort")->text(), QStringLiteral("tcp://encoder.lan:4001"));
}

void NetworkPortTest::networkPortIsWhereTheNextRunStarts() {
  QTemporaryDir dir;
  const QString store = dir.filePath("Corvex.conf");
  const ProgramOptions plain = ParseProgramOptions({"corvex"});
  const std::string address = "tcp://192.0.2.7:4001";
  // A run of the window on `store`, started as the program starts.
  const auto start = [&store](const ProgramOptions& options) {
    auto rig = std::make_unique<WindowRig>(StartLink(options, store), PortLister{}, store);
    return rig;
  };
  {
    auto rig = start(plain);
    rig->Find<QAction>("mnu19200")->trigger();
    rig->window->findChild<PortMenu*>()->set_network_asker(
        [](const QString&) { return std::optional(QStringLiteral("TCP://192.0.2.7:4001")); });
    rig->Find<QAction>("mnuNetworkPort")->trigger();
    QVERIFY(rig->window->close());
  }
  {
    // The network port again, checked, its address in the entry, the baud
    // entries disabled; the rate chosen before it is kept for a Com port.
    auto rig = start(plain);
    QCOMPARE(PortAddressText(rig->window->session().link.port), address);
    QCOMPARE(rig->window->session().link.baud, 19200);
    QAction* network = rig->Find<QAction>("mnuNetworkPort");
    QVERIFY(network->isChecked());
    QCOMPARE(network->actionGroup()->checkedAction(), network);
    QCOMPARE(network->text(), QStringLiteral("&Network Port (tcp://192.0.2.7:4001)..."));
    QVERIFY(!rig->Find<QAction>("mnu19200")->isEnabled());
    QVERIFY(rig->Find<QAction>("mnu19200")->isChecked());
    QCOMPARE(rig->Find<QLabel>("StatusPort")->text(), QString::fromStdString(address));
  }
  {
    // --port wins, and the menu follows it; the store is left as it was.
    auto rig = start(ParseProgramOptions({"corvex", "--port", "Com2"}));
    QCOMPARE(PortAddressText(rig->window->session().link.port), std::string("Com2"));
    QVERIFY(rig->Find<QAction>("mnuCom2")->isChecked());
    QVERIFY(!rig->Find<QAction>("mnuNetworkPort")->isChecked());
    QVERIFY(rig->Find<QAction>("mnu19200")->isEnabled());
    QVERIFY(rig->window->close());
    QCOMPARE(PortAddressText(StartLink(plain, store).port), address);
  }
  {
    // Back to a Com port and another rate: the next run starts there, the
    // network address still offered when the entry is chosen again.
    auto rig = start(plain);
    rig->Find<QAction>("mnuCom4")->trigger();
    rig->Find<QAction>("mnu4800")->trigger();
    QVERIFY(rig->window->close());
  }
  auto rig = start(plain);
  QCOMPARE(PortAddressText(rig->window->session().link.port), std::string("Com4"));
  QCOMPARE(rig->window->session().link.baud, 4800);
  QVERIFY(rig->Find<QAction>("mnuCom4")->isChecked());
  QVERIFY(!rig->Find<QAction>("mnuNetworkPort")->isChecked());
  QVERIFY(rig->Find<QAction>("mnu4800")->isEnabled());
  QVERIFY(rig->Find<QAction>("mnu4800")->isChecked());
  QStringList offered;
  rig->window->findChild<PortMenu*>()->set_network_asker(
      [&offered](const QString& current) -> std::optional<QString> {
        offered << current;
        return std::nullopt;
      });
  rig->Find<QAction>("mnuNetworkPort")->trigger();
  QCOMPARE(offered, QStringList{QString::fromStdString(address)});
}

// The Network Port dialog's note wraps: a reason that appears under the
// fields once the dialog is open gets room of its own and never cuts the
// note. The Station Service dialog's field captions carry their mnemonics
// ("&Token file:" reaches its field, not shown with its "&").
void NetworkPortTest::dialogsKeepTheirTextsWhole() {
  NetworkPortDialog network(QString{});
  network.show();
  QVERIFY(QTest::qWaitForWindowExposed(&network));
  network.findChild<QLineEdit*>("txtNetworkHost")->setText(QStringLiteral("studio lan"));
  QVERIFY(!network.findChild<QLabel*>("lblNetworkReason")->text().isEmpty());
  QCoreApplication::processEvents();
  int wrapped = 0;
  for (QLabel* label : network.findChildren<QLabel*>()) {
    if (!label->wordWrap() || label->text().isEmpty() || !label->isVisible()) continue;
    ++wrapped;
    QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
  }
  QCOMPARE(wrapped, 2);  // the note and the reason

  StationServiceDialog station{StationChoice{}};
  for (const char* field : {"txtStationSocket", "txtStationHost", "txtStationPort",
                            "txtStationTokenFile", "txtStationCaFile"}) {
    auto* edit = station.findChild<QLineEdit*>(QString::fromLatin1(field));
    QLabel* caption = nullptr;
    for (QLabel* label : station.findChildren<QLabel*>()) {
      if (label->buddy() == edit) caption = label;
    }
    QVERIFY2(caption != nullptr, field);
    QVERIFY2(caption->text().startsWith(QLatin1Char('&')), qPrintable(caption->text()));
  }
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::NetworkPortTest)
#include "network_port_test.moc"
