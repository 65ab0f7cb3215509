// Undo and Redo of the Edit menu: every kind of edit is one step that Undo
// takes back and shows and Redo makes again, without a word to the encoder;
// a new edit drops what could be redone. The history itself: its limit, and
// the live switches, which are no steps and which Undo leaves alone.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

#include "grids_test_support.h"
#include "sim_fixture.h"
#include "ui/window/edit_history.h"

namespace corvex::testing {

namespace {

void TypePi(WindowRig& rig, const QString& text) {
  auto* pi = rig.Find<QLineEdit>("txtProgID");
  pi->selectAll();
  QTest::keyClicks(pi, text);
  QTest::keyClick(pi, Qt::Key_Return);
}

void SelectTab(WindowRig& rig, int tab) { rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(tab); }

QString Cell(const WindowRig& rig, const char* grid, int row, int col) {
  const QAbstractItemModel* model = rig.Find<QTableView>(grid)->model();
  return model->index(row, col).data().toString();
}

void InsertText(WindowRig& rig, const char* text) {
  SelectTab(rig, 1);
  rig.inputs.push_back(text);
  rig.Find<QPushButton>("cmdInsertText")->click();
}

// One kind of edit: what comes before it, the edit, the name Undo gives it,
// and what the window shows of it.
struct EditKind {
  const char* name;
  std::function<void(WindowRig&)> setup;
  std::function<void(WindowRig&)> edit;
  const char* step;
  std::function<QString(WindowRig&)> shown;
};

std::vector<EditKind> EditKinds() {
  return {
      {"field", nullptr, [](WindowRig& rig) { TypePi(rig, "1234"); }, "field edit",
       [](WindowRig& rig) { return rig.Find<QLineEdit>("txtProgID")->text(); }},
      {"list field", nullptr,
       [](WindowRig& rig) {
         QVERIFY(ChooseInCombo(rig.Find<QComboBox>("cboMusicSpeech"), "Speech"));
       },
       "field edit",
       [](WindowRig& rig) { return rig.Find<QComboBox>("cboMusicSpeech")->currentText(); }},
      {"check box", nullptr,
       [](WindowRig& rig) {
         // On its box: the widget is wider than its box and caption.
         auto* box = rig.Find<QCheckBox>("chkStereo");
         QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
       },
       "field edit",
       [](WindowRig& rig) {
         return QString::number(rig.Find<QCheckBox>("chkStereo")->checkState());
       }},
      {"cell", [](WindowRig& rig) { SelectTab(rig, 3); },
       [](WindowRig& rig) {
         auto* view = rig.Find<QTableView>("grdRadioText");
         ClickCell(view, 2, 2);
         auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
         QVERIFY(editor && editor->objectName() == "txtGridEdit");
         TypeText(editor, QStringLiteral("NEWS AT NINE"));
         QTest::keyClick(editor, Qt::Key_Return);
         // The view writes the text back once the key is handled.
         QTRY_VERIFY(QApplication::focusWidget() != editor);
       },
       "cell edit", [](WindowRig& rig) { return Cell(rig, "grdRadioText", 2, 2); }},
      {"typing on a cell", [](WindowRig& rig) { SelectTab(rig, 3); },
       [](WindowRig& rig) {
         auto* view = rig.Find<QTableView>("grdRadioText");
         view->setFocus();
         view->setCurrentIndex(view->model()->index(2, 2));
         TypeText(view, QStringLiteral("N"));
         auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
         QVERIFY(editor && editor->objectName() == "txtGridEdit");
         TypeText(editor, QStringLiteral("EWS"));
         QTest::keyClick(editor, Qt::Key_Return);
         QTRY_VERIFY(QApplication::focusWidget() != editor);
       },
       "cell edit", [](WindowRig& rig) { return Cell(rig, "grdRadioText", 2, 2); }},
      {"Delete on a cell", [](WindowRig& rig) { InsertText(rig, "STATION"); },
       [](WindowRig& rig) {
         auto* view = rig.Find<QTableView>("grdPSN0");
         view->setFocus();
         view->setCurrentIndex(view->model()->index(1, 0));
         QTest::keyClick(view, Qt::Key_Delete);
       },
       "cell edit", [](WindowRig& rig) { return Cell(rig, "grdPSN0", 1, 0); }},
      {"generator", nullptr, [](WindowRig& rig) { InsertText(rig, "STATION"); }, "Insert Text",
       [](WindowRig& rig) { return Cell(rig, "grdPSN0", 1, 0); }},
      {"Clear", [](WindowRig& rig) { InsertText(rig, "STATION"); },
       [](WindowRig& rig) { rig.Find<QPushButton>("cmdClearPSN")->click(); }, "Clear",
       [](WindowRig& rig) { return Cell(rig, "grdPSN0", 1, 0); }},
      {"loop delay", [](WindowRig& rig) { SelectTab(rig, 1); },
       [](WindowRig& rig) { QVERIFY(ChooseInCombo(rig.Find<QComboBox>("cboLoopDelay"), "7")); },
       "loop delay change",
       [](WindowRig& rig) { return rig.Find<QComboBox>("cboLoopDelay")->currentText(); }},
      {"schedule choice", [](WindowRig& rig) { SelectTab(rig, 2); },
       [](WindowRig& rig) { DoubleClickCell(rig.Find<QTableView>("grdSchedule0"), 1, 2); },
       "schedule choice", [](WindowRig& rig) { return Cell(rig, "grdSchedule0", 1, 2); }},
      {"Space on an Enabled cell", [](WindowRig& rig) { SelectTab(rig, 2); },
       [](WindowRig& rig) {
         auto* view = rig.Find<QTableView>("grdSchedule0");
         view->setFocus();
         view->setCurrentIndex(view->model()->index(1, 2));
         QTest::keyClick(view, Qt::Key_Space);
       },
       "schedule choice", [](WindowRig& rig) { return Cell(rig, "grdSchedule0", 1, 2); }},
      {"read", nullptr,
       [](WindowRig& rig) {
         QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
       },
       "Read", [](WindowRig& rig) { return rig.Find<QLineEdit>("txtProgID")->text(); }},
  };
}

}  // namespace

class EditUndoTest : public QObject {
  Q_OBJECT

 private slots:
  void everyEditIsOneStep();
  void undoShowsTheTabItChanged();
  void historyKeepsItsLimit();
  void switchesAreNoSteps();
};

void EditUndoTest::everyEditIsOneStep() {
  SimProcess sim;
  QVERIFY(sim.Start({}, {"PI 43323031"}));
  for (const EditKind& kind : EditKinds()) {
    WindowRig rig(SimLink(sim));
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    QAction* undo = rig.Find<QAction>("mnuUndo");
    QAction* redo = rig.Find<QAction>("mnuRedo");
    if (kind.setup) kind.setup(rig);
    const EncoderConfig before = rig.window->session().config;
    const QString shown_before = kind.shown(rig);

    kind.edit(rig);
    QVERIFY2(rig.messages.empty(), kind.name);
    const EncoderConfig after = rig.window->session().config;
    const QString shown_after = kind.shown(rig);
    QVERIFY2(!(after == before), kind.name);
    QVERIFY2(shown_after != shown_before, kind.name);
    QVERIFY2(undo->isEnabled(), kind.name);
    QCOMPARE(undo->text(), QStringLiteral("&Undo ") + kind.step);
    QVERIFY2(!redo->isEnabled(), kind.name);

    // Undo restores and shows the settings before the step, and sends
    // nothing.
    const std::size_t opened = rig.recorder.opened.size();
    const std::size_t frames = sim.Frames().size();
    undo->trigger();
    QVERIFY2(rig.window->session().config == before, kind.name);
    QCOMPARE(kind.shown(rig), shown_before);
    QVERIFY2(redo->isEnabled(), kind.name);
    QCOMPARE(redo->text(), QStringLiteral("&Redo ") + kind.step);

    redo->trigger();
    QVERIFY2(rig.window->session().config == after, kind.name);
    QCOMPARE(kind.shown(rig), shown_after);
    QCOMPARE(rig.recorder.opened.size(), opened);
    QCOMPARE(sim.Frames().size(), frames);

    // Undone again, then a new edit: nothing is left to redo.
    undo->trigger();
    SelectTab(rig, 0);
    TypePi(rig, "0BBB");
    QVERIFY2(!redo->isEnabled(), kind.name);
    QCOMPARE(redo->text(), QStringLiteral("&Redo"));
    undo->trigger();
    QVERIFY2(rig.window->session().config == before, kind.name);
    QVERIFY2(rig.messages.empty(), kind.name);
  }
}

// Undo shows the tab, page or day whose settings it restored; New clears
// the history.
void EditUndoTest::undoShowsTheTabItChanged() {
  WindowRig rig;
  auto* pages = rig.Find<QTabWidget>("SSTabPSN");
  SelectTab(rig, 1);
  pages->setCurrentIndex(6);
  rig.inputs.push_back("SEVEN");
  rig.Find<QPushButton>("cmdInsertText")->click();
  QCOMPARE(Cell(rig, "grdPSN6", 1, 0), QStringLiteral("SEVEN"));
  SelectTab(rig, 0);
  pages->setCurrentIndex(0);

  rig.Find<QAction>("mnuUndo")->trigger();
  QCOMPARE(rig.Find<QTabWidget>("SSTabMain")->currentIndex(), 1);
  QCOMPARE(pages->currentIndex(), 6);
  QCOMPARE(Cell(rig, "grdPSN6", 1, 0), QString());

  rig.Find<QAction>("mnuRedo")->trigger();
  rig.answers.push_back(QMessageBox::Discard);
  rig.Find<QAction>("mnuNew")->trigger();
  QVERIFY(!rig.Find<QAction>("mnuUndo")->isEnabled());
  QVERIFY(!rig.Find<QAction>("mnuRedo")->isEnabled());
  QCOMPARE(rig.Find<QAction>("mnuUndo")->text(), QStringLiteral("&Undo"));
}

// The oldest steps go beyond the limit; what is left still undoes in order.
void EditUndoTest::historyKeepsItsLimit() {
  EditHistory history(3);
  EncoderConfig config;
  history.Reset(config);
  for (int step = 1; step <= 5; ++step) {
    config.basic.pi = std::to_string(step);
    QVERIFY(history.Record(config, "step " + std::to_string(step)));
  }
  std::vector<std::string> undone;
  while (history.CanUndo()) {
    undone.push_back(history.UndoName());
    config = *history.Undo(config);
  }
  QCOMPARE(undone, (std::vector<std::string>{"step 5", "step 4", "step 3"}));
  QCOMPARE(config.basic.pi, std::string("2"));
  QVERIFY(!history.Undo(config));
  // Everything undone can be redone.
  while (history.CanRedo()) config = *history.Redo(config);
  QCOMPARE(config.basic.pi, std::string("5"));
}

// The live switches go to the encoder as they are pressed, and the shading
// is display state: neither is a step, and Undo keeps the switches as they
// are now while it restores the edits.
void EditUndoTest::switchesAreNoSteps() {
  EditHistory history;
  EncoderConfig config;
  history.Reset(config);
  config.basic.traffic_announce = true;
  config.clock_enable = true;
  config.radiotext_enable = true;
  config.ps.pages[0].SetFilled(1, 0, true);
  QVERIFY(!history.Record(config, "switches"));
  QVERIFY(!history.CanUndo());

  config.basic.pi = "1234";
  QVERIFY(history.Record(config, "field edit"));
  config.clock_enable = false;
  const EncoderConfig undone = *history.Undo(config);
  QCOMPARE(undone.basic.pi, std::string("0000"));
  QVERIFY(undone.basic.traffic_announce);
  QVERIFY(!undone.clock_enable);
  QVERIFY(undone.radiotext_enable);
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::EditUndoTest)
#include "edit_undo_test.moc"
