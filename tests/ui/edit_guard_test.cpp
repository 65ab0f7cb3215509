// Work that is not saved is never dropped without a question: the modified
// mark in the caption, the Save / Discard / Cancel question before Exit, the
// close box, New and Open, and the question before a read that would
// replace edits neither sent nor saved. The encoder is corvex-encoder-sim
// where a read or send is needed.

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/files/settings_file.h"
#include "grids_test_support.h"
#include "sim_fixture.h"

namespace corvex::testing {

namespace {

constexpr auto kSaveDiscardCancel = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;

QString Pi(const WindowRig& rig) { return rig.Find<QLineEdit>("txtProgID")->text(); }

// Types a PI as the operator does; with `commit` Enter ends the edit.
void TypePi(WindowRig& rig, const QString& text, bool commit = true) {
  auto* pi = rig.Find<QLineEdit>("txtProgID");
  pi->selectAll();
  QTest::keyClicks(pi, text);
  if (commit) QTest::keyClick(pi, Qt::Key_Return);
}

bool Marked(WindowRig& rig) { return ShownCaption(*rig.window).endsWith(QLatin1Char('*')); }

// The PI a settings file on disk holds, or "-" when it is no settings file.
QString FilePi(const QString& path) {
  const ParsedSettings parsed = ReadSettingsFile(QFile::encodeName(path).toStdString());
  return parsed.config ? QString::fromStdString(parsed.config->basic.pi) : QStringLiteral("-");
}

bool WriteFileWithPi(const QString& path, const std::string& pi) {
  EncoderConfig config;
  config.basic.pi = pi;
  const SettingsFileText text = WriteSettingsFile(config);
  QFile file(path);
  if (!text.quote_field.empty() || !file.open(QIODevice::WriteOnly)) return false;
  return file.write(text.bytes.data(), qint64(text.bytes.size())) == qint64(text.bytes.size());
}

void Show(WindowRig& rig) {
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
}

}  // namespace

class EditGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void guardBeforeSettingsAreDropped_data();
  void guardBeforeSettingsAreDropped();
  void closeAskedWhileBusyAsksAtTheEnd();
  void modifiedMark();
  void fileFromCommandLineIsTheSavedState();
  void readAsksBeforeReplacingEdits_data();
  void readAsksBeforeReplacingEdits();
  void readAllThatStopsConfirmsTheStepsBefore();
};

// Exit, the close box, New and Open, each answered Save, Discard and Cancel;
// settings without a file yet save through the name dialog, whose Cancel or
// failure stops the action like a Cancel.
void EditGuardTest::guardBeforeSettingsAreDropped_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("titled");      // the settings came from a file
  QTest::addColumn<QString>("save_to");  // untitled: the name given to Save As
  QTest::addColumn<bool>("goes_on");

  const std::pair<const char*, QMessageBox::StandardButton> answers[] = {
      {"Save", QMessageBox::Save},
      {"Discard", QMessageBox::Discard},
      {"Cancel", QMessageBox::Cancel}};
  for (const char* action : {"Exit", "close box", "New", "Open"}) {
    for (const auto& [name, answer] : answers) {
      QTest::addRow("%s, %s", action, name)
          << action << int(answer) << true << QString() << (answer != QMessageBox::Cancel);
    }
  }
  QTest::addRow("untitled Exit, Save As")
      << "Exit" << int(QMessageBox::Save) << false << "named.cvx" << true;
  QTest::addRow("untitled New, Save As cancelled")
      << "New" << int(QMessageBox::Save) << false << QString() << false;
  QTest::addRow("untitled Open, Save As fails")
      << "Open" << int(QMessageBox::Save) << false << "no-such-folder/named.cvx" << false;
  QTest::addRow("untitled close box, Discard")
      << "close box" << int(QMessageBox::Discard) << false << QString() << true;
}

void EditGuardTest::guardBeforeSettingsAreDropped() {
  QFETCH(QString, action);
  QFETCH(int, answer);
  QFETCH(bool, titled);
  QFETCH(QString, save_to);
  QFETCH(bool, goes_on);

  const QTemporaryDir dir;
  const QString station = dir.filePath("station.cvx");
  const QString other = dir.filePath("other.cvx");
  QVERIFY(WriteFileWithPi(other, "0FFF"));
  WindowRig rig;
  Show(rig);

  if (titled) {
    TypePi(rig, "ABCD");
    rig.save_files.push_back(station.toStdString());
    rig.Find<QAction>("mnuSave")->trigger();
    QCOMPARE(FilePi(station), QStringLiteral("ABCD"));
    QVERIFY(!Marked(rig));
  }
  TypePi(rig, "1234");
  QVERIFY(Marked(rig));

  const QString saved_path = titled              ? station
                             : save_to.isEmpty() ? QString()
                                                 : dir.filePath(save_to);
  if (!titled) rig.save_files.push_back(saved_path.toStdString());
  rig.open_files.push_back(other.toStdString());
  rig.answers.push_back(QMessageBox::StandardButton(answer));

  if (action == "Exit") {
    rig.Find<QAction>("mnuExit")->trigger();
  } else if (action == "close box") {
    rig.window->windowHandle()->close();
  } else if (action == "New") {
    rig.Find<QAction>("mnuNew")->trigger();
  } else {
    rig.Find<QAction>("mnuOpen")->trigger();
  }

  // One question, naming the file or "Untitled".
  QCOMPARE(rig.questions.size(), std::size_t{1});
  QCOMPARE(rig.questions[0].buttons, kSaveDiscardCancel);
  QVERIFY2(rig.questions[0].text.contains(titled ? station : QStringLiteral("\"Untitled\"")),
           qPrintable(rig.questions[0].text));

  // The file holds the edit only when it was saved.
  const bool saved = answer == QMessageBox::Save && goes_on;
  if (titled) QCOMPARE(FilePi(station), saved ? QStringLiteral("1234") : QStringLiteral("ABCD"));
  if (!titled && !saved_path.isEmpty()) {
    QCOMPARE(FilePi(saved_path), saved ? QStringLiteral("1234") : QStringLiteral("-"));
  }
  // Only a failed save has something to say.
  const bool save_failed =
      !titled && answer == QMessageBox::Save && !saved_path.isEmpty() && !goes_on;
  QCOMPARE(rig.messages.size(), std::size_t{save_failed ? 1u : 0u});
  if (save_failed) QVERIFY(rig.messages[0].starts_with(kSaveFileError));

  if (!goes_on) {
    // Everything as it was: the window, the edit, the mark.
    QVERIFY(rig.window->isVisible());
    QCOMPARE(Pi(rig), QStringLiteral("1234"));
    QVERIFY(Marked(rig));
    return;
  }
  if (action == "Exit" || action == "close box") {
    QVERIFY(!rig.window->isVisible());
  } else if (action == "New") {
    QVERIFY(rig.window->isVisible());
    QCOMPARE(Pi(rig), QStringLiteral("0000"));
    QCOMPARE(ShownCaption(*rig.window), QStringLiteral("Velmora Corvex"));
  } else {
    QCOMPARE(Pi(rig), QStringLiteral("0FFF"));
    QCOMPARE(ShownCaption(*rig.window), QStringLiteral("Velmora Corvex - ") + other);
  }
}

// A close asked for while a read waits for the encoder waits for its end and
// then asks like any other; a Cancel keeps the window for good, and the next
// close asks again.
void EditGuardTest::closeAskedWhileBusyAsksAtTheEnd() {
  SimProcess sim;
  QVERIFY(sim.Start({"--fault", "silent@3"}));
  WindowRig rig(SimLink(sim));
  Show(rig);
  TypePi(rig, "1234");
  bool closed_during = true;
  rig.window->qt_ui().message_sink = [&](const std::string&) {
    rig.window->close();
    closed_during = !rig.window->isVisible();
  };
  // The read itself asks first (the edit is neither sent nor saved).
  rig.answers = {QMessageBox::Yes, QMessageBox::Cancel};
  QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
  QVERIFY(!closed_during);
  QTRY_COMPARE(rig.questions.size(), std::size_t{2});
  QCOMPARE(rig.questions[1].buttons, kSaveDiscardCancel);
  QVERIFY(rig.window->isVisible());
  // The failed read kept the edit.
  QCOMPARE(Pi(rig), QStringLiteral("1234"));

  // The close was answered: the next transaction ends without closing.
  rig.window->qt_ui().message_sink = [](const std::string&) {};
  rig.answers = {QMessageBox::Yes};
  QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
  QCoreApplication::processEvents();  // where a waiting close would run
  QVERIFY(rig.window->isVisible());
  QCOMPARE(rig.questions.size(), std::size_t{3});

  rig.answers = {QMessageBox::Discard};
  rig.Find<QAction>("mnuExit")->trigger();
  QCOMPARE(rig.questions.size(), std::size_t{4});
  QVERIFY(!rig.window->isVisible());
}

// The mark follows what a settings file would hold compared with the file
// last opened or saved (or New, or start-up): an edit sets it, saving,
// undoing back, New and Open clear it, and so does typing the old value
// again. TA, which a file never holds pressed, does not set it; a read from
// the encoder does.
void EditGuardTest::modifiedMark() {
  struct Case {
    const char* name;
    std::function<void(WindowRig&, const QString& path)> act;
    bool marked;
    bool titled = true;  // the caption still names the file
  };
  const std::vector<Case> cases{
      {"typing, not yet committed",
       [](WindowRig& rig, const QString&) { TypePi(rig, "12", false); }, true},
      {"field edit", [](WindowRig& rig, const QString&) { TypePi(rig, "1234"); }, true},
      {"field edit, Save",
       [](WindowRig& rig, const QString&) {
         TypePi(rig, "1234");
         rig.Find<QAction>("mnuSave")->trigger();
       },
       false},
      {"field edit, Undo",
       [](WindowRig& rig, const QString&) {
         TypePi(rig, "1234");
         rig.Find<QAction>("mnuUndo")->trigger();
       },
       false},
      {"field edit typed back",
       [](WindowRig& rig, const QString&) {
         TypePi(rig, "1234");
         TypePi(rig, "ABCD");
       },
       false},
      {"field edit, New",
       [](WindowRig& rig, const QString&) {
         TypePi(rig, "1234");
         rig.answers.push_back(QMessageBox::Discard);
         rig.Find<QAction>("mnuNew")->trigger();
       },
       false, false},
      {"field edit, Open",
       [](WindowRig& rig, const QString& path) {
         TypePi(rig, "1234");
         rig.answers.push_back(QMessageBox::Discard);
         rig.open_files.push_back(path.toStdString());
         rig.Find<QAction>("mnuOpen")->trigger();
       },
       false},
      {"TA pressed",
       [](WindowRig& rig, const QString&) {
         QTest::mouseClick(rig.Find<QPushButton>("togTrafficAnnounce"), Qt::LeftButton);
       },
       false},
      {"read from the encoder",
       [](WindowRig& rig, const QString&) {
         QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
       },
       true},
  };
  SimProcess sim;
  QVERIFY(sim.Start({}, {"PI 43323031"}));
  for (const Case& c : cases) {
    const QTemporaryDir dir;
    const QString path = dir.filePath("station.cvx");
    WindowRig rig(SimLink(sim));
    TypePi(rig, "ABCD");
    QVERIFY2(Marked(rig), c.name);
    rig.save_files.push_back(path.toStdString());
    rig.Find<QAction>("mnuSave")->trigger();
    QVERIFY2(!Marked(rig), c.name);
    QCOMPARE(ShownCaption(*rig.window), QStringLiteral("Velmora Corvex - ") + path);

    c.act(rig, path);
    QVERIFY2(rig.messages.empty(), c.name);
    QVERIFY2(Marked(rig) == c.marked, c.name);
    QVERIFY2(rig.window->isWindowModified() == c.marked, c.name);
    // The mark is the only difference in the caption.
    QString caption = ShownCaption(*rig.window);
    if (c.marked) caption.chop(1);
    QVERIFY2(caption == (c.titled ? QStringLiteral("Velmora Corvex - ") + path
                                  : QStringLiteral("Velmora Corvex")),
             c.name);
  }
}

// The file named on the command line opens as File > Open does: nothing
// modified and nothing to undo; one that cannot be opened changes nothing.
void EditGuardTest::fileFromCommandLineIsTheSavedState() {
  const QTemporaryDir dir;
  const QString path = dir.filePath("station.cvx");
  QVERIFY(WriteFileWithPi(path, "0FFF"));
  WindowRig rig;
  rig.window->OpenFile(QFile::encodeName(path).toStdString());
  QCOMPARE(Pi(rig), QStringLiteral("0FFF"));
  QCOMPARE(ShownCaption(*rig.window), QStringLiteral("Velmora Corvex - ") + path);
  QVERIFY(!rig.Find<QAction>("mnuUndo")->isEnabled());

  TypePi(rig, "1234");
  rig.window->OpenFile(QFile::encodeName(dir.filePath("missing.cvx")).toStdString());
  QCOMPARE(rig.messages.size(), std::size_t{1});
  QCOMPARE(Pi(rig), QStringLiteral("1234"));
  QVERIFY(Marked(rig));
  QVERIFY(rig.Find<QAction>("mnuUndo")->isEnabled());
}

// A tab's Read, or Read All, asks first when it would replace edits that are
// neither in the file last opened or saved nor what the encoder last
// confirmed (read or sent).
void EditGuardTest::readAsksBeforeReplacingEdits_data() {
  QTest::addColumn<QString>("before");  // what the operator did first
  QTest::addColumn<QString>("read");    // "Basic", "PSN", "Read All"
  QTest::addColumn<QString>("asks");    // the part the question names; empty: no question
  QTest::addColumn<int>("answer");

  QTest::addRow("edit, Cancel") << "edit"
                                << "Basic"
                                << "Basic" << int(QMessageBox::Cancel);
  QTest::addRow("edit, Read Anyway") << "edit"
                                     << "Basic"
                                     << "Basic" << int(QMessageBox::Yes);
  QTest::addRow("edit saved") << "edit, save"
                              << "Basic"
                              << "" << 0;
  QTest::addRow("edit sent") << "edit, send"
                             << "Basic"
                             << "" << 0;
  QTest::addRow("edit undone back to what was sent") << "edit, send, edit, undo"
                                                     << "Basic"
                                                     << "" << 0;
  QTest::addRow("edit redone after the send") << "edit, send, edit, undo, redo"
                                              << "Basic"
                                              << "Basic" << int(QMessageBox::Cancel);
  QTest::addRow("edit on another tab") << "edit"
                                       << "PSN"
                                       << "" << 0;
  QTest::addRow("Read All, Cancel") << "edit"
                                    << "Read All"
                                    << "Basic" << int(QMessageBox::Cancel);
  QTest::addRow("Read All over a page, Read Anyway") << "insert text"
                                                     << "Read All"
                                                     << "PSN page 3" << int(QMessageBox::Yes);
}

void EditGuardTest::readAsksBeforeReplacingEdits() {
  QFETCH(QString, before);
  QFETCH(QString, read);
  QFETCH(QString, asks);
  QFETCH(int, answer);

  SimProcess sim;
  QVERIFY(sim.Start({}, {"PI 43323031"}));  // "C201"
  const QTemporaryDir dir;
  WindowRig rig(SimLink(sim));
  Show(rig);
  auto* tabs = rig.Find<QTabWidget>("SSTabMain");
  QString expected_pi = QStringLiteral("0000");
  for (const QString& step : before.split(QStringLiteral(", "))) {
    if (step == "edit") {
      expected_pi = expected_pi == "1234" ? QStringLiteral("5678") : QStringLiteral("1234");
      TypePi(rig, expected_pi);
    } else if (step == "save") {
      rig.save_files.push_back(dir.filePath("station.cvx").toStdString());
      rig.Find<QAction>("mnuSave")->trigger();
    } else if (step == "send") {
      QTest::mouseClick(rig.Find<QPushButton>("cmdSendBasic"), Qt::LeftButton);
    } else if (step == "undo") {
      rig.Find<QAction>("mnuUndo")->trigger();
    } else if (step == "redo") {
      rig.Find<QAction>("mnuRedo")->trigger();
    } else if (step == "insert text") {
      tabs->setCurrentIndex(1);
      rig.Find<QTabWidget>("SSTabPSN")->setCurrentIndex(2);
      rig.inputs.push_back("STATION");
      rig.Find<QPushButton>("cmdInsertText")->click();
    }
  }
  QVERIFY(rig.messages.empty());
  const QString pi_before = Pi(rig);
  const std::size_t opened_before = rig.recorder.opened.size();
  if (answer != 0) rig.answers.push_back(QMessageBox::StandardButton(answer));

  if (read == "Basic") {
    tabs->setCurrentIndex(0);
    QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
  } else if (read == "PSN") {
    tabs->setCurrentIndex(1);
    QTest::mouseClick(rig.Find<QPushButton>("cmdReadPSN"), Qt::LeftButton);
  } else {
    rig.Find<QAction>("mnuReadAll")->trigger();
  }

  if (asks.isEmpty()) {
    QVERIFY(rig.questions.empty());
  } else {
    QCOMPARE(rig.questions.size(), std::size_t{1});
    QCOMPARE(rig.questions[0].buttons, QMessageBox::Yes | QMessageBox::Cancel);
    QVERIFY2(rig.questions[0].text.contains(asks), qPrintable(rig.questions[0].text));
  }
  QVERIFY(rig.messages.empty());
  const bool reads = asks.isEmpty() || answer == QMessageBox::Yes;
  // Nothing reaches the encoder unless the read goes on.
  QCOMPARE(rig.recorder.opened.size() > opened_before, reads);
  if (!reads) {
    QCOMPARE(Pi(rig), pi_before);
  } else if (read != "PSN") {
    // The encoder's PI: the preset, or what the send put there.
    QCOMPARE(Pi(rig), before.contains("send") ? QStringLiteral("1234") : QStringLiteral("C201"));
  } else {
    QCOMPARE(Pi(rig), pi_before);  // a read of another tab keeps the edit
  }
}

// Read All stops at the first failure; the steps before it were read and
// hold what the encoder has, the failed one is as it was, the ones after it
// keep their edits. Frames: Basic 1 to 12, PSN page 1 13 to 64, page 2 from
// 65; frame 70 is a segment of page 2.
void EditGuardTest::readAllThatStopsConfirmsTheStepsBefore() {
  SimProcess sim;
  QVERIFY(sim.Start({"--fault", "nak@70"}));
  WindowRig rig(SimLink(sim));
  TypePi(rig, "1234");
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(1);
  auto* pages = rig.Find<QTabWidget>("SSTabPSN");
  for (int page : {0, 1, 2}) {
    pages->setCurrentIndex(page);
    rig.inputs.push_back("EDIT");
    rig.Find<QPushButton>("cmdInsertText")->click();
  }

  rig.answers.push_back(QMessageBox::Yes);
  rig.Find<QAction>("mnuReadAll")->trigger();
  QCOMPARE(rig.messages.size(), std::size_t{1});
  QCOMPARE(rig.questions.size(), std::size_t{1});
  for (const char* part : {"Basic", "PSN page 1", "PSN page 2", "PSN page 3"}) {
    QVERIFY2(rig.questions[0].text.contains(part), part);
  }

  // Again: only the page that the stopped read never reached, and the one
  // whose read failed (it kept its edit), are still the operator's alone.
  rig.Find<QAction>("mnuReadAll")->trigger();
  QCOMPARE(rig.questions.size(), std::size_t{2});
  const QString again = rig.questions[1].text;
  QVERIFY2(again.contains("PSN page 2, PSN page 3"), qPrintable(again));
  QVERIFY2(!again.contains("Basic") && !again.contains("PSN page 1,"), qPrintable(again));
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::EditGuardTest)
#include "edit_guard_test.moc"
