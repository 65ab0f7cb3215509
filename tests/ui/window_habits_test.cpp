// The window's small habits: Ctrl+Q quits through the question about
// settings not saved; the panels open again where they were; a live switch
// is no edit to save; the line monitor's files get the extension of their
// format when none is typed.

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "sim_fixture.h"
#include "ui/monitor/line_monitor.h"
#include "ui/remembered_choices.h"

namespace corvex::testing {

namespace {

// A failed QVERIFY here returns from this helper only; the calling test goes on.
void Show(MainWindow& window) {
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// selectAll makes the typed text replace whatever the field held; Return is pressed last.
void TypePi(WindowRig& rig, const QString& text) {
  auto* pi = rig.Find<QLineEdit>("txtProgID");
  pi->selectAll();
  QTest::keyClicks(pi, text);
  QTest::keyClick(pi, Qt::Key_Return);
}

}  // namespace

class WindowHabitsTest : public QObject {
  Q_OBJECT

 private slots:
  void ctrlQQuitsThroughTheQuestion();
  void panelsOpenWhereTheyWere_data();
  void panelsOpenWhereTheyWere();
  void liveSwitchesLeaveNoEditToSave();
  void monitorFilesGetTheirExtension_data();
  void monitorFilesGetTheirExtension();
};

// Each case builds its own rig, so the queued answers and recorded questions start empty.
void WindowHabitsTest::ctrlQQuitsThroughTheQuestion() {
  const struct {
    const char* name;
    bool edited;
    std::optional<QMessageBox::StandardButton> answer;  // none: no question
    bool closes;
  } cases[] = {{"nothing to save", false, std::nullopt, true},
               {"edited, Cancel", true, QMessageBox::Cancel, false},
               {"edited, Discard", true, QMessageBox::Discard, true}};
  for (const auto& c : cases) {
    WindowRig rig;
    Show(*rig.window);
    if (c.edited) TypePi(rig, "C201");
    // The answer is queued before Ctrl+Q because the question is asked while the key is being
    // handled.
    if (c.answer) rig.answers.push_back(*c.answer);
    // The window is activated so the shortcut reaches it.
    rig.window->activateWindow();
    QTest::keyClick(rig.window.get(), Qt::Key_Q, Qt::ControlModifier);
    // Lets events posted while the shortcut was handled run before the visibility check.
    QCoreApplication::processEvents();
    // Exactly one question when something was edited, none otherwise.
    QVERIFY2(rig.questions.size() == (c.answer ? 1u : 0u), c.name);
    if (c.answer) {
      QVERIFY2(rig.questions[0].text.contains(QStringLiteral("Save them before closing?")), c.name);
    }
    // Cancel keeps the window shown; Discard, or having nothing to save, closes it.
    QVERIFY2(rig.window->isVisible() == !c.closes, c.name);
  }
}

void WindowHabitsTest::panelsOpenWhereTheyWere_data() {
  // The area is stored as an int and cast back to Qt::DockWidgetArea when the dock is moved.
  QTest::addColumn<int>("previewArea");  // Qt::DockWidgetArea
  QTest::addColumn<bool>("previewOpen");
  QTest::addColumn<bool>("monitorOpen");
  QTest::addRow("preview left, monitor open") << int(Qt::LeftDockWidgetArea) << true << true;
  QTest::addRow("preview closed, monitor open") << int(Qt::RightDockWidgetArea) << false << true;
  QTest::addRow("preview at the bottom, monitor closed")
      << int(Qt::BottomDockWidgetArea) << true << false;
}

// Across a restart on the same settings store: each panel open or closed
// as it was, on its side, the View entries checked to match, and the
// monitor's log listening exactly while its panel is open.
void WindowHabitsTest::panelsOpenWhereTheyWere() {
  QFETCH(int, previewArea);
  QFETCH(bool, previewOpen);
  QFETCH(bool, monitorOpen);
  // The temporary folder outlives both rigs, so the second one reads what the first left in the
  // store.
  QTemporaryDir dir;
  const QString store = dir.filePath("Corvex.conf");
  {
    WindowRig rig;
    rig.window->set_settings_path(store);
    Show(*rig.window);
    auto* preview = rig.Find<QDockWidget>("dockPreview");
    // Moves the preview dock to the row's area before its open state is set.
    rig.window->addDockWidget(static_cast<Qt::DockWidgetArea>(previewArea), preview);
    // The preview starts open and the monitor starts closed (as the fresh rig below checks), so
    // one trigger flips each to the row's state.
    if (!previewOpen) rig.Find<QAction>("mnuPreview")->trigger();
    if (monitorOpen) rig.Find<QAction>("mnuLineMonitor")->trigger();
    // Nothing was edited, so the close is not held up by a question; the second rig can only see
    // the layout if it reached the store by now.
    QVERIFY(rig.window->close());
  }
  WindowRig rig;
  rig.window->set_settings_path(store);
  // Called before Show, so the checks that follow see the window as it first appears.
  rig.window->RestoreDocks();
  Show(*rig.window);
  auto* preview = rig.Find<QDockWidget>("dockPreview");
  QCOMPARE(preview->isVisible(), previewOpen);
  QCOMPARE(rig.Find<QAction>("mnuPreview")->isChecked(), previewOpen);
  // A closed preview's area is not compared.
  if (previewOpen) QCOMPARE(int(rig.window->dockWidgetArea(preview)), previewArea);
  QCOMPARE(rig.window->line_monitor()->isVisible(), monitorOpen);
  QCOMPARE(rig.Find<QAction>("mnuLineMonitor")->isChecked(), monitorOpen);
  QCOMPARE(rig.window->line_monitor()->listening(), monitorOpen);

  // A store without panels leaves them as they start.
  WindowRig fresh;
  fresh.window->RestoreDocks();
  Show(*fresh.window);
  QVERIFY(fresh.Find<QDockWidget>("dockPreview")->isVisible());
  QVERIFY(!fresh.window->line_monitor()->isVisible());
}

// TA, the clock and RadioText switched live, on and off again, before and
// after a Save: the caption keeps no mark and closing asks nothing.
void WindowHabitsTest::liveSwitchesLeaveNoEditToSave() {
  SimProcess sim;
  QVERIFY(sim.Start());
  const struct {
    const char* name;
    int tab;
  } switches[] = {{"togTrafficAnnounce", 0}, {"togClockEnable", 0}, {"togRadiotextEnable", 3}};
  // The unsaved pass runs first; each pass uses a fresh folder and rig on the one running
  // simulator.
  for (const bool saved : {false, true}) {
    QTemporaryDir dir;
    WindowRig rig(SimLink(sim));
    Show(*rig.window);
    if (saved) {
      // The queued path answers the Save As dialog.
      rig.save_files.push_back(dir.filePath("station.cvx").toStdString());
      rig.Find<QAction>("mnuSaveAs")->trigger();
      QVERIFY(QFile::exists(dir.filePath("station.cvx")));
    }
    // Captured after the optional save, so each click is compared with the caption shown at that
    // point.
    const QString caption = ShownCaption(*rig.window);
    QVERIFY(!caption.endsWith(QLatin1Char('*')));
    for (const auto& live : switches) {
      // The tab holding the switch is made current so the click lands on a shown button.
      rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(live.tab);
      auto* toggle = rig.Find<QPushButton>(live.name);
      // The first click must check the switch and the second uncheck it; neither may leave a
      // message, a modified flag or a caption change.
      for (const bool on : {true, false}) {
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY2(rig.messages.empty(), live.name);
        QVERIFY2(toggle->isChecked() == on, live.name);
        QVERIFY2(!rig.window->isWindowModified(), live.name);
        QVERIFY2(ShownCaption(*rig.window) == caption, live.name);
      }
    }
    QVERIFY(rig.window->close());
    QVERIFY(rig.questions.empty());
  }
}

void WindowHabitsTest::monitorFilesGetTheirExtension_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("written");
  QTest::addRow("text, bare name") << "btnMonitorSaveText"
                                   << "line"
                                   << "line.txt";
  QTest::addRow("CSV, bare name") << "btnMonitorSaveCsv"
                                  << "line"
                                  << "line.csv";
  QTest::addRow("text, own extension") << "btnMonitorSaveText"
                                       << "line.log"
                                       << "line.log";
}

// Through the real save dialog: what the operator types, what is written.
void WindowHabitsTest::monitorFilesGetTheirExtension() {
  QFETCH(QString, button);
  QFETCH(QString, typed);
  QFETCH(QString, written);
  QTemporaryDir dir;
  WindowRig rig;
  Show(*rig.window);
  // Opens the monitor so its save buttons are shown.
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  bool answered = false;
  // The click below waits inside the modal dialog's event loop, so the dialog has to be answered
  // by a timer that fires within that loop.
  QTimer answer;
  answer.setInterval(10);
  connect(&answer, &QTimer::timeout, this, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // Returns while no file dialog is up yet, so polling goes on; stopping the timer at the first
    // dialog means it is answered only once.
    if (dialog == nullptr) return;
    answer.stop();
    dialog->setDirectory(dir.path());
    dialog->selectFile(typed);
    QMetaObject::invokeMethod(dialog, "accept");
    answered = true;
  });
  answer.start();
  QTest::mouseClick(rig.Find<QPushButton>(qPrintable(button)), Qt::LeftButton);
  QVERIFY(answered);
  // On failure the message lists what the folder actually holds.
  QVERIFY2(QFile::exists(dir.filePath(written)),
           qPrintable(QDir(dir.path()).entryList().join(' ')));
  // Exactly one file, so the typed name was not also written bare.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace corvex::testing

// The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(corvex::testing::WindowHabitsTest)
#include "window_habits_test.moc"
