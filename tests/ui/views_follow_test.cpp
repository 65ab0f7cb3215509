// What the window derives from the settings follows each edit, Undo and read
// at once, with no tab switch and no transaction in between: the week view's
// "On air now" line and its map, the receiver preview and its on-air
// warnings. At a fixed clock, Sunday 10:15, against the simulator.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

#include "core/config.h"
#include "grids_test_support.h"
#include "sim_fixture.h"
#include "ui/grids/week_view.h"

namespace corvex::testing {

namespace {

constexpr int kSunday = 6;
constexpr int kHour = 10;
const WeekSlot kNow{kSunday, kHour};

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

QByteArray Hex(const QByteArray& bytes) { return bytes.toHex().toUpper(); }

}  // namespace

class ViewsFollowTest : public QObject {
  Q_OBJECT

 private slots:
  void weekViewAndWarningsFollowEditsUndoAndReads();
};

void ViewsFollowTest::weekViewAndWarningsFollowEditsUndoAndReads() {
  // The encoder: Sunday 10:00 plays page 5; page 2 has three segments of 1 s.
  const QByteArray sunday_ten =
      "1"
      "1000"
      "000000"
      "0000001"
      "0"
      "4";
  QStringList preset{QStringLiteral("SCHEDULE %1 ").arg(kSunday * 24 + kHour) +
                     QString::fromLatin1(Hex(sunday_ten))};
  for (int segment = 0; segment < 3; ++segment) {
    preset << QStringLiteral("PS 1 %1 ").arg(segment) +
                  QString::fromLatin1(Hex(QByteArray("01") + QByteArray("READ    ")));
  }
  SimProcess sim;
  QVERIFY(sim.Start({}, preset));
  LinkSettings link;
  link.port = testing::PortNamed(sim.link().toStdString());
  WindowRig rig(link);
  rig.go_on = true;  // the question before a read over edits is not what this tests
  rig.clock.local = LocalDateTime{2026, 3, 1, kHour, 15, 0, 7};  // Sunday 10:15
  MainWindow& window = *rig.window;
  window.resize(1200, 800);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The rig's clock is set after the window started: the views take it up.
  window.ShowModel(Section::kAll);

  auto* tabs = rig.Find<QTabWidget>("SSTabMain");
  auto* days = rig.Find<QTabWidget>("SSTabSchedule");
  auto* pages = rig.Find<QTabWidget>("SSTabPSN");
  auto* now_line = rig.Find<QLabel>("lblOnAirNow");
  auto* warnings = rig.Find<QListWidget>("lstPreviewWarnings");
  auto* preview_page = rig.Find<QLabel>("lblPreviewPage");
  auto* map = rig.Find<WeekMap>("weekMap");
  QVERIFY(tabs && days && pages && now_line && warnings && preview_page && map);
  PaintCounter counter;
  map->installEventFilter(&counter);

  const auto show_tab = [&](int tab) {
    tabs->setCurrentIndex(tab);
    QApplication::processEvents();
  };
  const auto undo = [&rig] { rig.Find<QAction>("mnuUndo")->trigger(); };
  const auto type_segment = [&](int column, const char* text) {
    auto* grid = rig.Find<QTableView>("grdPSN0");
    ClickCell(grid, 1, column);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && editor->objectName() == QStringLiteral("txtGridEdit"));
    TypeText(editor, QString::fromLatin1(text));
    QTest::keyClick(editor, Qt::Key_Return);
  };
  const auto too_fast = [warnings] {
    for (int i = 0; i < warnings->count(); ++i) {
      if (warnings->item(i)->text().contains(QStringLiteral("a loop delay of 2 s or more")))
        return true;
    }
    return false;
  };

  struct Step {
    const char* name;
    std::function<void()> act;  // resets counter.paints where the map shows
    QString now_line;
    int page;        // 1-based page on air now
    bool scheduled;  // from the schedule, drawn solid on the map
    bool repaint;    // the map, shown throughout, painted again
    bool too_fast;   // "a loop delay of 2 s or more" among the warnings
  };
  const QString page1_all_week = QStringLiteral("On air now: page 1 all week");
  const Step steps[] = {
      {"schedule edited: Sunday 10:00 plays page 3",
       [&] {
         show_tab(2);
         days->setCurrentIndex(kSunday);
         QApplication::processEvents();
         counter.paints = 0;
         auto* grid = rig.Find<QTableView>("grdSchedule6");
         ClickCell(grid, kHour + 1, Col(ScheduleColumn::kPage));
         auto* chooser = rig.Find<QComboBox>("cboSchedulePage");
         QVERIFY(chooser->isVisible());
         chooser->setCurrentIndex(2);
         QTest::keyClick(chooser, Qt::Key_Return);
         DoubleClickCell(grid, kHour + 1, Col(ScheduleColumn::kEnabled));
       },
       QStringLiteral("On air now: page 3 until 11:00, then page 1"), 3, true, true, false},
      {"three 1-second segments typed on page 1",
       [&] {
         show_tab(1);
         pages->setCurrentIndex(0);
         type_segment(0, "ONE");
         type_segment(1, "TWO");
         type_segment(2, "THREE");
       },
       QStringLiteral("On air now: page 3 until 11:00, then page 1"), 3, true, false, true},
      {"loop delay of page 1 set to 2 s",
       [&] { QVERIFY(ChooseInCombo(rig.Find<QComboBox>("cboLoopDelay"), QStringLiteral("2"))); },
       QStringLiteral("On air now: page 3 until 11:00, then page 1"), 3, true, false, false},
      {"Undo: 1 s again", undo, QStringLiteral("On air now: page 3 until 11:00, then page 1"), 3,
       true, false, true},
      {"Undo the segments and the slot's Enabled",
       [&] {
         for (int i = 0; i < 4; ++i) undo();
       },
       page1_all_week, 1, false, false, false},
      {"read: page 2 and Sunday from the encoder",
       [&] {
         show_tab(1);
         pages->setCurrentIndex(1);
         QTest::mouseClick(rig.Find<QPushButton>("cmdReadPSN"), Qt::LeftButton);
         show_tab(2);
         days->setCurrentIndex(kSunday);
         QApplication::processEvents();
         counter.paints = 0;
         QTest::mouseClick(rig.Find<QPushButton>("cmdReadSchedule"), Qt::LeftButton);
       },
       QStringLiteral("On air now: page 5 until 11:00, then page 1"), 5, true, true, true},
  };

  QCOMPARE(now_line->text(), page1_all_week);
  QVERIFY(!too_fast());
  for (const Step& step : steps) {
    const QByteArray label(step.name);
    counter.paints = 0;
    step.act();
    QVERIFY2(rig.messages.empty(), label.constData());
    QCOMPARE(now_line->text(), step.now_line);
    QVERIFY2(too_fast() == step.too_fast, label.constData());
    QVERIFY2(preview_page->text().startsWith(
                 QStringLiteral("Page %1 (%2)")
                     .arg(step.page)
                     .arg(step.scheduled ? QStringLiteral("schedule")
                                         : QStringLiteral("no schedule, none made active"))),
             qPrintable(preview_page->text() + QStringLiteral(" at ") + QString(label)));
    if (step.repaint) {
      QVERIFY2(tabs->currentIndex() == 2, label.constData());
      QTRY_VERIFY2(counter.paints > 0, label.constData());
    }
    // What the map draws for this hour: the page's colour, solid when the
    // schedule plays it.
    const QImage drawn = map->grab().toImage();
    const QColor centre = drawn.pixelColor(map->SlotRect(kNow).center());
    QVERIFY2((centre.rgb() == PageColour(step.page - 1).rgb()) == step.scheduled,
             qPrintable(centre.name() + QStringLiteral(" at ") + QString(label)));
  }
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::ViewsFollowTest)
#include "views_follow_test.moc"
