// The Schedule tab's week view: the now/next line at the edges of slots
// (the last minute of Sunday into Monday 00:00 included) and a click on an
// hour selecting that day and hour in the grids.

#include "ui/grids/week_view.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "grids_test_support.h"
#include "ui/grids/schedule_tab.h"

namespace corvex::testing {

namespace {

// The grid tabs' stand-in window, with a clock the test sets.
class ClockedContext : public FakeContext {
 public:
  LocalDateTime Now() const override { return now; }
  LocalDateTime now;
};

}  // namespace

class WeekViewTest : public QObject {
  Q_OBJECT

 private slots:
  void nowAndNextAtSlotEdges_data();
  void nowAndNextAtSlotEdges();
  void clickSelectsDayAndHour();
};

void WeekViewTest::nowAndNextAtSlotEdges_data() {
  QTest::addColumn<int>("weekday");  // 1 Monday .. 7 Sunday
  QTest::addColumn<int>("hour");
  QTest::addColumn<int>("minute");
  QTest::addColumn<int>("activePage");  // -1: none made active
  QTest::addColumn<QString>("shown");

  // Sunday 23:00 plays page 3, Monday 00:00 page 4; every other slot is off.
  QTest::addRow("Sunday 22:59") << 7 << 22 << 59 << -1
                                << "On air now: page 1 until 23:00, then page 3";
  QTest::addRow("Sunday 23:00") << 7 << 23 << 0 << -1
                                << "On air now: page 3 until Monday 00:00, then page 4";
  QTest::addRow("Sunday 23:59") << 7 << 23 << 59 << -1
                                << "On air now: page 3 until Monday 00:00, then page 4";
  QTest::addRow("Monday 00:00") << 1 << 0 << 0 << -1
                                << "On air now: page 4 until 01:00, then page 1";
  QTest::addRow("made active between")
      << 3 << 12 << 30 << 6 << "On air now: page 7 until Sunday 23:00, then page 3";
}

void WeekViewTest::nowAndNextAtSlotEdges() {
  QFETCH(int, weekday);
  QFETCH(int, hour);
  QFETCH(int, minute);
  QFETCH(int, activePage);
  QFETCH(QString, shown);
  ClockedContext context;
  SetSlot(context.session_.config, 6, 23, "3");
  SetSlot(context.session_.config, 0, 0, "4");
  if (activePage >= 0) context.session_.active_page = activePage;
  context.now = {2026, 3, 1, hour, minute, 30, weekday};
  ScheduleTab tab(context);
  context.views.push_back(&tab);
  context.Show(Section::kAll);
  QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("lblOnAirNow"))->text(), shown);
}

void WeekViewTest::clickSelectsDayAndHour() {
  ClockedContext context;
  ScheduleTab tab(context);
  context.views.push_back(&tab);
  tab.resize(700, 600);
  tab.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tab));
  WeekMap* map = tab.week_view()->map();
  // Wednesday 09:00, then Sunday 23:00 (the map's last cell).
  for (const WeekSlot slot : {WeekSlot{2, 9}, WeekSlot{6, 23}}) {
    QTest::mouseClick(map, Qt::LeftButton, {}, map->SlotRect(slot).center());
    QCOMPARE(context.session_.view.schedule_day, slot.day);
    QCOMPARE(tab.findChild<QTabWidget*>(QStringLiteral("SSTabSchedule"))->currentIndex(), slot.day);
    auto* grid = tab.findChild<QTableView*>(QStringLiteral("grdSchedule%1").arg(slot.day));
    QCOMPARE(grid->currentIndex().row(), slot.hour + 1);
    QCOMPARE(grid->currentIndex().column(), Col(ScheduleColumn::kPage));
  }
  // The day names and hour numbers around the map are no slot.
  QVERIFY(!map->SlotAt(QPoint(1, 1)));
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::WeekViewTest)
#include "week_view_test.moc"
