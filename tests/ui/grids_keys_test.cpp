// The keyboard on the tabs: typing on the current cell of each grid starts
// an edit with that character, Enter and F2 start one on the cell's text,
// Delete empties a cell as one edit, Space switches a schedule entry; the
// keys that move the current cell while an editor is open; the mnemonics of
// the tabs' buttons clash neither with each other nor with the menus; and
// the Tab key walks every tab and the clock dialog in reading order.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <map>
#include <memory>

#include "focus_walk.h"
#include "grids_test_support.h"
#include "mnemonics.h"
#include "sim_fixture.h"
#include "ui/clock_dialog.h"
#include "ui/grids/grid_model.h"
#include "ui/grids/psn_tab.h"
#include "ui/grids/radiotext_tab.h"
#include "ui/grids/schedule_tab.h"

using namespace corvex;
using namespace corvex::testing;

class GridsKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void typingOnTheCurrentCellStartsAnEditWithIt_data();
  void typingOnTheCurrentCellStartsAnEditWithIt();
  void enterAndF2EditTheCellsText_data();
  void enterAndF2EditTheCellsText();
  void refusedCharacterKeepsTheCellsText();
  void keysWithCommandModifiersAreLeftToTheWindow();
  void deleteEmptiesTheCellAsOneEdit();
  void schedulePageCellTakesKeys();
  void moveKeysOnAnOpenEditor_data();
  void moveKeysOnAnOpenEditor();
  void spaceWithAModifierSwitchesNothing();
  void mnemonicsAreUniquePerTab();
  void tabOrderFollowsTheLayout_data();
  void tabOrderFollowsTheLayout();
  void clockDialogTabOrder();

 private:
  QTableView* Grid(const char* name) const { return tabs_->host.findChild<QTableView*>(name); }
  // Makes (row, col) the current cell without opening an editor, the focus
  // on the grid.
  void Select(QTableView* view, int row, int col);
  std::string& CellText(const char* grid, int row, int col);

  std::unique_ptr<TabHost> tabs_;
};

void GridsKeysTest::init() {
  tabs_ = std::make_unique<TabHost>();
  tabs_->Add<PsnTab>();
  tabs_->Add<RadioTextTab>();
  tabs_->Add<ScheduleTab>();
  QVERIFY(tabs_->Show({900, 1200}));
}

void GridsKeysTest::cleanup() { tabs_.reset(); }

void GridsKeysTest::Select(QTableView* view, int row, int col) {
  view->setFocus();
  view->setCurrentIndex(view->model()->index(row, col));
}

std::string& GridsKeysTest::CellText(const char* grid, int row, int col) {
  EncoderConfig& config = tabs_->context.session_.config;
  if (QByteArray(grid) == "grdRadioText") return config.radiotext.grid.At(row, col);
  if (QByteArray(grid) == "grdSchedule0") return config.schedule.days[0].At(row, col);
  return config.ps.pages[0].At(row, col);
}

void GridsKeysTest::typingOnTheCurrentCellStartsAnEditWithIt_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("after");
  QTest::newRow("PS segment") << "grdPSN0" << 1 << 0 << "OLDTEXT"
                              << "NEWS"
                              << "NEWS";
  QTest::newRow("PS segment, a blank first") << "grdPSN0" << 2 << 4 << ""
                                             << " FM"
                                             << " FM";
  QTest::newRow("RadioText text") << "grdRadioText" << 3 << 2 << "Old"
                                  << "Now playing"
                                  << "Now playing";
  QTest::newRow("RadioText time") << "grdRadioText" << 3 << 1 << "00"
                                  << "30"
                                  << "30";
  // The typing limit holds for the first character too: a ninth is refused.
  QTest::newRow("PS limit") << "grdPSN0" << 1 << 1 << ""
                            << "ABCDEFGHI"
                            << "ABCDEFGH";
}

void GridsKeysTest::typingOnTheCurrentCellStartsAnEditWithIt() {
  QFETCH(QString, grid);
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(QString, before);
  QFETCH(QString, typed);
  QFETCH(QString, after);
  const QByteArray name = grid.toLatin1();
  CellText(name, row, col) = before.toStdString();
  QTableView* view = Grid(name);
  QVERIFY(view);
  Select(view, row, col);

  TypeText(view, typed.left(1));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor && editor->objectName() == "txtGridEdit");
  // The first character replaces the cell's text, as in a spreadsheet.
  QCOMPARE(editor->text(), typed.left(1));
  TypeText(editor, typed.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_VERIFY(QApplication::focusWidget() != editor);
  QCOMPARE(QString::fromStdString(CellText(name, row, col)), after);
  // Enter shaded it, as it does for any edit.
  QVERIFY(view->model()->index(row, col).data(GridTableModel::kFilledRole).toBool());
}

void GridsKeysTest::enterAndF2EditTheCellsText_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("key");
  for (const auto& [grid, col] : {std::pair{"grdPSN0", 3}, std::pair{"grdRadioText", 2}}) {
    QTest::addRow("%s Return", grid) << grid << col << int(Qt::Key_Return);
    QTest::addRow("%s keypad Enter", grid) << grid << col << int(Qt::Key_Enter);
    QTest::addRow("%s F2", grid) << grid << col << int(Qt::Key_F2);
  }
}

void GridsKeysTest::enterAndF2EditTheCellsText() {
  QFETCH(QString, grid);
  QFETCH(int, col);
  QFETCH(int, key);
  const QByteArray name = grid.toLatin1();
  CellText(name, 2, col) = "KEEP";
  QTableView* view = Grid(name);
  Select(view, 2, col);
  QTest::keyClick(view, Qt::Key(key));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor && editor->objectName() == "txtGridEdit");
  QCOMPARE(editor->text(), QStringLiteral("KEEP"));
  // Typing goes on at the end of the cell's text.
  TypeText(editor, QStringLiteral("!"));
  QTest::keyClick(editor, Qt::Key_Escape);
  QTRY_VERIFY(QApplication::focusWidget() != editor);
  QCOMPARE(CellText(name, 2, col), std::string("KEEP"));
}

void GridsKeysTest::refusedCharacterKeepsTheCellsText() {
  // The double quote cannot go into a settings file: it starts no edit that
  // would throw the cell's text away.
  CellText("grdPSN0", 1, 2) = "RADIO";
  QTableView* view = Grid("grdPSN0");
  Select(view, 1, 2);
  TypeText(view, QStringLiteral("\""));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor && editor->objectName() == "txtGridEdit");
  QCOMPARE(editor->text(), QStringLiteral("RADIO"));
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_VERIFY(QApplication::focusWidget() != editor);
  QCOMPARE(CellText("grdPSN0", 1, 2), std::string("RADIO"));
}

void GridsKeysTest::keysWithCommandModifiersAreLeftToTheWindow() {
  CellText("grdRadioText", 4, 2) = "Text";
  QTableView* view = Grid("grdRadioText");
  for (const Qt::KeyboardModifier modifier : {Qt::AltModifier, Qt::ControlModifier}) {
    Select(view, 4, 2);
    QTest::keyClick(view, Qt::Key_R, modifier);
    QVERIFY(view->indexWidget(view->currentIndex()) == nullptr);
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
    Select(view, 4, 2);
    QTest::keyClick(view, Qt::Key_Delete, modifier);
    QCOMPARE(CellText("grdRadioText", 4, 2), std::string("Text"));
  }
}

void GridsKeysTest::deleteEmptiesTheCellAsOneEdit() {
  struct Case {
    const char* grid;
    int row, col;
  };
  for (const Case& c :
       {Case{"grdPSN0", 5, 1}, Case{"grdRadioText", 6, 2}, Case{"grdRadioText", 6, 1}}) {
    CellText(c.grid, c.row, c.col) = "SOMETEXT";
    auto* model = qobject_cast<GridTableModel*>(Grid(c.grid)->model());
    QVERIFY(model);
    model->ShadeCell(model->index(c.row, c.col));
    QVERIFY(model->index(c.row, c.col).data(GridTableModel::kFilledRole).toBool());
    QSignalSpy edits(model, &GridTableModel::CellEdited);

    Select(Grid(c.grid), c.row, c.col);
    QTest::keyClick(Grid(c.grid), Qt::Key_Delete);
    QCOMPARE(CellText(c.grid, c.row, c.col), std::string());
    QCOMPARE(edits.count(), 1);
    QVERIFY2(!model->index(c.row, c.col).data(GridTableModel::kFilledRole).toBool(), c.grid);
    // No editor: the edit is complete.
    QCOMPARE(QApplication::focusWidget(), Grid(c.grid));

    // An empty cell gives no second edit.
    QTest::keyClick(Grid(c.grid), Qt::Key_Delete);
    QCOMPARE(edits.count(), 1);
  }
}

void GridsKeysTest::schedulePageCellTakesKeys() {
  QTableView* view = Grid("grdSchedule0");
  auto* chooser = tabs_->host.findChild<QComboBox*>("cboSchedulePage");
  QVERIFY(view && chooser);
  const int page_column = Col(ScheduleColumn::kPage);

  // A digit picks that page at once.
  Select(view, 5, page_column);
  TypeText(view, QStringLiteral("3"));
  QCOMPARE(CellText("grdSchedule0", 5, page_column), std::string("3"));

  // Enter and F2 open the chooser on the cell's page; Enter in it takes it.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
    Select(view, 5, page_column);
    QTest::keyClick(view, key);
    QTRY_VERIFY(chooser->isVisible());
    QCOMPARE(chooser->currentText(), QStringLiteral("3"));
    QTest::keyClick(chooser, Qt::Key_Escape);
    QTRY_VERIFY(!chooser->isVisible());
  }

  // A character that starts no page chooses nothing; the cell keeps its page.
  Select(view, 5, page_column);
  TypeText(view, QStringLiteral("x"));
  QTRY_VERIFY(chooser->isVisible());
  QTest::keyClick(chooser, Qt::Key_Escape);
  QTRY_VERIFY(!chooser->isVisible());
  QCOMPARE(CellText("grdSchedule0", 5, page_column), std::string("3"));
}

// One rule for the keys that move the current cell while an editor is open
// over it: those the editor moves through its contents with stay in it, the
// others move the current cell. The PS cell's text keeps Left and Right,
// however it was opened; the schedule's page list keeps Up and Down only
// when opened on purpose: after one click, Down goes on to the next hour and
// changes nothing. What an editor still open holds is written by Enter.
void GridsKeysTest::moveKeysOnAnOpenEditor_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<QString>("opened");  // how the editor was opened on row 5, column 1
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("row");  // the current cell after the key
  QTest::addColumn<int>("col");
  QTest::addColumn<bool>("open");      // the editor still open after it
  QTest::addColumn<QString>("after");  // the cell's text, after Enter if open
  // The schedule's Page cell holds "3".
  QTest::newRow("page, click, Down") << "grdSchedule0"
                                     << "click" << int(Qt::Key_Down) << 6 << 1 << false << "3";
  QTest::newRow("page, click, Up") << "grdSchedule0"
                                   << "click" << int(Qt::Key_Up) << 4 << 1 << false << "3";
  QTest::newRow("page, click, Right") << "grdSchedule0"
                                      << "click" << int(Qt::Key_Right) << 5 << 2 << false << "3";
  QTest::newRow("page, click, End") << "grdSchedule0"
                                    << "click" << int(Qt::Key_End) << 5 << 2 << false << "3";
  QTest::newRow("page, F2, Down") << "grdSchedule0"
                                  << "F2" << int(Qt::Key_Down) << 5 << 1 << true << "4";
  QTest::newRow("page, Enter, Up") << "grdSchedule0"
                                   << "Enter" << int(Qt::Key_Up) << 5 << 1 << true << "2";
  QTest::newRow("page, typed x, End") << "grdSchedule0"
                                      << "typed x" << int(Qt::Key_End) << 5 << 1 << true << "10";
  QTest::newRow("page, double click, Down")
      << "grdSchedule0"
      << "double click" << int(Qt::Key_Down) << 5 << 1 << true << "4";
  QTest::newRow("page, F2, Right") << "grdSchedule0"
                                   << "F2" << int(Qt::Key_Right) << 5 << 2 << false << "3";
  // The PS cell holds "KEEP": the model the page list follows.
  QTest::newRow("PS, click, Down") << "grdPSN0"
                                   << "click" << int(Qt::Key_Down) << 6 << 1 << false << "KEEP";
  QTest::newRow("PS, F2, Up") << "grdPSN0"
                              << "F2" << int(Qt::Key_Up) << 4 << 1 << false << "KEEP";
  QTest::newRow("PS, click, Left") << "grdPSN0"
                                   << "click" << int(Qt::Key_Left) << 5 << 1 << true << "KEEP";
}

void GridsKeysTest::moveKeysOnAnOpenEditor() {
  QFETCH(QString, grid);
  QFETCH(QString, opened);
  QFETCH(int, key);
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(bool, open);
  QFETCH(QString, after);
  const QByteArray name = grid.toLatin1();
  const bool schedule = name == "grdSchedule0";
  CellText(name, 5, 1) = schedule ? "3" : "KEEP";
  tabs_->context.Show(Section::kAll);
  QTableView* view = Grid(name);
  auto* model = qobject_cast<GridTableModel*>(view->model());
  auto* chooser = tabs_->host.findChild<QComboBox*>("cboSchedulePage");
  QVERIFY(view && model && chooser);
  const WeekSchedule before = tabs_->context.session_.config.schedule;
  QSignalSpy edits(model, &GridTableModel::CellEdited);

  if (opened == "click") {
    ClickCell(view, 5, 1);
  } else if (opened == "double click") {
    DoubleClickCell(view, 5, 1);
  } else {
    Select(view, 5, 1);
    if (opened == "typed x") {
      TypeText(view, QStringLiteral("x"));
    } else {
      QTest::keyClick(view, opened == "F2" ? Qt::Key_F2 : Qt::Key_Return);
    }
  }
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(editor);
  QCOMPARE(editor->objectName(),
           schedule ? QStringLiteral("cboSchedulePage") : QStringLiteral("txtGridEdit"));

  QTest::keyClick(editor, Qt::Key(key));
  QCOMPARE(view->currentIndex(), model->index(row, col));
  if (open) {
    QCOMPARE(QApplication::focusWidget(), editor);
    QTest::keyClick(editor, Qt::Key_Return);
  }
  QTRY_COMPARE(QApplication::focusWidget(), view);
  QVERIFY(chooser->isHidden());
  QCOMPARE(QString::fromStdString(CellText(name, 5, 1)), after);
  if (schedule) {
    // Nothing else changed, and a cell left as it was is no edit.
    WeekSchedule expected = before;
    expected.days[0].At(5, 1) = after.toStdString();
    QVERIFY(tabs_->context.session_.config.schedule == expected);
    QCOMPARE(edits.count(), after == "3" ? 0 : 1);
  }
}

// Space on an Enabled cell switches the hour as the double click does (the
// table of grids_schedule_test); with Ctrl, Alt or Meta the key is the
// window's: the entry stays.
void GridsKeysTest::spaceWithAModifierSwitchesNothing() {
  QTableView* view = Grid("grdSchedule0");
  auto* model = qobject_cast<GridTableModel*>(view->model());
  QVERIFY(view && model);
  const int enabled = Col(ScheduleColumn::kEnabled);
  QSignalSpy edits(model, &GridTableModel::CellEdited);
  CellText("grdSchedule0", 4, enabled) = "No";
  tabs_->context.Show(Section::kSchedule, 0);
  for (const Qt::KeyboardModifier modifier :
       {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
    Select(view, 4, enabled);
    QTest::keyClick(view, Qt::Key_Space, modifier);
    QCOMPARE(CellText("grdSchedule0", 4, enabled), std::string("No"));
  }
  QCOMPARE(edits.count(), 0);
  // The same key without one does switch it.
  Select(view, 4, enabled);
  QTest::keyClick(view, Qt::Key_Space);
  QCOMPARE(CellText("grdSchedule0", 4, enabled), std::string("Yes"));
}

void GridsKeysTest::mnemonicsAreUniquePerTab() {
  WindowRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  // Always in reach: the menu bar's titles and the main tabs' captions.
  std::map<QChar, QString> always;
  for (QAction* menu : rig.window->menuBar()->actions()) {
    const QChar letter = MnemonicOf(menu->text());
    if (letter.isNull()) continue;
    QVERIFY2(always.emplace(letter, menu->text()).second, qPrintable(menu->text()));
  }
  auto* tabs = rig.Find<QTabWidget>("SSTabMain");
  QVERIFY(tabs);
  for (int t = 0; t < tabs->count(); ++t) {
    const QChar letter = MnemonicOf(tabs->tabText(t));
    if (!letter.isNull()) QVERIFY(always.emplace(letter, tabs->tabText(t)).second);
  }

  const std::map<int, std::vector<const char*>> exchange_buttons{
      {0, {"cmdReadBasic", "cmdSendBasic", "cmdClearBasicPage"}},
      {1, {"cmdReadPSN", "cmdSendPSN", "cmdClearPSN"}},
      {2, {"cmdReadSchedule", "cmdSendSchedule", "cmdClearSchedule"}},
      {3, {"cmdReadRadioText", "cmdSendRadioText", "cmdClearRadioText"}},
  };
  for (int t = 0; t < tabs->count(); ++t) {
    std::map<QChar, QString> used = always;
    QStringList captions;
    for (QAbstractButton* button : tabs->widget(t)->findChildren<QAbstractButton*>()) {
      captions << button->text();
    }
    for (QLabel* label : tabs->widget(t)->findChildren<QLabel*>()) captions << label->text();
    for (QGroupBox* box : tabs->widget(t)->findChildren<QGroupBox*>()) captions << box->title();
    for (const QString& caption : captions) {
      const QChar letter = MnemonicOf(caption);
      if (letter.isNull()) continue;
      const auto [at, fresh] = used.emplace(letter, caption);
      QVERIFY2(
          fresh,
          qPrintable(QStringLiteral("tab %1: \"%2\" and \"%3\"").arg(t).arg(caption, at->second)));
    }
    // Read, Send and Clear each have one, and the key reaches the button.
    for (const char* name : exchange_buttons.at(t)) {
      auto* button = rig.Find<QPushButton>(name);
      QVERIFY2(button, name);
      QVERIFY2(!MnemonicOf(button->text()).isNull(), name);
      QCOMPARE(button->shortcut(), QKeySequence::mnemonic(button->text()));
    }
  }
}

void GridsKeysTest::tabOrderFollowsTheLayout_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<QStringList>("order");
  QStringList basic{"txtProgID",          "cboProgramType", "cboMusicSpeech", "chkTrafficProgram",
                    "togTrafficAnnounce", "cmdSyncCT",      "cmdModifyCT",    "chkSendCTEnable",
                    "togClockEnable",     "chkStereo",      "chkArtificial",  "chkCompressed",
                    "chkDynamic"};
  for (int i = 1; i <= 7; ++i) basic << QStringLiteral("txtAF%1").arg(i);
  basic << "cmdReadBasic"
        << "cmdSendBasic"
        << "cmdClearBasicPage";
  QTest::newRow("Basic") << 0 << basic;
  QTest::newRow("PSN") << 1 << QStringList{"grdPSN0",      "cmdInsertText",    "cmdScrollingText",
                                           "cboLoopDelay", "cmdPSNPageActive", "cmdReadPSN",
                                           "cmdSendPSN",   "cmdClearPSN"};
  QTest::newRow("Schedule") << 2
                            << QStringList{"grdSchedule0", "cmdReadSchedule", "cmdSendSchedule",
                                           "cmdClearSchedule"};
  QTest::newRow("Radiotext") << 3
                             << QStringList{"grdRadioText", "togRadiotextEnable",
                                            "cmdReadRadioText", "cmdSendRadioText",
                                            "cmdClearRadioText"};
}

void GridsKeysTest::tabOrderFollowsTheLayout() {
  QFETCH(int, tab);
  QFETCH(QStringList, order);
  WindowRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(tab);
  QWidget* first = rig.Find(order.front().toLatin1().constData());
  QVERIFY(first);
  const QStringList walked = TabWalk(first);
  // Only this tab's controls, in the order they are met.
  QStringList on_tab;
  for (const QString& name : walked) {
    if (order.contains(name)) on_tab << name;
  }
  QCOMPARE(on_tab, order);
}

void GridsKeysTest::clockDialogTabOrder() {
  ClockDialog dialog(tabs_->context);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto* date = dialog.findChild<QWidget*>("DTPickerDate");
  QVERIFY(date);
  QCOMPARE(TabWalk(date), (QStringList{"DTPickerDate", "DTPickerTime", "cboCTOffset", "OKButton",
                                       "CancelButton"}));
}

QTEST_MAIN(GridsKeysTest)
#include "grids_keys_test.moc"
