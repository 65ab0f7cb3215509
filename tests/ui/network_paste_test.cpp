// Options > Network Port...: a whole address pasted into Host, as the
// simulator and the documentation print it, fills Host and Port; one typed
// key by key stays where it is typed.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "ui/network_port_dialog.h"

namespace corvex::testing {

class NetworkPasteTest : public QObject {
  Q_OBJECT

 private slots:
  void pastedAddressFillsHostAndPort_data();
  void pastedAddressFillsHostAndPort();
};

void NetworkPasteTest::pastedAddressFillsHostAndPort_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("typed");  // key by key, else pasted
  QTest::addColumn<QString>("host");
  QTest::addColumn<int>("port");
  QTest::addColumn<QString>("name");  // empty: OK stays disabled, with a reason

  QTest::addRow("name") << "tcp://moxa.studio.lan:950" << false << "moxa.studio.lan" << 950
                        << "tcp://moxa.studio.lan:950";
  QTest::addRow("name without tcp://")
      << "moxa.studio.lan:950" << false << "moxa.studio.lan" << 950 << "tcp://moxa.studio.lan:950";
  QTest::addRow("IPv4") << "tcp://192.0.2.7:4002" << false << "192.0.2.7" << 4002
                        << "tcp://192.0.2.7:4002";
  QTest::addRow("IPv4 without tcp://, blanks and line end around")
      << " 192.0.2.7:4002\n"
      << false << "192.0.2.7" << 4002 << "tcp://192.0.2.7:4002";
  QTest::addRow("IPv6") << "tcp://[fd00::5]:4001" << false << "fd00::5" << 4001
                        << "tcp://[fd00::5]:4001";
  QTest::addRow("IPv6 without tcp://") << "[::1]:23" << false << "::1" << 23 << "tcp://[::1]:23";
  QTest::addRow("scheme in capitals")
      << "TCP://127.0.0.1:4100" << false << "127.0.0.1" << 4100 << "tcp://127.0.0.1:4100";
  // No port with it: the host alone, the port as it was.
  QTest::addRow("tcp:// without a port")
      << "tcp://moxa.lan" << false << "moxa.lan" << 4001 << "tcp://moxa.lan:4001";
  // An IPv6 address without brackets is a host, not a host and a port.
  QTest::addRow("IPv6 without brackets")
      << "fe80::7" << false << "fe80::7" << 4001 << "tcp://[fe80::7]:4001";
  // Typed: nothing moves while the operator types.
  QTest::addRow("typed host:port") << "10.0.0.1:4001" << true << "10.0.0.1:4001" << 4001 << "";
}

void NetworkPasteTest::pastedAddressFillsHostAndPort() {
  QFETCH(QString, text);
  QFETCH(bool, typed);
  QFETCH(QString, host);
  QFETCH(int, port);
  QFETCH(QString, name);
  NetworkPortDialog dialog(QString{});
  auto* host_field = dialog.findChild<QLineEdit*>("txtNetworkHost");
  auto* port_field = dialog.findChild<QSpinBox*>("txtNetworkPort");
  QVERIFY(host_field && port_field);
  if (typed) {
    QTest::keyClicks(host_field, text);
  } else {
    QApplication::clipboard()->setText(text);
    QCOMPARE(QApplication::clipboard()->text(), text);
    host_field->paste();
  }
  QCOMPARE(host_field->text(), host);
  QCOMPARE(port_field->value(), port);
  QCOMPARE(dialog.PortName(), name);
  QCOMPARE(dialog.findChild<QLabel*>("lblNetworkReason")->text().isEmpty(), !name.isEmpty());
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::NetworkPasteTest)
#include "network_paste_test.moc"
