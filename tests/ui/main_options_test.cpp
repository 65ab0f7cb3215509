// The command line of `corvex`: the port, baud and connect code the Options
// menu starts with, the file opened at start-up, Qt's own options passed
// over, the wire character set, and the usage errors that end the program with status 2.

#include <QTest>

#include "core/link/link_settings_text.h"
#include "ui/program_options.h"

namespace corvex::testing {

// Each row of parses_data goes through parses, which parses the row's arguments and checks the
// result against the row.
class MainOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void parses_data();
  void parses();
  void versionLineCarriesTheProjectVersion();
};

// Every row gives the arguments after the program name, then the expected port, baud, connect
// code, refusal, file, character set and whether a set was named. On a refused row only the
// refusal is compared, so its other columns are never read.
void MainOptionsTest::parses_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("port");
  QTest::addColumn<int>("baud");
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("refused");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("charset");
  QTest::addColumn<bool>("charset_given");
  // The character sets are cast to int so they fit an int column; parses casts the parsed value
  // the same way before comparing.
  const int w1252 = static_cast<int>(WireCharset::kWindows1252);
  const int rds = static_cast<int>(WireCharset::kRds);

  // With no arguments the options hold Com1, 9600, the code "%%%%%", no file, Windows-1252 and
  // charset_given false; the rows that are accepted repeat these wherever they name nothing else.
  QTest::addRow("defaults") << QStringList{} << "Com1" << 9600 << "%%%%%" << false << QString()
                            << w1252 << false;
  QTest::addRow("device") << QStringList{"--port", "/tmp/corvex-sim"} << "/tmp/corvex-sim" << 9600
                          << "%%%%%" << false << QString() << w1252 << false;
  QTest::addRow("com with =") << QStringList{"--port=com3", "--baud=19200"} << "com3" << 19200
                              << "%%%%%" << false << QString() << w1252 << false;
  QTest::addRow("connect code") << QStringList{"--connect-code", "AB12#"} << "Com1" << 9600
                                << "AB12#" << false << QString() << w1252 << false;
  QTest::addRow("each rate") << QStringList{"--baud", "2400"} << "Com1" << 2400 << "%%%%%" << false
                             << QString() << w1252 << false;
  // The forms the window always took a number in: a sign, blanks around it.
  QTest::addRow("rate with sign and blanks") << QStringList{"--baud", " +4800 "} << "Com1" << 4800
                                             << "%%%%%" << false << QString() << w1252 << false;
  // 2400, 4800, 9600 and 19200 are accepted in other rows, while 115200 is refused.
  QTest::addRow("rate not offered")
      << QStringList{"--baud", "115200"} << "" << 0 << "" << true << QString() << w1252 << false;
  QTest::addRow("rate not a number")
      << QStringList{"--baud", "fast"} << "" << 0 << "" << true << QString() << w1252 << false;
  QTest::addRow("port without value")
      << QStringList{"--port"} << "" << 0 << "" << true << QString() << w1252 << false;
  QTest::addRow("empty port") << QStringList{"--port="} << "" << 0 << "" << true << QString()
                              << w1252 << false;
  // A network address comes back through PortAddressText exactly as it was written.
  QTest::addRow("network port") << QStringList{"--port", "tcp://10.0.0.5:4001"}
                                << "tcp://10.0.0.5:4001" << 9600 << "%%%%%" << false << QString()
                                << w1252 << false;
  // A network address without a port number is a usage error.
  QTest::addRow("network port without a port number")
      << QStringList{"--port", "tcp://10.0.0.5"} << "" << 0 << "" << true << QString() << w1252
      << false;
  // A three-letter code is refused, while the five-character "AB12#" is taken.
  QTest::addRow("short code") << QStringList{"--connect-code", "abc"} << "" << 0 << "" << true
                              << QString() << w1252 << false;
  // This code also has five characters, but the last one is outside ASCII, so the code is refused.
  QTest::addRow("code beyond ASCII")
      << QStringList{"--connect-code", QString::fromUtf8("abcd\u00e9")} << "" << 0 << "" << true
      << QString() << w1252 << false;
  QTest::addRow("unknown") << QStringList{"--verbose"} << "" << 0 << "" << true << QString()
                           << w1252 << false;
  // Only one file may follow the options; a second one is a usage error.
  QTest::addRow("two files") << QStringList{"a.cvx", "b.cvx"} << "" << 0 << "" << true << QString()
                             << w1252 << false;
  QTest::addRow("file") << QStringList{"--port", "Com2", "/tmp/a b.cvx"} << "Com2" << 9600
                        << "%%%%%" << false << "/tmp/a b.cvx" << w1252 << false;
  // After "--" an argument that starts with dashes is taken as the file, not as an option.
  QTest::addRow("file after --") << QStringList{"--", "--port"} << "Com1" << 9600 << "%%%%%"
                                 << false << "--port" << w1252 << false;
  // A lone "-" is refused rather than read as standard input.
  QTest::addRow("standard input") << QStringList{"-"} << "" << 0 << "" << true << QString() << w1252
                                  << false;
  // Qt's standard options and their values are QApplication's, in each of
  // the forms Qt accepts.
  QTest::addRow("qt options") << QStringList{"-style",        "Fusion",
                                             "--baud",        "4800",
                                             "-reverse",      "--platform",
                                             "offscreen",     "-stylesheet=x.qss",
                                             "-qwindowtitle", "T",
                                             "s.cvx",         "-widgetcount"}
                              << "Com1" << 4800 << "%%%%%" << false << "s.cvx" << w1252 << false;
  // A Qt option takes the next argument as its value, so "my.cvx" here is not opened as the file.
  QTest::addRow("qt option value is not a file")
      << QStringList{"-style", "my.cvx"} << "Com1" << 9600 << "%%%%%" << false << QString() << w1252
      << false;
  // A Qt option that is missing its value is refused like any other usage error.
  QTest::addRow("qt option without value")
      << QStringList{"-style"} << "" << 0 << "" << true << QString() << w1252 << false;

  // The wire character set: for its run only (charset_given), the set's
  // lower-case name.
  QTest::addRow("charset rds") << QStringList{"--charset", "rds"} << "Com1" << 9600 << "%%%%%"
                               << false << QString() << rds << true;
  // Both "--charset value" and "--charset=value" are accepted, and either one sets charset_given.
  QTest::addRow("charset windows-1252 with =")
      << QStringList{"--charset=windows-1252"} << "Com1" << 9600 << "%%%%%" << false << QString()
      << w1252 << true;
  QTest::addRow("charset with port and file")
      << QStringList{"--port", "Com2", "--charset", "rds", "a.cvx"} << "Com2" << 9600 << "%%%%%"
      << false << "a.cvx" << rds << true;
  // Only the two set names are known; "latin1" is refused.
  QTest::addRow("charset unknown")
      << QStringList{"--charset", "latin1"} << "" << 0 << "" << true << QString() << w1252 << false;
  // The set's name in any letter case, as corvex-cli takes it.
  QTest::addRow("charset in capitals") << QStringList{"--charset", "RDS"} << "Com1" << 9600
                                       << "%%%%%" << false << QString() << rds << true;
  QTest::addRow("charset in mixed case") << QStringList{"--charset=Windows-1252"} << "Com1" << 9600
                                         << "%%%%%" << false << QString() << w1252 << true;
  QTest::addRow("charset without value")
      << QStringList{"--charset"} << "" << 0 << "" << true << QString() << w1252 << false;
}

// The parser gets a full command line, so "corvex" is put first as the program name, and the
// columns are read back in the order they were added.
void MainOptionsTest::parses() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, port);
  QFETCH(int, baud);
  QFETCH(QString, code);
  QFETCH(bool, refused);
  QFETCH(QString, file);
  QFETCH(int, charset);
  QFETCH(bool, charset_given);
  const ProgramOptions options = ParseProgramOptions(QStringList{"corvex"} + arguments);
  // A row counts as refused exactly when error is non-empty; returning at that point keeps the
  // other values out of the comparison.
  QCOMPARE(!options.error.isEmpty(), refused);
  if (refused) return;
  // The port is compared as text, so a COM name and a network address are checked in the same way.
  QCOMPARE(QString::fromStdString(PortAddressText(options.link.port)), port);
  QCOMPARE(options.link.baud, baud);
  QCOMPARE(QString::fromStdString(options.link.connect_code), code);
  QCOMPARE(options.file, file);
  // The parsed set is cast to int to match the column's int.
  QCOMPARE(static_cast<int>(options.link.charset), charset);
  QCOMPARE(options.charset_given, charset_given);
}

void MainOptionsTest::versionLineCarriesTheProjectVersion() {
  // CORVEX_VERSION must expand to a string literal, since it is joined with the literals around it
  // at compile time.
  QCOMPARE(ProgramVersionLine(), QStringLiteral("corvex " CORVEX_VERSION "\n"));
  // --version is still recognised after a Qt option and that option's value.
  QVERIFY(ParseProgramOptions({"corvex", "-style", "Fusion", "--version"}).version);
}

}  // namespace corvex::testing

// QTEST_APPLESS_MAIN creates no QApplication, so the parser is run here without one.
QTEST_APPLESS_MAIN(corvex::testing::MainOptionsTest)
#include "main_options_test.moc"
