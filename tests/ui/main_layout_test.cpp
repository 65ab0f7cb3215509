// The window's look: at its default size and on a 1024x768 screen, every
// control of every tab, the clock dialog and the About box is whole (no text
// cut off, nothing outside its frame) and no two controls overlap; the
// Basic tab's buttons stay with its frames and the schedule's day uses the
// space at any size; the two clocks read alike.
//
// With CORVEX_SCREENSHOT_DIR set, each view is also saved there as a PNG
// (run it under xvfb-run with QT_QPA_PLATFORM=xcb to see the real thing).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "layout_problems.h"
#include "look_rig.h"
#include "sim_fixture.h"

namespace corvex::testing {

class MainLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void tabs_data();
  void tabs();
  void dialogs();
  void basicFramesUseTheSpace_data();
  void basicFramesUseTheSpace();
  void scheduleShowsTheWholeDay_data();
  void scheduleShowsTheWholeDay();
  void bothClocksReadAlike();
  void keepsItsSizeAfterARead();
};

namespace {

void Sizes() {
  QTest::addColumn<QSize>("size");
  QTest::addRow("default 860x540") << QSize(860, 540);
  QTest::addRow("1024x768") << QSize(1024, 768);
  QTest::addRow("1920x1080") << QSize(1920, 1080);
}

}  // namespace

// At any size the six frames share the tab without overlapping, and Read,
// Send and Clear sit right under them at the right edge of the last frame,
// not off in the window's corner (that the frames keep together at the top
// left rather than fill a large tab: legibility_test.cpp).
void MainLayoutTest::basicFramesUseTheSpace_data() { Sizes(); }

void MainLayoutTest::basicFramesUseTheSpace() {
  QFETCH(QSize, size);
  WindowRig rig;
  FillBasic(*rig.window);
  ShowAt(*rig.window, size);
  auto* tab = rig.Find<QWidget>("tabBasic");
  QVERIFY(tab->isVisible());
  const QStringList problems = LayoutProblems(rig.window.get());
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
  Save(rig.window.get(), QStringLiteral("basic-%1x%2").arg(size.width()).arg(size.height()));

  const QList<QGroupBox*> frames = tab->findChildren<QGroupBox*>();
  QCOMPARE(frames.size(), 6);
  QRect all;
  for (qsizetype i = 0; i < frames.size(); ++i) {
    const QRect a = RectIn(frames[i], tab);
    all |= a;
    for (qsizetype j = i + 1; j < frames.size(); ++j) {
      QVERIFY2(!a.intersects(RectIn(frames[j], tab)),
               qPrintable(frames[i]->objectName() + " overlaps " + frames[j]->objectName()));
    }
  }
  const int slack = 2 * tab->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) + 24;
  QRect buttons;
  for (const char* name : {"cmdReadBasic", "cmdSendBasic", "cmdClearBasicPage"}) {
    buttons |= RectIn(rig.Find<QWidget>(name), tab);
  }
  QVERIFY2(!buttons.intersects(all), "the buttons overlap a frame");
  // Right under the frames ...
  QVERIFY2(buttons.top() >= all.bottom() && buttons.top() - all.bottom() <= slack,
           qPrintable(QStringLiteral("frames end at %1, buttons start at %2")
                          .arg(all.bottom())
                          .arg(buttons.top())));
  // ... at the right edge of the frequencies' frame ...
  const QRect frequencies = RectIn(rig.Find<QWidget>("fraAlternativeFrequencies"), tab);
  QVERIFY2(
      std::abs(buttons.right() - frequencies.right()) <= slack,
      qPrintable(QStringLiteral("%1 against %2").arg(buttons.right()).arg(frequencies.right())));
}

// The day's grid fills its height at any size (no band of empty grid under
// the last hour, no hour cut in half at the bottom of a tall window); a
// tall window shows all 24 hours. At the default size the 24 hours do not
// fit with their text readable: the grid scrolls there.
void MainLayoutTest::scheduleShowsTheWholeDay_data() { Sizes(); }

void MainLayoutTest::scheduleShowsTheWholeDay() {
  QFETCH(QSize, size);
  WindowRig rig;
  ShowAt(*rig.window, size);
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(2);
  auto* view = rig.Find<QTableView>("grdSchedule0");
  QTRY_VERIFY(view->isVisible());
  QCoreApplication::processEvents();
  Save(rig.window.get(), QStringLiteral("schedule-%1x%2").arg(size.width()).arg(size.height()));
  const int last = view->model()->rowCount() - 1;
  const int viewport = view->viewport()->height();
  view->scrollToBottom();
  const int bottom = view->rowViewportPosition(last) + view->rowHeight(last);
  QVERIFY2(std::abs(viewport - bottom) <= last,  // rounding: a pixel a row at most
           qPrintable(QStringLiteral("the day ends at %1 of %2 pixels").arg(bottom).arg(viewport)));
  if (size.height() >= 1080) {
    view->scrollToTop();
    QCOMPARE(view->rowViewportPosition(0), 0);
    QVERIFY(view->rowViewportPosition(last) + view->rowHeight(last) <= viewport);
  }
  // Each hour still shows its text whole.
  QVERIFY(view->rowHeight(1) >= view->fontMetrics().height());
}

void MainLayoutTest::bothClocksReadAlike() {
  WindowRig rig;
  rig.clock.local = LocalDateTime{2026, 3, 5, 9, 7, 30, 4};
  rig.window->session().config.clock.rds_text = "09:07  05/03/26";
  rig.window->ShowModel(Section::kAll);
  QVERIFY(QMetaObject::invokeMethod(rig.Find<QTimer>("Timer1"), "timeout"));
  QCOMPARE(rig.Find<QLineEdit>("txtTimeDatePC")->text(), QStringLiteral("09:07  05/03/26"));
  QCOMPARE(rig.Find<QLineEdit>("txtTimeDatePC")->text(),
           rig.Find<QLineEdit>("txtTimeDateRDS")->text());
  rig.clock.local = LocalDateTime{2009, 11, 28, 23, 0, 59, 6};
  QVERIFY(QMetaObject::invokeMethod(rig.Find<QTimer>("Timer1"), "timeout"));
  QCOMPARE(rig.Find<QLineEdit>("txtTimeDatePC")->text(), QStringLiteral("23:00  28/11/09"));
}

// A read brings longer texts than the window starts with (a programme
// type's name, Speech, the encoder's clock in the Receiver Preview): the
// window keeps its size, its first size included, which is as narrow as it
// may be.
void MainLayoutTest::keepsItsSizeAfterARead() {
  SimProcess sim;
  // Programme type 10 ("Pop Music", two hex digits on the line), speech.
  QVERIFY(sim.Start({}, {"PTY 3041", "MS 30"}));
  WindowRig rig(SimLink(sim));
  rig.go_on = true;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  const QSize before = rig.window->size();
  rig.Find<QAction>("mnuReadAll")->trigger();
  QVERIFY(rig.messages.empty());
  QCOMPARE(rig.window->session().config.basic.program_type, 10);
  QCoreApplication::processEvents();
  QCOMPARE(rig.window->size(), before);
  QVERIFY(rig.window->minimumSizeHint().width() <= before.width());
}

void MainLayoutTest::tabs_data() { LookSizes(); }

void MainLayoutTest::tabs() {
  QFETCH(bool, small_screen);
  WindowRig rig;
  MainWindow& window = *rig.window;
  FillBasic(window);
  ShowAtLookSize(window, false);
  if (QTest::currentTestFailed()) return;
  const QSize default_size = window.size();
  QVERIFY2(default_size.width() <= kSmallScreenWindow.width() &&
               default_size.height() <= kSmallScreenWindow.height(),
           "the default size does not fit a 1024x768 screen");
  if (small_screen) {
    window.resize(kSmallScreenWindow);
    QTRY_COMPARE(window.size(), kSmallScreenWindow);
  }
  auto* tabs = rig.Find<QTabWidget>("SSTabMain");
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    const QStringList problems = LayoutProblems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(tabs->tabText(i) + ": " + problems.join("; ")));
    Save(&window, QStringLiteral("%1-%2").arg(small_screen ? "small" : "tab", tabs->tabText(i)));
  }
}

void MainLayoutTest::dialogs() {
  WindowRig rig;
  QDialog* clock = OpenClockDialog(rig);
  QVERIFY(clock != nullptr);
  QStringList problems = LayoutProblems(clock);
  QVERIFY2(problems.isEmpty(), qPrintable("frmClock: " + problems.join("; ")));
  Save(clock, QStringLiteral("clock-dialog"));
  clock->reject();

  rig.window->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
  auto* about = rig.Find<QDialog>("frmAbout");
  QVERIFY(QTest::qWaitForWindowExposed(about));
  problems = LayoutProblems(about);
  QVERIFY2(problems.isEmpty(), qPrintable("frmAbout: " + problems.join("; ")));
  Save(about, QStringLiteral("about-box"));
  about->accept();
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::MainLayoutTest)
#include "main_layout_test.moc"
