// The Schedule tab on its own (a fake window): the page chooser over a Page
// cell, the Enabled switch by double click and by Space, Clear of the selected day, and
// the day tabs following the view state.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

#include "core/config.h"
#include "grids_test_support.h"
#include "ui/grids/grid_model.h"
#include "ui/grids/schedule_tab.h"

using namespace corvex;
using namespace corvex::testing;

class GridsScheduleTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void chooserOpensOnTheCellsPageAndWritesTheChoice();
  void chooserHidesWithoutWritingWhenLeft_data();
  void chooserHidesWithoutWritingWhenLeft();
  void chooserOnATextThatIsNoPage();
  void enabledSwitches_data();
  void enabledSwitches();
  void headingAndTimeCellsOpenNothing();
  void clearResetsOnlyTheSelectedDay();
  void dayTabsAreTheSelectedDay();

 private:
  QTableView* Day(int day) const {
    return tab_->findChild<QTableView*>(QString("grdSchedule%1").arg(day));
  }
  QComboBox* Chooser() const { return tab_->findChild<QComboBox*>("cboSchedulePage"); }
  std::string& Cell(int day, int row, int col) {
    return tabs_->context.session_.config.schedule.days[day].At(row, col);
  }
  void SelectDay(int day) { tab_->findChild<QTabWidget*>("SSTabSchedule")->setCurrentIndex(day); }

  std::unique_ptr<TabHost> tabs_;
  ScheduleTab* tab_ = nullptr;
};

void GridsScheduleTest::init() {
  tabs_ = std::make_unique<TabHost>();
  tab_ = tabs_->Add<ScheduleTab>();
  QVERIFY(tabs_->Show({600, 700}));
}

void GridsScheduleTest::cleanup() {
  tabs_.reset();
  tab_ = nullptr;
}

void GridsScheduleTest::chooserOpensOnTheCellsPageAndWritesTheChoice() {
  SelectDay(4);
  Cell(4, 8, 1) = "7";
  tabs_->context.Show(Section::kSchedule, 4);
  QTableView* view = Day(4);
  QComboBox* chooser = Chooser();
  QVERIFY(chooser->isHidden());
  QCOMPARE(chooser->count(), 10);
  QCOMPARE(chooser->itemText(0), QString("1"));
  QCOMPARE(chooser->itemText(9), QString("10"));

  ClickCell(view, 8, 1);
  QVERIFY(chooser->isVisible());
  QCOMPARE(chooser->currentText(), QString("7"));
  QVERIFY(chooser->hasFocus());
  // Over the clicked cell, exactly as wide.
  const QRect cell = view->visualRect(view->model()->index(8, 1));
  const QRect over(view->viewport()->mapTo(tab_, cell.topLeft()), cell.size());
  QCOMPARE(chooser->geometry().left(), over.left());
  QCOMPARE(chooser->geometry().top(), over.top());
  QCOMPARE(chooser->geometry().width(), over.width());
  // Opening writes nothing.
  QCOMPARE(Cell(4, 8, 1), std::string("7"));

  // The operator picks "3" from the open list, once with the mouse.
  chooser->showPopup();
  QAbstractItemView* list = chooser->view();
  QTRY_VERIFY(list->isVisible());
  const QModelIndex three = list->model()->index(2, 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(three).center());
  QTRY_VERIFY(chooser->isHidden());
  QCOMPARE(Cell(4, 8, 1), std::string("3"));
  QCOMPARE(view->model()->index(8, 1).data().toString(), QString("3"));
  // Nothing else of the day changed.
  for (int r = 1; r <= 24; ++r) {
    if (r != 8) QCOMPARE(Cell(4, r, 1), std::string("1"));
  }

  // The keyboard chooses too, once the chooser is opened on purpose: Down
  // from "3" shows "4", and Enter writes it.
  QTest::keyClick(view, Qt::Key_F2);
  QVERIFY(chooser->isVisible());
  QTest::keyClick(chooser, Qt::Key_Down);
  QCOMPARE(chooser->currentText(), QString("4"));
  QCOMPARE(Cell(4, 8, 1), std::string("3"));
  QTest::keyClick(chooser, Qt::Key_Return);
  QVERIFY(chooser->isHidden());
  QCOMPARE(Cell(4, 8, 1), std::string("4"));
}

void GridsScheduleTest::chooserHidesWithoutWritingWhenLeft_data() {
  QTest::addColumn<int>("way");
  QTest::addRow("click on another Page cell") << 0;
  QTest::addRow("click on an Enabled cell") << 1;
  QTest::addRow("focus to a button") << 2;
  QTest::addRow("Esc") << 3;
}

void GridsScheduleTest::chooserHidesWithoutWritingWhenLeft() {
  QFETCH(int, way);
  Cell(0, 3, 1) = "7";
  tabs_->context.Show(Section::kSchedule, 0);
  QTableView* view = Day(0);
  QComboBox* chooser = Chooser();
  ClickCell(view, 3, 1);
  QVERIFY(chooser->isVisible());
  // Move the selection without choosing ("activated" is not raised).
  chooser->setCurrentIndex(1);
  switch (way) {
    case 0:
      ClickCell(view, 10, 1);
      QCOMPARE(chooser->currentText(), QString("1"));  // now over row 10
      break;
    case 1:
      ClickCell(view, 3, 2);
      QVERIFY(chooser->isHidden());
      break;
    case 2:
      tab_->findChild<QPushButton*>("cmdSendSchedule")->setFocus(Qt::TabFocusReason);
      QVERIFY(chooser->isHidden());
      break;
    case 3:
      QTest::keyClick(chooser, Qt::Key_Escape);
      QVERIFY(chooser->isHidden());
      break;
  }
  QCOMPARE(Cell(0, 3, 1), std::string("7"));
  QCOMPARE(Cell(0, 10, 1), std::string("1"));
}

void GridsScheduleTest::chooserOnATextThatIsNoPage() {
  // Only a settings file can put such a text there: the chooser selects no
  // entry and writes nothing until an entry is chosen.
  Cell(0, 2, 1) = "12";
  tabs_->context.Show(Section::kSchedule, 0);
  ClickCell(Day(0), 2, 1);
  QComboBox* chooser = Chooser();
  QVERIFY(chooser->isVisible());
  QCOMPARE(chooser->currentIndex(), -1);
  QTest::keyClick(chooser, Qt::Key_Return);
  QVERIFY(chooser->isHidden());
  QCOMPARE(Cell(0, 2, 1), std::string("12"));
}

// Both ways of switching an hour, the double click and Space on the
// current cell: Yes and No change places, any other text becomes No; on the
// other columns neither switches anything.
void GridsScheduleTest::enabledSwitches_data() {
  QTest::addColumn<bool>("space");  // Space on the current cell, else a double click
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  for (const bool space : {false, true}) {
    const char* how = space ? "Space" : "double click";
    QTest::addRow("%s: No -> Yes", how) << space << 2 << "No"
                                        << "Yes";
    QTest::addRow("%s: Yes -> No", how) << space << 2 << "Yes"
                                        << "No";
    QTest::addRow("%s: other text -> No", how) << space << 2 << "Maybe"
                                               << "No";
    QTest::addRow("%s: empty -> No", how) << space << 2 << ""
                                          << "No";
    QTest::addRow("%s: Page cell unchanged", how) << space << 1 << "5"
                                                  << "5";
  }
  QTest::addRow("double click: Time cell unchanged") << false << 0 << "05:00"
                                                     << "05:00";
}

void GridsScheduleTest::enabledSwitches() {
  QFETCH(bool, space);
  QFETCH(int, column);
  QFETCH(QString, before);
  QFETCH(QString, after);
  QTableView* view = Day(0);
  auto* model = qobject_cast<GridTableModel*>(view->model());
  QVERIFY(model);
  QSignalSpy edits(model, &GridTableModel::CellEdited);
  Cell(0, 6, column) = before.toStdString();
  tabs_->context.Show(Section::kSchedule, 0);
  if (space) {
    view->setFocus();
    view->setCurrentIndex(model->index(6, column));
    QTest::keyClick(view, Qt::Key_Space);
    // One edit, and the current cell stays where it was.
    QCOMPARE(edits.count(), column == 2 ? 1 : 0);
    QCOMPARE(view->currentIndex(), model->index(6, column));
  } else {
    DoubleClickCell(view, 6, column);
  }
  QCOMPARE(QString::fromStdString(Cell(0, 6, column)), after);
  QCOMPARE(model->index(6, column).data().toString(), after);
  // A single click on an Enabled cell opens nothing and switches nothing.
  if (column == 2) {
    ClickCell(view, 6, 2);
    QVERIFY(Chooser()->isHidden());
    QCOMPARE(QString::fromStdString(Cell(0, 6, column)), after);
  }
}

void GridsScheduleTest::headingAndTimeCellsOpenNothing() {
  QTableView* view = Day(0);
  const struct {
    int row, col;
    const char* text;
  } cells[] = {{0, 1, "Page"}, {0, 2, "Enabled"}, {5, 0, "04:00"}};
  for (const auto& c : cells) {
    QCOMPARE(Cell(0, c.row, c.col), std::string(c.text));
    ClickCell(view, c.row, c.col);
    QVERIFY(Chooser()->isHidden());
    DoubleClickCell(view, c.row, c.col);
    QVERIFY(Chooser()->isHidden());
    // Keys that would choose an entry of an open chooser.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(Cell(0, c.row, c.col), std::string(c.text));
  }
  // Nor does an edit through the model reach them.
  QVERIFY(!view->model()->setData(view->model()->index(0, 1), QString("3"), Qt::EditRole));
  QCOMPARE(Cell(0, 0, 1), std::string("Page"));
}

void GridsScheduleTest::clearResetsOnlyTheSelectedDay() {
  for (int d = 0; d < kScheduleDays; ++d) {
    for (int r = 1; r <= 24; ++r) {
      Cell(d, r, 1) = std::to_string((d + r) % 10 + 1);
      Cell(d, r, 2) = r % 2 ? "Yes" : "No";
    }
  }
  tabs_->context.Show(Section::kAll);
  const WeekSchedule before = tabs_->context.session_.config.schedule;
  auto* days = tab_->findChild<QTabWidget*>("SSTabSchedule");
  QCOMPARE(days->tabText(2), QString("Wednesday"));
  SelectDay(2);
  QTest::mouseClick(tab_->findChild<QPushButton*>("cmdClearSchedule"), Qt::LeftButton);
  QCOMPARE(tabs_->context.operations, std::vector<bool>{true});  // with Updating

  const WeekSchedule& after = tabs_->context.session_.config.schedule;
  QCOMPARE(after.days[2], MakeDefaultScheduleDay());
  for (int d = 0; d < kScheduleDays; ++d) {
    if (d != 2) QVERIFY2(after.days[d] == before.days[d], kDayNames[d]);
  }
  for (int r = 1; r <= 24; ++r) {
    QCOMPARE(Day(2)->model()->index(r, 0).data().toString(),
             QString("%1:00").arg(r - 1, 2, 10, QChar('0')));
    QCOMPARE(Day(2)->model()->index(r, 1).data().toString(), QString("1"));
    QCOMPARE(Day(2)->model()->index(r, 2).data().toString(), QString("No"));
  }
}

void GridsScheduleTest::dayTabsAreTheSelectedDay() {
  auto* days = tab_->findChild<QTabWidget*>("SSTabSchedule");
  QCOMPARE(days->count(), 7);
  for (int d = 0; d < kScheduleDays; ++d) QCOMPARE(days->tabText(d), QString(kDayNames[d]));
  SelectDay(5);
  QCOMPARE(tabs_->context.session_.view.schedule_day, 5);
  tabs_->context.session_.view.schedule_day = 1;
  // The program's selection is shown within the refresh interval.
  tabs_->context.Show(Section::kSelection);
  QTRY_COMPARE(days->currentIndex(), 1);
  // The Read and Send buttons run their transaction on that day, Read with
  // Updating, Send without.
  QTest::mouseClick(tab_->findChild<QPushButton*>("cmdReadSchedule"), Qt::LeftButton);
  QTest::mouseClick(tab_->findChild<QPushButton*>("cmdSendSchedule"), Qt::LeftButton);
  QCOMPARE(tabs_->context.transactions, (std::vector<bool>{true, false}));
}

QTEST_MAIN(GridsScheduleTest)
#include "grids_schedule_test.moc"
