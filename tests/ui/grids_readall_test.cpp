// Read All through the Connection menu against the encoder simulator, as the
// three grid tabs show it: every tab filled, the values shown while the
// transactions run, the stop at a failure with the failed page on view; and
// Open of a settings file.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/config.h"
#include "core/files/settings_file.h"
#include "core/operations/transaction.h"
#include "filled_config.h"
#include "grids_test_support.h"
#include "sim_fixture.h"
#include "ui/marks/text_1252.h"

using namespace corvex;
using namespace corvex::testing;

namespace {

const QColor kFilled(225, 225, 225);
const QColor kWhite(255, 255, 255);

QColor Background(const QModelIndex& index) {
  return index.data(Qt::BackgroundRole).value<QBrush>().color();
}

// The text of one simulator state line for a PS segment: the page's delay in
// two digits and the eight characters.
QString PsStateLine(int page, int segment, int delay, const std::string& text) {
  const QByteArray payload = QByteArray::number(delay).rightJustified(2, '0') +
                             QByteArray::fromStdString(text).leftJustified(8, ' ');
  return QString("PS %1 %2 %3").arg(page).arg(segment).arg(QString::fromLatin1(payload.toHex()));
}

std::string SegmentText(int page, int segment) {
  return "P" + std::to_string(page + 1) + " S" + std::to_string(segment + 1);
}

}  // namespace

class GridsReadAllTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();

  void readAllThroughTheMenuFillsEveryTab();
  void readAllStopsAtAFailureOnPage4();
  void openShowsEveryValueAndLeavesEveryCellWhite();

 private:
  std::unique_ptr<WindowRig> MakeWindow(const QString& device);
  QTableView* Grid(WindowRig& rig, const QString& name) {
    return rig.window->findChild<QTableView*>(name);
  }
  // Checks that what the three tabs of `rig` show is `config`, and that the
  // PS and RadioText cells are shaded by `shading` (nullopt: all white).
  void CompareShown(WindowRig& rig, const EncoderConfig& config, bool shaded_as_config);

  SimProcess sim_;
};

void GridsReadAllTest::cleanup() { sim_.Stop(); }

std::unique_ptr<WindowRig> GridsReadAllTest::MakeWindow(const QString& device) {
  LinkSettings link;
  if (!device.isEmpty()) link.port = testing::PortNamed(device.toStdString());
  auto rig = std::make_unique<WindowRig>(link);
  rig->window->show();
  if (!QTest::qWaitForWindowExposed(rig->window.get())) return nullptr;
  return rig;
}

void GridsReadAllTest::CompareShown(WindowRig& rig, const EncoderConfig& config,
                                    bool shaded_as_config) {
  for (int p = 0; p < kPsPages; ++p) {
    QAbstractItemModel* model = Grid(rig, QString("grdPSN%1").arg(p))->model();
    const PsPageGrid& page = config.ps.pages[p];
    for (int r = 0; r < PsPageGrid::kRows; ++r) {
      for (int c = 0; c < PsPageGrid::kCols; ++c) {
        const QModelIndex cell = model->index(r, c);
        QCOMPARE(cell.data().toString(), FromCp1252(page.At(r, c)));
        if (r == 0) continue;
        QCOMPARE(Background(cell), shaded_as_config && page.Filled(r, c) ? kFilled : kWhite);
      }
    }
  }
  auto* pages = rig.window->findChild<QTabWidget*>("SSTabPSN");
  auto* delay = rig.window->findChild<QComboBox*>("cboLoopDelay");
  const int selected = pages->currentIndex();
  for (int p = 0; p < kPsPages; ++p) {
    pages->setCurrentIndex(p);
    QCOMPARE(delay->currentText(), QString::number(config.ps.loop_delay[p]));
  }
  pages->setCurrentIndex(selected);
  for (int d = 0; d < kScheduleDays; ++d) {
    QAbstractItemModel* model = Grid(rig, QString("grdSchedule%1").arg(d))->model();
    for (int r = 0; r < ScheduleGrid::kRows; ++r) {
      for (int c = 0; c < ScheduleGrid::kCols; ++c) {
        QCOMPARE(model->index(r, c).data().toString(),
                 FromCp1252(config.schedule.days[d].At(r, c)));
      }
    }
  }
  QAbstractItemModel* list = Grid(rig, "grdRadioText")->model();
  for (int r = 0; r < RadioTextGrid::kRows; ++r) {
    for (int c = 0; c < RadioTextGrid::kCols; ++c) {
      const QModelIndex cell = list->index(r, c);
      QCOMPARE(cell.data().toString(), FromCp1252(config.radiotext.grid.At(r, c)));
      if (r == 0 || c == 0) continue;
      QCOMPARE(Background(cell),
               shaded_as_config && config.radiotext.grid.Filled(r, c) ? kFilled : kWhite);
    }
  }
  // Read from the encoder, the switch shows what it has; a file says nothing
  // of the encoder, so after Open the switch is not known.
  auto* radiotext_switch = rig.window->findChild<QPushButton*>("togRadiotextEnable");
  if (shaded_as_config) {
    QCOMPARE(radiotext_switch->isChecked(), config.radiotext_enable);
  } else {
    QVERIFY(!radiotext_switch->isChecked());
    QCOMPARE(radiotext_switch->property("encoderState").toString(), QString("unknown"));
  }
}

void GridsReadAllTest::readAllThroughTheMenuFillsEveryTab() {
  QVERIFY(sim_.Start());
  const EncoderConfig filled = FilledConfig();
  {
    // One window sends a fully filled configuration to the encoder.
    std::unique_ptr<WindowRig> sender = MakeWindow(sim_.link());
    QVERIFY(sender);
    sender->window->session().config = filled;
    sender->window->ShowModel(Section::kAll);
    sender->window->findChild<QAction*>("mnuSendAll")->trigger();
    QCOMPARE(sender->messages, std::vector<std::string>{});
  }
  // A fresh window reads it all back.
  std::unique_ptr<WindowRig> rig = MakeWindow(sim_.link());
  QVERIFY(rig);
  // What the window shows while Read All runs is seen at the start of a
  // later step, where the test gives the window its turns (as a slow
  // encoder would) until it shows it: page 6's cells as they were read, not
  // only when everything is done, and the tabs Read All works on, in their
  // order.
  QAbstractItemModel* page6 = Grid(*rig, "grdPSN5")->model();
  const QString first_segment = FromCp1252(filled.ps.Segment(5, 0));
  auto* main_tabs = rig->window->findChild<QTabWidget*>("SSTabMain");
  bool shown_while_busy = false;
  bool schedule_shown_while_busy = false;
  connect(rig->window.get(), &MainWindow::stepShown, this,
          [&](const QString&, int, int, const QString& name) {
            if (name == "PSN page 7") {
              shown_while_busy = QTest::qWaitFor([&] {
                return main_tabs->currentIndex() == 1 &&
                       page6->index(1, 0).data().toString() == first_segment;
              });
            } else if (name == "Schedule Wednesday") {
              schedule_shown_while_busy =
                  QTest::qWaitFor([&] { return main_tabs->currentIndex() == 2; });
            }
          });
  std::vector<int> tabs_while_busy;
  connect(main_tabs, &QTabWidget::currentChanged, this, [&](int index) {
    if (rig->window->busy()) tabs_while_busy.push_back(index);
  });
  rig->window->findChild<QAction*>("mnuReadAll")->trigger();
  QCOMPARE(rig->messages, std::vector<std::string>{});
  QVERIFY(shown_while_busy);
  QVERIFY(schedule_shown_while_busy);
  QVERIFY(std::is_sorted(tabs_while_busy.begin(), tabs_while_busy.end()));
  QVERIFY(std::find(tabs_while_busy.begin(), tabs_while_busy.end(), 1) != tabs_while_busy.end());
  QVERIFY(std::find(tabs_while_busy.begin(), tabs_while_busy.end(), 2) != tabs_while_busy.end());
  // Read All ends on the last tab, page and day.
  QCOMPARE(rig->window->findChild<QTabWidget*>("SSTabMain")->currentIndex(), 3);
  QCOMPARE(rig->window->findChild<QTabWidget*>("SSTabPSN")->currentIndex(), 9);
  QCOMPARE(rig->window->findChild<QTabWidget*>("SSTabSchedule")->currentIndex(), 6);
  CompareShown(*rig, filled, /*shaded_as_config=*/true);
}

void GridsReadAllTest::readAllStopsAtAFailureOnPage4() {
  // Pages 1 to 4 hold ten segments each in the encoder. Read All is ENQ and
  // connect, then per transaction: Basic 10 reads (12 frames), each page 50
  // (52 frames). Frame 175 is the fifth segment of page 4: ENQ 169, connect
  // 170, segments 171.., refused with NAK.
  QStringList preset;
  for (int p = 0; p < 4; ++p) {
    for (int s = 0; s < 10; ++s) preset << PsStateLine(p, s, p + 2, SegmentText(p, s));
  }
  QVERIFY(sim_.Start({"--fault", "nak@175"}, preset));
  std::unique_ptr<WindowRig> rig = MakeWindow(sim_.link());
  QVERIFY(rig);
  // Marks in what must not be read.
  EncoderConfig& config = rig->window->session().config;
  for (int p = 4; p < kPsPages; ++p) config.ps.Segment(p, 0) = "MARK";
  config.ps.Segment(3, 0) = "HELD";
  config.ps.loop_delay[3] = 9;
  config.schedule.days[0].At(1, 1) = "7";
  config.radiotext.grid.At(1, 2) = "MARK";
  rig->window->ShowModel(Section::kAll);

  // The marks are edits neither sent nor saved: Read All asks, and goes on.
  rig->answers.push_back(QMessageBox::Yes);
  rig->window->findChild<QAction*>("mnuReadAll")->trigger();
  QCOMPARE(rig->questions.size(), std::size_t{1});
  QCOMPARE(rig->messages, std::vector<std::string>{kLinkErrorMessage});
  auto* pages = rig->window->findChild<QTabWidget*>("SSTabPSN");
  QCOMPARE(rig->window->findChild<QTabWidget*>("SSTabMain")->currentIndex(), 1);
  QCOMPARE(pages->currentIndex(), 3);
  QCOMPARE(pages->tabText(pages->currentIndex()), QString("Page 4"));
  QVERIFY(pages->currentWidget()->isVisible());
  // The window is back to idle.
  QVERIFY(rig->window->centralWidget()->isEnabled());
  QCOMPARE(rig->window->findChild<QLabel*>("StatusPanel1")->text(), QString(kReadyText));

  for (int p = 0; p < 4; ++p) {
    QAbstractItemModel* model = Grid(*rig, QString("grdPSN%1").arg(p))->model();
    // Pages 1 to 3 were read; page 4 shows what it held before its read
    // failed, not the four segments read before the failure.
    for (int s = 0; s < kPsSegments; ++s) {
      QString expected;
      if (p < 3 && s < 10) {
        expected = QString::fromStdString(SegmentText(p, s)).leftJustified(8, ' ');
      } else if (p == 3 && s == 0) {
        expected = "HELD";
      }
      QCOMPARE(model->index(PsPageSet::Row(s), PsPageSet::Col(s)).data().toString(), expected);
    }
  }
  QCOMPARE(config.ps.loop_delay[3], 9);
  QCOMPARE(rig->window->findChild<QComboBox*>("cboLoopDelay")->currentText(), QString("9"));
  for (int p = 4; p < kPsPages; ++p) {
    QCOMPARE(Grid(*rig, QString("grdPSN%1").arg(p))->model()->index(1, 0).data().toString(),
             QString("MARK"));
  }
  QCOMPARE(Grid(*rig, "grdSchedule0")->model()->index(1, 1).data().toString(), QString("7"));
  QCOMPARE(Grid(*rig, "grdRadioText")->model()->index(1, 2).data().toString(), QString("MARK"));
}

void GridsReadAllTest::openShowsEveryValueAndLeavesEveryCellWhite() {
  EncoderConfig config = FilledConfig();
  // A file can change a heading; the grid shows it.
  config.ps.pages[2].At(0, 1) = "Part 2";
  const SettingsFileText file_text = WriteSettingsFile(config);
  QVERIFY2(file_text.quote_field.empty(), file_text.error.c_str());
  QTemporaryDir dir;
  const QString path = dir.filePath("filled.cvx");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(file_text.bytes.data(), static_cast<qint64>(file_text.bytes.size()));
  file.close();

  std::unique_ptr<WindowRig> rig = MakeWindow({});
  QVERIFY(rig);
  // Cells shaded before the Open lose their shading too.
  auto* pages = rig->window->findChild<QTabWidget*>("SSTabPSN");
  pages->setCurrentIndex(4);
  rig->window->qt_ui().input_provider = [](const std::string&) { return std::string("SHADED"); };
  rig->window->findChild<QPushButton*>("cmdInsertText")->click();
  QCOMPARE(Background(Grid(*rig, "grdPSN4")->model()->index(1, 0)), kFilled);

  // The inserted text was never saved: Open asks first, and the test lets it go.
  rig->answers.push_back(QMessageBox::Discard);
  rig->open_files.push_back(path.toStdString());
  rig->window->findChild<QAction*>("mnuOpen")->trigger();
  QCOMPARE(rig->questions.size(), std::size_t{1});
  QCOMPARE(rig->messages, std::vector<std::string>{});
  QCOMPARE(Grid(*rig, "grdPSN2")->model()->index(0, 1).data().toString(), QString("Part 2"));
  // The list shows the first page's delay, on the first page.
  QCOMPARE(pages->currentIndex(), 0);
  QCOMPARE(rig->window->findChild<QComboBox*>("cboLoopDelay")->currentText(),
           QString::number(config.ps.loop_delay[0]));
  CompareShown(*rig, config, /*shaded_as_config=*/false);
}

QTEST_MAIN(GridsReadAllTest)
#include "grids_readall_test.moc"
