// What the window remembers between runs, each test on a scratch settings
// store (WindowRig's): File > Open Recent (order, the limit of 8, Clear
// Recent, a file that is gone), the folder the file dialogs start in, the
// port, baud rate and geometry across a restart of the window, and a
// settings file dropped on the window, through the question about settings
// not saved.

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "sim_fixture.h"
#include "ui/program_options.h"
#include "ui/remembered_choices.h"

namespace corvex::testing {

namespace {

QMenu* RecentMenu(WindowRig& rig) {
  return rig.window->findChild<QMenu*>(QStringLiteral("mnuOpenRecent"));
}

// The files the Open Recent entries open, top first.
QStringList RecentEntries(WindowRig& rig) {
  QStringList files;
  for (QAction* entry : RecentMenu(rig)->actions()) {
    if (entry->objectName().startsWith(QLatin1String("mnuRecentFile"))) {
      files << entry->data().toString();
    }
  }
  return files;
}

QAction* RecentEntry(WindowRig& rig, const QString& file) {
  for (QAction* entry : RecentMenu(rig)->actions()) {
    if (entry->data().toString() == file) return entry;
  }
  return nullptr;
}

// Save As with `file` answered in the dialog, settings holding PI `pi`.
void SaveAs(WindowRig& rig, const QString& file, const char* pi) {
  rig.window->session().config.basic.pi = pi;
  rig.save_files.push_back(QFile::encodeName(file).toStdString());
  rig.Find<QAction>("mnuSaveAs")->trigger();
}

std::string Pi(WindowRig& rig) { return rig.window->session().config.basic.pi; }

// A drag of `file` entering `onto` (the window, or a control of it) and,
// when `drop`, dropped there; true when it was taken. As file managers do,
// the drag carries the file's address as text too.
bool Drag(WindowRig& rig, const QString& file, bool drop, QWidget* onto = nullptr) {
  if (onto == nullptr) onto = rig.window.get();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  data.setText(QUrl::fromLocalFile(file).toString());
  const QPoint middle = onto->rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(onto, &enter);
  if (!enter.isAccepted() || !drop) return enter.isAccepted();
  QDropEvent dropped(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(onto, &dropped);
  return dropped.isAccepted();
}

}  // namespace

class MainRememberTest : public QObject {
  Q_OBJECT

 private slots:
  void recentFilesKeepTheLastEightTopFirst();
  void recentEntryOpensThroughTheQuestion();
  void recentEntryOfAFileThatIsGone();
  void fileDialogsStartInTheLastFolder();
  void portAndBaudAcrossARestart();
  void geometryAcrossARestart();
  void droppedSettingsFileOpens();
  void dropAsksAboutSettingsNotSaved();
};

void MainRememberTest::recentFilesKeepTheLastEightTopFirst() {
  QTemporaryDir dir;
  WindowRig rig;
  QVERIFY(!RecentMenu(rig)->isEnabled());  // nothing opened yet
  QStringList saved;
  for (int i = 1; i <= 10; ++i) {
    saved.prepend(dir.filePath(QStringLiteral("station%1.cvx").arg(i)));
    SaveAs(rig, saved.front(), "C201");
  }
  QVERIFY(rig.messages.empty());
  QCOMPARE(RecentEntries(rig), saved.mid(0, kRecentFilesMax));
  QCOMPARE(RecentMenu(rig)->actions().front()->text(),
           QStringLiteral("&1 station10.cvx \u2014 %1").arg(QDir::toNativeSeparators(dir.path())));

  // Opening a listed file moves it to the top, once; a relative spelling of
  // it is the same file.
  const QString third = saved[2];
  rig.open_files.push_back(QFile::encodeName(third).toStdString());
  rig.Find<QAction>("mnuOpen")->trigger();
  QStringList expected = saved.mid(0, kRecentFilesMax);
  expected.move(2, 0);
  QCOMPARE(RecentEntries(rig), expected);
  const QString second = expected[1];
  RememberFile(QDir::current().relativeFilePath(second), rig.settings_path);
  expected.move(1, 0);
  QCOMPARE(RecentFiles(rig.settings_path), expected);
  // The entries follow the store each time the File menu opens.
  emit rig.window->findChild<QMenu*>(QStringLiteral("mnuFile"))->aboutToShow();
  QCOMPARE(RecentEntries(rig), expected);

  // Clear Recent empties the list, here and for the next run.
  rig.Find<QAction>("mnuClearRecent")->trigger();
  QVERIFY(RecentEntries(rig).isEmpty());
  QVERIFY(RecentFiles(rig.settings_path).isEmpty());
  QVERIFY(!RecentMenu(rig)->isEnabled());
}

void MainRememberTest::recentEntryOpensThroughTheQuestion() {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.cvx");
  const QString b = dir.filePath("b.cvx");
  WindowRig rig;
  SaveAs(rig, a, "AAAA");
  SaveAs(rig, b, "BBBB");
  QCOMPARE(RecentEntries(rig), (QStringList{b, a}));

  RecentEntry(rig, a)->trigger();
  QCOMPARE(Pi(rig), std::string("AAAA"));
  QVERIFY(rig.questions.empty());  // nothing was changed
  QCOMPARE(RecentEntries(rig), (QStringList{a, b}));

  // Settings not saved: the question comes first; Cancel keeps them.
  rig.window->session().config.basic.pi = "1111";
  RecentEntry(rig, b)->trigger();
  QCOMPARE(rig.questions.size(), std::size_t{1});
  QCOMPARE(Pi(rig), std::string("1111"));
  rig.answers.push_back(QMessageBox::Discard);
  RecentEntry(rig, b)->trigger();
  QCOMPARE(Pi(rig), std::string("BBBB"));
  QVERIFY(rig.messages.empty());
}

void MainRememberTest::recentEntryOfAFileThatIsGone() {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.cvx");
  const QString b = dir.filePath("b.cvx");
  WindowRig rig;
  SaveAs(rig, a, "AAAA");
  SaveAs(rig, b, "BBBB");
  rig.window->session().config.basic.pi = "1111";  // not saved
  QVERIFY(QFile::remove(a));
  RecentEntry(rig, a)->trigger();
  // Told, taken off the list (here and for the next run), nothing else
  // changes and nothing is asked.
  QCOMPARE(rig.messages.size(), std::size_t{1});
  QVERIFY2(QString::fromStdString(rig.messages[0]).contains("no longer exists"),
           rig.messages[0].c_str());
  QCOMPARE(RecentEntries(rig), QStringList{b});
  QCOMPARE(RecentFiles(rig.settings_path), QStringList{b});
  QVERIFY(rig.questions.empty());
  QCOMPARE(Pi(rig), std::string("1111"));
}

void MainRememberTest::fileDialogsStartInTheLastFolder() {
  QTemporaryDir dir;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  WindowRig rig;
  QtUi& ui = rig.window->qt_ui();
  QVERIFY(ui.start_folder);
  QCOMPARE(ui.start_folder(), documents);  // the first run

  QVERIFY(QDir(dir.path()).mkpath("saved/here"));
  const QString folder = dir.filePath("saved/here");
  SaveAs(rig, folder + "/x.cvx", "C201");
  QCOMPARE(ui.start_folder(), folder);
  // Open remembers its folder too.
  QVERIFY(QDir(dir.path()).mkpath("opened"));
  QVERIFY(QFile::copy(folder + "/x.cvx", dir.filePath("opened/y.cvx")));
  rig.open_files.push_back(QFile::encodeName(dir.filePath("opened/y.cvx")).toStdString());
  rig.Find<QAction>("mnuOpen")->trigger();
  QCOMPARE(ui.start_folder(), dir.filePath("opened"));
  // The next run starts there; a folder that is gone falls back.
  QCOMPARE(FileDialogFolder(rig.settings_path), dir.filePath("opened"));
  QVERIFY(QDir(dir.filePath("opened")).removeRecursively());
  QCOMPARE(ui.start_folder(), documents);
}

void MainRememberTest::portAndBaudAcrossARestart() {
  QTemporaryDir dir;
  const QString store = dir.filePath("Corvex.conf");
  const ProgramOptions plain = ParseProgramOptions({"corvex"});
  // The first start: Com1 and 9600.
  LinkSettings first = StartLink(plain, store);
  QCOMPARE(PortAddressText(first.port), std::string("Com1"));
  QCOMPARE(first.baud, 9600);
  {
    WindowRig rig(first, {}, store);
    rig.Find<QAction>("mnuCom3")->trigger();
    rig.Find<QAction>("mnu19200")->trigger();
    QVERIFY(rig.window->close());
  }
  // The second: where the first left off, in the link and in the menu.
  const LinkSettings again = StartLink(plain, store);
  QCOMPARE(PortAddressText(again.port), std::string("Com3"));
  QCOMPARE(again.baud, 19200);
  {
    WindowRig rig(again, {}, store);
    QVERIFY(rig.Find<QAction>("mnuCom3")->isChecked());
    QVERIFY(rig.Find<QAction>("mnu19200")->isChecked());
    QVERIFY(!rig.Find<QAction>("mnu9600")->isChecked());
  }
  // The command line wins for what it names.
  const struct {
    QStringList arguments;
    const char* port;
    int baud;
  } cases[] = {{{"--port", "Com2"}, "Com2", 19200},
               {{"--baud", "4800"}, "Com3", 4800},
               {{"--port", "/dev/ttyUSB0", "--baud", "9600"}, "/dev/ttyUSB0", 9600}};
  for (const auto& c : cases) {
    const LinkSettings link =
        StartLink(ParseProgramOptions(QStringList{"corvex"} + c.arguments), store);
    QCOMPARE(PortAddressText(link.port), std::string(c.port));
    QCOMPARE(link.baud, c.baud);
  }
  // A rate the encoder does not offer (an edited store) is passed over.
  OpenUserSettings(store)->setValue(QString::fromLatin1(kBaudSettingKey), 115200);
  QCOMPARE(StartLink(plain, store).baud, 9600);
}

void MainRememberTest::geometryAcrossARestart() {
  QTemporaryDir dir;
  const QString store = dir.filePath("Corvex.conf");
  const QSize size(1000, 700);
  {
    WindowRig rig({}, {}, store);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    rig.window->resize(size);
    QTRY_COMPARE(rig.window->size(), size);
    QVERIFY(rig.window->close());
  }
  WindowRig rig;
  QVERIFY(rig.window->size() != size);
  RestoreGeometry(*rig.window, store);
  QCOMPARE(rig.window->size(), size);
  // -geometry on the command line places the window itself.
  QVERIFY(ParseProgramOptions({"corvex", "-geometry", "800x600"}).geometry_given);
  QVERIFY(!ParseProgramOptions({"corvex", "-style", "Fusion"}).geometry_given);
}

void MainRememberTest::droppedSettingsFileOpens() {
  QTemporaryDir dir;
  const QString file = dir.filePath("dropped.cvx");
  WindowRig rig;
  SaveAs(rig, file, "D0D0");
  rig.Find<QAction>("mnuNew")->trigger();
  QVERIFY(Pi(rig) != "D0D0");
  QVERIFY(rig.questions.empty());

  // Only a local settings file is taken.
  QFile other(dir.filePath("notes.txt"));
  QVERIFY(other.open(QIODevice::WriteOnly));
  other.close();
  QVERIFY(!Drag(rig, other.fileName(), false));
  QVERIFY(Drag(rig, file, false));

  QVERIFY(Drag(rig, file, true));
  QTRY_COMPARE(Pi(rig), std::string("D0D0"));
  QCOMPARE(ShownCaption(*rig.window), QStringLiteral("Velmora Corvex - %1").arg(file));
  QCOMPARE(RecentEntries(rig).front(), file);
  QVERIFY(rig.messages.empty());

  // Dropped on a text field, the file opens too; its name is not pasted.
  rig.Find<QAction>("mnuNew")->trigger();
  auto* af1 = rig.Find<QLineEdit>("txtAF1");
  const QString before = af1->text();
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  QVERIFY(Drag(rig, file, true, af1));
  QTRY_COMPARE(Pi(rig), std::string("D0D0"));
  QCOMPARE(af1->text(), before);
  // A text dragged there is still the field's.
  QMimeData text;
  text.setText(QStringLiteral("88.8"));
  QDragEnterEvent enter(af1->rect().center(), Qt::CopyAction, &text, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(af1, &enter);
  QVERIFY(enter.isAccepted());
}

void MainRememberTest::dropAsksAboutSettingsNotSaved() {
  QTemporaryDir dir;
  const QString file = dir.filePath("dropped.cvx");
  WindowRig rig;
  SaveAs(rig, file, "D0D0");
  rig.window->session().config.basic.pi = "1111";

  QVERIFY(Drag(rig, file, true));
  QTRY_COMPARE(rig.questions.size(), std::size_t{1});  // Cancel: the settings stay
  QVERIFY(rig.questions[0].text.contains("opening another file"));
  QCOMPARE(Pi(rig), std::string("1111"));

  rig.answers.push_back(QMessageBox::Discard);
  QVERIFY(Drag(rig, file, true));
  QTRY_COMPARE(Pi(rig), std::string("D0D0"));
  QCOMPARE(rig.questions.size(), std::size_t{2});
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::MainRememberTest)
#include "main_remember_test.moc"
