// The keyboard in the window: Alt and a letter reach one control only,
// across the menu bar, the tab shown and the open panels, and within each
// menu; Save As is Ctrl+Shift+S; every button of a dialog with more than
// one has a letter of its own.

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "dialog_letters.h"
#include "look_rig.h"
#include "mnemonics.h"
#include "sim_fixture.h"
#include "ui/compare/compare_dialog.h"
#include "ui/find_encoder_dialog.h"
#include "ui/network_port_dialog.h"
#include "ui/station_service_dialog.h"
#include "ui/text_input_dialog.h"
#include "ui/window/qt_ui.h"

namespace corvex::testing {

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void windowMnemonicsDoNotClash();
  void eachMenuHasItsLettersOnce();
  void saveAsIsCtrlShiftS();
  void dialogButtonsEachHaveALetter();
};

// With both panels open, on each tab: the menu bar's letters, the tab's
// buttons and the panels' buttons each once (Alt+C once reached "Save as
// CSV..." of the Line Monitor instead of the Connection menu).
void KeyboardTest::windowMnemonicsDoNotClash() {
  WindowRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  QVERIFY(rig.Find<QWidget>("dockMonitor")->isVisible());
  QVERIFY(rig.Find<QWidget>("dockPreview")->isVisible());
  auto* tabs = rig.Find<QTabWidget>("SSTabMain");
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    const QMap<QChar, QStringList> found = WindowMnemonics(rig);
    const QString clashes = Clashes(found);
    QVERIFY2(clashes.isEmpty(), qPrintable(tabs->tabText(i) + ": " + clashes));
    // The walk sees the menu bar, the tab's Read, Send and Clear, and the
    // monitor's Pause, Clear and Save as Text.
    for (const char letter : {'F', 'E', 'C', 'O', 'V', 'H', 'R', 'S', 'L', 'P', 'A', 'T'}) {
      QVERIFY2(found.contains(QChar::fromLatin1(letter)), qPrintable(tabs->tabText(i) + letter));
    }
  }
  // The monitor paused: its button says Resume, with a letter of its own.
  QTest::mouseClick(rig.Find<QPushButton>("btnMonitorPause"), Qt::LeftButton);
  QCOMPARE(rig.Find<QPushButton>("btnMonitorPause")->text().remove('&'), QStringLiteral("Resume"));
  const QString clashes = Clashes(WindowMnemonics(rig));
  QVERIFY2(clashes.isEmpty(), qPrintable(clashes));
}

void KeyboardTest::eachMenuHasItsLettersOnce() {
  WindowRig rig;
  for (const QAction* menu : rig.window->menuBar()->actions()) {
    QVERIFY(menu->menu());
    CheckMenu(menu->menu());
    if (QTest::currentTestFailed()) return;
  }
}

void KeyboardTest::saveAsIsCtrlShiftS() {
  WindowRig rig;
  QVERIFY(rig.Find<QAction>("mnuSaveAs")->shortcuts().contains(QKeySequence("Ctrl+Shift+S")));
  QCOMPARE(rig.Find<QAction>("mnuSave")->shortcut(), QKeySequence(QKeySequence::Save));
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  // The key asks for a file name even where one is known: Save As.
  const QString file = rig.settings_dir.filePath(QStringLiteral("chosen.cvx"));
  rig.save_files.push_back(file.toStdString());
  QTest::keyClick(rig.window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(rig.save_files.empty());
  QVERIFY(QFile::exists(file));
  QCOMPARE(rig.window->session().current_file_name, file.toStdString());
}

void KeyboardTest::dialogButtonsEachHaveALetter() {
  WindowRig rig;
  const QStringList problems = DialogLetterProblems(rig);
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  // Discard had none: the settings-not-saved question's three.
  const auto unsaved = MakeQuestionBox(
      QStringLiteral("?"), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
      QMessageBox::Save, {}, rig.window.get());
  QCOMPARE(unsaved->button(QMessageBox::Discard)->text(), QStringLiteral("&Discard"));
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::KeyboardTest)
#include "keyboard_test.moc"
