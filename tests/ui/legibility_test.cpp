// What the operator can read at the sizes and themes stations use: the
// preview's title whole at 1280 px, a key to the week map, the "not known"
// mark readable on a dark theme, PS cells in a font of equal widths whatever
// font or style the desktop sets, line monitor columns as wide as their
// meaning and their bytes up to 17, the Basic tab's frames kept together in a large
// window, and the clock dialog as wide as its caption.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "look_rig.h"
#include "sim_fixture.h"
#include "ui/fixed_font.h"
#include "ui/grids/week_view.h"
#include "ui/live_switches.h"
#include "ui/marks/grid_colours.h"
#include "ui/marks/switch_marks.h"
#include "ui/monitor/line_monitor.h"

namespace corvex::testing {

namespace {

// A dark theme as desktop themes (qt6ct, KDE's Breeze Dark) set it.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(0x35, 0x35, 0x35), text(0xEE, 0xEE, 0xEE);
  for (const auto& [role, colour] : {std::pair{QPalette::Window, window},
                                     {QPalette::Button, QColor(0x40, 0x40, 0x40)},
                                     {QPalette::Base, QColor(0x2A, 0x2A, 0x2A)},
                                     {QPalette::WindowText, text},
                                     {QPalette::ButtonText, text},
                                     {QPalette::Text, text},
                                     {QPalette::Highlight, QColor(0x2A, 0x82, 0xDA)},
                                     {QPalette::HighlightedText, QColor(Qt::white)}}) {
    dark.setColor(role, colour);
  }
  return dark;
}

// The colour a mark is drawn in: its most opaque pixel.
QColor MarkColour(const QIcon& icon) {
  const QImage image = icon.pixmap(QSize(32, 32)).toImage();
  QColor best(Qt::transparent);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.alpha() > best.alpha()) best = pixel;
    }
  }
  return best;
}

// The width a label's text needs on its widest unbreakable word, and the
// height it needs wrapped at `width`.
int WidestWord(const QLabel& label) {
  int widest = 0;
  for (const QString& word : label.text().split(QRegularExpression(QStringLiteral("\\s+")))) {
    widest = std::max(widest, label.fontMetrics().horizontalAdvance(word));
  }
  return widest;
}

}  // namespace

class LegibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void previewTitleWholeAt1280();
  void weekMapHasAKey();
  void notKnownMarkReadsOnTheTheme_data();
  void notKnownMarkReadsOnTheTheme();
  void psCellsKeepEqualWidths_data();
  void psCellsKeepEqualWidths();
  void monitorColumnsFitTheirContent();
  void basicFramesKeepTogether_data();
  void basicFramesKeepTogether();
  void clockDialogAsWideAsItsCaption();
};

// At 1280 px the panel is narrow: the page, why it is on air and what plays
// now wrap onto the lines the label has, no word cut at its edge.
void LegibilityTest::previewTitleWholeAt1280() {
  WindowRig rig;
  Session& session = rig.window->session();
  session.config.ps.Segment(0, 0) = "ONE";
  session.config.ps.Segment(0, 1) = "TWO";
  session.config.radiotext_enable = true;
  session.config.radiotext.grid.At(1, Col(RadioTextColumn::kTime)) = "05";
  session.config.radiotext.grid.At(1, Col(RadioTextColumn::kText)) = "Hello";
  rig.window->ShowModel(Section::kAll);
  ShowAt(*rig.window, {1280, 800});
  auto* title = rig.Find<QLabel>("lblPreviewPage");
  QVERIFY(title->isVisible());
  Save(rig.window.get(), QStringLiteral("preview-1280x800"));
  const QString text = title->text();
  QVERIFY2(text.contains(QStringLiteral("no schedule, none made active")) &&
               text.contains(QStringLiteral("Radiotext entry 1")),
           qPrintable(text));
  const QRect room = title->contentsRect();
  QVERIFY2(WidestWord(*title) <= room.width(),
           qPrintable(QStringLiteral("%1 px for \"%2\"").arg(room.width()).arg(text)));
  const int needed = title->fontMetrics()
                         .boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text)
                         .height();
  QVERIFY2(needed <= room.height(),
           qPrintable(QStringLiteral("needs %1 px, has %2").arg(needed).arg(room.height())));
}

// The key names the three looks of an hour and shows the ten pages in the
// colours the map paints them.
void LegibilityTest::weekMapHasAKey() {
  WindowRig rig;
  ShowAt(*rig.window, {860, 540});
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(2);
  auto* key = rig.Find<QWidget>("weekLegend");
  QVERIFY(key);
  QTRY_VERIFY(key->isVisible());
  for (const char* name : {"lblLegendScheduled", "lblLegendNotEnabled", "lblLegendNow"}) {
    auto* caption = key->findChild<QLabel*>(QString::fromLatin1(name));
    QVERIFY2(caption && caption->isVisible() && !caption->text().isEmpty(), name);
    QVERIFY2(caption->width() >= caption->minimumSizeHint().width(), name);
  }
  // Beside the map, above the now/next line, whole inside the tab.
  auto* map = rig.Find<QWidget>("weekMap");
  auto* now = rig.Find<QWidget>("lblOnAirNow");
  QWidget* tab = rig.Find<QTabWidget>("SSTabMain")->currentWidget();
  QVERIFY(RectIn(key, tab).left() >= RectIn(map, tab).right());
  QVERIFY(RectIn(key, tab).bottom() <= RectIn(now, tab).top());
  QVERIFY(tab->rect().contains(RectIn(key, tab)));
  int pages = 0;
  for (QLabel* swatch : key->findChildren<QLabel*>()) {
    const QString tip = swatch->toolTip();
    if (!tip.startsWith(QStringLiteral("Page "))) continue;
    const int page = tip.mid(5).toInt() - 1;
    const QImage image = swatch->pixmap().toImage();
    QCOMPARE(image.pixelColor(1, 1).rgb(), PageColour(page).rgb());
    ++pages;
  }
  QCOMPARE(pages, kPsPages);
}

void LegibilityTest::notKnownMarkReadsOnTheTheme_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<bool>("themeAfterStart");  // the desktop changes its theme later
  QTest::addColumn<int>("state");             // -1 not known, 0 off, 1 on
  QTest::addRow("dark, not known") << true << false << -1;
  QTest::addRow("dark, off") << true << false << 0;
  QTest::addRow("dark, on") << true << false << 1;
  QTest::addRow("dark after start, not known") << true << true << -1;
  QTest::addRow("light, not known") << false << false << -1;
}

// The mark is drawn in a colour of the theme that reads on what it stands
// on: the button and the window behind it, or the highlight when pressed.
void LegibilityTest::notKnownMarkReadsOnTheTheme() {
  QFETCH(bool, dark);
  QFETCH(bool, themeAfterStart);
  QFETCH(int, state);
  const QPalette before = QApplication::palette();
  const QPalette theme = dark ? DarkPalette() : QApplication::style()->standardPalette();
  if (!themeAfterStart) QApplication::setPalette(theme);
  {
    WindowRig rig;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    if (themeAfterStart) QApplication::setPalette(theme);
    for (const char* name : {"togTrafficAnnounce", "togClockEnable", "togRadiotextEnable"}) {
      auto* toggle = rig.Find<QPushButton>(name);
      if (state >= 0) ShowLiveSwitch(toggle, state == 1);
      QCoreApplication::processEvents();
      const QPalette palette = toggle->palette();
      const QColor mark = MarkColour(toggle->icon());
      QVERIFY2(mark.alpha() == 255, name);
      const std::vector<QColor> grounds =
          state == 1 ? std::vector<QColor>{palette.color(QPalette::Highlight)}
                     : std::vector<QColor>{palette.color(QPalette::Button),
                                           palette.color(QPalette::Window)};
      Save(toggle, QStringLiteral("%1-%2").arg(name, QTest::currentDataTag()));
      for (const QColor& ground : grounds) {
        const double contrast = ContrastRatio(mark, ground);
        QVERIFY2(contrast >= kMinTextContrast,
                 qPrintable(QStringLiteral("%1: %2 on %3, contrast %4")
                                .arg(name, mark.name(), ground.name())
                                .arg(contrast)));
      }
    }
  }
  QApplication::setPalette(before);
  // The measure itself: black on white is the most there is, a colour on
  // itself none.
  QCOMPARE(qRound(ContrastRatio(Qt::black, Qt::white)), 21);
  QCOMPARE(ContrastRatio(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35)), 1.0);
}

void LegibilityTest::psCellsKeepEqualWidths_data() {
  QTest::addColumn<QString>("appFont");     // empty: as it is
  QTest::addColumn<QString>("styleSheet");  // the application's
  QTest::addColumn<QString>("style");       // empty: as it is
  QTest::addRow("proportional application font")
      << QStringLiteral("DejaVu Sans") << QString() << QString();
  QTest::addRow("style sheet font on the grids")
      << QString() << QStringLiteral("QTableView { font-family: \"DejaVu Sans\"; }") << QString();
  QTest::addRow("another style") << QStringLiteral("DejaVu Sans") << QString()
                                 << QStringLiteral("Fusion");
}

// A PS segment is shown, and edited, in a font of equal widths under any
// font, style sheet or style a desktop theme sets.
void LegibilityTest::psCellsKeepEqualWidths() {
  QFETCH(QString, appFont);
  QFETCH(QString, styleSheet);
  QFETCH(QString, style);
  const QFont font_before = QApplication::font();
  const QString sheet_before = qApp->styleSheet();
  const QString style_before = QApplication::style()->name();
  if (!appFont.isEmpty()) QApplication::setFont(QFont(appFont, 11));
  if (!styleSheet.isEmpty()) qApp->setStyleSheet(styleSheet);
  if (!style.isEmpty()) QApplication::setStyle(QStyleFactory::create(style));
  {
    WindowRig rig;
    rig.window->session().config.ps.Segment(0, 0) = "A  B";
    rig.window->ShowModel(Section::kAll);
    ShowAt(*rig.window, {860, 540});
    rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(1);
    auto* grid = rig.Find<QTableView>("grdPSN0");
    QTRY_VERIFY(grid->isVisible());
    const QModelIndex cell = grid->model()->index(1, 1);
    // As the delegate draws it: the cell's font over the grid's.
    const QFont shown = cell.data(Qt::FontRole).value<QFont>().resolve(grid->font());
    QVERIFY2(QFontInfo(shown).fixedPitch(), qPrintable(QFontInfo(shown).family()));
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = grid->findChild<QLineEdit*>();
    QVERIFY(editor);
    QVERIFY2(QFontInfo(editor->font()).fixedPitch(),
             qPrintable(QFontInfo(editor->font()).family()));
  }
  qApp->setStyleSheet(sheet_before);
  QApplication::setFont(font_before);
  if (!style.isEmpty()) QApplication::setStyle(QStyleFactory::create(style_before));

  // A theme that names a proportional font (or none) as its fixed one: a
  // font of equal widths in its size instead; a fixed one is kept.
  const QFont proportional(QStringLiteral("DejaVu Sans"), 13);
  QVERIFY(!QFontInfo(proportional).fixedPitch());
  const QFont chosen = FixedPitchFont(proportional);
  QVERIFY(QFontInfo(chosen).fixedPitch());
  QCOMPARE(chosen.pointSize(), 13);
  const QFont mono(QStringLiteral("DejaVu Sans Mono"), 9);
  QCOMPARE(QFontInfo(FixedPitchFont(mono)).family(), QStringLiteral("DejaVu Sans Mono"));
}

// After a read of long frames (the RadioText entries) the meaning is whole,
// and so are the bytes of every frame of up to 17; a longer frame's are cut
// short, whole in the cell's tooltip. The fault column is the last and takes
// what is left.
void LegibilityTest::monitorColumnsFitTheirContent() {
  SimProcess sim;
  const QByteArray entry =
      QByteArray("05Good morning from the station, with the news at nine").leftJustified(66, ' ');
  QVERIFY(sim.Start({}, {QStringLiteral("RT 0 ") + QString::fromLatin1(entry.toHex())}));
  WindowRig rig(SimLink(sim));
  ShowAt(*rig.window, {1280, 800});
  rig.Find<QAction>("mnuLineMonitor")->trigger();
  LineMonitor& monitor = *rig.window->line_monitor();
  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(3);
  QTest::mouseClick(rig.Find<QPushButton>("cmdReadRadioText"), Qt::LeftButton);
  monitor.ShowPending();
  QVERIFY(rig.messages.empty());
  auto* table = monitor.findChild<QTableView*>(QStringLiteral("tblMonitor"));
  TraceModel& model = *monitor.model();
  QVERIFY(model.rowCount() > 100);
  QHeaderView* header = table->horizontalHeader();
  const QFontMetrics text(table->font());
  const QFontMetrics bytes(
      model.data(model.index(0, TraceModel::kHex), Qt::FontRole).value<QFont>());
  constexpr int kWholeBytes = 17;
  int cut = 0;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QString hex = model.data(model.index(row, TraceModel::kHex)).toString();
    const QString meaning = model.data(model.index(row, TraceModel::kMeaning)).toString();
    if (hex.size() <= 3 * kWholeBytes - 1) {
      QVERIFY2(bytes.horizontalAdvance(hex) < header->sectionSize(TraceModel::kHex),
               qPrintable(hex));
    } else {
      ++cut;
      QVERIFY2(bytes.horizontalAdvance(hex) > header->sectionSize(TraceModel::kHex),
               qPrintable(hex));
      QCOMPARE(model.data(model.index(row, TraceModel::kHex), Qt::ToolTipRole).toString(), hex);
    }
    QVERIFY2(text.horizontalAdvance(meaning) < header->sectionSize(TraceModel::kMeaning),
             qPrintable(meaning));
  }
  QVERIFY(cut > 0);
  QCOMPARE(header->logicalIndexAt(header->length() - 1), int(TraceModel::kFault));
  QVERIFY(header->stretchLastSection());
  // Clear starts the columns afresh.
  monitor.Clear();
  QVERIFY(header->sectionSize(TraceModel::kHex) < bytes.horizontalAdvance(QString(60, 'F')));
}

void LegibilityTest::basicFramesKeepTogether_data() {
  QTest::addColumn<QSize>("size");
  QTest::addRow("1280x800") << QSize(1280, 800);
  QTest::addRow("1920x1080") << QSize(1920, 1080);
}

// A large window shows the frames as large as their fields need, together
// at the top of the tab and centred across it, Read, Send and Clear under
// them: the same block at any large size, the rest of the tab empty around
// it, as much on its left as on its right.
void LegibilityTest::basicFramesKeepTogether() {
  QFETCH(QSize, size);
  WindowRig rig;
  ShowAt(*rig.window, size);
  auto* tab = rig.Find<QWidget>("tabBasic");
  QRect frames;
  for (QGroupBox* frame : tab->findChildren<QGroupBox*>()) frames |= RectIn(frame, tab);
  QRect buttons;
  for (const char* name : {"cmdReadBasic", "cmdSendBasic", "cmdClearBasicPage"}) {
    buttons |= RectIn(rig.Find<QWidget>(name), tab);
  }
  const QRect block = frames | buttons;
  const int slack = 2 * tab->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) + 24;
  const int left = block.left();
  const int right = tab->width() - 1 - block.right();
  QVERIFY2(std::abs(left - right) <= slack && block.top() <= slack,
           qPrintable(QStringLiteral("block at %1,%2, %3 free on its right")
                          .arg(block.left())
                          .arg(block.top())
                          .arg(right)));
  const QSize natural = tab->layout()->sizeHint();
  QVERIFY2(block.width() <= natural.width() && block.height() <= natural.height(),
           qPrintable(QStringLiteral("block %1x%2, natural %3x%4")
                          .arg(block.width())
                          .arg(block.height())
                          .arg(natural.width())
                          .arg(natural.height())));
  QVERIFY2(tab->width() - block.right() > slack && tab->height() - block.bottom() > slack,
           "the block fills the tab");
  QVERIFY(buttons.top() >= frames.bottom() && buttons.top() - frames.bottom() <= slack);
}

// The title bar shows "Modify RDS Time and Date" whole: the dialog is as
// wide as the caption in a bold title font, with room for two title bar
// buttons at least.
void LegibilityTest::clockDialogAsWideAsItsCaption() {
  WindowRig rig;
  QDialog* clock = OpenClockDialog(rig);
  QVERIFY(clock != nullptr);
  QCOMPARE(clock->windowTitle(), QStringLiteral("Modify RDS Time and Date"));
  QFont bold = clock->font();
  bold.setBold(true);
  const int title_bar = clock->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, clock);
  const int needed = QFontMetrics(bold).horizontalAdvance(clock->windowTitle()) + 2 * title_bar;
  QVERIFY2(clock->width() >= needed,
           qPrintable(QStringLiteral("%1 wide, needs %2").arg(clock->width()).arg(needed)));
  clock->reject();
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::LegibilityTest)
#include "legibility_test.moc"
