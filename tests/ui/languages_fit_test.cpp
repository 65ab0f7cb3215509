// Nothing cut in any language: at the window's first size, which is never
// larger than the English one, every tab with both panels open, and every dialog, each label,
// button, field and list is as wide as its text needs and no two overlap
// (layout_problems.h, as main_layout_test checks English); the tabs' and the
// panels' captions and the grids' headings are whole.
//
// With CORVEX_SCREENSHOT_DIR set, the window is saved there tab by tab in
// each language (screenshot-de-basic.png, ...) with its dialogs (look_rig.h);
// docs/ keeps the German ones (tabs:de dialogs:de).

#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionDockWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "core/config.h"
#include "core/operations/compare.h"
#include "core/ps/ps_pages.h"
#include "layout_problems.h"
#include "look_rig.h"
#include "sim_fixture.h"
#include "ui/compare/compare_dialog.h"
#include "ui/core_texts.h"
#include "ui/find_encoder_dialog.h"
#include "ui/language.h"
#include "ui/network_port_dialog.h"
#include "ui/station_service_dialog.h"
#include "ui/text_input_dialog.h"
#include "ui/window/qt_ui.h"

namespace corvex::testing {

namespace {

// Room a cell needs around its text (the item view's margins and the grid
// line), as grids_look_test allows.
constexpr int kCellPadding = 8;

// The captions of `bar`'s tabs that their tabs cut.
QStringList CutTabs(const QTabBar* bar) {
  QStringList cut;
  const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 2;
  for (int i = 0; i < bar->count(); ++i) {
    QString text = bar->tabText(i);
    text.remove(QLatin1Char('&'));
    const int needed = bar->fontMetrics().horizontalAdvance(text) + padding;
    if (bar->tabRect(i).width() < needed) {
      cut << QStringLiteral("tab \"%1\" needs %2, has %3")
                 .arg(text)
                 .arg(needed)
                 .arg(bar->tabRect(i).width());
    }
  }
  return cut;
}

// The heading cells of `view` that their columns cut.
QStringList CutHeadings(const QTableView* view) {
  QStringList cut;
  const QAbstractItemModel* model = view->model();
  QFont bold = view->font();
  bold.setBold(true);
  for (int c = 0; c < model->columnCount(); ++c) {
    const QString text = model->index(0, c).data().toString();
    const int needed = QFontMetrics(bold).horizontalAdvance(text) + kCellPadding;
    if (view->columnWidth(c) < needed) {
      cut << QStringLiteral("%1 heading \"%2\" needs %3, has %4")
                 .arg(view->objectName(), text)
                 .arg(needed)
                 .arg(view->columnWidth(c));
    }
  }
  return cut;
}

// The column headings of a list's header (the last one stretches to the
// list's edge, and its text may run on under a scroll bar).
QStringList CutHeaderSections(const QAbstractItemView* view, const QHeaderView* header) {
  QStringList cut;
  if (!header->isVisible()) return cut;
  for (int c = 0; c + 1 < header->count(); ++c) {
    if (header->isSectionHidden(c)) continue;
    const QString text = view->model()->headerData(c, Qt::Horizontal).toString();
    const int needed = header->fontMetrics().horizontalAdvance(text) + kCellPadding;
    if (header->sectionSize(c) < needed) {
      cut << QStringLiteral("%1 heading \"%2\" needs %3, has %4")
                 .arg(view->objectName(), text)
                 .arg(needed)
                 .arg(header->sectionSize(c));
    }
  }
  return cut;
}

// A panel's title in its title bar.
QStringList CutDockTitle(const QDockWidget* dock) {
  if (!dock->isVisible()) return {};
  const int needed = dock->fontMetrics().horizontalAdvance(dock->windowTitle()) + 8;
  if (dock->width() >= needed) return {};
  return {QStringLiteral("panel \"%1\" needs %2, has %3")
              .arg(dock->windowTitle())
              .arg(needed)
              .arg(dock->width())};
}

QStringList WindowProblems(MainWindow& window) {
  QStringList problems = LayoutProblems(&window);
  for (const QTabBar* bar : window.findChildren<QTabBar*>()) {
    // A tab bar that scrolls (the ten PS pages) shows whole captions or none.
    if (bar->isVisible() && !bar->usesScrollButtons()) problems << CutTabs(bar);
  }
  for (const QTableView* view : window.findChildren<QTableView*>()) {
    if (!view->isVisible()) continue;
    // The grids' headings are their row 0; the line monitor has a header.
    if (view->objectName().startsWith(QLatin1String("grd"))) {
      problems << CutHeadings(view);
    } else {
      problems << CutHeaderSections(view, view->horizontalHeader());
    }
  }
  for (const QDockWidget* dock : window.findChildren<QDockWidget*>()) {
    problems << CutDockTitle(dock);
  }
  return problems;
}

// A dialog shown at the size it opens with.
QStringList DialogProblems(QWidget* dialog) {
  dialog->show();
  if (!QTest::qWaitForWindowExposed(dialog)) return {QStringLiteral("not shown")};
  QCoreApplication::processEvents();
  QStringList problems = LayoutProblems(dialog);
  for (const QTreeWidget* tree : dialog->findChildren<QTreeWidget*>()) {
    problems << CutHeaderSections(tree, tree->header());
    // Every column in sight as the dialog opens, none behind a scroll bar.
    if (tree->header()->length() > tree->viewport()->width()) {
      problems << QStringLiteral("%1's columns need %2, have %3")
                      .arg(tree->objectName())
                      .arg(tree->header()->length())
                      .arg(tree->viewport()->width());
    }
  }
  return problems;
}

void SaveShot(const QString& code, QWidget* widget, const QString& name) {
  Save(widget, QStringLiteral("screenshot-%1-%2").arg(code, name));
}

}  // namespace

class LanguagesFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup() { QVERIFY(InstallLanguage(QString::fromLatin1(kEnglish))); }
  void tabs_data();
  void tabs();
  void dialogs_data();
  void dialogs();

 private:
  QSize english_size_;
};

namespace {

void Rows() {
  QTest::addColumn<QString>("code");
  for (const WindowLanguage& language : kWindowLanguages) {
    if (QLatin1String(language.code) == QLatin1String(kEnglish)) continue;
    QTest::addRow("%s", language.code) << QString::fromLatin1(language.code);
  }
}

}  // namespace

// The English window's first size, which no language exceeds.
void LanguagesFitTest::initTestCase() {
  QVERIFY(InstallLanguage(QString::fromLatin1(kEnglish)));
  WindowRig rig;
  FillBasic(*rig.window);
  ShowAtLookSize(*rig.window, false);
  english_size_ = rig.window->size();
}

void LanguagesFitTest::tabs_data() { Rows(); }

void LanguagesFitTest::tabs() {
  QFETCH(QString, code);
  QVERIFY(InstallLanguage(code));
  WindowRig rig;
  MainWindow& window = *rig.window;
  FillBasic(window);
  FillGrids(window);
  ShowAtLookSize(window, false);
  if (QTest::currentTestFailed()) return;
  // No larger than the English window: a language never makes the window
  // outgrow a screen the English one fits.
  if (window.width() > english_size_.width() || window.height() > english_size_.height()) {
    // What asks for the room: each tab's and the preview's least width.
    QStringList least;
    auto* pages = rig.Find<QTabWidget>("SSTabMain");
    for (int i = 0; i < pages->count(); ++i) {
      least << QStringLiteral("%1 %2")
                   .arg(pages->tabText(i))
                   .arg(pages->widget(i)->minimumSizeHint().width());
    }
    for (const QWidget* frame : window.findChildren<QGroupBox*>()) {
      least
          << QStringLiteral("%1 %2").arg(frame->objectName()).arg(frame->minimumSizeHint().width());
    }
    least << QStringLiteral("preview %1")
                 .arg(rig.Find<QWidget>("ReceiverPreview")->minimumSizeHint().width());
    QFAIL(qPrintable(QStringLiteral("%1x%2, English %3x%4; least widths: %5")
                         .arg(window.width())
                         .arg(window.height())
                         .arg(english_size_.width())
                         .arg(english_size_.height())
                         .arg(least.join(QStringLiteral(", ")))));
  }
  // Both panels open, as keyboard_test has them.
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  QCoreApplication::processEvents();
  auto* tabs = rig.Find<QTabWidget>("SSTabMain");
  const char* const names[] = {"basic", "psn", "schedule", "radiotext"};
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    const QStringList problems = WindowProblems(window);
    QVERIFY2(problems.isEmpty(), qPrintable(tabs->tabText(i) + ": " + problems.join("; ")));
    SaveShot(code, &window, QString::fromLatin1(names[i]));
  }
  // The Schedule tab's day tabs, each in turn (their captions differ most).
  tabs->setCurrentIndex(2);
  auto* days = rig.Find<QTabWidget>("SSTabSchedule");
  for (int d = 0; d < days->count(); ++d) {
    days->setCurrentIndex(d);
    QCoreApplication::processEvents();
    const QStringList problems = WindowProblems(window);
    QVERIFY2(problems.isEmpty(), qPrintable(days->tabText(d) + ": " + problems.join("; ")));
  }
}

void LanguagesFitTest::dialogs_data() { Rows(); }

void LanguagesFitTest::dialogs() {
  QFETCH(QString, code);
  QVERIFY(InstallLanguage(code));
  WindowRig rig;
  QDialog* clock = OpenClockDialog(rig);
  QVERIFY(clock != nullptr);
  QStringList problems = LayoutProblems(clock);
  QVERIFY2(problems.isEmpty(), qPrintable("frmClock: " + problems.join("; ")));
  SaveShot(code, clock, QStringLiteral("clock-dialog"));
  clock->reject();

  rig.Find<QAction>("mnuAbout")->trigger();
  auto* about = rig.Find<QDialog>("frmAbout");
  QVERIFY(about != nullptr);
  problems = DialogProblems(about);
  QVERIFY2(problems.isEmpty(), qPrintable("frmAbout: " + problems.join("; ")));
  SaveShot(code, about, QStringLiteral("about"));
  about->accept();

  FindEncoderDialog find({{"/dev/ttyUSB0", "USB-Serial"}, {"/dev/ttyS0", ""}}, {9600, 19200}, {},
                         {});
  problems = DialogProblems(&find);
  QVERIFY2(problems.isEmpty(), qPrintable("Find Encoder: " + problems.join("; ")));
  SaveShot(code, &find, QStringLiteral("find-encoder"));

  NetworkPortDialog network(QStringLiteral("tcp://192.0.2.1:4001"));
  problems = DialogProblems(&network);
  QVERIFY2(problems.isEmpty(), qPrintable("Network Port: " + problems.join("; ")));

  // Both forms of the station dialog.
  StationServiceDialog station(StationChoice{});
  problems = DialogProblems(&station);
  QVERIFY2(problems.isEmpty(), qPrintable("Station Service: " + problems.join("; ")));
  for (QRadioButton* form : station.findChildren<QRadioButton*>()) {
    form->setChecked(true);
    QCoreApplication::processEvents();
    problems = LayoutProblems(&station);
    QVERIFY2(problems.isEmpty(),
             qPrintable("Station Service, " + form->text() + ": " + problems.join("; ")));
  }

  TextInputDialog input(CoreText(kPsScrollingPrompt), kPsTextMaxLength);
  problems = DialogProblems(&input);
  QVERIFY2(problems.isEmpty(), qPrintable("input box: " + problems.join("; ")));

  // Compare with a difference of each tab.
  EncoderConfig encoder = rig.window->session().config;
  encoder.basic.pi = "C201";
  encoder.ps.Segment(2, 11) = "NEWS    ";
  encoder.schedule.days[0].At(9, 2) = "Yes";
  encoder.radiotext.grid.At(5, 2) = "Traffic on the A40";
  CompareDialog compare(
      *rig.window, CompareConfigs(rig.window->session().config, encoder, WireCharset::kWindows1252),
      encoder, rig.window.get());
  problems = DialogProblems(&compare);
  QVERIFY2(problems.isEmpty(), qPrintable("Compare: " + problems.join("; ")));
  SaveShot(code, &compare, QStringLiteral("compare"));

  // The window's question and a failed transaction's box.
  const auto question =
      MakeQuestionBox(QCoreApplication::translate("corvex::MainWindow",
                                                  "The settings in \"%1\" have changed.\n\nSave "
                                                  "them before %2?")
                          .arg(QStringLiteral("Station.cvx"),
                               QCoreApplication::translate("corvex::MainWindow", "closing")),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                      QMessageBox::Save, {}, rig.window.get());
  problems = DialogProblems(question.get());
  QVERIFY2(problems.isEmpty(), qPrintable("question: " + problems.join("; ")));
  const auto failure = MakeFailureBox(CoreText(kLinkErrorMessage), {}, {}, rig.window.get());
  problems = DialogProblems(failure.get());
  QVERIFY2(problems.isEmpty(), qPrintable("failure: " + problems.join("; ")));
  SaveShot(code, failure.get(), QStringLiteral("link-error"));
  failure->close();

  // Help > Keyboard Shortcuts, as the menu opens it, with every group; and
  // View > Status History.
  rig.Find<QAction>("mnuShortcuts")->trigger();
  auto* shortcuts = rig.Find<QDialog>("dlgShortcuts");
  QVERIFY(shortcuts != nullptr);
  problems = DialogProblems(shortcuts);
  QVERIFY2(problems.isEmpty(), qPrintable("Keyboard Shortcuts: " + problems.join("; ")));
  SaveShot(code, shortcuts, QStringLiteral("keyboard-shortcuts"));
  shortcuts->close();
  rig.Find<QAction>("mnuStatusHistory")->trigger();
  auto* history = rig.Find<QDialog>("dlgStatusHistory");
  QVERIFY(history != nullptr);
  problems = DialogProblems(history);
  QVERIFY2(problems.isEmpty(), qPrintable("Status History: " + problems.join("; ")));
  history->close();
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::LanguagesFitTest)
#include "languages_fit_test.moc"
