// Connection > Compare with Encoder against the simulator: the comparison
// leaves the window's settings, view and history as they were and writes
// nothing to the encoder; a double click goes to the cell; Enter only
// closes the dialog; Take Encoder's Values is one step that Undo takes back;
// Send Mine sends only the tabs, pages and days that differ.

#include "core/operations/compare.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <set>

#include "core/files/settings_file.h"
#include "filled_config.h"
#include "sim_fixture.h"
#include "ui/compare/compare_dialog.h"

namespace corvex::testing {

namespace {

constexpr int kPage = Col(ScheduleColumn::kPage);
constexpr int kRtText = Col(RadioTextColumn::kText);

bool OpenConfig(WindowRig& rig, const QString& path, const EncoderConfig& config) {
  const SettingsFileText text = WriteSettingsFile(config);
  QFile file(path);
  if (!text.quote_field.empty() || !file.open(QIODevice::WriteOnly)) return false;
  if (file.write(text.bytes.data(), qint64(text.bytes.size())) != qint64(text.bytes.size())) {
    return false;
  }
  file.close();
  rig.window->OpenFile(QFile::encodeName(path).toStdString());
  return rig.messages.empty();
}

// The filled settings with one value changed in each tab.
EncoderConfig Changed() {
  EncoderConfig config = FilledConfig();
  config.basic.pi = "C202";
  config.ps.Segment(2, 11) = "CHANGED!";
  config.schedule.days[1].At(9, kPage) = "2";
  config.radiotext.grid.At(5, kRtText) = "Hello";
  return config;
}

// The dialog the last Compare opened (the one before it deleted).
CompareDialog* Compare(WindowRig& rig) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  rig.Find<QAction>("mnuCompare")->trigger();
  return rig.window->findChild<CompareDialog*>(QStringLiteral("dlgCompare"));
}

}  // namespace

class CompareTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void compareLeavesTheSettingsAndGoesToTheCell();
  void enterOnlyCloses();
  void takeEncoderValuesIsOneUndoStep();
  void sendMineSendsOnlyWhatDiffers();
  void portThatWillNotOpenOpensNoDialog();

 private:
  SimProcess sim_;
  QTemporaryDir dir_;
};

// The encoder holds the filled settings, sent by Send All.
void CompareTest::init() {
  QVERIFY(dir_.isValid());
  QVERIFY(sim_.Start());
  WindowRig rig(SimLink(sim_));
  QVERIFY(OpenConfig(rig, dir_.filePath("filled.cvx"), FilledConfig()));
  rig.Find<QAction>("mnuSendAll")->trigger();
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
}

void CompareTest::compareLeavesTheSettingsAndGoesToTheCell() {
  WindowRig rig(SimLink(sim_));
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  QVERIFY(OpenConfig(rig, dir_.filePath("changed.cvx"), Changed()));
  const EncoderConfig before = rig.window->session().config;
  const ViewState view_before = rig.window->session().view;
  const auto encoder_before = sim_.State();
  const std::size_t frames_before = sim_.Frames().size();

  CompareDialog* dialog = Compare(rig);
  QVERIFY(dialog);
  QVERIFY(rig.messages.empty());
  QVERIFY(rig.window->session().config == before);
  QVERIFY(rig.window->session().view == view_before);
  QCOMPARE(rig.Find<QTabWidget>("SSTabMain")->currentIndex(), 0);
  QVERIFY(!rig.Find<QAction>("mnuUndo")->isEnabled());
  QVERIFY(!rig.window->isWindowModified());
  // Read requests only: the encoder holds what it held.
  QVERIFY(sim_.State() == encoder_before);
  QVERIFY(sim_.Frames().size() > frames_before);

  const std::vector<Difference>& d = dialog->differences();
  QCOMPARE(d.size(), std::size_t(4));
  QVERIFY(d[0].item == "PI");
  QVERIFY(d[1].section + " " + d[1].item == "PSN page 3 Segment 12");
  QVERIFY(d[2].section + " " + d[2].item == "Schedule Tuesday 08:00 Page");
  QVERIFY(d[3].section + " " + d[3].item == "Radiotext Entry 5");
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("lstDifferences"));
  QVERIFY(tree);
  QCOMPARE(tree->topLevelItemCount(), 4);
  QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("PSN"));
  QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("PSN page 3, Segment 12"));
  QCOMPARE(tree->topLevelItem(1)->child(0)->text(1), QStringLiteral("\"CHANGED!\""));

  // A double click on the schedule's line: that tab, day and cell.
  QTreeWidgetItem* hour = tree->topLevelItem(2)->child(0);
  tree->scrollToItem(hour);
  const QPoint at = tree->visualItemRect(hour).center();
  QVERIFY(at.y() > 0);
  // The press that starts a double click, then the double click itself.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(rig.Find<QTabWidget>("SSTabMain")->currentIndex(), 2);
  QCOMPARE(rig.Find<QTabWidget>("SSTabSchedule")->currentIndex(), 1);
  QCOMPARE(rig.Find<QTableView>("grdSchedule1")->currentIndex().row(), 9);
  QCOMPARE(rig.Find<QTableView>("grdSchedule1")->currentIndex().column(), kPage);

  dialog->GoTo(d[1]);
  QCOMPARE(rig.Find<QTabWidget>("SSTabMain")->currentIndex(), 1);
  QCOMPARE(rig.Find<QTabWidget>("SSTabPSN")->currentIndex(), 2);
  const QModelIndex cell = rig.Find<QTableView>("grdPSN2")->currentIndex();
  QCOMPARE(cell.row(), PsPageSet::Row(11));
  QCOMPARE(cell.column(), PsPageSet::Col(11));
  QVERIFY(rig.window->session().config == before);
  QVERIFY(!rig.Find<QAction>("mnuUndo")->isEnabled());
}

// The default button is Close: Enter, pressed out of habit, takes nothing
// over the operator's settings and sends nothing.
void CompareTest::enterOnlyCloses() {
  WindowRig rig(SimLink(sim_));
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  QVERIFY(OpenConfig(rig, dir_.filePath("changed.cvx"), Changed()));
  const EncoderConfig before = rig.window->session().config;
  CompareDialog* dialog = Compare(rig);
  QVERIFY(dialog);
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  QPushButton* close = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
  QVERIFY(close && close->isDefault());
  const std::size_t frames = sim_.Frames().size();

  // Where the dialog opens: the list of differences.
  auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("lstDifferences"));
  QTest::keyClick(tree, Qt::Key_Return);
  QTRY_VERIFY(!dialog->isVisible());
  QVERIFY(rig.window->session().config == before);
  QVERIFY(!rig.Find<QAction>("mnuUndo")->isEnabled());
  QCOMPARE(sim_.Frames().size(), frames);
}

void CompareTest::takeEncoderValuesIsOneUndoStep() {
  WindowRig rig(SimLink(sim_));
  QVERIFY(OpenConfig(rig, dir_.filePath("changed.cvx"), Changed()));
  const EncoderConfig before = rig.window->session().config;
  CompareDialog* dialog = Compare(rig);
  QVERIFY(dialog);
  auto* take = dialog->findChild<QPushButton*>(QStringLiteral("cmdTakeEncoderValues"));
  // It promises what the rest of this test checks: one Undo takes them back.
  QVERIFY2(take->toolTip().contains("Undo") && take->toolTip().contains("one step"),
           qPrintable(take->toolTip()));
  take->click();

  const EncoderConfig taken = rig.window->session().config;
  QVERIFY(taken.basic.pi == "C201");
  QVERIFY(taken.ps.Segment(2, 11) == FilledConfig().ps.Segment(2, 11));
  QVERIFY(CompareConfigs(taken, FilledConfig(), WireCharset::kWindows1252).empty());
  QAction* undo = rig.Find<QAction>("mnuUndo");
  QCOMPARE(undo->text(), QStringLiteral("&Undo Take Encoder's Values"));

  undo->trigger();
  QVERIFY(rig.window->session().config == before);
  QVERIFY(!undo->isEnabled());  // one step, and nothing before it since the file was opened
  rig.Find<QAction>("mnuRedo")->trigger();
  QVERIFY(rig.window->session().config.basic.pi == "C201");

  // Nothing left to compare.
  dialog = Compare(rig);
  QVERIFY(dialog);
  QVERIFY(dialog->differences().empty());
  QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("cmdTakeEncoderValues"))->isEnabled());
}

void CompareTest::sendMineSendsOnlyWhatDiffers() {
  WindowRig rig(SimLink(sim_));
  QVERIFY(OpenConfig(rig, dir_.filePath("changed.cvx"), Changed()));
  CompareDialog* dialog = Compare(rig);
  QVERIFY(dialog);
  const std::size_t first = sim_.Frames().size();
  dialog->findChild<QPushButton*>(QStringLiteral("cmdSendMine"))->click();
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());

  // PS writes only of page 3, schedule writes only of Tuesday (slots 24..47)
  // and the spare slots every day's send blanks.
  const std::vector<SimFrame> frames = sim_.Frames();
  std::set<int> ps_pages, schedule_slots;
  for (std::size_t i = first; i < frames.size(); ++i) {
    const Bytes& f = frames[i].rx;
    if (f.size() > 6 && f[1] == 0x1C) ps_pages.insert(f[3] - '0');
    if (f.size() > 6 && f[1] == 0x1F && f[2] < 168) schedule_slots.insert(f[2]);
  }
  QVERIFY(ps_pages == std::set<int>{2});
  QCOMPARE(schedule_slots.size(), std::size_t(24));
  QCOMPARE(*schedule_slots.begin(), 24);
  QCOMPARE(*schedule_slots.rbegin(), 47);
  QCOMPARE(sim_.Value("PI"), QByteArray("C202"));

  dialog = Compare(rig);
  QVERIFY(dialog);
  QVERIFY(dialog->differences().empty());
}

// The open failure's message, the settings as they were, and no dialog.
void CompareTest::portThatWillNotOpenOpensNoDialog() {
  LinkSettings link;
  link.port = testing::PortNamed(dir_.filePath("no-such-port").toStdString());
  WindowRig rig(link);
  QVERIFY(OpenConfig(rig, dir_.filePath("changed.cvx"), Changed()));
  const EncoderConfig before = rig.window->session().config;
  QVERIFY(!Compare(rig));
  QCOMPARE(rig.messages.size(), std::size_t(1));
  QVERIFY(rig.messages.front().rfind("Unable to open Communications Port", 0) == 0);
  QVERIFY(rig.window->session().config == before);
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::CompareTest)
#include "compare_test.moc"
