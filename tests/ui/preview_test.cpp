// The receiver preview played from a fixed clock: which page is on air and
// why, the order and timing of the PS segments and RadioText entries with
// play, pause and step, what a radio shows for a typed text under each wire
// setting, and the on-air warnings.

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <chrono>

#include "core/config.h"
#include "core/onair/on_air.h"
#include "core/session.h"
#include "fakes.h"
#include "grids_test_support.h"
#include "sim_fixture.h"
#include "ui/preview/receiver_preview.h"

namespace corvex::testing {

using namespace std::chrono_literals;

namespace {

// A clock that stands still until the test moves it (Thursday 09:07:00).
using StillClock = FakeClock;

void SetEntry(EncoderConfig& config, int entry, const std::string& time, const std::string& text) {
  config.radiotext.grid.At(entry + 1, Col(RadioTextColumn::kTime)) = time;
  config.radiotext.grid.At(entry + 1, Col(RadioTextColumn::kText)) = text;
}

QString Shown(const ReceiverPreview& preview, const char* name) {
  return preview.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

}  // namespace

class PreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void pageOnAir_data();
  void pageOnAir();
  void playsSegmentsAndEntriesInTurn();
  void pageChangeOnTheHourStartsAtFirstSegment();
  void rendersThroughTheReceiverTable_data();
  void rendersThroughTheReceiverTable();
  void showsOnAirWarnings();
  void showsIndicatorsAndProgrammeTypeList();
  void clockRunsFromWhenItWasSet();
  void windowShowsAndFollowsThePanel();
  void makeActiveMovesThePageOnAir();
};

void PreviewTest::pageOnAir_data() {
  QTest::addColumn<bool>("slotEnabled");
  QTest::addColumn<int>("activePage");  // -1: none made active
  QTest::addColumn<int>("shownPage");   // as the panel numbers it
  QTest::addColumn<QString>("source");

  QTest::addRow("enabled slot wins") << true << 4 << 3 << "schedule";
  QTest::addRow("slot off: made active") << false << 4 << 5 << "made active";
  QTest::addRow("neither: page 1") << false << -1 << 1 << "no schedule, none made active";
}

void PreviewTest::pageOnAir() {
  QFETCH(bool, slotEnabled);
  QFETCH(int, activePage);
  QFETCH(int, shownPage);
  QFETCH(QString, source);
  Session session;
  StillClock clock;
  // Thursday 09:00 plays page 3 when enabled; the hour before plays page 7.
  SetSlot(session.config, 3, 9, "3", slotEnabled);
  SetSlot(session.config, 3, 8, "7", true);
  if (activePage >= 0) session.active_page = activePage;
  for (int page = 0; page < kPsPages; ++page) {
    session.config.ps.Segment(page, 0) = "PAGE" + std::to_string(page + 1);
  }
  ReceiverPreview preview(session, clock);
  QCOMPARE(preview.frame().page.page, shownPage - 1);
  QCOMPARE(Shown(preview, "lblPreviewPS"),
           QStringLiteral("PAGE%1").arg(shownPage).leftJustified(8));
  QVERIFY(Shown(preview, "lblPreviewPage")
              .startsWith(QStringLiteral("Page %1 (%2)").arg(shownPage).arg(source)));
}

void PreviewTest::playsSegmentsAndEntriesInTurn() {
  Session session;
  StillClock clock;
  session.config.ps.Segment(0, 0) = "ONE";
  session.config.ps.Segment(0, 2) = "THREE";  // segment 2 is empty: never shown
  session.config.ps.loop_delay[0] = 3;
  session.config.radiotext_enable = true;
  SetEntry(session.config, 0, "05", "Hello");
  SetEntry(session.config, 1, "00", "Not broadcast");
  SetEntry(session.config, 2, "02", "World");
  ReceiverPreview preview(session, clock);

  struct Expect {
    int segment;
    int entry;
    int next_ms;
  };
  const auto check = [&](const Expect& expect, int line) {
    const QByteArray where = QByteArray("line ") + QByteArray::number(line);
    QVERIFY2(preview.frame().segment == expect.segment, where);
    QVERIFY2(preview.frame().entry == expect.entry, where);
    QVERIFY2(preview.next_change_ms() == expect.next_ms,
             where + " next " + QByteArray::number(preview.next_change_ms()));
  };
  // Segment 1 for 3 s, then segment 3; entry 1 for 5 s, then entry 3 for 2 s.
  check({0, 0, 3000}, __LINE__);
  QCOMPARE(Shown(preview, "lblPreviewPS"), QStringLiteral("ONE     "));
  QCOMPARE(Shown(preview, "lblPreviewRT"), QStringLiteral("Hello"));
  clock.now += 3s;
  preview.Tick();
  check({2, 0, 2000}, __LINE__);
  QCOMPARE(Shown(preview, "lblPreviewPS"), QStringLiteral("THREE   "));

  // Paused, time passes and nothing moves; the timer waits only for the
  // clock's next minute.
  preview.Pause();
  QCOMPARE(preview.findChild<QPushButton*>(QStringLiteral("btnPreviewPlay"))->text(),
           QStringLiteral("Play"));
  clock.now += 10s;
  preview.Tick();
  check({2, 0, 60000}, __LINE__);
  QCOMPARE(preview.elapsed_ms(), 3000);

  // Step: the sooner change, entry 3 at 5 s, while segment 3 stays.
  preview.Step();
  check({2, 2, 60000}, __LINE__);
  QCOMPARE(preview.elapsed_ms(), 5000);
  QCOMPARE(Shown(preview, "lblPreviewRT"), QStringLiteral("World"));

  // Playing again from there: segment 1 comes back at 6 s, entry 1 at 7 s.
  preview.Play();
  check({2, 2, 1000}, __LINE__);
  clock.now += 1s;
  preview.Tick();
  check({0, 2, 1000}, __LINE__);
  clock.now += 1s;
  preview.Tick();
  check({0, 0, 2000}, __LINE__);
}

// Thursday 09:59:59 → 10:00:00: the schedule's next page starts at its first
// segment, whatever the play-out of the page before had reached.
void PreviewTest::pageChangeOnTheHourStartsAtFirstSegment() {
  Session session;
  StillClock clock;
  clock.local = {2026, 3, 5, 9, 59, 58, 4};
  SetSlot(session.config, 3, 9, "1", true);
  SetSlot(session.config, 3, 10, "2", true);
  for (int page = 0; page < 2; ++page) {
    session.config.ps.loop_delay[page] = 1;
    session.config.ps.Segment(page, 0) = "FIRST";
    session.config.ps.Segment(page, 1) = "SECOND";
  }
  ReceiverPreview preview(session, clock);
  QCOMPARE(preview.next_change_ms(), 1000);
  clock.now += 1s;
  clock.local.second = 59;
  preview.Tick();
  QCOMPARE(preview.frame().segment, std::optional<int>(1));
  QCOMPARE(preview.next_change_ms(), 1000);
  clock.now += 1s;
  clock.local = {2026, 3, 5, 10, 0, 0, 4};
  preview.Tick();
  QCOMPARE(preview.frame().page.page, 1);
  QCOMPARE(preview.frame().segment, std::optional<int>(0));
  QCOMPARE(preview.elapsed_ms(), 0);
}

void PreviewTest::rendersThroughTheReceiverTable_data() {
  QTest::addColumn<int>("charset");
  QTest::addColumn<QString>("ps");
  QTest::addColumn<QString>("radiotext");
  // "Café" typed: E9 as it is shows as the RDS table's Ŋ; translated, é.
  QTest::addRow("windows-1252") << static_cast<int>(WireCharset::kWindows1252)
                                << QString::fromUtf8("CafŊ    ")
                                << QString::fromUtf8("CafŊ au lait");
  QTest::addRow("rds") << static_cast<int>(WireCharset::kRds) << QString::fromUtf8("Café    ")
                       << QString::fromUtf8("Café au lait");
}

void PreviewTest::rendersThroughTheReceiverTable() {
  QFETCH(int, charset);
  QFETCH(QString, ps);
  QFETCH(QString, radiotext);
  Session session;
  StillClock clock;
  session.link.charset = static_cast<WireCharset>(charset);
  session.config.ps.Segment(0, 0) = "Caf\xE9";
  session.config.radiotext_enable = true;
  SetEntry(session.config, 0, "10", "Caf\xE9 au lait");
  ReceiverPreview preview(session, clock);
  QCOMPARE(Shown(preview, "lblPreviewPS"), ps);
  QCOMPARE(Shown(preview, "lblPreviewRT"), radiotext);
}

void PreviewTest::showsOnAirWarnings() {
  Session session;
  StillClock clock;
  ReceiverPreview preview(session, clock);
  auto lines = [&preview] {
    QStringList shown;
    auto* list = preview.findChild<QListWidget*>(QStringLiteral("lstPreviewWarnings"));
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    return shown.join(QLatin1Char('\n'));
  };
  // New settings: page 1 is on air and has nothing to show.
  QVERIFY2(lines().contains(QStringLiteral("PS")), qPrintable(lines()));

  session.config.ps.Segment(0, 0) = "FAST";
  session.config.ps.Segment(0, 1) = "PAGE";
  session.config.ps.loop_delay[0] = 1;
  SetEntry(session.config, 4, "00", "Not sent");
  SetSlot(session.config, 0, 8, "6", true);  // page 6 has no segment in use
  preview.Refresh();
  const QString shown = lines();
  QVERIFY2(shown.contains(QStringLiteral("Radiotext entry 5")), qPrintable(shown));
  QVERIFY2(shown.contains(QStringLiteral("Schedule Monday 08:00")), qPrintable(shown));
  QVERIFY2(shown.contains(QStringLiteral("PSN page 1")), qPrintable(shown));

  // Every finding the core has for these settings is listed, one a line.
  const auto findings = OnAirWarnings(session.config, session.active_page, clock.local);
  QCOMPARE(shown.split(QLatin1Char('\n')).size(), static_cast<qsizetype>(findings.size()));
}

// PTY from the chosen list, TP, TA and music/speech as the settings have them.
void PreviewTest::showsIndicatorsAndProgrammeTypeList() {
  Session session;
  StillClock clock;
  session.config.basic.program_type = 5;
  session.config.basic.traffic_program = CheckState::kChecked;
  session.config.basic.music_speech = 1;
  ReceiverPreview preview(session, clock);
  QCOMPARE(Shown(preview, "lblPreviewPTY"), QStringLiteral("PTY: Education"));
  QCOMPARE(Shown(preview, "lblPreviewMS"), QStringLiteral("Speech"));
  auto lit = [&preview](const char* name) {
    return preview.findChild<QLabel*>(QString::fromLatin1(name))->property("lit").toBool();
  };
  QVERIFY(lit("lblPreviewTP"));
  QVERIFY(!lit("lblPreviewTA"));
  // The North American names, chosen in the panel.
  preview.findChild<QCheckBox*>(QStringLiteral("chkPreviewRbds"))->click();
  QCOMPARE(preview.pty_names(), PtyNames::kRbds);
  QCOMPARE(Shown(preview, "lblPreviewPTY"), QStringLiteral("PTY: Rock"));
  session.config.basic.traffic_announce = true;
  preview.Refresh();
  QVERIFY(lit("lblPreviewTA"));
}

// The clock goes on from when it was set, also across a page change.
void PreviewTest::clockRunsFromWhenItWasSet() {
  Session session;
  StillClock clock;
  clock.local = {2026, 3, 5, 9, 59, 30, 4};
  session.config.clock_enable = true;
  session.config.clock.rds_time = "09:59";
  session.config.clock.rds_date = "05/03/26";
  SetSlot(session.config, 3, 10, "2", true);
  ReceiverPreview preview(session, clock);
  QCOMPARE(Shown(preview, "lblPreviewClock"), QStringLiteral("09:59 05/03/26"));
  clock.now += 90s;
  clock.local = {2026, 3, 5, 10, 1, 0, 4};
  preview.Tick();
  QCOMPARE(preview.frame().page.page, 1);
  QCOMPARE(Shown(preview, "lblPreviewClock"), QStringLiteral("10:00 05/03/26"));
}

// The window docks the panel, the View menu shows and hides it, and it
// follows the settings the window shows (here an edit, then the page made
// active).
void PreviewTest::windowShowsAndFollowsThePanel() {
  WindowRig rig;
  MainWindow& window = *rig.window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* dock = rig.Find<QDockWidget>("dockPreview");
  QVERIFY(dock && dock->isVisible());
  QCOMPARE(window.dockWidgetArea(dock), Qt::RightDockWidgetArea);
  auto* entry = window.findChild<QAction*>(QStringLiteral("mnuPreview"));
  QVERIFY(entry && entry->isChecked());
  entry->trigger();
  QVERIFY(!dock->isVisible());
  entry->trigger();
  QVERIFY(dock->isVisible());

  // Whatever the hour, no slot is enabled: the page made active is on air.
  window.session().config.ps.Segment(3, 0) = "FOUR";
  window.session().active_page = 3;
  window.ShowModel(Section::kAll);
  QCOMPARE(window.preview()->frame().page.page, 3);
  QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblPreviewPS"))->text(),
           QStringLiteral("FOUR    "));
  if (const QString dir = qEnvironmentVariable("CORVEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QVERIFY(window.grab().save(dir + QStringLiteral("/preview-docked.png")));
  }
}

// A Make Active that the encoder took puts its page on air wherever the
// schedule plays nothing: in the preview and in the week view's line.
void PreviewTest::makeActiveMovesThePageOnAir() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  rig.clock.local = LocalDateTime{2026, 3, 5, 9, 7, 0, 4};  // Thursday 09:07
  MainWindow& window = *rig.window;
  window.session().config.ps.Segment(5, 0) = "SIX";
  window.ShowModel(Section::kAll);
  QCOMPARE(window.preview()->frame().page, (PageOnAir{0, OnAirSource::kFirstPage}));

  rig.Find<QTabWidget>("SSTabMain")->setCurrentIndex(1);
  rig.Find<QTabWidget>("SSTabPSN")->setCurrentIndex(5);
  rig.Find<QPushButton>("cmdPSNPageActive")->click();
  QVERIFY(rig.messages.empty());
  QCOMPARE(window.preview()->frame().page, (PageOnAir{5, OnAirSource::kActivePage}));
  QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblPreviewPS"))->text(),
           QStringLiteral("SIX     "));
  QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblOnAirNow"))->text(),
           QStringLiteral("On air now: page 6 all week"));
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::PreviewTest)
#include "preview_test.moc"
