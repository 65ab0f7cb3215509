// The command line of `corvex`: the port, baud and connect code the Options
// menu starts with, and the usage errors that end the program with status 2.

#include <QTest>

#include "ui/program_options.h"

namespace corvex::testing {

class MainOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void parses_data();
  void parses();
};

void MainOptionsTest::parses_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("port");
  QTest::addColumn<int>("baud");
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("refused");

  QTest::addRow("defaults") << QStringList{} << "Com1" << 9600 << "%%%%%" << false;
  QTest::addRow("device") << QStringList{"--port", "/tmp/corvex-sim"} << "/tmp/corvex-sim" << 9600
                          << "%%%%%" << false;
  QTest::addRow("com with =") << QStringList{"--port=com3", "--baud=19200"} << "com3" << 19200
                              << "%%%%%" << false;
  QTest::addRow("connect code") << QStringList{"--connect-code", "AB12#"} << "Com1" << 9600
                                << "AB12#" << false;
  QTest::addRow("each rate") << QStringList{"--baud", "2400"} << "Com1" << 2400 << "%%%%%" << false;
  QTest::addRow("rate not offered") << QStringList{"--baud", "115200"} << "" << 0 << "" << true;
  QTest::addRow("rate not a number") << QStringList{"--baud", "fast"} << "" << 0 << "" << true;
  QTest::addRow("port without value") << QStringList{"--port"} << "" << 0 << "" << true;
  QTest::addRow("empty port") << QStringList{"--port="} << "" << 0 << "" << true;
  QTest::addRow("short code") << QStringList{"--connect-code", "abc"} << "" << 0 << "" << true;
  QTest::addRow("code beyond ASCII")
      << QStringList{"--connect-code", QString::fromUtf8("abcd\u00e9")} << "" << 0 << "" << true;
  QTest::addRow("unknown") << QStringList{"--verbose"} << "" << 0 << "" << true;
  QTest::addRow("stray word") << QStringList{"Com2"} << "" << 0 << "" << true;
}

void MainOptionsTest::parses() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, port);
  QFETCH(int, baud);
  QFETCH(QString, code);
  QFETCH(bool, refused);
  const ProgramOptions options = ParseProgramOptions(QStringList{"corvex"} + arguments);
  QCOMPARE(!options.error.isEmpty(), refused);
  if (refused) return;
  QCOMPARE(QString::fromStdString(options.link.port), port);
  QCOMPARE(options.link.baud, baud);
  QCOMPARE(QString::fromStdString(options.link.connect_code), code);
}

}  // namespace corvex::testing

QTEST_APPLESS_MAIN(corvex::testing::MainOptionsTest)
#include "main_options_test.moc"
