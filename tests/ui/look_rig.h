#pragma once
// The rig of the tests of the window's look: a station's data,
// the two window sizes the look is checked at (the default, and a window on
// a 1024x768 screen), and the screenshots saved on request.
//
// With CORVEX_SCREENSHOT_DIR set, the views a test names are saved there as
// PNG files (run it under xvfb-run with QT_QPA_PLATFORM=xcb to see the real
// thing).

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <string>

#include "core/config.h"
#include "core/ps/ps_pages.h"
#include "sim_fixture.h"

namespace corvex::testing {

// A 1024x768 screen less the title bar and a panel.
inline constexpr QSize kSmallScreenWindow{1024, 768 - 80};

inline const char* const kRadioTexts[] = {
    "Now playing: The Lighthouse Keepers - Harbour Lights (Live at the Pier)",
    "Traffic: A40 westbound slow between Ridgeway and the airport junction",
    "Velmora FM 104.8 - your music, your news, your weather, all day long",
    "News at the top of every hour, sport at twenty past",
    "Call the studio on 0800 104 104 - lines are open now",
    "Weather: bright spells, light winds, highs of 19\xb0"
    "C this afternoon",
    "Caf\xe9 concert tonight at the Old Exchange, doors 19:30, tickets \x80"
    "12",
};

// A station's Basic values, with the widest texts the fields take (the
// lists are checked against their widest entry anyway).
inline void FillBasic(MainWindow& window) {
  EncoderConfig& config = window.session().config;
  BasicSettings& basic = config.basic;
  basic.pi = "C201";
  basic.program_type = 10;
  basic.traffic_program = CheckState::kChecked;
  basic.stereo = CheckState::kChecked;
  basic.af = {"89.6", "94.2", "98.5", "101.3", "104.7", "107.9", "000.0"};
  config.clock.rds_text = "09:07  05/03/26";
  config.clock.send_ct = CheckState::kChecked;
  config.clock_enable = true;
  window.ShowModel(Section::kAll);
}

// A station's grids, as after a read (the switches show what the encoder
// has): PS page 1 as Insert Text makes it with a segment of the eight
// widest letters, a Monday of pages and switches, whole RadioText messages.
inline void FillGrids(MainWindow& window) {
  Session& session = window.session();
  EncoderConfig& config = session.config;
  session.view.ps_page = 0;
  // Words laid out eight characters to a segment, the way stations write
  // their PS pages.
  FillPsPage(config, 0,
             "VELMORA FM 104.8YOUR    MUSIC   YOUR    NEWS    YOUR    WEATHER TRAFFIC "
             "EVERY   15 MIN  NEWS ON THE HOURCALL    0800    104 104 ",
             8);
  config.ps.Segment(0, 49) = "WWWWWWWW";
  config.ps.pages[0].Shade(10, 4);
  config.ps.loop_delay[0] = 5;
  ScheduleGrid& monday = config.schedule.days[0];
  for (int h = 0; h < kScheduleHours; ++h) {
    monday.At(h + 1, 1) = std::to_string(h < 6 ? 10 : h / 3 + 1);
    monday.At(h + 1, 2) = h >= 6 && h < 22 ? "Yes" : "No";
  }
  RadioTextGrid& rt = config.radiotext.grid;
  int entry = 1;
  for (const char* text : kRadioTexts) {
    rt.At(entry, 1) = entry % 3 == 0 ? "30" : "15";
    rt.At(entry, 2) = text;
    rt.Shade(entry, 2);
    ++entry;
  }
  config.radiotext_enable = true;
  window.confirmed_switches().Confirm(kAllSwitches, config);
  window.ShowModel(Section::kAll);
}

// The rows of a test run at both sizes: column "small_screen".
inline void LookSizes() {
  QTest::addColumn<bool>("small_screen");
  QTest::addRow("default size") << false;
  QTest::addRow("1024x768") << true;
}

// The window shown at its default size or, with `small_screen`, at
// kSmallScreenWindow.
inline void ShowAtLookSize(MainWindow& window, bool small_screen) {
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  if (small_screen) {
    window.resize(kSmallScreenWindow);
    QTRY_COMPARE(window.size(), kSmallScreenWindow);
  }
}

// The window shown at `size` (never below its own minimum).
inline void ShowAt(MainWindow& window, QSize size) {
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  size = size.expandedTo(window.minimumSizeHint());
  window.resize(size);
  QTRY_COMPARE(window.size(), size);
  QCoreApplication::processEvents();
}

// Where `w` lies in `root`'s coordinates.
inline QRect RectIn(const QWidget* w, const QWidget* root) {
  return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

// The clock dialog (frmClock) opened from the Basic tab's button of a shown
// window; null when it did not come up.
inline QDialog* OpenClockDialog(WindowRig& rig) {
  rig.window->show();
  if (!QTest::qWaitForWindowExposed(rig.window.get())) return nullptr;
  QTest::mouseClick(rig.Find<QPushButton>("cmdModifyCT"), Qt::LeftButton);
  auto* clock = rig.Find<QDialog>("frmClock");
  if (clock == nullptr || !QTest::qWaitForWindowExposed(clock)) return nullptr;
  return clock;
}

// `widget` as `name`.png in CORVEX_SCREENSHOT_DIR, when it is set.
inline void Save(QWidget* widget, const QString& name) {
  const QString dir = qEnvironmentVariable("CORVEX_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  QVERIFY(widget->grab().save(QDir(dir).filePath(name + ".png")));
}

}  // namespace corvex::testing
