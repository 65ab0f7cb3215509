// The line monitor panel against the simulator: what a Read Basic shows,
// a NAK marked, the connect code kept out of the view and the saved files,
// Pause and Clear, listening only while open; the view following thousands
// of rows and a long frame kept to its column, on a link of fakes; and the
// table's rows over a log that wraps, checked by Qt's model tester.

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "core/link/frame.h"
#include "core/link/trace.h"
#include "fakes.h"
#include "sim_fixture.h"
#include "trace_events.h"
#include "ui/monitor/line_monitor.h"

namespace corvex::testing {

namespace {

constexpr char kCode[] = "Zq7#w";

// The window on the simulator, with the connect code it was started with.
LinkSettings CodedLink(const SimProcess& sim) {
  LinkSettings link = SimLink(sim);
  link.connect_code = kCode;
  return link;
}

QString Cell(const TraceModel& model, int row, int column, int role = Qt::DisplayRole) {
  return model.data(model.index(row, column), role).toString();
}

// Every row as "dir | meaning | fault".
QStringList Rows(const TraceModel& model) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    rows << Cell(model, row, TraceModel::kDirection) + " | " +
                Cell(model, row, TraceModel::kMeaning) + " | " +
                Cell(model, row, TraceModel::kFault);
  }
  return rows;
}

// Everything the view can show: every cell of every row.
QString AllCells(const TraceModel& model) {
  QString all;
  for (int row = 0; row < model.rowCount(); ++row) {
    for (int column = 0; column < model.columnCount(); ++column)
      all += Cell(model, row, column) + '\n';
  }
  return all;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ReadBasic(WindowRig& rig) {
  QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
  rig.window->line_monitor()->ShowPending();
}

// The panel open on a link of fakes, on its own at `size`: the link's frames
// are its rows, as fast as the test sends them.
struct FakeLinePanel {
  explicit FakeLinePanel(QSize size) {
    monitor.resize(size);
    monitor.show();
    monitor.SetOpen(true);
  }
  // `count` frames (PI read requests unless told), one a millisecond, taken
  // in as one batch, with the events it leads to handled as between the
  // timer's batches.
  void Send(int count, const MessageBuffer& frame = BuildReadRequest(Command::kPi, 0)) {
    for (int i = 0; i < count; ++i) {
      rig.clock.now += std::chrono::milliseconds(1);
      rig.link.SendFrame(frame);
    }
    monitor.ShowPending();
    QCoreApplication::processEvents();
  }
  QTableView* table() const { return monitor.findChild<QTableView*>("tblMonitor"); }
  int rows() const { return monitor.model()->rowCount(); }
  // Whether the row is wholly in the view's sight.
  bool InSight(int row) const {
    return table()->viewport()->rect().contains(
        table()->visualRect(monitor.model()->index(row, TraceModel::kMs)));
  }
  // The ms of the row at the top of the view.
  QString TopRow() const { return Cell(*monitor.model(), table()->rowAt(0), TraceModel::kMs); }

  FakeRig rig;
  LineMonitor monitor{rig.link, rig.ui, {}};
};

// A Radiotext entry's write: 71 bytes, the longest frame there is.
MessageBuffer LongFrame() { return BuildFrame(Command::kRadioTextEntry, 3, std::string(66, 'R')); }

}  // namespace

class MonitorTest : public QObject {
  Q_OBJECT

 private slots:
  void opensFromTheViewMenuAndListensOnlyWhileOpen();
  void showsTheLinesOfAReadBasic();
  void marksAFailedAnswer();
  void savesTextAndCsvWithoutTheConnectCode();
  void pauseFreezesTheViewAndClearEmptiesIt();
  void followsTheNewestLineUnlessScrolledUp();
  void followsThousandsOfRowsThroughAWidenedColumn();
  void rowsScrolledUpToStayPut();
  void longFrameKeepsTheMeaningAndFaultInSight();
  void rowsFollowALogThatWraps();
};

void MonitorTest::opensFromTheViewMenuAndListensOnlyWhileOpen() {
  SimProcess sim;
  QVERIFY(sim.Start({"--connect-code", kCode}));
  WindowRig rig(CodedLink(sim));
  MainWindow& window = *rig.window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* dock = rig.Find<QDockWidget>("dockMonitor");
  auto* entry = rig.Find<QAction>("mnuLineMonitor");
  QVERIFY(dock && entry && entry->isCheckable());
  QVERIFY(!dock->isVisible());
  QVERIFY(!entry->isChecked());

  // Closed: a Read Basic leaves nothing in the log.
  ReadBasic(rig);
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  QCOMPARE(window.line_monitor()->log().size(), std::size_t{0});

  entry->trigger();
  QVERIFY(dock->isVisible());
  QVERIFY(window.line_monitor()->listening());
  ReadBasic(rig);
  // The encoder has had two Read Basics; the log holds the second, each
  // frame with its answer.
  const std::size_t lines = window.line_monitor()->log().size();
  QVERIFY(lines > 0);
  QCOMPARE(lines, sim.Frames().size());

  entry->trigger();
  QVERIFY(!dock->isVisible());
  QVERIFY(!window.line_monitor()->listening());
  ReadBasic(rig);
  QCOMPARE(window.line_monitor()->log().size(), lines);
}

void MonitorTest::showsTheLinesOfAReadBasic() {
  SimProcess sim;
  QVERIFY(sim.Start({"--connect-code", kCode}, {"PI 43323031", "TP 31", "PTY 3041"}));
  WindowRig rig(CodedLink(sim));
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  ReadBasic(rig);
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());

  const TraceModel& model = *rig.window->line_monitor()->model();
  const QStringList rows = Rows(model);
  // Each frame the encoder received, answered: tx and rx in turn.
  QCOMPARE(rows.size(), static_cast<qsizetype>(2 * sim.Frames().size()));
  for (int row = 0; row < rows.size(); ++row) {
    QVERIFY2(rows[row].startsWith(row % 2 == 0 ? "tx | " : "rx | "), qPrintable(rows[row]));
    QVERIFY2(rows[row].endsWith(" | "), qPrintable(rows[row]));  // no fault
  }
  QCOMPARE(rows.mid(0, 4), (QStringList{"tx | ENQ | ", "rx | ACK | ",
                                        "tx | connect #00 \"*****\" | ", "rx | ACK | "}));
  QVERIFY2(rows.contains("rx | ACK, PI #00 \"C201\" | "), qPrintable(rows.join('\n')));
  QVERIFY2(rows.contains("tx | PI #00 | "), qPrintable(rows.join('\n')));
  QVERIFY2(rows.contains("rx | ACK, TP #00 \"1\" | "), qPrintable(rows.join('\n')));
  QCOMPARE(Cell(model, 0, TraceModel::kHex), QStringLiteral("05"));
  QCOMPARE(Cell(model, 0, TraceModel::kMs), QStringLiteral("0"));
  // Times never go back.
  for (int row = 1; row < model.rowCount(); ++row) {
    QVERIFY(Cell(model, row, TraceModel::kMs).toLongLong() >=
            Cell(model, row - 1, TraceModel::kMs).toLongLong());
  }
  QVERIFY(!AllCells(model).contains(kCode));
}

void MonitorTest::marksAFailedAnswer() {
  SimProcess sim;
  // Frame 3 is the first command after the link check and the connect.
  QVERIFY(sim.Start({"--connect-code", kCode, "--fault", "nak@3"}));
  WindowRig rig(CodedLink(sim));
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  ReadBasic(rig);
  QCOMPARE(rig.messages.size(), std::size_t{1});  // the link error

  const TraceModel& model = *rig.window->line_monitor()->model();
  QCOMPARE(model.rowCount(), 6);  // the transaction stops at the NAK
  QCOMPARE(Cell(model, 5, TraceModel::kMeaning), QStringLiteral("NAK"));
  QCOMPARE(Cell(model, 5, TraceModel::kFault), QStringLiteral("NAK"));
  QCOMPARE(Cell(model, 5, TraceModel::kHex), QStringLiteral("15"));
  const QVariant warning = model.data(model.index(5, TraceModel::kMeaning), Qt::ForegroundRole);
  QVERIFY(warning.isValid());
  for (int row = 0; row < 5; ++row) {
    QVERIFY(!model.data(model.index(row, TraceModel::kMeaning), Qt::ForegroundRole).isValid());
  }
}

void MonitorTest::savesTextAndCsvWithoutTheConnectCode() {
  SimProcess sim;
  QVERIFY(sim.Start({"--connect-code", kCode}, {"PI 43323031"}));
  WindowRig rig(CodedLink(sim));
  LineMonitor& monitor = *rig.window->line_monitor();
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  ReadBasic(rig);

  QTemporaryDir dir;
  QStringList asked;
  QString answer;
  monitor.save_file_provider = [&](const QString& caption, const QString& filter) {
    asked << caption + " / " + filter;
    return answer;
  };
  answer = dir.filePath("line.txt");
  QTest::mouseClick(rig.Find<QPushButton>("btnMonitorSaveText"), Qt::LeftButton);
  answer = dir.filePath("line.csv");
  QTest::mouseClick(rig.Find<QPushButton>("btnMonitorSaveCsv"), Qt::LeftButton);
  answer.clear();  // cancelled: nothing written, nothing said
  QTest::mouseClick(rig.Find<QPushButton>("btnMonitorSaveCsv"), Qt::LeftButton);
  QCOMPARE(asked.size(), 3);
  QVERIFY(asked[0].contains("*.txt"));
  QVERIFY(asked[1].contains("*.csv"));

  const QByteArray text = ReadFile(dir.filePath("line.txt"));
  const QByteArray csv = ReadFile(dir.filePath("line.csv"));
  QCOMPARE(text, QByteArray::fromStdString(monitor.log().Text()));
  QCOMPARE(csv, QByteArray::fromStdString(monitor.log().Csv()));
  QVERIFY(text.startsWith("+     0 ms  tx  05  ENQ\n"));
  QVERIFY(text.contains("tx  02 08 00 ** ** ** ** ** 03 **  connect #00 \"*****\"\n"));
  QVERIFY(csv.startsWith("ms,direction,hex,meaning,fault\n0,tx,05,ENQ,\n"));
  QCOMPARE(text.count('\n'), static_cast<qsizetype>(monitor.log().size()));
  const QByteArray code_hex = QByteArray(kCode).toHex(' ').toUpper();
  for (const QByteArray& saved : {text, csv}) {
    QVERIFY(!saved.contains(kCode));
    QVERIFY(!saved.contains(code_hex));
  }

  // A file that cannot be written says so and reports failure.
  QVERIFY(!monitor.SaveText(dir.filePath("no/such/folder/line.txt")));
  QCOMPARE(rig.messages.size(), std::size_t{1});
  QVERIFY(
      QString::fromStdString(rig.messages[0]).startsWith("Unable to save the line monitor to "));
}

void MonitorTest::pauseFreezesTheViewAndClearEmptiesIt() {
  SimProcess sim;
  QVERIFY(sim.Start({"--connect-code", kCode}));
  WindowRig rig(CodedLink(sim));
  LineMonitor& monitor = *rig.window->line_monitor();
  const TraceModel& model = *monitor.model();
  auto* state = rig.Find<QLabel>("lblMonitorState");
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  ReadBasic(rig);
  const int first = model.rowCount();
  QVERIFY(first > 4);

  QTest::mouseClick(rig.Find<QPushButton>("btnMonitorPause"), Qt::LeftButton);
  ReadBasic(rig);
  // Recorded, counted, not shown.
  QCOMPARE(model.rowCount(), first);
  QCOMPARE(monitor.log().size(), 2 * static_cast<std::size_t>(first));
  QCOMPARE(state->text(), QStringLiteral("%1 lines, paused: %1 new").arg(first));
  QTest::mouseClick(rig.Find<QPushButton>("btnMonitorPause"), Qt::LeftButton);
  QCOMPARE(model.rowCount(), 2 * first);
  QCOMPARE(state->text(), QStringLiteral("%1 lines").arg(2 * first));
  QCOMPARE(Cell(model, first, TraceModel::kMeaning), QStringLiteral("ENQ"));

  QTest::mouseClick(rig.Find<QPushButton>("btnMonitorClear"), Qt::LeftButton);
  QCOMPARE(model.rowCount(), 0);
  QCOMPARE(monitor.log().size(), std::size_t{0});
  ReadBasic(rig);
  QCOMPARE(model.rowCount(), first);
  QCOMPARE(Cell(model, 0, TraceModel::kMeaning), QStringLiteral("ENQ"));
  QCOMPARE(Cell(model, 0, TraceModel::kMs), QStringLiteral("0"));
}

void MonitorTest::followsTheNewestLineUnlessScrolledUp() {
  SimProcess sim;
  QVERIFY(sim.Start({"--connect-code", kCode}));
  WindowRig rig(CodedLink(sim));
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  QScrollBar* scroll = rig.Find<QTableView>("tblMonitor")->verticalScrollBar();
  ReadBasic(rig);
  QVERIFY(scroll->maximum() > 0);  // more lines than the panel shows
  QCOMPARE(scroll->value(), scroll->maximum());

  scroll->setValue(0);
  const int before = scroll->maximum();
  ReadBasic(rig);
  QVERIFY(scroll->maximum() > before);
  QCOMPARE(scroll->value(), 0);

  scroll->setValue(scroll->maximum());
  ReadBasic(rig);
  QVERIFY(scroll->maximum() > before);
  QCOMPARE(scroll->value(), scroll->maximum());
}

// Past a long frame, the columns are wider than the panel: the horizontal
// scroll bar that comes takes a row's height from the view after the batch
// has scrolled to the end. The view goes on following the newest row.
void MonitorTest::followsThousandsOfRowsThroughAWidenedColumn() {
  FakeLinePanel panel({640, 300});
  QVERIFY(QTest::qWaitForWindowExposed(&panel.monitor));
  for (int batch = 0; batch < 52; ++batch) {
    if (batch == 40) panel.Send(1, LongFrame());
    panel.Send(100);
    QVERIFY2(panel.InSight(panel.rows() - 1), qPrintable(QStringLiteral("batch %1").arg(batch)));
  }
  QCOMPARE(panel.rows(), 5201);
  QVERIFY(panel.table()->horizontalScrollBar()->isVisible());
  QVERIFY(panel.monitor.findChild<QPushButton*>("btnMonitorNewest")->isHidden());
}

// Scrolled up, the view keeps the rows the operator reads, also while the
// oldest leave the log, and says that it does not follow; the button goes
// back to the newest row and follows again.
void MonitorTest::rowsScrolledUpToStayPut() {
  FakeLinePanel panel({640, 300});
  QVERIFY(QTest::qWaitForWindowExposed(&panel.monitor));
  auto* newest = panel.monitor.findChild<QPushButton*>("btnMonitorNewest");
  QVERIFY(newest);
  panel.Send(9900);
  QVERIFY(panel.InSight(9899));
  QVERIFY(newest->isHidden());

  // A page up, as a click above the scroll bar's handle does.
  QScrollBar* scroll = panel.table()->verticalScrollBar();
  scroll->triggerAction(QAbstractSlider::SliderPageStepSub);
  const QString top = panel.TopRow();
  QVERIFY(!panel.InSight(9899));
  QVERIFY(newest->isVisible());
  QCOMPARE(newest->text(), QStringLiteral("paused — newest row ↓"));
  // 50 more under the log's 10,000, then 300 more that push the oldest out.
  for (const int count : {50, 300}) {
    panel.Send(count);
    QCOMPARE(panel.TopRow(), top);
    QVERIFY(!panel.InSight(panel.rows() - 1));
    QVERIFY(newest->isVisible());
  }
  QCOMPARE(panel.rows(), 10000);

  // The oldest row made current (the view goes to it), then back to the
  // newest: that row leaving the log does not take the view along.
  panel.table()->setCurrentIndex(panel.monitor.model()->index(0, TraceModel::kMs));
  QCOMPARE(panel.TopRow(), Cell(*panel.monitor.model(), 0, TraceModel::kMs));
  QTest::mouseClick(newest, Qt::LeftButton);
  QVERIFY(panel.InSight(panel.rows() - 1));
  QVERIFY(newest->isHidden());
  panel.Send(100);
  QVERIFY(panel.InSight(panel.rows() - 1));
}

// At 1280 pixels a Radiotext entry's frame leaves the meaning and the fault
// in sight: its bytes are cut short, the whole frame in the cell's tooltip.
void MonitorTest::longFrameKeepsTheMeaningAndFaultInSight() {
  FakeLinePanel panel({1280, 300});
  QVERIFY(QTest::qWaitForWindowExposed(&panel.monitor));
  panel.Send(1, LongFrame());
  panel.Send(1, BuildFrame(Command::kPsSegment, 0x12, "A PS PAGE  "));
  const TraceModel& model = *panel.monitor.model();
  const QString hex = Cell(model, 0, TraceModel::kHex);
  QCOMPARE(hex.size(), 71 * 3 - 1);
  QCOMPARE(Cell(model, 0, TraceModel::kHex, Qt::ToolTipRole), hex);
  QCOMPARE(Cell(model, 1, TraceModel::kHex, Qt::ToolTipRole), Cell(model, 1, TraceModel::kHex));

  QTableView* table = panel.table();
  const QFont fixed = model.data(model.index(0, TraceModel::kHex), Qt::FontRole).value<QFont>();
  QVERIFY(table->columnWidth(TraceModel::kHex) < QFontMetrics(fixed).horizontalAdvance(hex));
  // A PS segment's bytes show whole.
  QVERIFY(table->columnWidth(TraceModel::kHex) >
          QFontMetrics(fixed).horizontalAdvance(Cell(model, 1, TraceModel::kHex)));
  // The Fault column starts in sight, with room for its heading.
  const int fault_left = table->columnViewportPosition(TraceModel::kFault);
  const int heading = table->horizontalHeader()->fontMetrics().horizontalAdvance(
      model.headerData(TraceModel::kFault, Qt::Horizontal).toString());
  QVERIFY2(fault_left >= 0 && fault_left + heading < table->viewport()->width(),
           qPrintable(QString::number(fault_left)));
  QVERIFY(!table->horizontalScrollBar()->isVisible());
}

// The rows are the log's newest events through batches that add, that
// drop the oldest, and that drop everything; paused batches only drop.
void MonitorTest::rowsFollowALogThatWraps() {
  TraceLog log(5);
  TraceModel model(log);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  const auto shown = [&model] {
    QStringList ms;
    for (int row = 0; row < model.rowCount(); ++row) ms << Cell(model, row, TraceModel::kMs);
    return ms.join(' ');
  };
  long long next = 0;
  const auto add = [&](int count) {
    for (int i = 0; i < count; ++i) log.Add(Enq(next++));
  };
  add(3);
  model.Sync(true);
  QCOMPARE(shown(), QStringLiteral("0 1 2"));
  add(4);  // 0 and 1 fall off
  model.Sync(true);
  QCOMPARE(shown(), QStringLiteral("2 3 4 5 6"));
  add(2);  // paused: 2 and 3 leave the view, 7 and 8 wait
  model.Sync(false);
  QCOMPARE(shown(), QStringLiteral("4 5 6"));
  QCOMPARE(model.pending(), std::uint64_t{2});
  add(12);  // everything shown has gone
  model.Sync(false);
  QCOMPARE(shown(), QString());
  QCOMPARE(model.pending(), std::uint64_t{5});
  model.Sync(true);
  QCOMPARE(shown(), QStringLiteral("16 17 18 19 20"));
  QCOMPARE(model.pending(), std::uint64_t{0});
  log.Clear();
  model.Restart();
  add(1);
  model.Sync(true);
  QCOMPARE(shown(), QStringLiteral("21"));
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::MonitorTest)
#include "monitor_test.moc"
