// Editors that fit what they edit: the generators' input box (count
// against the limit, a text over it kept for the operator to shorten), the
// loop delay list (1 to 99, ten entries at a time), the wheel over a list
// that has no focus, and the Enabled check box of the schedule.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

#include "core/limits.h"
#include "core/ps/ps_pages.h"
#include "grids_test_support.h"
#include "sim_fixture.h"
#include "ui/grids/enabled_check.h"
#include "ui/text_input_dialog.h"

namespace corvex::testing {

namespace {

// One notch of the wheel over `widget`, towards the next entry.
void Wheel(QWidget* widget) {
  const QPointF at = QRectF(widget->rect()).center();
  QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

std::string& ScheduleCell(WindowRig& rig, int day, int row, int col) {
  return rig.window->session().config.schedule.days[day].At(row, col);
}

// Where the check box of an Enabled cell is drawn.
QPoint CheckBoxCentre(QTableView* view, int row) {
  const QModelIndex index = view->model()->index(row, 2);
  auto* delegate = qobject_cast<EnabledCheckDelegate*>(view->itemDelegateForColumn(2));
  if (!delegate) return {};
  QStyleOptionViewItem option;
  option.initFrom(view->viewport());
  option.rect = view->visualRect(index);
  option.widget = view;
  return delegate->CheckRect(option, index).center();
}

}  // namespace

class EditorsFitTest : public QObject {
  Q_OBJECT

 private slots:
  void inputBoxKeepsATextOverTheLimit();
  void generatorTakesTheShortenedText();
  void loopDelayListIsCompact();
  void wheelChangesOnlyAFocusedList();
  void enabledCheckBoxSwitchesLikeTheDoubleClick();
};

void EditorsFitTest::inputBoxKeepsATextOverTheLimit() {
  TextInputDialog dialog(QStringLiteral("Please enter text to insert."), kPsTextMaxLength);
  std::vector<std::string> refusals;
  dialog.set_refusal_sink([&refusals](const std::string& text) { refusals.push_back(text); });
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("txtInput"));
  auto* count = dialog.findChild<QLabel*>(QStringLiteral("lblCount"));
  QVERIFY(edit && count);
  // Wide enough to see a long text: far more than the 200 pixels of old.
  QVERIFY2(edit->minimumWidth() >= edit->fontMetrics().averageCharWidth() * 60,
           qPrintable(QString::number(edit->minimumWidth())));
  dialog.show();

  const QString full(kPsTextMaxLength, QLatin1Char('a'));
  struct {
    QString text;
    QString shown;
  } counts[] = {{QString(), "0 / 400"},
                {"Hello", "5 / 400"},
                {full, "400 / 400"},
                {full + "bc", "402 / 400 \u2014 2 too many"}};
  for (const auto& c : counts) {
    dialog.setText(c.text);
    QCOMPARE(count->text(), c.shown);
  }

  // OK on 402 characters: the message, and the text is still all there
  // with the two too many selected.
  dialog.accept();
  QCOMPARE(refusals, std::vector<std::string>{kPsTextTooLong});
  QVERIFY(dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QCOMPARE(dialog.text(), full + "bc");
  QCOMPARE(edit->selectedText(), QStringLiteral("bc"));
  QTest::keyClick(edit, Qt::Key_Delete);
  QCOMPARE(count->text(), QStringLiteral("400 / 400"));
  dialog.accept();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(refusals.size(), std::size_t{1});

  // A character no settings file can hold is refused as it is typed.
  dialog.setText(QString());
  QTest::keyClicks(edit, "say \"hi\"");
  QCOMPARE(dialog.text(), QStringLiteral("say hi"));
}

// Through the window: the real box, refused once, then shortened and taken.
void EditorsFitTest::generatorTakesTheShortenedText() {
  WindowRig rig;
  rig.window->qt_ui().input_provider = nullptr;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(1);
  const QString too_long = QStringLiteral("RADIO ONE ") + QString(395, QLatin1Char('x'));
  bool refused_with_text_kept = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TextInputDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->setText(too_long);
    dialog->accept();
    refused_with_text_kept = dialog->isVisible() && dialog->text() == too_long;
    dialog->setText(dialog->text().left(10));
    dialog->accept();
  });
  QTest::mouseClick(rig.Find<QPushButton>("cmdInsertText"), Qt::LeftButton);
  QVERIFY(refused_with_text_kept);
  QCOMPARE(rig.messages, std::vector<std::string>{kPsTextTooLong});
  const PsPageGrid& page = rig.window->session().config.ps.pages[0];
  QCOMPARE(page.At(PsPageSet::Row(0), PsPageSet::Col(0)), std::string("RADIO ON"));
  QCOMPARE(page.At(PsPageSet::Row(1), PsPageSet::Col(1)), std::string("E "));
}

void EditorsFitTest::loopDelayListIsCompact() {
  WindowRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(1);
  auto* delay = rig.Find<QComboBox>("cboLoopDelay");
  QCOMPARE(delay->count(), kMaxLoopDelay - kMinLoopDelay + 1);
  QCOMPARE(delay->itemText(0), QStringLiteral("1"));
  QCOMPARE(delay->itemText(delay->count() - 1), QStringLiteral("99"));
  // Opened, the list shows about ten entries and scrolls, whatever the
  // style would do with 99.
  delay->showPopup();
  QAbstractItemView* list = delay->view();
  QTRY_VERIFY(list->isVisible());
  const int row = list->sizeHintForRow(0);
  QVERIFY(row > 0);
  QVERIFY2(
      list->window()->height() <= 12 * row,
      qPrintable(QStringLiteral("%1 high for rows of %2").arg(list->window()->height()).arg(row)));
  delay->hidePopup();
}

void EditorsFitTest::wheelChangesOnlyAFocusedList() {
  WindowRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));

  // Every list and spin box of the window and its dialogs: the wheel
  // without the focus changes nothing and does not take the focus.
  const auto lists = rig.window->findChildren<QComboBox*>();
  QVERIFY(lists.size() >= 4);  // Program Type, Music/Speech, loop delay, CT offset ...
  for (QComboBox* list : lists) {
    QVERIFY2(list->focusPolicy() != Qt::WheelFocus, qPrintable(list->objectName()));
    const int before = list->currentIndex();
    Wheel(list);
    QVERIFY2(list->currentIndex() == before, qPrintable(list->objectName()));
    QVERIFY(!list->hasFocus());
  }
  for (QAbstractSpinBox* spin : rig.window->findChildren<QAbstractSpinBox*>()) {
    QVERIFY2(spin->focusPolicy() != Qt::WheelFocus, qPrintable(spin->objectName()));
  }

  // With the focus the wheel chooses, as before.
  auto* program_type = rig.Find<QComboBox>("cboProgramType");
  program_type->setFocus(Qt::MouseFocusReason);
  QTRY_VERIFY(program_type->hasFocus());
  const int before = program_type->currentIndex();
  Wheel(program_type);
  QCOMPARE(program_type->currentIndex(), before + 1);

  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(1);
  auto* delay = rig.Find<QComboBox>("cboLoopDelay");
  delay->setFocus(Qt::MouseFocusReason);
  QTRY_VERIFY(delay->hasFocus());
  Wheel(delay);
  QCOMPARE(delay->currentText(), QStringLiteral("2"));
}

void EditorsFitTest::enabledCheckBoxSwitchesLikeTheDoubleClick() {
  WindowRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(2);
  auto* view = rig.Find<QTableView>("grdSchedule0");
  QTRY_VERIFY(view->isVisible());
  QCOMPARE(ScheduleCell(rig, 0, 3, 2), std::string("No"));
  const QPoint box = CheckBoxCentre(view, 3);
  QVERIFY(view->visualRect(view->model()->index(3, 2)).contains(box));

  // A click on the box, a double click on it and a double click beside it
  // (on the text) each switch the entry once; a click beside it does not.
  const QPoint beside = CellCentre(view, 3, 2);
  QVERIFY(!QRect(box - QPoint(4, 4), QSize(9, 9)).contains(beside));
  const auto double_click = [view](QPoint at) {
    // What the platform delivers: press, release, double click, release.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
  };
  const auto click = [view](QPoint at) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  };
  struct {
    const char* what;
    std::function<void()> act;
    const char* after;
  } steps[] = {{"click on the box", [&] { click(box); }, "Yes"},
               {"click on the box again", [&] { click(box); }, "No"},
               {"double click on the box", [&] { double_click(box); }, "Yes"},
               {"double click beside the box", [&] { double_click(beside); }, "No"},
               {"click beside the box", [&] { click(beside); }, "No"}};
  for (const auto& step : steps) {
    step.act();
    QVERIFY2(ScheduleCell(rig, 0, 3, 2) == step.after, step.what);
    QCOMPARE(view->model()->index(3, 2).data().toString(), QString::fromLatin1(step.after));
  }
  // The page chooser stays shut; the other hours are untouched.
  QVERIFY(rig.Find<QComboBox>("cboSchedulePage")->isHidden());
  QCOMPARE(ScheduleCell(rig, 0, 4, 2), std::string("No"));
  // A text that is no entry (from a file) has no box to click.
  ScheduleCell(rig, 0, 5, 2) = "Maybe";
  rig.window->ShowModel(Section::kSchedule, 0);
  QCOMPARE(CheckBoxCentre(view, 5), QRect().center());
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::EditorsFitTest)
#include "editors_fit_test.moc"
