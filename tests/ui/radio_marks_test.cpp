// The marks of what a radio shows differently: in a PS cell and a RadioText
// text, under each wire setting, in the cell as stored and in the editor
// while typing, in colours taken from a light, a dark and a grey theme; and
// the Options group that chooses the setting, --charset, and the choice
// remembered between runs.

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "grids_test_support.h"
#include "sim_fixture.h"
#include "ui/grids/cell_editor.h"
#include "ui/grids/grid_model.h"
#include "ui/grids/psn_tab.h"
#include "ui/grids/radiotext_tab.h"
#include "ui/marks/grid_colours.h"
#include "ui/marks/text_1252.h"
#include "ui/program_options.h"

namespace corvex::testing {

class RadioMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void marksTheStoredCell_data() { MarkCases(); }
  void marksTheStoredCell();
  void marksTheEditorWhileTyping_data() { MarkCases(); }
  void marksTheEditorWhileTyping();
  void marksFollowTheWireSetting();
  void marksTheGeneratorInput_data();
  void marksTheGeneratorInput();
  void markColoursFollowThePalette_data();
  void markColoursFollowThePalette();
  void optionsGroupIsRememberedBetweenRuns();
  void readNotesShowBesideTheResult();

 private:
  static void MarkCases();
  QTableView* View(bool ps) const {
    return tabs_->host.findChild<QTableView*>(ps ? "grdPSN0" : "grdRadioText");
  }
  std::unique_ptr<TabHost> tabs_;
};

namespace {
// Row and column of the first PS segment and of entry 1's Text.
constexpr int kPsRow = 1, kPsCol = 0;
constexpr int kRtRow = 1, kRtCol = 2;
}  // namespace

void RadioMarksTest::initTestCase() {
  // Nothing of the user's own settings is read or written.
  QStandardPaths::setTestModeEnabled(true);
}

void RadioMarksTest::init() {
  tabs_ = std::make_unique<TabHost>();
  // Entry 1 in use, so that its Text carries no mark but the radio's.
  tabs_->context.session_.config.radiotext.grid.At(kRtRow, 1) = "30";
  tabs_->Add<PsnTab>();
  tabs_->Add<RadioTextTab>();
  QVERIFY(tabs_->Show({900, 900}));
}

void RadioMarksTest::cleanup() { tabs_.reset(); }

void RadioMarksTest::MarkCases() {
  QTest::addColumn<bool>("ps");  // false: a RadioText text
  QTest::addColumn<int>("charset");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("tooltip");  // empty: no mark

  const int w1252 = static_cast<int>(WireCharset::kWindows1252);
  const int rds = static_cast<int>(WireCharset::kRds);
  const QString cafe = QString::fromUtf8("Café");
  QTest::addRow("PS é as typed") << true << w1252 << cafe
                                 << QString::fromUtf8("A radio shows: CafŊ");
  QTest::addRow("PS é translated") << true << rds << cafe << QString();
  QTest::addRow("PS ASCII") << true << w1252 << "RADIO 1" << QString();
  QTest::addRow("PS ’ translated to its look-alike")
      << true << rds << QString::fromUtf8("It’s") << "A radio shows: It's";
  QTest::addRow("RT é as typed") << false << w1252 << QString::fromUtf8("Café au lait")
                                 << QString::fromUtf8("A radio shows: CafŊ au lait");
  QTest::addRow("RT é translated")
      << false << rds << QString::fromUtf8("Café au lait") << QString();
  QTest::addRow("RT ’ translated to its look-alike")
      << false << rds << QString::fromUtf8("Don’t stop") << "A radio shows: Don't stop";
}

void RadioMarksTest::marksTheStoredCell() {
  QFETCH(bool, ps);
  QFETCH(int, charset);
  QFETCH(QString, typed);
  QFETCH(QString, tooltip);
  tabs_->context.session_.link.charset = static_cast<WireCharset>(charset);
  EncoderConfig& config = tabs_->context.session_.config;
  (ps ? config.ps.pages[0].At(kPsRow, kPsCol) : config.radiotext.grid.At(kRtRow, kRtCol)) =
      ToCp1252(typed);
  tabs_->context.Show(Section::kAll);
  const QModelIndex cell = View(ps)->model()->index(ps ? kPsRow : kRtRow, ps ? kPsCol : kRtCol);
  QCOMPARE(cell.data(GridTableModel::kShownDifferentlyRole).toBool(), !tooltip.isEmpty());
  QCOMPARE(cell.data(Qt::ToolTipRole).toString(), tooltip);
  if (const QString dir = qEnvironmentVariable("CORVEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QVERIFY(View(ps)->grab().save(
        QStringLiteral("%1/marked-%2.png").arg(dir, QString::fromUtf8(QTest::currentDataTag()))));
  }
  // The Time column is the encoder's number, never a broadcast text.
  const QModelIndex time = View(false)->model()->index(kRtRow, 1);
  QVERIFY(!time.data(GridTableModel::kShownDifferentlyRole).toBool());
}

void RadioMarksTest::marksTheEditorWhileTyping() {
  QFETCH(bool, ps);
  QFETCH(int, charset);
  QFETCH(QString, typed);
  QFETCH(QString, tooltip);
  tabs_->context.session_.link.charset = static_cast<WireCharset>(charset);
  QTableView* view = View(ps);
  ClickCell(view, ps ? kPsRow : kRtRow, ps ? kPsCol : kRtCol);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor && editor->objectName() == QLatin1String(kCellEditorName));
  // Before the first character that differs the editor is not marked; from
  // it on it is, with the whole text as a radio shows it so far.
  const QString unmarked_palette_base = editor->palette().color(QPalette::Base).name();
  TypeText(editor, typed);
  QCOMPARE(editor->text(), typed);
  QCOMPARE(editor->property(kRadioMarkProperty).toBool(), !tooltip.isEmpty());
  QCOMPARE(editor->toolTip(), tooltip);
  QCOMPARE(editor->palette().color(QPalette::Base).name() != unmarked_palette_base,
           !tooltip.isEmpty());
  if (const QString dir = qEnvironmentVariable("CORVEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QVERIFY(view->grab().save(
        QStringLiteral("%1/marks-%2.png").arg(dir, QString::fromUtf8(QTest::currentDataTag()))));
  }
  // Taking the difference out again takes the mark away.
  editor->clear();
  TypeText(editor, QStringLiteral("OK"));
  QVERIFY(!editor->property(kRadioMarkProperty).toBool());
  QVERIFY(editor->toolTip().isEmpty());
}

// The marks read the wire setting on each look: switching it changes them
// without the cell being edited again.
void RadioMarksTest::marksFollowTheWireSetting() {
  tabs_->context.session_.config.ps.pages[0].At(kPsRow, kPsCol) = "Caf\xE9";
  const QModelIndex cell = View(true)->model()->index(kPsRow, kPsCol);
  tabs_->context.session_.link.charset = WireCharset::kWindows1252;
  QVERIFY(cell.data(GridTableModel::kShownDifferentlyRole).toBool());
  tabs_->context.session_.link.charset = WireCharset::kRds;
  QVERIFY(!cell.data(GridTableModel::kShownDifferentlyRole).toBool());
}

void RadioMarksTest::marksTheGeneratorInput_data() {
  QTest::addColumn<int>("charset");
  QTest::addColumn<QString>("tooltip");
  QTest::addRow("windows-1252") << static_cast<int>(WireCharset::kWindows1252)
                                << QString::fromUtf8("A radio shows: Caf\u014A on air");
  QTest::addRow("rds") << static_cast<int>(WireCharset::kRds) << QString();
}

// Insert Text's input box: its text is broadcast over the page's segments,
// so it is marked as it is typed, like a cell.
void RadioMarksTest::marksTheGeneratorInput() {
  QFETCH(int, charset);
  QFETCH(QString, tooltip);
  LinkSettings link;
  link.charset = static_cast<WireCharset>(charset);
  WindowRig rig(link);
  rig.window->qt_ui().input_provider = nullptr;  // the real box
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  bool seen = false;
  QString shown_tooltip;
  bool marked = false;
  QTimer::singleShot(0, rig.window.get(), [&] {
    auto* box = rig.window->findChild<QDialog*>(QStringLiteral("InputBox"));
    if (box == nullptr) return;
    auto* edit = box->findChild<QLineEdit*>();
    if (edit != nullptr) {
      seen = true;
      TypeText(edit, QString::fromUtf8("Café on air"));
      shown_tooltip = edit->toolTip();
      marked = edit->property(kRadioMarkProperty).toBool();
    }
    box->reject();
  });
  rig.Find<QPushButton>("cmdInsertText")->click();
  QVERIFY(seen);
  QCOMPARE(shown_tooltip, tooltip);
  QCOMPARE(marked, !tooltip.isEmpty());
}

void RadioMarksTest::markColoursFollowThePalette_data() {
  QTest::addColumn<QColor>("base");
  QTest::addColumn<QColor>("text");
  QTest::addColumn<bool>("tinted");  // room for a visible tint
  QTest::addRow("light") << QColor(Qt::white) << QColor(Qt::black) << true;
  QTest::addRow("dark") << QColor(35, 35, 38) << QColor(238, 238, 236) << true;
  // Dim text, which a quarter of the hue would bring under 4.5: less of it.
  QTest::addRow("dark, dim text") << QColor(30, 30, 30) << QColor(150, 150, 150) << true;
  // Black text that barely reads on the grey already: only as much of the
  // hue as keeps it readable.
  QTest::addRow("grey") << QColor(118, 118, 118) << QColor(Qt::black) << false;
}

// The tint of a field and the corner of a cell come from the theme: the
// text reads on the tint, the corner stands out from an empty and a filled
// cell, and the editor, the generator's box and the grid use them.
void RadioMarksTest::markColoursFollowThePalette() {
  QFETCH(QColor, base);
  QFETCH(QColor, text);
  QFETCH(bool, tinted);
  QPalette palette;
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Window, base);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Button, base);
  palette.setColor(QPalette::ButtonText, text);
  const RadioMarkColours colours = RadioMarkColoursOf(palette);
  const GridColours cells = GridColoursOf(palette);
  QVERIFY2(ContrastRatio(colours.tint, text) >= kMinTextContrast, qPrintable(colours.tint.name()));
  if (tinted) {
    // Visibly towards the orange hue: redder than the Base it came from.
    QVERIFY(ContrastRatio(colours.tint, base) > 1.05);
    QVERIFY(colours.tint.red() - colours.tint.blue() > base.red() - base.blue() + 20);
  }
  QVERIFY2(ContrastRatio(colours.corner, cells.empty) >= kMinMarkContrast,
           qPrintable(colours.corner.name()));
  QVERIFY2(ContrastRatio(colours.corner, cells.filled) >= kMinMarkContrast,
           qPrintable(colours.corner.name()));

  // A field marked while typed (the generator's box) takes the tint of its
  // parent's palette, keeping the Text colour.
  QWidget parent;
  parent.setPalette(palette);
  auto* field = new QLineEdit(QString::fromUtf8("Café"), &parent);
  ShowRadioMark(field, WireCharset::kWindows1252);
  QCOMPARE(field->palette().color(QPalette::Base), colours.tint);
  QCOMPARE(field->palette().color(QPalette::Text), text);

  // The grid: the cell editor while typing, and the corner of a stored cell.
  tabs_->context.session_.link.charset = WireCharset::kWindows1252;
  tabs_->host.setPalette(palette);
  ClickCell(View(true), kPsRow + 1, kPsCol);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor && editor->objectName() == QLatin1String(kCellEditorName));
  TypeText(editor, QString::fromUtf8("Café"));
  QVERIFY(editor->property(kRadioMarkProperty).toBool());
  QCOMPARE(editor->palette().color(QPalette::Base), colours.tint);
  QTest::keyClick(editor, Qt::Key_Escape);

  tabs_->context.session_.config.ps.pages[0].At(kPsRow, kPsCol) = "Caf\xE9";
  tabs_->context.Show(Section::kAll);
  QTableView* view = View(true);
  const QRect cell = view->visualRect(view->model()->index(kPsRow, kPsCol));
  const QImage shown = view->viewport()->grab().toImage();
  // Inside the triangle, clear of its anti-aliased edges.
  QCOMPARE(QColor(shown.pixel(cell.topRight() + QPoint(-2, 2))).name(), colours.corner.name());
}

// The Options group chooses the setting, the grids follow, and the next run
// starts with it unless --charset names another.
void RadioMarksTest::optionsGroupIsRememberedBetweenRuns() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString settings = dir.filePath(QStringLiteral("corvex.conf"));
  const ProgramOptions plain = ParseProgramOptions({"corvex"});
  QCOMPARE(StartCharset(plain, settings), WireCharset::kWindows1252);  // nothing remembered

  LinkSettings link;
  link.charset = StartCharset(plain, settings);
  {
    WindowRig rig(link, {}, settings);
    auto* w1252 = rig.window->findChild<QAction*>(QStringLiteral("mnuCharsetWindows1252"));
    auto* rds = rig.window->findChild<QAction*>(QStringLiteral("mnuCharsetRds"));
    QVERIFY(w1252 && rds);
    QCOMPARE(w1252->text(), QStringLiteral("Windows-1252 (as typed)"));
    QCOMPARE(rds->text(), QStringLiteral("RDS character set"));
    QVERIFY(w1252->isChecked() && !rds->isChecked());
    rig.window->session().config.ps.pages[0].At(kPsRow, kPsCol) = "Caf\xE9";
    rig.window->ShowModel(Section::kAll);
    auto* grid = rig.window->findChild<QTableView*>(QStringLiteral("grdPSN0"));
    const QModelIndex cell = grid->model()->index(kPsRow, kPsCol);
    QVERIFY(cell.data(GridTableModel::kShownDifferentlyRole).toBool());

    rds->trigger();
    QVERIFY(rds->isChecked() && !w1252->isChecked());
    QCOMPARE(rig.window->session().link.charset, WireCharset::kRds);
    QVERIFY(!cell.data(GridTableModel::kShownDifferentlyRole).toBool());
    QCOMPARE(rig.window->findChild<QLabel*>(QStringLiteral("lblPreviewPS"))->text(),
             QString::fromUtf8("Café    "));
  }
  // The next run.
  QCOMPARE(StartCharset(plain, settings), WireCharset::kRds);
  link.charset = StartCharset(plain, settings);
  {
    WindowRig rig(link);
    QVERIFY(rig.window->findChild<QAction*>(QStringLiteral("mnuCharsetRds"))->isChecked());
  }
  // --charset is for its run, and is not remembered.
  const ProgramOptions given = ParseProgramOptions({"corvex", "--charset", "windows-1252"});
  QCOMPARE(StartCharset(given, settings), WireCharset::kWindows1252);
  QCOMPARE(StartCharset(plain, settings), WireCharset::kRds);
  // A value the program never wrote starts with the default.
  {
    QSettings file(settings, QSettings::IniFormat);
    file.setValue(QString::fromLatin1(kCharsetSettingKey), QStringLiteral("ebcdic"));
  }
  QCOMPARE(StartCharset(plain, settings), WireCharset::kWindows1252);
}

// A read under the RDS character set names each place it kept a stand-in:
// the first beside the result in the status bar, all in its tooltip; the
// next transaction starts without them.
void RadioMarksTest::readNotesShowBesideTheResult() {
  WindowRig rig;
  const std::vector<std::string> notes{
      "PSN page 3 segment 12: \"Gda\xC5\x84sk\" read as \"Gdansk\"",
      "PSN page 3 segment 14: \"\xCF\x80\" read as \"?\""};
  const TransactionResult result = rig.window->RunTransaction(
      {TransactionKind::kReadPsn, rig.window->session().view.ps_page},
      [&notes](Ports& ports, Session&) {
        for (const std::string& line : notes) ports.ui.ReportTextNote(line);
        return TransactionResult::Ok();
      },
      true);
  QVERIFY(result);
  auto* panel = rig.Find<QLabel>("StatusResult");
  QVERIFY2(panel->text().startsWith(QStringLiteral("Read PSN")), qPrintable(panel->text()));
  QVERIFY2(panel->text().contains(QString::fromUtf8("segment 12: \"Gdańsk\" read as \"Gdansk\"")),
           qPrintable(panel->text()));
  QVERIFY2(panel->text().endsWith(QStringLiteral("(and 1 more)")), qPrintable(panel->text()));
  // The notes are the tooltip's details, after the whole result when the
  // panel had to cut it.
  QVERIFY2(panel->toolTip().endsWith(QString::fromStdString(notes[0] + "\n" + notes[1])),
           qPrintable(panel->toolTip()));

  (void)rig.window->RunTransaction(
      {TransactionKind::kReadBasic}, [](Ports&, Session&) { return TransactionResult::Ok(); },
      true);
  QVERIFY(!panel->text().contains(QStringLiteral("Gda")));
  QVERIFY(!panel->toolTip().contains(QStringLiteral("Gda")));
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::RadioMarksTest)
#include "radio_marks_test.moc"
