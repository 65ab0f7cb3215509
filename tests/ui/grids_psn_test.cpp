// The PSN and Radiotext tabs in the real window against the encoder
// simulator: the generators through their buttons, the loop delay list that
// follows the page tabs and travels with each page, Make Active, and the
// RadioText live switch.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/config.h"
#include "core/operations/transaction.h"
#include "core/ps/ps_pages.h"
#include "grids_test_support.h"
#include "sim_fixture.h"
#include "ui/marks/text_1252.h"
#include "ui/text_input_dialog.h"

using namespace corvex;
using namespace corvex::testing;

namespace {

const QColor kFilled(225, 225, 225);
const QColor kWhite(255, 255, 255);

QString Letters(int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += QChar(u'A' + i % 26);
  return text;
}

}  // namespace

class GridsPsnTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void generators_data();
  void generators();
  void generatorInputBoxTakesOnlyCellCharacters();
  void loopDelayFollowsThePageTabs();
  void loopDelayIsNamed();
  void rowsNumberTheirSegments();
  void pageTabsReadableAtTheFirstSize();
  void eachPageIsSentWithItsOwnDelay();
  void makeActiveOnPage10();
  void radioTextSwitchGoesLiveOnlyFromTheOperator();

 private:
  QTableView* Page(int page) const {
    return rig_->Find<QTableView>(qPrintable(QString("grdPSN%1").arg(page)));
  }
  QTabWidget* Pages() const { return rig_->Find<QTabWidget>("SSTabPSN"); }
  QComboBox* LoopDelay() const { return rig_->Find<QComboBox>("cboLoopDelay"); }
  Session& session() { return rig_->window->session(); }
  void Click(const char* button) {
    QTest::mouseClick(rig_->Find<QPushButton>(button), Qt::LeftButton);
  }

  SimProcess sim_;
  std::unique_ptr<WindowRig> rig_;
};

void GridsPsnTest::init() {
  QVERIFY(sim_.Start());
  // The simulator's link, which goes away with it (Kill below): its
  // pseudo-terminal, once free, may be given to another test's simulator.
  LinkSettings link;
  link.port = testing::PortNamed(sim_.link().toStdString());
  rig_ = std::make_unique<WindowRig>(link);
  rig_->window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig_->window.get()));
  rig_->Find<QTabWidget>("SSTabMain")->setCurrentIndex(1);
}

void GridsPsnTest::cleanup() {
  rig_.reset();
  sim_.Stop();
}

void GridsPsnTest::generators_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("segments");  // the first ones; the rest empty
  QTest::addColumn<QString>("message");

  const QString twenty = Letters(20);
  QStringList scrolled;
  for (int s = 0; s < 20; ++s) scrolled << twenty.mid(s, 8);
  QTest::addRow("Insert Text, 20 characters")
      << "cmdInsertText" << twenty << QStringList{"ABCDEFGH", "IJKLMNOP", "QRST"} << "";
  QTest::addRow("Scrolling Text, 20 characters") << "cmdScrollingText" << twenty << scrolled << "";

  const QString four_hundred = Letters(400);
  QStringList full;
  for (int s = 0; s < 50; ++s) full << four_hundred.mid(8 * s, 8);
  QTest::addRow("Insert Text, 400 characters") << "cmdInsertText" << four_hundred << full << "";
  const QString hundred = Letters(100);
  QStringList scrolled_full;
  for (int s = 0; s < 50; ++s) scrolled_full << hundred.mid(s, 8);
  QTest::addRow("Scrolling Text, 100 characters: segment 50 holds 50..57")
      << "cmdScrollingText" << hundred << scrolled_full << "";
  QTest::addRow("blanks kept") << "cmdInsertText" << QString(8, QChar(u' ')) + "X"
                               << QStringList{"        ", "X"} << "";
  QTest::addRow("Windows-1252 letters")
      << "cmdInsertText" << QString::fromUtf8("Caf\u00e9 \u20ac5 Gr\u00fc\u00dfe")
      << QStringList{QString::fromUtf8("Caf\u00e9 \u20ac5 "), QString::fromUtf8("Gr\u00fc\u00dfe")}
      << "";
  // Refused: the page keeps everything, its delay included.
  QTest::addRow("Insert Text, 401 characters")
      << "cmdInsertText" << Letters(401) << QStringList() << QString(kPsTextTooLong);
  QTest::addRow("Scrolling Text, 401 characters")
      << "cmdScrollingText" << Letters(401) << QStringList() << QString(kPsTextTooLong);
  QTest::addRow("Cancel") << "cmdInsertText"
                          << "" << QStringList() << "";
}

void GridsPsnTest::generators() {
  QFETCH(QString, button);
  QFETCH(QString, text);
  QFETCH(QStringList, segments);
  QFETCH(QString, message);

  // Page 4 is selected; it and page 5 hold text, page 4 has delay 30.
  Pages()->setCurrentIndex(3);
  QVERIFY(ChooseInCombo(LoopDelay(), "30"));
  for (int p : {3, 4}) {
    for (int s = 0; s < kPsSegments; ++s)
      session().config.ps.Segment(p, s) = "OLD " + std::to_string(s);
  }
  rig_->window->ShowModel(Section::kAll);
  const PsPageSet before = session().config.ps;

  std::vector<std::string> prompts;
  rig_->window->qt_ui().input_provider = [&](const std::string& prompt) {
    prompts.push_back(prompt);
    return ToCp1252(text);
  };
  QTest::mouseClick(rig_->Find<QPushButton>(qPrintable(button)), Qt::LeftButton);
  QCOMPARE(prompts.size(), std::size_t{1});
  QCOMPARE(prompts[0], std::string(button == "cmdInsertText" ? kPsTextPrompt : kPsScrollingPrompt));

  QTableView* view = Page(3);
  if (segments.isEmpty()) {
    QCOMPARE(rig_->messages, message.isEmpty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{message.toStdString()});
    QVERIFY(session().config.ps == before);
    QCOMPARE(LoopDelay()->currentText(), QString("30"));
    QCOMPARE(view->model()->index(1, 0).data().toString(), QString("OLD 0"));
    return;
  }
  QVERIFY(rig_->messages.empty());
  for (int s = 0; s < kPsSegments; ++s) {
    const QModelIndex cell = view->model()->index(PsPageSet::Row(s), PsPageSet::Col(s));
    const QString expected = s < segments.size() ? segments[s] : QString();
    QCOMPARE(cell.data().toString(), expected);
    QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(),
             expected.isEmpty() ? kWhite : kFilled);
  }
  // The page's delay is back to 1; the other pages are untouched.
  QCOMPARE(LoopDelay()->currentText(), QString("1"));
  QCOMPARE(session().config.ps.loop_delay[3], 1);
  QCOMPARE(view->model()->index(0, 2).data().toString(), QString("21-30"));
  QVERIFY(session().config.ps.pages[4] == before.pages[4]);
  QCOMPARE(Page(4)->model()->index(1, 0).data().toString(), QString("OLD 0"));
}

// The real input box: what the operator types goes into the cells as typed,
// and a character the cells cannot hold (or the double quote) is refused at
// the keyboard instead of arriving as "?".
void GridsPsnTest::generatorInputBoxTakesOnlyCellCharacters() {
  rig_->window->qt_ui().input_provider = nullptr;
  QString typed_shown;
  QTimer::singleShot(0, this, [&] {
    auto* dialog = qobject_cast<TextInputDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* edit = dialog->findChild<QLineEdit*>();
    QVERIFY(edit);
    // Key by key, as a keyboard sends them (QTest types ASCII only).
    for (const QChar ch : QString::fromUtf8("Caf\u00e9 \u2192 \"\u20ac5")) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(edit, &press);
    }
    typed_shown = edit->text();
    dialog->accept();
  });
  QTest::mouseClick(rig_->Find<QPushButton>("cmdInsertText"), Qt::LeftButton);
  QCOMPARE(typed_shown, QString::fromUtf8("Caf\u00e9  \u20ac5"));
  QVERIFY(rig_->messages.empty());
  const int page = Pages()->currentIndex();
  QCOMPARE(session().config.ps.Segment(page, 0), std::string("Caf\xe9  \x80"
                                                             "5"));
}

void GridsPsnTest::loopDelayFollowsThePageTabs() {
  QTabWidget* pages = Pages();
  QCOMPARE(pages->count(), 10);
  QCOMPARE(pages->tabText(0), QString("Page 1"));
  QCOMPARE(pages->tabText(9), QString("Page 10"));
  QComboBox* delay = LoopDelay();
  QCOMPARE(delay->count(), 99);
  QCOMPARE(delay->itemText(98), QString("99"));

  QCOMPARE(pages->currentIndex(), 0);
  QVERIFY(ChooseInCombo(delay, "5"));
  QCOMPARE(session().config.ps.loop_delay[0], 5);
  pages->setCurrentIndex(1);
  QCOMPARE(session().view.ps_page, 1);
  QCOMPARE(delay->currentText(), QString("1"));
  QVERIFY(ChooseInCombo(delay, "99"));
  pages->setCurrentIndex(0);
  QCOMPARE(delay->currentText(), QString("5"));
  pages->setCurrentIndex(1);
  QCOMPARE(delay->currentText(), QString("99"));
  // Clear of page 2 puts its delay back to 1, and only its own.
  QTest::mouseClick(rig_->Find<QPushButton>("cmdClearPSN"), Qt::LeftButton);
  QCOMPARE(delay->currentText(), QString("1"));
  pages->setCurrentIndex(0);
  QCOMPARE(delay->currentText(), QString("5"));
}

// "Loop delay" before the list, which Alt+D reaches, and its unit after it.
void GridsPsnTest::loopDelayIsNamed() {
  auto* label = rig_->Find<QLabel>("lblLoopDelay");
  QCOMPARE(label->text(), QStringLiteral("Loop &delay"));
  QCOMPARE(label->buddy(), LoopDelay());
  QCOMPARE(rig_->Find<QLabel>("lblLoopDelaySecs")->text(), QStringLiteral("secs"));
  QTest::keyClick(rig_->window.get(), Qt::Key_D, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), LoopDelay());
}

// Each row of a page says its place in the columns of ten segments; the
// heading row has no number.
void GridsPsnTest::rowsNumberTheirSegments() {
  QTableView* view = Page(0);
  QVERIFY(view->verticalHeader()->isVisible());
  QCOMPARE(view->model()->headerData(0, Qt::Vertical).toString(), QString());
  for (int row = 1; row <= 10; ++row) {
    QCOMPARE(view->model()->headerData(row, Qt::Vertical).toString(), QString::number(row));
  }
  // Row 3 under "11-20" is segment 13.
  session().config.ps.Segment(0, 12) = "THIRTEEN";
  rig_->window->ShowModel(Section::kAll);
  QTRY_COMPARE(view->model()->index(3, 1).data().toString(), QStringLiteral("THIRTEEN"));
  QCOMPARE(view->model()->index(0, 1).data().toString(), QStringLiteral("11-20"));
}

// At the window's first size each page tab reads "Page N" whole, never cut
// to its last letters; those that do not fit are reached by the scroll
// buttons.
void GridsPsnTest::pageTabsReadableAtTheFirstSize() {
  rig_->Find<QTabWidget>("SSTabMain")->setCurrentIndex(1);
  QTabBar* bar = Pages()->tabBar();
  QTRY_VERIFY(bar->isVisible());
  QCOMPARE(bar->elideMode(), Qt::ElideNone);
  for (int i = 0; i < bar->count(); ++i) {
    const QString caption = bar->tabText(i);
    QVERIFY2(bar->tabRect(i).width() > bar->fontMetrics().horizontalAdvance(caption),
             qPrintable(caption));
  }
}

void GridsPsnTest::eachPageIsSentWithItsOwnDelay() {
  // Every page gets a text and its own delay through the controls.
  QTabWidget* pages = Pages();
  for (int p = 0; p < kPsPages; ++p) {
    pages->setCurrentIndex(p);
    rig_->window->qt_ui().input_provider = [p](const std::string&) {
      return "PAGE " + std::to_string(p + 1);
    };
    Click("cmdInsertText");
    QVERIFY2(ChooseInCombo(LoopDelay(), QString::number(7 * p + 3)),
             qPrintable(QString::number(p)));
  }
  // The Send button of one page carries that page's delay...
  pages->setCurrentIndex(1);
  rig_->recorder.Clear();
  Click("cmdSendPSN");
  QVERIFY(rig_->messages.empty());
  QCOMPARE(rig_->recorder.CountCode(0x1C), 50);
  QMap<QString, QByteArray> state = sim_.State();
  QCOMPARE(state.value("PS 1 0"), QByteArray("10PAGE 2  "));
  QVERIFY(state.value("PS 0 0") != QByteArray("03PAGE 1  "));  // not sent yet

  // ... and Send All selects each page in turn, each with its own.
  rig_->Find<QAction>("mnuSendAll")->trigger();
  QVERIFY(rig_->messages.empty());
  state = sim_.State();
  for (int p = 0; p < kPsPages; ++p) {
    const QByteArray expected =
        QByteArray::number(7 * p + 3).rightJustified(2, '0') +
        QByteArray("PAGE " + QByteArray::number(p + 1)).leftJustified(8, ' ');
    QCOMPARE(state.value(QString("PS %1 0").arg(p)), expected);
  }
  // Send All ends on the last page, which shows its own delay.
  QCOMPARE(pages->currentIndex(), 9);
  QCOMPARE(LoopDelay()->currentText(), QString("66"));
}

void GridsPsnTest::makeActiveOnPage10() {
  Pages()->setCurrentIndex(9);
  const std::size_t before = sim_.Frames().size();
  Click("cmdPSNPageActive");
  QVERIFY(rig_->messages.empty());
  QCOMPARE(sim_.Value("ACTIVE"), QByteArray("9"));
  // One Make Active transaction: link check, connect, the active page.
  QCOMPARE(Codes(sim_.Frames(), before), (std::vector<int>{0x05, 0x08, 0x1D}));
}

void GridsPsnTest::radioTextSwitchGoesLiveOnlyFromTheOperator() {
  rig_->Find<QTabWidget>("SSTabMain")->setCurrentIndex(3);
  auto* toggle = rig_->Find<QPushButton>("togRadiotextEnable");
  QVERIFY(toggle && toggle->isCheckable() && !toggle->isChecked());

  // Pressed by the operator: ENQ, connect and one flag frame, which turns
  // flag 2 on in the encoder.
  std::size_t before = sim_.Frames().size();
  QTest::mouseClick(toggle, Qt::LeftButton);
  QVERIFY(rig_->messages.empty());
  QCOMPARE(sim_.Value("FLAG 2"), QByteArray("0102"));
  QCOMPARE(Codes(sim_.Frames(), before), (std::vector<int>{0x05, 0x08, 0x09}));

  // Clear releases it without a frame.
  before = sim_.Frames().size();
  Click("cmdClearRadioText");
  QVERIFY(!toggle->isChecked());
  QCOMPARE(sim_.Frames().size(), before);

  // Reading the list presses it from the encoder without sending it back:
  // one Read RadioText (the two flag reads, then the entries), and none of
  // its frames stores a value.
  before = sim_.Frames().size();
  Click("cmdReadRadioText");
  QVERIFY(rig_->messages.empty());
  QVERIFY(toggle->isChecked());
  const std::vector<SimFrame> read = sim_.Frames();
  std::vector<int> read_codes{0x05, 0x08, 0x09, 0x09};
  read_codes.insert(read_codes.end(), kRadioTextEntries, 0x07);
  QCOMPARE(Codes(read, before), read_codes);
  for (std::size_t i = before; i < read.size(); ++i) QVERIFY(!WrittenValue(read[i].rx));
  // A failed live send puts the switch and the model back: the encoder
  // still has it on.
  sim_.Kill();
  QTest::mouseClick(toggle, Qt::LeftButton);
  QVERIFY(toggle->isChecked());
  QVERIFY(rig_->window->session().config.radiotext_enable);
  QCOMPARE(rig_->messages.size(), std::size_t{1});
}

QTEST_MAIN(GridsPsnTest)
#include "grids_psn_test.moc"
