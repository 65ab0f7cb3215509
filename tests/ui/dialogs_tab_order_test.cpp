// Where the Tab key goes in the dialogs and panels beside the tabs: the
// Network Port dialog, Compare with Encoder and the Line Monitor panel each
// take the focus where the operator starts and walk their controls in
// reading order, buttons left to right.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "focus_walk.h"
#include "sim_fixture.h"
#include "ui/compare/compare_dialog.h"
#include "ui/network_port_dialog.h"

namespace corvex::testing {

namespace {

// The buttons of `box` left to right, as TabWalk names them.
QStringList ButtonsLeftToRight(const QDialogButtonBox* box) {
  QList<QAbstractButton*> buttons = box->buttons();
  std::sort(buttons.begin(), buttons.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
    return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
  });
  QStringList names;
  for (const QAbstractButton* button : buttons) {
    names << (button->objectName().isEmpty() ? button->text().remove(QLatin1Char('&'))
                                             : button->objectName());
  }
  return names;
}

}  // namespace

class DialogsTabOrderTest : public QObject {
  Q_OBJECT

 private slots:
  void networkPortDialog();
  void compareDialog();
  void lineMonitorPanel();
};

void DialogsTabOrderTest::networkPortDialog() {
  NetworkPortDialog dialog(QStringLiteral("tcp://192.0.2.1:4001"));
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  auto* host = dialog.findChild<QWidget*>("txtNetworkHost");
  auto* box = dialog.findChild<QDialogButtonBox*>();
  QVERIFY(host && box);
  // The host first: it is what the operator came to type.
  QCOMPARE(QApplication::focusWidget(), host);
  const QStringList expected =
      QStringList{"txtNetworkHost", "txtNetworkPort"} + ButtonsLeftToRight(box);
  QCOMPARE(TabWalk(host, &dialog), expected);
}

void DialogsTabOrderTest::compareDialog() {
  WindowRig rig;
  Difference pi;
  pi.section = "Basic";
  pi.item = "PI";
  pi.file_value = "C201";
  pi.encoder_value = "C202";
  CompareDialog dialog(*rig.window, {pi}, EncoderConfig{}, rig.window.get());
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  auto* list = dialog.findChild<QWidget*>("lstDifferences");
  auto* box = dialog.findChild<QDialogButtonBox*>();
  QVERIFY(list && box);
  // The differences first, then the buttons under them.
  QCOMPARE(QApplication::focusWidget(), list);
  const QStringList buttons = ButtonsLeftToRight(box);
  QCOMPARE(buttons.size(), 3);
  QCOMPARE(TabWalk(list, &dialog), QStringList{"lstDifferences"} + buttons);
}

void DialogsTabOrderTest::lineMonitorPanel() {
  WindowRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  auto* dock = rig.Find<QDockWidget>("dockMonitor");
  auto* pause = rig.Find<QWidget>("btnMonitorPause");
  QVERIFY(dock && dock->isVisible() && pause);
  // The buttons of the row above the lines, left to right, then the lines;
  // nothing else of the window comes between them.
  const QStringList panel{"btnMonitorPause", "btnMonitorClear", "btnMonitorSaveText",
                          "btnMonitorSaveCsv", "tblMonitor"};
  QCOMPARE(TabWalk(pause, dock), panel);
  QStringList walk = TabWalk(pause, rig.window.get());
  QCOMPARE(walk.mid(0, panel.size()), panel);
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::DialogsTabOrderTest)
#include "dialogs_tab_order_test.moc"
