// The tests stand apart from the user's own settings. Each test program runs
// in a home of its own (tests/support/hermetic_home.cpp) and the window rig
// gives the window its store as the window is built: a settings file full of
// recent files and a port, in the home the tests are started with, reaches
// no test, and no test writes to it. Nor does a station token the tests are
// started with (CORVEX_TOKEN) reach any.

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "sim_fixture.h"
#include "ui/port_menu.h"
#include "ui/program_options.h"
#include "ui/remembered_choices.h"

namespace corvex::testing {

namespace {

// Every file below `root`, hidden ones too, with what it holds.
QMap<QString, QByteArray> FilesBelow(const QString& root) {
  QMap<QString, QByteArray> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    files.insert(QDir(root).relativeFilePath(file.fileName()),
                 file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
  }
  return files;
}

QString Env(const char* name) { return qEnvironmentVariable(name); }

}  // namespace

class HermeticHomeTest : public QObject {
  Q_OBJECT

 private slots:
  void homeIsAFreshFolderOfThisProgram();
  void rigSeesNoUserSettings();
  void populatedHomeReachesNoTest();
};

void HermeticHomeTest::homeIsAFreshFolderOfThisProgram() {
  const QString home = Env("HOME");
  QVERIFY2(QFileInfo(home).fileName().startsWith(QLatin1String("corvex-test-home-")),
           qPrintable(home));
  QVERIFY(QFileInfo(home).isDir());
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                               "XDG_STATE_HOME", "XDG_CONFIG_DIRS"}) {
    QVERIFY2(Env(variable).startsWith(home + QLatin1Char('/')), variable);
  }
  // Where the program's settings go when no file is named: in this home,
  // and nothing there yet.
  QVERIFY(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
              .startsWith(home + QLatin1Char('/')));
  QVERIFY(OpenUserSettings()->fileName().startsWith(home + QLatin1Char('/')));
  QCOMPARE(FilesBelow(home), (QMap<QString, QByteArray>{}));
  // A runtime folder Qt takes without a warning: ours and ours alone.
  const QFileInfo runtime(Env("XDG_RUNTIME_DIR"));
  QVERIFY(runtime.isDir());
  QCOMPARE(runtime.ownerId(), QFileInfo(home).ownerId());
  QCOMPARE(runtime.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
           QFile::Permissions{});
  // No station token from the caller's shell (populatedHomeReachesNoTest
  // runs this in a program started with one); its value is not shown, as it
  // may be a real one.
  QVERIFY(!qEnvironmentVariableIsSet("CORVEX_TOKEN"));
}

// Run here, and by populatedHomeReachesNoTest in a program started with a
// populated home: whatever that home held, the window starts with no recent
// file and no remembered port, and what it remembers stays in this home.
void HermeticHomeTest::rigSeesNoUserSettings() {
  const ProgramOptions plain = ParseProgramOptions({"corvex"});
  QCOMPARE(OpenUserSettings()->allKeys(), QStringList{});
  QCOMPARE(PortAddressText(StartLink(plain).port), std::string("Com1"));
  QCOMPARE(StartLink(plain).baud, 9600);
  QCOMPARE(StartCharset(plain), WireCharset::kWindows1252);

  QTemporaryDir dir;
  WindowRig rig;
  auto* recent = rig.Find<QMenu>("mnuOpenRecent");
  QVERIFY(!recent->isEnabled());
  QVERIFY(rig.Find<QAction>("mnuRecentFile1") == nullptr);
  QStringList offered;
  rig.window->findChild<PortMenu*>()->set_network_asker(
      [&offered](const QString& current) -> std::optional<QString> {
        offered << current;
        return std::nullopt;
      });
  rig.Find<QAction>("mnuNetworkPort")->trigger();
  QCOMPARE(offered, QStringList{QString()});  // no network port remembered

  // What the window remembers goes to the rig's store; what the program
  // remembers without one, to this home.
  rig.save_files.push_back(QFile::encodeName(dir.filePath("kept.cvx")).toStdString());
  rig.Find<QAction>("mnuSaveAs")->trigger();
  rig.Find<QAction>("mnuCom3")->trigger();
  QVERIFY(rig.window->close());
  QCOMPARE(RecentFiles(rig.settings_path), QStringList{dir.filePath("kept.cvx")});
  LinkSettings link;
  link.port = testing::PortNamed("Com4");
  RememberPortAndBaud(link);
  QVERIFY(OpenUserSettings()->fileName().startsWith(Env("HOME") + QLatin1Char('/')));
  QCOMPARE(PortAddressText(StartLink(plain).port), std::string("Com4"));
}

void HermeticHomeTest::populatedHomeReachesNoTest() {
  // A home as the window leaves it after a few runs.
  QTemporaryDir home;
  QVERIFY(home.isValid());
  const QString store = home.filePath(".config/Velmora/Corvex.conf");
  QVERIFY(QDir().mkpath(QFileInfo(store).path()));
  QFile station(home.filePath("station.cvx"));
  QVERIFY(station.open(QIODevice::WriteOnly));
  station.close();
  RememberFile(station.fileName(), store);
  LinkSettings link;
  link.port = testing::PortNamed("/dev/ttyUSB7");
  link.baud = 19200;
  RememberPortAndBaud(link, store);
  RememberNetworkPort(QStringLiteral("tcp://192.0.2.9:4001"), store);
  RememberCharset(WireCharset::kRds, store);
  // A window reading that file would see all of it.
  const ProgramOptions plain = ParseProgramOptions({"corvex"});
  QCOMPARE(RecentFiles(store), QStringList{station.fileName()});
  QCOMPARE(StartLink(plain, store).port, link.port);
  QCOMPARE(RememberedNetworkPort(store), QStringLiteral("tcp://192.0.2.9:4001"));
  const QMap<QString, QByteArray> before = FilesBelow(home.path());
  QVERIFY(before.contains(".config/Velmora/Corvex.conf"));

  // This program again, started with that home and a station token of the
  // caller's, runs the rig.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CORVEX_TOKEN", "caller-token");
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
  env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
  env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
  env.insert("XDG_STATE_HOME", home.filePath(".local/state"));
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("homeIsAFreshFolderOfThisProgram"), QStringLiteral("rigSeesNoUserSettings")});
  QVERIFY(child.waitForStarted());
  QVERIFY(child.waitForFinished(120000));  // only ends a hung child
  const QByteArray output = child.readAll();
  QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
  for (const char* passed :
       {"PASS   : corvex::testing::HermeticHomeTest::homeIsAFreshFolderOfThisProgram()",
        "PASS   : corvex::testing::HermeticHomeTest::rigSeesNoUserSettings()"}) {
    QVERIFY2(output.contains(passed), output.constData());
  }

  // Nothing in that home changed, and nothing came into it.
  QCOMPARE(FilesBelow(home.path()), before);
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::HermeticHomeTest)
#include "hermetic_home_test.moc"
