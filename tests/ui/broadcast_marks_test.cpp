// What will not be broadcast is visible as it is typed: a RadioText entry
// whose Time is 0 or no number, an AF field that goes out as 0, the PI field
// that takes hex digits only, the blanks at the edges of a PS segment; and
// the grid colours under a light and a dark palette.

#include "ui/marks/broadcast_marks.h"

#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>

#include "grids_test_support.h"
#include "ui/basic/af_check.h"
#include "ui/basic/basic_tab.h"
#include "ui/grids/cell_editor.h"
#include "ui/grids/grid_model.h"
#include "ui/grids/psn_tab.h"
#include "ui/grids/radiotext_tab.h"
#include "ui/marks/grid_colours.h"

using namespace corvex;
using namespace corvex::testing;

namespace {

// Dark base (35, 35, 35) with light text, so the grid's filled shade has to come out lighter than
// an empty cell; the "dark" and "black base" rows are built on it.
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  return dark;
}

// The QColor constructor derives the palette's roles from that one button colour, and Base and
// Text are then pinned to white and black so that the "light" row can expect exact shade values.
QPalette LightPalette() {
  QPalette light(QColor(239, 239, 239));
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::Text, Qt::black);
  return light;
}

// Reads a role the model answers with a QBrush and gives back only its colour, so the tests can
// compare grid shading and text with palette colours and contrast thresholds.
QColor Role(const QModelIndex& index, int role) { return index.data(role).value<QBrush>().color(); }

// Types `text` over the whole of `edit` and confirms it with Enter.
void Retype(QLineEdit* edit, const QString& text) {
  // Focus comes first so the key clicks land in this field; Select All plus Delete empties it so
  // the typed text replaces the old value instead of joining it; Return confirms the entry so the
  // tests can read it back from the session's config.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  TypeText(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

// init builds a fresh tab host for every test function, so no entry or mark carries over from one
// test to the next. cleanup also puts the default locale back to C, because the AF tests set it to
// German or UK English.
class BroadcastMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void radioTextTimeDecidesTheRow_data();
  void radioTextTimeDecidesTheRow();
  void radioTextEditorMarksWhileTyping();
  void afFieldsUnderACommaLocale_data();
  void afFieldsUnderACommaLocale();
  void afCommaIsNoDecimalWhereThePointIs();
  void afReadOrLoadedValueIsMarkedToo();
  void piTakesHexDigitsOnly();
  void gridColoursFollowThePalette_data();
  void gridColoursFollowThePalette();
  void edgeBlanks_data();
  void edgeBlanks();
  void psCellsShowBlanksFaintlyInAFixedPitchFont();

 private:
  // Looks up a grid by object name among the host's children; gives null when there is none.
  QTableView* Grid(const char* name) const { return tabs_->host.findChild<QTableView*>(name); }

  std::unique_ptr<TabHost> tabs_;
  BasicTab* basic_ = nullptr;
};

void BroadcastMarksTest::init() {
  // Only the Basic, PSN and RadioText tabs are added, which is all these tests look at; Show
  // returning false fails the test before any slot runs.
  tabs_ = std::make_unique<TabHost>();
  basic_ = tabs_->Add<BasicTab>();
  tabs_->Add<PsnTab>();
  tabs_->Add<RadioTextTab>();
  QVERIFY(tabs_->Show({1000, 1400}));
}

void BroadcastMarksTest::cleanup() {
  tabs_.reset();
  // The tabs are destroyed before the locale is reset, so no widget is still alive to react to the
  // change.
  QLocale::setDefault(QLocale::c());
}

// Each row is marked when its text is not empty and its Time is not a plain positive number: "00",
// "0", "5x", an empty Time and " 5" with its leading blank are all marked, while "30" and "5" are
// not.
void BroadcastMarksTest::radioTextTimeDecidesTheRow_data() {
  QTest::addColumn<QString>("time");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("marked");
  QTest::newRow("00") << "00"
                      << "News" << true;
  QTest::newRow("0") << "0"
                     << "News" << true;
  QTest::newRow("5x") << "5x"
                      << "News" << true;
  QTest::newRow("empty") << ""
                         << "News" << true;
  QTest::newRow("blank and digit") << " 5"
                                   << "News" << true;
  QTest::newRow("30") << "30"
                      << "News" << false;
  QTest::newRow("5") << "5"
                     << "News" << false;
  // Without a text there is nothing that would have gone out.
  QTest::newRow("00, no text") << "00"
                               << "" << false;
  QTest::newRow("5x, no text") << "5x"
                               << "" << false;
}

// The text is stored before the spy exists, so the last dataChanged the spy records is the one the
// Time edit raised.
void BroadcastMarksTest::radioTextTimeDecidesTheRow() {
  QFETCH(QString, time);
  QFETCH(QString, text);
  QFETCH(bool, marked);
  QTableView* view = Grid("grdRadioText");
  QAbstractItemModel* model = view->model();
  // Through the model, as an edit: the Time's edit redraws the Text cell.
  QVERIFY(model->setData(model->index(7, 2), text));
  QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
  QVERIFY(model->setData(model->index(7, 1), time));
  QVERIFY(!changed.isEmpty());
  const QModelIndex first = changed.last().at(0).toModelIndex();
  const QModelIndex last = changed.last().at(1).toModelIndex();
  // The changed range must cover row 7, column 2: editing Time (column 1) has to repaint the Text
  // cell, or the mark would not appear until that cell is redrawn for another reason.
  QVERIFY(first.column() <= 2 && last.column() >= 2 && first.row() <= 7 && last.row() >= 7);

  const QColor text_colour = GridColoursOf(view->palette()).text;
  // The mark goes on both the Time and the Text cells, and each carries three signs of it: a
  // reason string, a struck-out font and a foreground colour other than the grid's text colour.
  for (const int column : {1, 2}) {
    const QModelIndex cell = model->index(7, column);
    const QString reason = cell.data(GridTableModel::kNotBroadcastRole).toString();
    QCOMPARE(!reason.isEmpty(), marked);
    QCOMPARE(cell.data(Qt::FontRole).value<QFont>().strikeOut(), marked);
    QCOMPARE(Role(cell, Qt::ForegroundRole) != text_colour, marked);
    if (marked) {
      QVERIFY(reason.startsWith(QStringLiteral("Not broadcast")));
      // The tooltip holds the reason, so hovering over a cell explains why it is marked.
      QVERIFY(cell.data(Qt::ToolTipRole).toString().contains(reason));
    }
  }
  // The Num column and the neighbouring rows stay as they are.
  QVERIFY(model->index(7, 0).data(GridTableModel::kNotBroadcastRole).toString().isEmpty());
  QVERIFY(model->index(8, 2).data(GridTableModel::kNotBroadcastRole).toString().isEmpty());
  // The entry itself is unchanged: the mark is display only.
  QCOMPARE(tabs_->context.session_.config.radiotext.grid.At(7, 1), time.toStdString());
}

void BroadcastMarksTest::radioTextEditorMarksWhileTyping() {
  // Written straight into the config, so the row has a text while its Time is edited in the cell
  // editor.
  tabs_->context.session_.config.radiotext.grid.At(3, 2) = "Traffic news";
  QTableView* view = Grid("grdRadioText");
  ClickCell(view, 3, 1);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor && editor->objectName() == "txtGridEdit");
  struct Step {
    const char* typed;
    bool marked;
  };
  // Each step empties the editor and types afresh. Going from marked to unmarked and back shows
  // the editor judges the Time after every keystroke and does not keep an earlier result.
  for (const Step& step :
       {Step{"00", true}, Step{"15", false}, Step{"1x", true}, Step{"", true}, Step{"9", false}}) {
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    TypeText(editor, QString::fromLatin1(step.typed));
    QCOMPARE(editor->property(kNotBroadcastProperty).toBool(), step.marked);
    QCOMPARE(editor->toolTip().startsWith(QStringLiteral("Not broadcast")), step.marked);
  }
  // Escape closes the editor without storing what was typed.
  QTest::keyClick(editor, Qt::Key_Escape);

  // The Text cell of a row whose Time is 00: typing a text shows the mark.
  ClickCell(view, 4, 2);
  editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor && editor->objectName() == "txtGridEdit");
  // While the Text is still empty nothing would go out, so the editor starts unmarked and only
  // typing a character brings the mark.
  QVERIFY(!editor->property(kNotBroadcastProperty).toBool());
  TypeText(editor, QStringLiteral("Hello"));
  QVERIFY(editor->property(kNotBroadcastProperty).toBool());
  QTest::keyClick(editor, Qt::Key_Escape);
}

// Under a comma locale the comma is stored as a point: "95,5" becomes "95.5", and "95,5,5" has
// every comma replaced, giving "95.5.5". The range edges: 87.6 and 107.9 are not marked, 87.5 and
// 108.0 are; "0", "000,0" and a blank field are not marked.
void BroadcastMarksTest::afFieldsUnderACommaLocale_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<bool>("marked");
  QTest::newRow("95,5") << "95,5"
                        << "95.5" << false;
  QTest::newRow("107,9") << "107,9"
                         << "107.9" << false;
  QTest::newRow("87,6") << "87,6"
                        << "87.6" << false;
  QTest::newRow("95.5 with the point") << "95.5"
                                       << "95.5" << false;
  QTest::newRow("100") << "100"
                       << "100" << false;
  QTest::newRow("abc") << "abc"
                       << "abc" << true;
  QTest::newRow("108,0") << "108,0"
                         << "108.0" << true;
  QTest::newRow("87,5") << "87,5"
                        << "87.5" << true;
  QTest::newRow("95,5,5") << "95,5,5"
                          << "95.5.5" << true;
  QTest::newRow("0") << "0"
                     << "0" << false;
  QTest::newRow("000,0") << "000,0"
                         << "000.0" << false;
  QTest::newRow("blank") << ""
                         << "" << false;
}

void BroadcastMarksTest::afFieldsUnderACommaLocale() {
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  QFETCH(bool, marked);
  // The locale is set before typing, because the field reads the default locale when it turns what
  // was typed into the stored text.
  QLocale::setDefault(QLocale(QLocale::German));
  auto* af = tabs_->host.findChild<QLineEdit*>("txtAF3");
  QVERIFY(af);
  Retype(af, typed);
  // txtAF3 is stored at af[2]: the index is one less than the number in the field's name.
  QCOMPARE(QString::fromStdString(tabs_->context.session_.config.basic.af[2]), stored);
  QCOMPARE(af->property(kNotBroadcastProperty).toBool(), marked);
  QCOMPARE(!af->toolTip().isEmpty(), marked);
  // Tinted: its background is no longer the one its frame gives it.
  QCOMPARE(
      af->palette().color(QPalette::Base) != af->parentWidget()->palette().color(QPalette::Base),
      marked);
  if (marked) QVERIFY(af->toolTip().contains(QStringLiteral("goes out as 0")));
  // The other fields keep their value and no mark.
  QCOMPARE(tabs_->context.session_.config.basic.af[1], std::string("000.0"));
  QVERIFY(!tabs_->host.findChild<QLineEdit*>("txtAF2")->property(kNotBroadcastProperty).toBool());
}

void BroadcastMarksTest::afCommaIsNoDecimalWhereThePointIs() {
  // Where the point is the decimal sign, a comma is stored as it was typed and the value is
  // marked. AfStoredText shows this depends on the locale passed in: French turns "95,5" into
  // "95.5", C leaves it as it is.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  auto* af = tabs_->host.findChild<QLineEdit*>("txtAF1");
  Retype(af, QStringLiteral("95,5"));
  QCOMPARE(tabs_->context.session_.config.basic.af[0], std::string("95,5"));
  QVERIFY(af->property(kNotBroadcastProperty).toBool());
  QCOMPARE(AfStoredText(QStringLiteral("95,5"), QLocale(QLocale::French)), QStringLiteral("95.5"));
  QCOMPARE(AfStoredText(QStringLiteral("95,5"), QLocale::c()), QStringLiteral("95,5"));
}

// Values set in the config and shown with Show(kBasic) go through the same check as typed ones;
// going back to a valid value clears both the mark and the tooltip.
void BroadcastMarksTest::afReadOrLoadedValueIsMarkedToo() {
  auto* af = tabs_->host.findChild<QLineEdit*>("txtAF7");
  tabs_->context.session_.config.basic.af[6] = "123.4";
  tabs_->context.Show(Section::kBasic);
  QCOMPARE(af->text(), QStringLiteral("123.4"));
  QVERIFY(af->property(kNotBroadcastProperty).toBool());
  tabs_->context.session_.config.basic.af[6] = "99.9";
  tabs_->context.Show(Section::kBasic);
  QVERIFY(!af->property(kNotBroadcastProperty).toBool());
  QVERIFY(af->toolTip().isEmpty());
}

void BroadcastMarksTest::piTakesHexDigitsOnly() {
  auto* pi = tabs_->host.findChild<QLineEdit*>("txtProgID");
  QVERIFY(pi);
  std::string& stored = tabs_->context.session_.config.basic.pi;
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Characters that are not hex digits are dropped and the rest kept in order ("12G4" gives
  // "124"), lower case stays lower case, and input stops at four characters ("ABCDE" gives
  // "ABCD").
  for (const Case& c : {Case{"C2A1", "C2A1"}, Case{"c2a1", "c2a1"}, Case{"12G4", "124"},
                        Case{"x\"- 9", "9"}, Case{"ABCDE", "ABCD"}}) {
    Retype(pi, QString::fromLatin1(c.typed));
    QCOMPARE(stored, std::string(c.kept));
  }
  // What a file brought stays and can be shortened; no new one joins it.
  stored = "Z1";
  tabs_->context.Show(Section::kBasic);
  QCOMPARE(pi->text(), QStringLiteral("Z1"));
  pi->setFocus();
  pi->end(false);
  // "Q" is refused even though the field already holds "Z", a non-hex character; an "F" typed
  // after it is accepted, and Delete at the start removes the "Z", so the field can be shortened.
  TypeText(pi, QStringLiteral("Q"));
  QCOMPARE(pi->text(), QStringLiteral("Z1"));
  TypeText(pi, QStringLiteral("F"));
  QCOMPARE(pi->text(), QStringLiteral("Z1F"));
  pi->home(false);
  QTest::keyClick(pi, Qt::Key_Delete);
  QCOMPARE(pi->text(), QStringLiteral("1F"));
}

void BroadcastMarksTest::gridColoursFollowThePalette_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::addColumn<bool>("dark");
  QTest::newRow("light") << LightPalette() << false;
  QTest::newRow("dark") << DarkPalette() << true;
  QPalette black = DarkPalette();
  black.setColor(QPalette::Base, Qt::black);
  black.setColor(QPalette::Text, Qt::white);
  QTest::newRow("black base") << black << true;
  QPalette grey = LightPalette();
  grey.setColor(QPalette::Base, QColor(200, 200, 200));
  QTest::newRow("grey base") << grey << false;
}

void BroadcastMarksTest::gridColoursFollowThePalette() {
  QFETCH(QPalette, palette);
  QFETCH(bool, dark);
  // Row 1 of page 0 gets one filled and one empty cell, with Shade called after each change, so
  // both background kinds can be read from the model.
  auto& page = tabs_->context.session_.config.ps.pages[0];
  page.At(1, 0) = "FILLED";
  page.Shade(1, 0);
  page.At(1, 1).clear();
  page.Shade(1, 1);
  QTableView* view = Grid("grdPSN0");
  view->setPalette(palette);
  const QAbstractItemModel* model = view->model();
  const QColor filled = Role(model->index(1, 0), Qt::BackgroundRole);
  const QColor empty = Role(model->index(1, 1), Qt::BackgroundRole);
  const QColor text = Role(model->index(1, 0), Qt::ForegroundRole);
  // Row 0 is the grid's heading row; its text needs the same contrast as the cells.
  const QColor heading = Role(model->index(0, 0), Qt::BackgroundRole);
  const QColor heading_text = Role(model->index(0, 0), Qt::ForegroundRole);

  // An empty cell takes the palette's Base exactly, and cell text takes the palette's Text, so
  // only the filled shade is derived.
  QCOMPARE(empty, palette.color(QPalette::Base));
  QCOMPARE(text, palette.color(QPalette::Text));
  // On failure the message shows the contrast ratio that was reached.
  QVERIFY2(ContrastRatio(filled, empty) >= kMinShadeContrast,
           qPrintable(QString::number(ContrastRatio(filled, empty))));
  QVERIFY(ContrastRatio(text, filled) >= kMinTextContrast);
  QVERIFY(ContrastRatio(text, empty) >= kMinTextContrast);
  QVERIFY(ContrastRatio(heading_text, heading) >= kMinTextContrast);
  // Filled is the darker in a light theme, the lighter in a dark one.
  QCOMPARE(filled.lightness() > empty.lightness(), dark);
  // Only the plain light palette has fixed expected colours; the other rows are checked by
  // contrast and lightness alone.
  if (QTest::currentDataTag() == QByteArray("light")) {
    QCOMPARE(filled, QColor(225, 225, 225));
    QCOMPARE(empty, QColor(255, 255, 255));
  }
  // A not-broadcast text stays readable on the filled shading.
  QVERIFY(ContrastRatio(GridColoursOf(palette).unused_text, filled) >= 3.0);
}

// Positions are counted only in the runs of blanks at the start and at the end: " A B " gives 0
// and 4, the inner blank is left out, and a segment made only of blanks gives every index.
void BroadcastMarksTest::edgeBlanks_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QList<qsizetype>>("positions");
  QTest::newRow("empty") << "" << QList<qsizetype>{};
  QTest::newRow("no blanks") << "RADIO" << QList<qsizetype>{};
  QTest::newRow("inner blank only") << "FM 1" << QList<qsizetype>{};
  QTest::newRow("leading") << "  FM" << QList<qsizetype>{0, 1};
  QTest::newRow("trailing") << "FM   " << QList<qsizetype>{2, 3, 4};
  QTest::newRow("both, inner kept") << " A B " << QList<qsizetype>{0, 4};
  QTest::newRow("blanks only") << "   " << QList<qsizetype>{0, 1, 2};
}

void BroadcastMarksTest::edgeBlanks() {
  QFETCH(QString, text);
  QFETCH(QList<qsizetype>, positions);
  const std::vector<qsizetype> found = EdgeBlankPositions(text);
  // Copied into a QList so QCOMPARE can print both sides when they differ.
  QCOMPARE(QList<qsizetype>(found.begin(), found.end()), positions);
}

void BroadcastMarksTest::psCellsShowBlanksFaintlyInAFixedPitchFont() {
  auto& page = tabs_->context.session_.config.ps.pages[0];
  QTableView* view = Grid("grdPSN0");
  const QModelIndex cell = view->model()->index(2, 0);
  QVERIFY(cell.data(Qt::FontRole).value<QFont>().fixedPitch());

  // The cell is left unfilled for both pictures so the shading cannot cause the difference.
  // Show(kPsPage, 0) and then Show(kAll) refresh the view before only the cell's rectangle is
  // grabbed.
  const auto picture = [&](const std::string& text) {
    page.At(2, 0) = text;
    page.SetFilled(2, 0, false);  // the same shading for both pictures
    tabs_->context.Show(Section::kPsPage, 0);
    tabs_->context.Show(Section::kAll);
    return view->grab(view->visualRect(cell)).toImage();
  };
  const QImage empty = picture("");
  const QImage blanks = picture("    ");
  // The model keeps the blanks; only the drawing shows them.
  QCOMPARE(cell.data().toString(), QStringLiteral("    "));
  // The model holds the four blanks unchanged, so a different image can only come from the way the
  // blanks are drawn.
  QVERIFY(empty != blanks);

  // The editor shows the segment in the same font.
  ClickCell(view, 2, 0);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor && editor->objectName() == "txtGridEdit");
  // The editor uses the same fixed-pitch font as the cell, so blanks line up the same way while
  // editing; Escape then leaves without storing anything.
  QVERIFY(editor->font().fixedPitch());
  QTest::keyClick(editor, Qt::Key_Escape);
}

// Creates the application object the widgets need and runs every private slot, with init before it
// and cleanup after it.
QTEST_MAIN(BroadcastMarksTest)
#include "broadcast_marks_test.moc"
