// The cell editor of the PS page grids and the RadioText grid, on the tabs
// alone (a fake window): typing limits, the Enter / Esc / leave-cell rules
// and their shading, and Windows-1252 texts that pass through unchanged.

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

#include "core/config.h"
#include "grids_test_support.h"
#include "ui/grids/grid_model.h"
#include "ui/grids/psn_tab.h"
#include "ui/grids/radiotext_tab.h"
#include "ui/grids/schedule_tab.h"

using namespace corvex;
using namespace corvex::testing;

namespace {

enum class Grid { kPs, kRadioText };
// The five ways endingAnEdit closes an editor: Return, Escape, a click two rows lower in the same
// column, Tab, or focus moved to cboLoopDelay.
enum class Ending { kEnter, kEsc, kClickOther, kTab, kFocusAway };

// Test data stores a Grid in an int column; the test functions cast it back with static_cast
// before calling View, Cell or Filled.
QColor Background(QTableView* view, int row, int col) {
  return view->model()->index(row, col).data(Qt::BackgroundRole).value<QBrush>().color();
}

// Exact colours: Background is compared against these two with QCOMPARE, so any other shade of
// grey or white fails the check.
const QColor kFilled(225, 225, 225);
const QColor kWhite(255, 255, 255);

}  // namespace

// Each test function, and each data row, runs on tabs built afresh in init and destroyed in
// cleanup, so changes made to the session config do not carry over between tests.
class GridsEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void modelsPassTheModelTester();
  void everyByteShowsAsItsCharacterAndGoesBackUnchanged();
  void typingLimits_data();
  void typingLimits();
  void radioTextTimeThenTextLimits();
  void longCellTextOpensWholeAndCannotGrow();
  void doubleQuoteRefusedButKeptWhenAlreadyThere();
  void endingAnEdit_data();
  void endingAnEdit();
  void leavingACellWithoutAnEditShadesIt();
  void fixedCellsOpenNoEditor();
  void radioTextSwitchSendsOnlyOperatorChanges();

 private:
  // Maps a Grid to its table: grdPSN0 for the PS page grid, grdRadioText for RadioText.
  QTableView* View(Grid grid) const;
  // Clicks the cell, checks that the editor opened on it and returns it.
  QLineEdit* OpenEditor(QTableView* view, int row, int col);
  // Returns a reference into the session config, so a test can write a cell before a Show and read
  // it after an edit; for PS it is always page 0, the page grdPSN0 shows.
  std::string& Cell(Grid grid, int row, int col);
  // Reads the shading flag from the config rather than from the view, so tests can check that the
  // stored flag and the drawn background agree.
  bool Filled(Grid grid, int row, int col);

  // Owns the host, its context and the tabs; psn_ and radiotext_ point into it and are only valid
  // between init and cleanup.
  std::unique_ptr<TabHost> tabs_;
  PsnTab* psn_ = nullptr;
  RadioTextTab* radiotext_ = nullptr;
};

void GridsEditorTest::init() {
  tabs_ = std::make_unique<TabHost>();
  psn_ = tabs_->Add<PsnTab>();
  radiotext_ = tabs_->Add<RadioTextTab>();
  // The tests click cells by their visual rectangles, so the host must really be shown; a false
  // result from Show fails init and with it the test.
  QVERIFY(tabs_->Show({900, 900}));
}

// Destroys the widgets and the context before the next init builds new ones.
void GridsEditorTest::cleanup() { tabs_.reset(); }

QTableView* GridsEditorTest::View(Grid grid) const {
  return tabs_->host.findChild<QTableView*>(grid == Grid::kPs ? "grdPSN0" : "grdRadioText");
}

std::string& GridsEditorTest::Cell(Grid grid, int row, int col) {
  EncoderConfig& config = tabs_->context.session_.config;
  return grid == Grid::kPs ? config.ps.pages[0].At(row, col) : config.radiotext.grid.At(row, col);
}

bool GridsEditorTest::Filled(Grid grid, int row, int col) {
  const EncoderConfig& config = tabs_->context.session_.config;
  return grid == Grid::kPs ? config.ps.pages[0].Filled(row, col)
                           : config.radiotext.grid.Filled(row, col);
}

// Returns null instead of failing itself, so each caller wraps the result in QVERIFY and the
// failure is reported at the call.
QLineEdit* GridsEditorTest::OpenEditor(QTableView* view, int row, int col) {
  ClickCell(view, row, col);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // Only the grid editor, found by its object name, counts: focus landing on any other line edit
  // gives null.
  if (editor == nullptr || editor->objectName() != "txtGridEdit") return nullptr;
  // The editor lies over the clicked cell.
  const QRect cell = view->visualRect(view->model()->index(row, col));
  // An editor whose centre lies outside the clicked cell was opened on some other cell and is
  // rejected.
  if (!cell.contains(editor->geometry().center())) return nullptr;
  return editor;
}

// The testers are kept alive in a vector while the program refreshes and edits the models below,
// and report through QtTest, so any broken model rule fails this test.
void GridsEditorTest::modelsPassTheModelTester() {
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
  const char* names[] = {"grdPSN0", "grdPSN9", "grdRadioText"};
  for (const char* name : names) {
    auto* view = tabs_->host.findChild<QTableView*>(name);
    QVERIFY2(view, name);
    testers.push_back(std::make_unique<QAbstractItemModelTester>(
        view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
  }
  // A schedule grid too, on its own tab.
  ScheduleTab schedule(tabs_->context);
  auto* day = schedule.findChild<QTableView*>("grdSchedule3");
  QVERIFY(day);
  testers.push_back(std::make_unique<QAbstractItemModelTester>(
      day->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));

  // Program changes and edits go through the testers' checks.
  tabs_->context.session_.config.ps.Segment(0, 12) = "ABC";
  // Both a single-page refresh and a full one run under the testers' eyes.
  tabs_->context.Show(Section::kPsPage, 0);
  tabs_->context.Show(Section::kAll);
  // setData on row 3, column 2 must reach the config cell At(3, 2) directly, with no editor
  // involved.
  QVERIFY(View(Grid::kPs)->model()->setData(View(Grid::kPs)->model()->index(3, 2), "XY"));
  QCOMPARE(tabs_->context.session_.config.ps.pages[0].At(3, 2), std::string("XY"));
  // Expected shapes: the PS grid 11 by 5, RadioText 51 rows, a schedule day 25 by 3.
  QCOMPARE(View(Grid::kPs)->model()->rowCount(), 11);
  QCOMPARE(View(Grid::kPs)->model()->columnCount(), 5);
  QCOMPARE(View(Grid::kRadioText)->model()->rowCount(), 51);
  QCOMPARE(day->model()->rowCount(), 25);
  QCOMPARE(day->model()->columnCount(), 3);
}

// Example: s runs 0..31 because s * 8 < 255 stops at 31; segment 0 holds bytes 1..8 and segment 31
// holds only 249..255, seven bytes, so 32 segments cover every byte except 0.
void GridsEditorTest::everyByteShowsAsItsCharacterAndGoesBackUnchanged() {
  // Bytes 1..255 spread over the segments of page 1, eight to a cell (the
  // limit applies to typing only, so none of them is cut).
  QStringDecoder reference("windows-1252");
  // Fails here if the Qt build cannot decode Windows-1252, instead of failing later on every
  // comparison.
  QVERIFY(reference.isValid());
  QTableView* view = View(Grid::kPs);
  std::vector<std::string> originals;
  for (int s = 0; s * 8 < 255; ++s) {
    std::string bytes;
    for (int b = s * 8 + 1; b <= std::min(255, s * 8 + 8); ++b)
      bytes.push_back(static_cast<char>(b));
    tabs_->context.session_.config.ps.Segment(0, s) = bytes;
    originals.push_back(bytes);
  }
  tabs_->context.Show(Section::kPsPage, 0);
  for (int s = 0; s < static_cast<int>(originals.size()); ++s) {
    const int row = PsPageSet::Row(s);
    const int col = PsPageSet::Col(s);
    const QString shown = view->model()->index(row, col).data().toString();
    // Each segment must show exactly the characters QStringDecoder makes of its bytes.
    QCOMPARE(shown, reference.decode(QByteArray::fromStdString(originals[s])));
    QLineEdit* editor = OpenEditor(view, row, col);
    QVERIFY2(editor, qPrintable(QString("segment %1").arg(s)));
    QCOMPARE(editor->text(), shown);
    // Return with the text untouched must still write back exactly the original bytes; QTRY waits
    // for focus to leave the editor before the config is read.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(QApplication::focusWidget() != editor);
    QCOMPARE(tabs_->context.session_.config.ps.Segment(0, s), originals[s]);
  }
}

// Limits under test: 8 characters in a PS cell, 2 in RadioText Time, 64 in RadioText Text; a
// character with no Windows-1252 byte, such as U+03A9, is dropped, not counted.
void GridsEditorTest::typingLimits_data() {
  QTest::addColumn<int>("grid");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  const QString long_text = QString(70, QChar(u'x'));
  QTest::addRow("PS ninth character refused") << int(Grid::kPs) << 1 << "ABCDEFGHI"
                                              << "ABCDEFGH";
  QTest::addRow("PS eight blanks") << int(Grid::kPs) << 0 << "         "
                                   << "        ";
  // The euro sign and accented letters count as one character each: nine typed, the ninth ("F")
  // refused, eight kept.
  QTest::addRow("PS Windows-1252 letters") << int(Grid::kPs) << 2 << "\u20acAB\u00e9\u00dfCDEF"
                                           << "\u20acAB\u00e9\u00dfCDE";
  QTest::addRow("PS character without a byte") << int(Grid::kPs) << 3 << "A\u03a9B"
                                               << "AB";
  QTest::addRow("RadioText Time: any two characters") << int(Grid::kRadioText) << 1 << "x9Z"
                                                      << "x9";
  QTest::addRow("RadioText Text: 64")
      << int(Grid::kRadioText) << 2 << long_text << long_text.left(64);
}

// Every case uses row 4.
void GridsEditorTest::typingLimits() {
  QFETCH(int, grid);
  QFETCH(int, column);
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  const Grid which = static_cast<Grid>(grid);
  QTableView* view = View(which);
  // Only the RadioText cell is emptied first, so that kept is compared with the typed text alone.
  if (which == Grid::kRadioText) Cell(which, 4, column).clear();
  QLineEdit* editor = OpenEditor(view, 4, column);
  QVERIFY(editor);
  TypeText(editor, typed);
  QCOMPARE(editor->text(), kept);
  // The keypad Enter key ends the edit here, where other tests use Return.
  QTest::keyClick(editor, Qt::Key_Enter);
  // The stored bytes are read one byte per character, so for "€ABéßCDE" the check is 8 stored
  // bytes against 8 kept characters; the next line compares the actual text through the model.
  QTRY_COMPARE(QString::fromLatin1(Cell(which, 4, column)).size(), kept.size());
  QCOMPARE(view->model()->index(4, column).data().toString(), kept);
}

void GridsEditorTest::radioTextTimeThenTextLimits() {
  // One cell after the other in the same row: the limit follows the column.
  QTableView* view = View(Grid::kRadioText);
  QLineEdit* editor = OpenEditor(view, 9, 1);
  QVERIFY(editor);
  editor->selectAll();
  // With all the text selected, "123" replaces it and the third character is refused.
  TypeText(editor, "123");
  QCOMPARE(editor->text(), QString("12"));
  // Clicking column 2 leaves the Time cell with "12" kept, as the check at the third OpenEditor
  // shows.
  editor = OpenEditor(view, 9, 2);
  QVERIFY(editor);
  TypeText(editor, QString(70, QChar(u'm')));
  QCOMPARE(editor->text(), QString(64, QChar(u'm')));
  editor = OpenEditor(view, 9, 1);
  QVERIFY(editor);
  QCOMPARE(editor->text(), QString("12"));  // left by the click, kept
  // Puts the cursor after "12" without selecting, so "4" would be appended if the two-character
  // limit did not refuse it.
  editor->end(false);
  TypeText(editor, "4");
  QCOMPARE(editor->text(), QString("12"));
  QTest::keyClick(editor, Qt::Key_Escape);
  // Escape only cancels the Time edit; the 64 m's left in column 2 by the click must survive it.
  QTRY_COMPARE(Cell(Grid::kRadioText, 9, 2), std::string(64, 'm'));
}

void GridsEditorTest::longCellTextOpensWholeAndCannotGrow() {
  // A settings file can bring a longer segment than the editor lets anyone
  // type; it opens whole, can be shortened, but no character can be added.
  Cell(Grid::kPs, 2, 0) = "ABCDEFGHIJKL";
  tabs_->context.Show(Section::kPsPage, 0);
  QLineEdit* editor = OpenEditor(View(Grid::kPs), 2, 0);
  QVERIFY(editor);
  QCOMPARE(editor->text(), QString("ABCDEFGHIJKL"));
  // Example: 12 characters are already over the 8 limit, so M is refused; after two backspaces 10
  // remain, still over 8, so Z is refused too, and Return stores "ABCDEFGHIJ".
  editor->end(false);
  QTest::keyClick(editor, Qt::Key_M);
  QCOMPARE(editor->text(), QString("ABCDEFGHIJKL"));
  QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClick(editor, Qt::Key_Z);
  QCOMPARE(editor->text(), QString("ABCDEFGHIJ"));
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_COMPARE(Cell(Grid::kPs, 2, 0), std::string("ABCDEFGHIJ"));
}

void GridsEditorTest::doubleQuoteRefusedButKeptWhenAlreadyThere() {
  QLineEdit* editor = OpenEditor(View(Grid::kRadioText), 3, 2);
  QVERIFY(editor);
  // Both quotes are refused while the other characters go in, giving "say hi".
  QTest::keyClicks(editor, "say \"hi\"");
  QCOMPARE(editor->text(), QString("say hi"));
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_COMPARE(Cell(Grid::kRadioText, 3, 2), std::string("say hi"));

  // A quote the encoder sent stays when the cell is edited.
  Cell(Grid::kPs, 5, 1) = "A\"B";
  tabs_->context.Show(Section::kPsPage, 0);
  editor = OpenEditor(View(Grid::kPs), 5, 1);
  QVERIFY(editor);
  editor->end(false);
  QTest::keyClicks(editor, "C\"");
  // The stored quote stays, the typed quote is refused and C is appended: "A\"BC", four
  // characters, within the limit.
  QCOMPARE(editor->text(), QString("A\"BC"));
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_COMPARE(Cell(Grid::kPs, 5, 1), std::string("A\"BC"));
}

// In typed, each "\b" stands for one Backspace press. The rows show: Enter shades unless it leaves
// the cell empty, Esc restores both text and shading, and the other endings keep the text and
// shade it, except in the RadioText Time column.
void GridsEditorTest::endingAnEdit_data() {
  QTest::addColumn<int>("grid");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("before");
  QTest::addColumn<bool>("filled_before");
  QTest::addColumn<QString>("typed");  // empty: no key typed
  QTest::addColumn<int>("ending");
  QTest::addColumn<QString>("after");
  QTest::addColumn<bool>("filled_after");

  const int ps = int(Grid::kPs);
  const int rt = int(Grid::kRadioText);
  // Enter writes back and shades, whatever the column.
  QTest::addRow("PS Enter on an unchanged filled cell (white after a file load)")
      << ps << 0 << "STATION" << false << "" << int(Ending::kEnter) << "STATION" << true;
  QTest::addRow("PS Enter on an empty cell")
      << ps << 0 << "" << false << "" << int(Ending::kEnter) << "" << false;
  QTest::addRow("PS Enter after emptying a cell")
      << ps << 0 << "OLD" << true << "\b\b\b" << int(Ending::kEnter) << "" << false;
  QTest::addRow("PS Esc keeps text and shading")
      << ps << 2 << "OLD" << false << "NEW" << int(Ending::kEsc) << "OLD" << false;
  QTest::addRow("PS Esc keeps a filled cell filled")
      << ps << 2 << "OLD" << true << "\b\b\b" << int(Ending::kEsc) << "OLD" << true;
  // Leaving the cell any other way keeps what was typed.
  QTest::addRow("PS click on another cell")
      << ps << 1 << "" << false << "RADIO 1" << int(Ending::kClickOther) << "RADIO 1" << true;
  QTest::addRow("PS Tab") << ps << 1 << "" << false << "RADIO 2" << int(Ending::kTab) << "RADIO 2"
                          << true;
  QTest::addRow("PS focus elsewhere")
      << ps << 1 << "" << false << "RADIO 3" << int(Ending::kFocusAway) << "RADIO 3" << true;
  QTest::addRow("RadioText Enter in Time shades it")
      << rt << 1 << "00" << false << "\b\b15" << int(Ending::kEnter) << "15" << true;
  QTest::addRow("RadioText leaving Time does not shade it")
      << rt << 1 << "00" << false << "\b\b15" << int(Ending::kClickOther) << "15" << false;
  QTest::addRow("RadioText Time Tab does not shade it")
      << rt << 1 << "00" << false << "\b\b16" << int(Ending::kTab) << "16" << false;
  QTest::addRow("RadioText leaving Text shades it")
      << rt << 2 << "" << false << "Now playing" << int(Ending::kClickOther) << "Now playing"
      << true;
  QTest::addRow("RadioText focus leaving Text shades it")
      << rt << 2 << "" << false << "Traffic" << int(Ending::kFocusAway) << "Traffic" << true;
  QTest::addRow("RadioText Enter on emptied Text")
      << rt << 2 << "News" << true << "\b\b\b\b" << int(Ending::kEnter) << "" << false;
  QTest::addRow("RadioText Esc in Text")
      << rt << 2 << "News" << true << "X" << int(Ending::kEsc) << "News" << true;
}

// Every case edits row 6, so kClickOther lands on row 8 of the same column.
void GridsEditorTest::endingAnEdit() {
  QFETCH(int, grid);
  QFETCH(int, column);
  QFETCH(QString, before);
  QFETCH(bool, filled_before);
  QFETCH(QString, typed);
  QFETCH(int, ending);
  QFETCH(QString, after);
  QFETCH(bool, filled_after);

  const Grid which = static_cast<Grid>(grid);
  const int row = 6;
  Cell(which, row, column) = before.toStdString();
  if (which == Grid::kPs) {
    tabs_->context.session_.config.ps.pages[0].SetFilled(row, column, filled_before);
  } else {
    tabs_->context.session_.config.radiotext.grid.SetFilled(row, column, filled_before);
  }
  // The config is written first and then shown, so the view starts from before and filled_before,
  // and the next check confirms that.
  tabs_->context.Show(Section::kAll);
  QTableView* view = View(which);
  QCOMPARE(Background(view, row, column), filled_before ? kFilled : kWhite);

  QLineEdit* editor = OpenEditor(view, row, column);
  QVERIFY(editor);
  QCOMPARE(editor->text(), before);
  // Moves the cursor after the existing text without selecting, so typed characters append and
  // each Backspace removes the last character.
  editor->end(false);
  for (QChar ch : typed) {
    if (ch == u'\b') {
      QTest::keyClick(editor, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(editor, QString(ch));
    }
  }
  switch (static_cast<Ending>(ending)) {
    case Ending::kEnter:
      QTest::keyClick(editor, Qt::Key_Return);
      break;
    case Ending::kEsc:
      QTest::keyClick(editor, Qt::Key_Escape);
      break;
    case Ending::kClickOther:
      ClickCell(view, row + 2, column);
      break;
    case Ending::kTab:
      QTest::keyClick(editor, Qt::Key_Tab);
      break;
    case Ending::kFocusAway:
      // cboLoopDelay lives on the PS tab but is in the same host, so it serves as the place focus
      // moves to for both grids.
      tabs_->host.findChild<QComboBox*>("cboLoopDelay")->setFocus(Qt::OtherFocusReason);
      break;
  }
  // Passes once the editor is gone or lies elsewhere: a click on another cell can leave an editor
  // open there, so only its position over the edited cell matters.
  QTRY_VERIFY(tabs_->host.findChild<QLineEdit*>("txtGridEdit") == nullptr ||
              !tabs_->host.findChild<QLineEdit*>("txtGridEdit")
                   ->geometry()
                   .intersects(view->visualRect(view->model()->index(row, column))));
  // Config text, stored flag, drawn background and displayed text must all agree after the edit
  // ends.
  QCOMPARE(QString::fromStdString(Cell(which, row, column)), after);
  QCOMPARE(Filled(which, row, column), filled_after);
  QCOMPARE(Background(view, row, column), filled_after ? kFilled : kWhite);
  QCOMPARE(view->model()->index(row, column).data().toString(), after);
}

// Cells loaded from a file are white; the leave-cell rule shades a cell the
// operator passes over with the arrow keys or leaves after Esc, as it does
// after an edit (RadioText: the Text column only).
void GridsEditorTest::leavingACellWithoutAnEditShadesIt() {
  // Written without a Show; the Show in each loop pass below brings them into the views.
  Cell(Grid::kPs, 2, 1) = "LOADED";
  Cell(Grid::kRadioText, 2, 1) = "15";
  Cell(Grid::kRadioText, 2, 2) = "Loaded text";
  tabs_->context.Show(Section::kAll);
  struct Case {
    Grid grid;
    int col;
    bool esc_first;  // an editor opened and closed with Esc before leaving
    bool filled_after;
  };
  const Case cases[] = {
      {Grid::kPs, 1, false, true},
      {Grid::kPs, 1, true, true},
      {Grid::kRadioText, 1, false, false},
      {Grid::kRadioText, 2, true, true},
  };
  // Each case clears the flag and shows again, so the cell is white before the Down key.
  for (const Case& c : cases) {
    QTableView* view = View(c.grid);
    if (c.grid == Grid::kPs) {
      tabs_->context.session_.config.ps.pages[0].SetFilled(2, c.col, false);
    } else {
      tabs_->context.session_.config.radiotext.grid.SetFilled(2, c.col, false);
    }
    tabs_->context.Show(Section::kAll);
    if (c.esc_first) {
      QLineEdit* editor = OpenEditor(view, 2, c.col);
      QVERIFY(editor);
      QTest::keyClick(editor, Qt::Key_Escape);
      // Waits until the editor is destroyed, not just moved, so that Down goes to the grid and not
      // to an editor.
      QTRY_VERIFY(tabs_->host.findChild<QLineEdit*>("txtGridEdit") == nullptr);
    } else {
      view->setFocus(Qt::OtherFocusReason);
      view->setCurrentIndex(view->model()->index(2, c.col));
    }
    QCOMPARE(Background(view, 2, c.col), kWhite);
    // Down to the next row, without an edit.
    QTest::keyClick(view, Qt::Key_Down);
    // The move must not be blocked; only then are the flag and the background of the row left
    // behind checked.
    QCOMPARE(view->currentIndex(), view->model()->index(3, c.col));
    QCOMPARE(Filled(c.grid, 2, c.col), c.filled_after);
    QCOMPARE(Background(view, 2, c.col), c.filled_after ? kFilled : kWhite);
  }
}

// Cases: two heading cells of the PS grid, a heading of the RadioText grid, and RadioText column 0
// on an ordinary row.
void GridsEditorTest::fixedCellsOpenNoEditor() {
  struct Case {
    Grid grid;
    int row, col;
  };
  const Case cases[] = {
      {Grid::kPs, 0, 0}, {Grid::kPs, 0, 4}, {Grid::kRadioText, 0, 2}, {Grid::kRadioText, 7, 0}};
  for (const Case& c : cases) {
    QTableView* view = View(c.grid);
    const QModelIndex before = view->currentIndex();
    ClickCell(view, c.row, c.col);
    QVERIFY(tabs_->host.findChild<QLineEdit*>("txtGridEdit") == nullptr);
    // A fixed cell never becomes the current cell.
    QCOMPARE(view->currentIndex(), before);
  }
  // The headings come from the model: a file that changes one shows it.
  Cell(Grid::kPs, 0, 3) = "31..40";
  tabs_->context.Show(Section::kAll);
  QCOMPARE(View(Grid::kPs)->model()->index(0, 3).data().toString(), QString("31..40"));
  QVERIFY(View(Grid::kPs)->model()->index(0, 3).data(Qt::FontRole).value<QFont>().bold());
}

// transactions records one bool per transaction sent, and operations records one bool per program
// write.
void GridsEditorTest::radioTextSwitchSendsOnlyOperatorChanges() {
  auto* toggle = tabs_->host.findChild<QPushButton*>("togRadiotextEnable");
  QVERIFY(toggle);
  QVERIFY(toggle->isCheckable());
  QCOMPARE(toggle->text(), QString("Enable"));
  // The program writes the switch (as a read does, which the encoder
  // confirms): nothing is sent.
  tabs_->context.session_.config.radiotext_enable = true;
  // Confirming the flag bank marks the config's switch as what the encoder already holds, so the
  // Show that follows sends nothing.
  tabs_->context.confirmed_.Confirm(kFlagBank, tabs_->context.session_.config);
  tabs_->context.Show(Section::kToggles);
  QVERIFY(toggle->isChecked());
  QVERIFY(tabs_->context.transactions.empty());
  // The operator releases it: one transaction, without Updating. This
  // context's encoder never answers: the switch and the model stay on.
  QTest::mouseClick(toggle, Qt::LeftButton);
  // The click records exactly one transaction, stored as false.
  QCOMPARE(tabs_->context.transactions, std::vector<bool>{false});
  QVERIFY(toggle->isChecked());
  QCOMPARE(tabs_->context.session_.config.radiotext_enable, true);
  // Clear switches it off as a program write, with Updating: nothing is
  // sent, and the encoder's switch is no longer known.
  QTest::mouseClick(tabs_->host.findChild<QPushButton*>("cmdClearRadioText"), Qt::LeftButton);
  QVERIFY(!toggle->isChecked());
  // After Clear, the toggle's encoderState property reads "unknown".
  QCOMPARE(toggle->property("encoderState").toString(), QString("unknown"));
  QCOMPARE(tabs_->context.session_.config.radiotext_enable, false);
  QCOMPARE(tabs_->context.transactions.size(), std::size_t{1});
  // The Clear adds no transaction; it appears only as one entry, true, in operations.
  QCOMPARE(tabs_->context.operations, std::vector<bool>{true});
}

// Creates the application and runs every private slot, with init and cleanup called around each
// test function and each data row.
QTEST_MAIN(GridsEditorTest)
#include "grids_editor_test.moc"
