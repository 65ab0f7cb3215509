// The look of the PSN, Schedule and Radiotext tabs filled with a station's
// data, at the window's default size and on a 1024x768 screen: every cell
// text whole (a segment of eight of the widest letters too), the eleven PS
// rows in view, the page chooser exactly one row high, no grid wider than
// its place.
//
// With CORVEX_SCREENSHOT_DIR set, the three tabs are also saved there as
// screenshot-psn.png, screenshot-schedule.png and screenshot-radiotext.png
// (look_rig.h).

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdlib>

#include "core/config.h"
#include "core/ps/ps_pages.h"
#include "grids_test_support.h"
#include "look_rig.h"
#include "sim_fixture.h"
#include "ui/marks/text_1252.h"

using namespace corvex;
using namespace corvex::testing;

namespace {

// Room a cell needs around its text (the item view's margins and the grid
// line).
constexpr int kCellPadding = 8;

// Texts of `view` that its columns cut, as "row,col text".
QStringList CutCells(QTableView* view) {
  QStringList cut;
  QAbstractItemModel* model = view->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    for (int c = 0; c < model->columnCount(); ++c) {
      const QModelIndex index = model->index(r, c);
      QFont font = view->font();
      if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = f.value<QFont>();
      const int needed = QFontMetrics(font).horizontalAdvance(index.data().toString());
      if (needed + kCellPadding > view->columnWidth(c)) {
        cut << QStringLiteral("%1,%2 \"%3\" needs %4, has %5")
                   .arg(r)
                   .arg(c)
                   .arg(index.data().toString())
                   .arg(needed + kCellPadding)
                   .arg(view->columnWidth(c));
      }
    }
  }
  return cut;
}

int RowsHeight(QTableView* view) {
  const int last = view->model()->rowCount() - 1;
  return view->rowViewportPosition(last) + view->rowHeight(last);
}

}  // namespace

class GridsLookTest : public QObject {
  Q_OBJECT

 private slots:
  void filledTabs_data();
  void filledTabs();
};

void GridsLookTest::filledTabs_data() { LookSizes(); }

void GridsLookTest::filledTabs() {
  QFETCH(bool, small_screen);
  WindowRig rig;
  MainWindow& window = *rig.window;
  FillGrids(window);
  ShowAtLookSize(window, small_screen);
  if (QTest::currentTestFailed()) return;
  auto* tabs = rig.Find<QTabWidget>("SSTabMain");

  // PSN: eleven rows in view, five columns that show eight of the widest
  // letters.
  tabs->setCurrentIndex(1);
  QCoreApplication::processEvents();
  auto* page = rig.Find<QTableView>("grdPSN0");
  QCOMPARE(rig.Find<QComboBox>("cboLoopDelay")->currentText(), QString("5"));
  QVERIFY2(CutCells(page).isEmpty(), qPrintable(CutCells(page).join("; ")));
  QVERIFY(RowsHeight(page) <= page->viewport()->height());
  QVERIFY(page->rowHeight(1) >= page->fontMetrics().height() + 4);
  for (int c = 1; c < 5; ++c) QVERIFY(std::abs(page->columnWidth(c) - page->columnWidth(0)) <= 1);
  QCOMPARE(page->model()->index(10, 4).data().toString(), QString("WWWWWWWW"));
  Save(&window, small_screen ? "small-psn" : "screenshot-psn");

  // Schedule: every text whole, rows exactly as high as the page chooser,
  // which opens over a Page cell.
  tabs->setCurrentIndex(2);
  QCoreApplication::processEvents();
  auto* monday = rig.Find<QTableView>("grdSchedule0");
  QVERIFY2(CutCells(monday).isEmpty(), qPrintable(CutCells(monday).join("; ")));
  auto* chooser = rig.Find<QComboBox>("cboSchedulePage");
  QVERIFY(monday->rowHeight(5) >= chooser->minimumSizeHint().height());
  QVERIFY(monday->horizontalScrollBar()->maximum() == 0);
  ClickCell(monday, 9, 1);
  QVERIFY(chooser->isVisible());
  QCOMPARE(chooser->height(), monday->rowHeight(9));
  QCOMPARE(chooser->currentText(), QString("3"));
  QVERIFY(chooser->width() >= chooser->minimumSizeHint().width());
  Save(&window, small_screen ? "small-schedule" : "screenshot-schedule");
  QTest::keyClick(chooser, Qt::Key_Escape);

  // Radiotext: Num and Time hold their headings, Text a whole message;
  // only a vertical scroll bar.
  tabs->setCurrentIndex(3);
  QCoreApplication::processEvents();
  auto* list = rig.Find<QTableView>("grdRadioText");
  QVERIFY2(CutCells(list).isEmpty(), qPrintable(CutCells(list).join("; ")));
  QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QVERIFY(list->verticalScrollBar()->isVisible());
  QVERIFY(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2) <=
          list->viewport()->width());
  QVERIFY(rig.Find<QPushButton>("togRadiotextEnable")->isChecked());
  Save(&window, small_screen ? "small-radiotext" : "screenshot-radiotext");
}

QTEST_MAIN(GridsLookTest)
#include "grids_look_test.moc"
