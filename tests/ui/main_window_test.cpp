// The main window against corvex-encoder-sim over a pseudo-terminal: start-up
// state, the Basic tab's transactions through its buttons, the live TA
// switch, the busy state and the two failure messages, the port and baud
// menu, the clock dialog, the File and Help menus, and a close while busy.

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include "core/link/encoder_link.h"
#include "core/operations/transaction.h"
#include "settings/remembered_link.h"
#include "sim_fixture.h"
#include "ui/contact.h"
#include "ui/marks/text_1252.h"

namespace corvex::testing {

namespace {

// Command byte of the TA frame. A live TA send is three frames, and this code is the third, after
// the link check (0x05) and connect (0x08).
constexpr std::uint8_t kTaCode = 0x0E;

// The first status panel reads "Ready" when the window is idle and starts with "Working " while a
// transaction runs. The tests read the window's state from this text.
QString StatusText(const WindowRig& rig) { return rig.Find<QLabel>("StatusPanel1")->text(); }

// A busy window turns off both the central widget and the menu bar, so both must be on before the
// window counts as taking input; either one alone proves nothing.
bool InputEnabled(const WindowRig& rig) {
  return rig.window->centralWidget()->isEnabled() && rig.window->menuBar()->isEnabled();
}

// Returns a list rather than the one checked caption, so an exclusive group that wrongly shows
// zero or two check marks fails the comparison with a one-entry list.
QStringList CheckedEntries(const QActionGroup* group) {
  QStringList checked;
  for (const QAction* entry : group->actions()) {
    if (entry->isChecked()) checked << entry->text();
  }
  return checked;
}

// What a failure message box sees of the window when it appears.
struct MessageMoment {
  // The message exactly as it reached the sink, including its line ends.
  std::string text;
  // The first panel's text at the moment the message came, which tells whether the box appeared
  // before or after the window went back to "Ready".
  QString status;
  bool input_enabled;
  // Whether the tmrProgress timer was running when the message came; it runs only while a
  // transaction is busy.
  bool progress_running;
};

// Replaces the window's message sink, so each failure message is recorded together with the
// window's state at that moment rather than after the transaction has ended. Both rig and seen are
// captured by reference and must live as long as the sink can be called.
void WatchMessages(WindowRig& rig, std::vector<MessageMoment>& seen) {
  rig.window->qt_ui().message_sink = [&rig, &seen](const std::string& text) {
    seen.push_back(
        {text, StatusText(rig), InputEnabled(rig), rig.Find<QTimer>("tmrProgress")->isActive()});
  };
}

// Types `text` key by key, characters beyond ASCII included.
void Type(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    // Key_unknown with the character as the event text lets any character arrive, even one with no
    // key of its own, and the field's input filter judges each character on its own.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

}  // namespace

// Each slot builds its own WindowRig and, where it needs an encoder, its own SimProcess, so no
// slot depends on state that another slot leaves behind.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startUp();
  void menusInOrder();
  void readBasicFillsFieldsAndPressesToggles();
  void sendBasicWritesEncoder();
  void failedLinkShowsLinkErrorThenReady();
  void portThatCannotOpenShowsOnlyPortMessage();
  void trafficAnnouncementToggleSendsOneTransaction();
  void clearReleasesTrafficAnnouncementWithoutFrame();
  void portMenuMovesSingleCheckMark();
  void deviceEntryFromCommandLine();
  void systemPortsListedWhenMenuOpens();
  void comEntriesGrayedWithoutTheirDevice();
  void devicesGivenOrFoundStayInTheMenu();
  void clockDialogOkWritesPickedDateAndTime();
  void clockDialogCancelKeepsClockButOffsetStays();
  void fieldsRefuseWhatAFileCannotHold();
  void fileMenuSavesNewOpens();
  void helpMenuLinksAndAboutBox();
  void closeWhileBusyWaitsForTheTransaction();
  void textBytesRoundTrip();
};

// Start-up defaults, checked without any transaction; the last check confirms that no port was
// opened.
void MainWindowTest::startUp() {
  WindowRig rig;
  MainWindow& window = *rig.window;
  QCOMPARE(window.objectName(), QStringLiteral("frmMain"));
  QCOMPARE(ShownCaption(window), QStringLiteral("Velmora Corvex"));
  QVERIFY(!window.windowIcon().isNull());
  QCOMPARE(rig.Find<QAction>("mnuCom1")->isChecked(), true);
  QCOMPARE(rig.Find<QAction>("mnu9600")->isChecked(), true);
  // Ports and bauds are each one exclusive group; a single-entry list proves that exactly one
  // entry is checked in each.
  QCOMPARE(CheckedEntries(rig.Find<QAction>("mnuCom1")->actionGroup()), QStringList{"Com1"});
  QCOMPARE(CheckedEntries(rig.Find<QAction>("mnu9600")->actionGroup()), QStringList{"9600"});

  auto* tabs = rig.Find<QTabWidget>("SSTabMain");
  QCOMPARE(tabs->currentIndex(), 0);
  // The four main tabs in this order; later tests select them by index (1 PSN, 3 Radiotext).
  const QStringList captions{"Basic", "PSN", "Schedule", "Radiotext"};
  QCOMPARE(tabs->count(), captions.size());
  for (int i = 0; i < tabs->count(); ++i) QCOMPARE(tabs->tabText(i), captions[i]);

  QCOMPARE(StatusText(rig), QStringLiteral("Ready"));
  QVERIFY(InputEnabled(rig));
  // The RDS clock text at start-up. Clear Basic Page sets a different date (01/01/80), so the two
  // states can be told apart.
  QCOMPARE(rig.Find<QLineEdit>("txtTimeDateRDS")->text(), QStringLiteral("00:00  01/01/05"));
  QVERIFY(!rig.Find<QLineEdit>("txtTimeDatePC")->text().isEmpty());
  QCOMPARE(rig.Find<QLineEdit>("txtProgID")->text(), QStringLiteral("0000"));
  // Program types 0 to 31, each shown as its number followed by its name.
  QCOMPARE(rig.Find<QComboBox>("cboProgramType")->count(), 32);
  QCOMPARE(rig.Find<QComboBox>("cboProgramType")->currentText(), QStringLiteral("0 None"));
  QCOMPARE(rig.Find<QComboBox>("cboProgramType")->itemText(31), QStringLiteral("31 Alarm"));
  QCOMPARE(rig.Find<QComboBox>("cboMusicSpeech")->currentText(), QStringLiteral("Music"));
  for (int i = 1; i <= 7; ++i) {
    const QByteArray name = "txtAF" + QByteArray::number(i);
    QCOMPARE(rig.Find<QLineEdit>(name.constData())->text(), QStringLiteral("000.0"));
  }
  auto* offset = rig.Find<QComboBox>("cboCTOffset");
  // 49 offsets. Index 0 is "-12" and index 35 is "5.5", which fits steps of 0.5 (-12 + 35 × 0.5 =
  // 5.5) and puts "0" at index 24, the index that a later Send Basic test expects at the end of
  // the CT value.
  QCOMPARE(offset->count(), 49);
  QCOMPARE(offset->currentText(), QStringLiteral("0"));
  // No transaction and no port at start-up.
  QVERIFY(rig.recorder.opened.empty());
}

// Captions, order and separators of the six menus ("-" a separator).
void MainWindowTest::menusInOrder() {
  WindowRig rig;
  const std::vector<std::pair<QString, QStringList>> expected{
      {"mnuFile",
       {"mnuNew", "mnuOpen", "mnuOpenRecent", "mnuSave", "-", "mnuSaveAs", "-", "mnuExit"}},
      {"mnuEdit", {"mnuUndo", "mnuRedo"}},
      {"mnuConnection", {"mnuReadAll", "mnuSendAll", "mnuSendChanges", "-", "mnuCompare"}},
      {"mnuOptions",
       {"mnuCom1", "mnuCom2", "mnuCom3", "mnuCom4", "mnuNetworkPort", "mnuStationService", "-",
        "mnu2400", "mnu4800", "mnu9600", "mnu19200", "-", "mnuCharsetWindows1252", "mnuCharsetRds",
        "-", "mnuFindEncoder", "-", "mnuLanguage"}},
      {"mnuView", {"mnuPreview", "mnuLineMonitor", "mnuStatusHistory"}},
      {"mnuHelp",
       {"mnuManual", "mnuManualHere", "mnuShortcuts", "-", "mnuWebsite", "mnuEmail", "-",
        "mnuAbout"}},
  };
  // The menu bar's top-level actions in order; each one must carry a menu, or the QVERIFY below
  // stops the test.
  const QList<QAction*> bar = rig.window->menuBar()->actions();
  QCOMPARE(bar.size(), qsizetype(expected.size()));
  for (std::size_t m = 0; m < expected.size(); ++m) {
    QMenu* menu = bar[qsizetype(m)]->menu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), expected[m].first);
    QStringList names;
    for (QAction* entry : menu->actions()) {
      // Separators have no object name, so they are recorded as "-" to keep their places in the
      // expected list.
      names << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
    }
    QCOMPARE(names, expected[m].second);
  }
  // Captions include the & that marks each mnemonic letter.
  const std::vector<std::pair<const char*, QString>> captions{{"mnuNew", "&New"},
                                                              {"mnuSaveAs", "Save &As"},
                                                              {"mnuReadAll", "&Read All"},
                                                              {"mnuCom4", "Com4"},
                                                              {"mnu19200", "19200"},
                                                              {"mnuWebsite", "Velmora &Website"},
                                                              {"mnuEmail", "Velmora &Email"},
                                                              {"mnuAbout", "&About"},
                                                              {"mnuUndo", "&Undo"},
                                                              {"mnuRedo", "&Redo"}};
  for (const auto& [name, caption] : captions) QCOMPARE(rig.Find<QAction>(name)->text(), caption);
  // Standard key sequences, compared as QKeySequence values, so the check holds on any platform's
  // binding for New, Open and Save.
  QCOMPARE(rig.Find<QAction>("mnuNew")->shortcut(), QKeySequence(QKeySequence::New));
  QCOMPARE(rig.Find<QAction>("mnuOpen")->shortcut(), QKeySequence(QKeySequence::Open));
  QCOMPARE(rig.Find<QAction>("mnuSave")->shortcut(), QKeySequence(QKeySequence::Save));
  // Undo and Redo have fixed sequences; Redo answers to both Ctrl+Shift+Z and Ctrl+Y.
  QCOMPARE(rig.Find<QAction>("mnuUndo")->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
  QCOMPARE(rig.Find<QAction>("mnuRedo")->shortcuts(),
           (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
  // Nothing to undo or redo at start-up.
  QVERIFY(!rig.Find<QAction>("mnuUndo")->isEnabled());
  QVERIFY(!rig.Find<QAction>("mnuRedo")->isEnabled());
}

void MainWindowTest::readBasicFillsFieldsAndPressesToggles() {
  SimProcess sim;
  // PI C201, TP on, TA on, Speech, DI 14, PTY 10, clock 09:07 05/03/26 with
  // offset index 26, clock flag on.
  QVERIFY(sim.Start({}, {"PI 43323031", "TP 31", "TA 31", "MS 30", "DI 45", "PTY 3041",
                         "CT " + QByteArray("260305"
                                            "4"
                                            "0907"
                                            "5051"
                                            "26")
                                     .toHex()
                                     .toUpper(),
                         "FLAG 4 30313031"}));
  WindowRig rig(SimLink(sim));
  // A single Read Basic transaction, started through the button just as the operator would start
  // it.
  QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);

  // On failure, shows the first message the window raised.
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  QCOMPARE(rig.Find<QLineEdit>("txtProgID")->text(), QStringLiteral("C201"));
  QVERIFY(rig.Find<QCheckBox>("chkTrafficProgram")->isChecked());
  QCOMPARE(rig.Find<QComboBox>("cboMusicSpeech")->currentText(), QStringLiteral("Speech"));
  QCOMPARE(rig.Find<QComboBox>("cboProgramType")->currentText(), QStringLiteral("10 Pop Music"));
  QVERIFY(!rig.Find<QCheckBox>("chkStereo")->isChecked());
  QVERIFY(rig.Find<QCheckBox>("chkArtificial")->isChecked());
  QVERIFY(rig.Find<QCheckBox>("chkCompressed")->isChecked());
  QVERIFY(rig.Find<QCheckBox>("chkDynamic")->isChecked());
  QCOMPARE(rig.Find<QLineEdit>("txtTimeDateRDS")->text(), QStringLiteral("09:07  05/03/26"));
  // The offset index has no widget of its own on the Basic page, so the model is read directly.
  QCOMPARE(rig.window->session().config.clock.ct_offset_index, 26);
  // The program pressed both toggles; neither sent anything back.
  QVERIFY(rig.Find<QPushButton>("togTrafficAnnounce")->isChecked());
  QVERIFY(rig.Find<QPushButton>("togClockEnable")->isChecked());
  // One Read Basic, and none of its frames stored a value.
  QCOMPARE(rig.recorder.opened.size(), std::size_t{1});
  // The frames the simulator received, in order. Codes() reduces each one to its command byte.
  const std::vector<SimFrame> frames = sim.Frames();
  // Twelve frames. Like every transaction here, they begin with the link check (0x05) and connect
  // (0x08), followed by the Basic reads.
  QCOMPARE(Codes(frames), (std::vector<int>{0x05, 0x08, 0x09, 0x09, 0x01, 0x02, 0x0E, 0x0D, 0x0F,
                                            0x10, 0x04, 0x05}));
  // Every received frame is checked, so a read that stored a value in any frame fails the test.
  for (const SimFrame& frame : frames) {
    QVERIFY2(!WrittenValue(frame.rx), "a read transaction wrote a value");
  }
  // After the read, the window is idle again and the port is closed.
  QCOMPARE(StatusText(rig), QStringLiteral("Ready"));
  QVERIFY(InputEnabled(rig));
  QVERIFY(!rig.recorder.IsOpen());
}

void MainWindowTest::sendBasicWritesEncoder() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  auto* pi = rig.Find<QLineEdit>("txtProgID");
  pi->selectAll();
  // Typed in lower case: the model keeps "c2a1" as typed, and the encoder is expected to hold
  // "C2A1", so the case changes between the model and the frame.
  QTest::keyClicks(pi, "c2a1");
  // Each click flips a box from its start-up state, so TP, stereo and dynamic end up opposite to
  // their defaults.
  QTest::mouseClick(rig.Find<QCheckBox>("chkTrafficProgram"), Qt::LeftButton);
  QTest::mouseClick(rig.Find<QCheckBox>("chkStereo"), Qt::LeftButton);
  QTest::mouseClick(rig.Find<QCheckBox>("chkDynamic"), Qt::LeftButton);
  auto* program_type = rig.Find<QComboBox>("cboProgramType");
  // Three steps down from "0 None" reach index 3, which the encoder stores as "03".
  for (int i = 0; i < 3; ++i) QTest::keyClick(program_type, Qt::Key_Down);
  // One step down from the default "Music" selects "Speech".
  QTest::keyClick(rig.Find<QComboBox>("cboMusicSpeech"), Qt::Key_Down);
  QCOMPARE(rig.window->session().config.basic.pi, std::string("c2a1"));

  QTest::mouseClick(rig.Find<QPushButton>("cmdSendBasic"), Qt::LeftButton);
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  // One snapshot of the simulator's stored values, read once after the send.
  const QMap<QString, QByteArray> state = sim.State();
  QCOMPARE(state.value("PI"), QByteArray("C2A1"));
  QCOMPARE(state.value("TP"), QByteArray("1"));
  QCOMPARE(state.value("TA"), QByteArray("0"));
  QCOMPARE(state.value("DI"), QByteArray("9"));
  QCOMPARE(state.value("PTY"), QByteArray("03"));
  QCOMPARE(state.value("MS"), QByteArray("0"));
  // Send CT unchecked: no clock frame.
  QCOMPARE(rig.recorder.CountCode(0x10), 0);
  QCOMPARE(StatusText(rig), QStringLiteral("Ready"));
}

void MainWindowTest::failedLinkShowsLinkErrorThenReady() {
  SimProcess sim;
  // silent@1: the simulator never answers the first frame, the link check, so the transaction
  // fails at once.
  QVERIFY(sim.Start({"--fault", "silent@1"}));
  WindowRig rig(SimLink(sim));
  std::vector<MessageMoment> seen;
  WatchMessages(rig, seen);
  rig.window->session().config.basic.pi = "ABCD";  // kept: a read stores nothing here
  // The PI is an edit neither sent nor saved: the read asks, and goes on.
  rig.answers.push_back(QMessageBox::Yes);
  QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);

  // Exactly one question was asked, and exactly one message was shown.
  QCOMPARE(rig.questions.size(), std::size_t{1});
  QCOMPARE(seen.size(), std::size_t{1});
  // Written out, line ends and all.
  QCOMPARE(seen[0].text, std::string("Unable to communicate with Tesselink\r\n"
                                     "\r\n"
                                     "Possible causes :\r\n"
                                     "Power supply is off\r\n"
                                     "Serial cable not connected\r\n"
                                     "Incorrect baud rate selection"));
  // Shown while still busy, before the ready state.
  QVERIFY(seen[0].status.startsWith(QStringLiteral("Working ")));
  // The message came while input was still off and the progress timer was still running; the ready
  // state returns only after the box.
  QVERIFY(!seen[0].input_enabled);
  QVERIFY(seen[0].progress_running);
  QCOMPARE(StatusText(rig), QStringLiteral("Ready"));
  QVERIFY(InputEnabled(rig));
  QVERIFY(!rig.Find<QTimer>("tmrProgress")->isActive());
  QVERIFY(!rig.recorder.IsOpen());
  // A failed read leaves the model's PI as it was.
  QCOMPARE(rig.window->session().config.basic.pi, std::string("ABCD"));
}

void MainWindowTest::portThatCannotOpenShowsOnlyPortMessage() {
  const QTemporaryDir dir;
  LinkSettings link;
  // A path inside a fresh, empty temporary directory, which no device can occupy, so the port
  // cannot be opened.
  link.port = testing::PortNamed(dir.filePath("no-such-tty").toStdString());
  WindowRig rig(link);
  std::vector<MessageMoment> seen;
  WatchMessages(rig, seen);
  QTest::mouseClick(rig.Find<QPushButton>("cmdSendBasic"), Qt::LeftButton);

  QCOMPARE(seen.size(), std::size_t{1});
  QCOMPARE(seen[0].text, std::string("Unable to open Communications Port\r\n"
                                     "\r\n"
                                     "Possible causes :\r\n"
                                     "Incorrect comm port selection\r\n"
                                     "Port already opened by another application"));
  // The status never left "Ready": no busy state at all.
  QCOMPARE(seen[0].status, QStringLiteral("Ready"));
  // Opening failed before the busy state began, so input stayed on and the progress timer never
  // started.
  QVERIFY(seen[0].input_enabled);
  QVERIFY(!seen[0].progress_running);
  // Nothing was sent at all.
  QVERIFY(rig.recorder.frames.empty());
  QCOMPARE(StatusText(rig), QStringLiteral("Ready"));
  QVERIFY(InputEnabled(rig));
}

void MainWindowTest::trafficAnnouncementToggleSendsOneTransaction() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  auto* ta = rig.Find<QPushButton>("togTrafficAnnounce");
  QVERIFY(ta->isCheckable());
  QCOMPARE(ta->text(), QStringLiteral("Traffic Announcement"));

  // Pressing the switch runs one complete live transaction at once.
  QTest::mouseClick(ta, Qt::LeftButton);
  QVERIFY(ta->isChecked());
  // Each transaction opens the port once; the second click below makes the count two.
  QCOMPARE(rig.recorder.opened.size(), std::size_t{1});
  // ENQ, connect, and the TA frame, which turned TA on in the encoder.
  QCOMPARE(sim.Value("TA"), QByteArray("1"));
  QCOMPARE(Codes(sim.Frames()), (std::vector<int>{0x05, 0x08, kTaCode}));

  // Releasing the switch sends off in a second transaction of its own.
  QTest::mouseClick(ta, Qt::LeftButton);
  QVERIFY(!ta->isChecked());
  QCOMPARE(rig.recorder.opened.size(), std::size_t{2});
  QCOMPARE(sim.Value("TA"), QByteArray("0"));
  QVERIFY(rig.messages.empty());
}

void MainWindowTest::clearReleasesTrafficAnnouncementWithoutFrame() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  auto* ta = rig.Find<QPushButton>("togTrafficAnnounce");
  auto* clock_enable = rig.Find<QPushButton>("togClockEnable");
  QTest::mouseClick(ta, Qt::LeftButton);
  QTest::mouseClick(clock_enable, Qt::LeftButton);
  QVERIFY(ta->isChecked() && clock_enable->isChecked());
  // Both live switches are now on in the encoder, confirmed before Clear is pressed.
  QCOMPARE(sim.Value("FLAG 4"), QByteArray("0101"));
  // Emptied so that the checks below see only what Clear did.
  rig.recorder.Clear();

  QTest::mouseClick(rig.Find<QPushButton>("cmdClearBasicPage"), Qt::LeftButton);
  QVERIFY(!ta->isChecked());
  QVERIFY(!clock_enable->isChecked());
  // Clear opens no port and sends no frame; it changes only the window and the model.
  QVERIFY(rig.recorder.opened.empty());
  QVERIFY(rig.recorder.frames.empty());
  // Clear's clock text (01/01/80) differs from the start-up text (01/01/05).
  QCOMPARE(rig.Find<QLineEdit>("txtTimeDateRDS")->text(), QStringLiteral("00:00  01/01/80"));
  QVERIFY(!rig.window->session().config.basic.traffic_announce);
  // The encoder still has both on.
  QCOMPARE(sim.Value("TA"), QByteArray("1"));
  QCOMPARE(sim.Value("FLAG 4"), QByteArray("0101"));
}

void MainWindowTest::portMenuMovesSingleCheckMark() {
  // A device that cannot exist as the command line's port: a transaction on
  // Com3 would open the station PC's /dev/ttyS2 and send ENQ to whatever
  // is wired there.
  const QTemporaryDir dir;
  const QString absent = dir.filePath("no-such-tty");
  LinkSettings link;
  link.port = testing::PortNamed(absent.toStdString());
  WindowRig rig(link);
  QActionGroup* ports = rig.Find<QAction>("mnuCom1")->actionGroup();
  // The command-line device gets an entry of its own, named by its path and checked instead of
  // Com1.
  QCOMPARE(CheckedEntries(ports), QStringList{absent});
  rig.Find<QAction>("mnuCom3")->trigger();
  QCOMPARE(CheckedEntries(ports), QStringList{"Com3"});
  // The session's port follows the check mark.
  QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("Com3"));
  // The checked entry clicked again stays checked.
  rig.Find<QAction>("mnu9600")->trigger();
  QCOMPARE(CheckedEntries(rig.Find<QAction>("mnu9600")->actionGroup()), QStringList{"9600"});
  // The baud moves to 19200, and Com3 is triggered again while already checked; it stays the only
  // check.
  rig.Find<QAction>("mnu19200")->trigger();
  rig.Find<QAction>("mnuCom3")->trigger();
  QCOMPARE(CheckedEntries(ports), QStringList{"Com3"});
  // Choosing ports and bauds opens nothing.
  QVERIFY(rig.recorder.opened.empty());

  // Back to the device: the mark leaves Com3, and the next transaction opens
  // the port the menu names at the baud it names (there is no such device,
  // so the open message follows and nothing is sent).
  QAction* device = nullptr;
  // The device entry is found by its data, which holds the path.
  for (QAction* entry : ports->actions()) {
    if (entry->data().toString() == absent) device = entry;
  }
  QVERIFY(device);
  device->trigger();
  QCOMPARE(CheckedEntries(ports), QStringList{absent});
  QCOMPARE(PortAddressText(rig.window->session().link.port), absent.toStdString());
  QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
  // The next transaction opens the path named by the checked entry, at the 19200 baud chosen
  // earlier.
  QCOMPARE(rig.recorder.opened, std::vector<std::string>{absent.toStdString()});
  QCOMPARE(rig.recorder.bauds, std::vector<int>{19200});
  QCOMPARE(rig.messages, std::vector<std::string>{kOpenPortMessage});
  QVERIFY(rig.recorder.frames.empty());
}

void MainWindowTest::deviceEntryFromCommandLine() {
  SimProcess sim;
  QVERIFY(sim.Start());
  LinkSettings link = SimLink(sim);
  // A command-line baud of 19200 replaces the default 9600 as the checked baud entry.
  link.baud = 19200;
  WindowRig rig(link);
  QActionGroup* ports = rig.Find<QAction>("mnuCom1")->actionGroup();
  QCOMPARE(CheckedEntries(ports), QStringList{sim.link()});
  // All the bauds share one group, so mnu9600's group reports 19200 as the checked entry.
  QCOMPARE(CheckedEntries(rig.Find<QAction>("mnu9600")->actionGroup()), QStringList{"19200"});

  rig.Find<QAction>("mnuCom2")->trigger();
  QCOMPARE(CheckedEntries(ports), QStringList{"Com2"});
  QAction* device = nullptr;
  for (QAction* entry : ports->actions()) {
    if (entry->data().toString() == sim.link()) device = entry;
  }
  QVERIFY(device);
  // The device entry is still in the menu after Com2 was chosen and can be chosen again.
  device->trigger();
  QCOMPARE(CheckedEntries(ports), QStringList{sim.link()});

  // A live Clock switch transaction, which must use the device and the baud given at start.
  QTest::mouseClick(rig.Find<QPushButton>("togClockEnable"), Qt::LeftButton);
  QCOMPARE(rig.recorder.opened, std::vector<std::string>{sim.link().toStdString()});
  QCOMPARE(rig.recorder.bauds, std::vector<int>{19200});
  QVERIFY(rig.messages.empty());
  QCOMPARE(sim.Value("FLAG 4"), QByteArray("0101"));
}

void MainWindowTest::systemPortsListedWhenMenuOpens() {
  // One adapter with a description and one plain serial device without one.
  std::vector<SystemPort> reported{{"/dev/ttyUSB0", "FT232R USB UART"}, {"/dev/ttyS1", ""}};
  // The port lister captures reported by reference, so clearing the vector later changes what the
  // next menu opening finds.
  WindowRig rig({}, [&reported] { return reported; });
  auto* options = rig.Find<QMenu>("mnuOptions");
  QActionGroup* ports = rig.Find<QAction>("mnuCom1")->actionGroup();
  // Com1..Com4, Network Port..., Station Service...
  QCOMPARE(ports->actions().size(), 6);

  // Emitting aboutToShow does what opening the menu does: the system ports are listed again.
  emit options->aboutToShow();
  // ttyS1 is Com2 already; the adapter comes below Com4, before the network
  // and station entries and the bauds.
  QCOMPARE(ports->actions().size(), 7);
  // The new entry is last in the group (index 6) but sits at position 4 in the menu, straight
  // after Com1 to Com4 at positions 0 to 3.
  QAction* usb = ports->actions().at(6);
  // A port's entry shows its path and, in brackets, its description.
  QCOMPARE(usb->text(), QStringLiteral("/dev/ttyUSB0 (FT232R USB UART)"));
  QCOMPARE(options->actions().indexOf(usb), 4);
  QCOMPARE(options->actions().at(5), rig.Find<QAction>("mnuNetworkPort"));
  QCOMPARE(options->actions().at(6), rig.Find<QAction>("mnuStationService"));
  QVERIFY(options->actions().at(7)->isSeparator());

  usb->trigger();
  QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("/dev/ttyUSB0"));
  // Unplugged for a moment: the checked entry stays.
  reported.clear();
  emit options->aboutToShow();
  QCOMPARE(CheckedEntries(ports), QStringList{"/dev/ttyUSB0 (FT232R USB UART)"});
  // Once another port is chosen, the missing adapter leaves the menu.
  rig.Find<QAction>("mnuCom4")->trigger();
  emit options->aboutToShow();
  // Back to the four Com entries plus the two others: the vanished adapter is gone.
  QCOMPARE(ports->actions().size(), 6);
  QCOMPARE(CheckedEntries(ports), QStringList{"Com4"});
}

// Com1..Com4 are offered where their device exists here; the others stay
// in the menu, grayed, "(no such device)" after their names. The menu looks
// again as it opens.
void MainWindowTest::comEntriesGrayedWithoutTheirDevice() {
  WindowRig rig;
  QStringList present{"/dev/ttyS1"};
  // The window's device-existence check is replaced by a lookup in present, which the test can
  // change between menu openings.
  rig.window->set_device_check(
      [&present](const QString& device) { return present.contains(device); });
  const auto shown = [&rig] {
    QStringList entries;
    for (const char* name : {"mnuCom1", "mnuCom2", "mnuCom3", "mnuCom4"}) {
      QAction* entry = rig.Find<QAction>(name);
      entries << QStringLiteral("%1 %2").arg(entry->text(), entry->isEnabled() ? "on" : "off");
    }
    return entries;
  };
  // ComN stands for /dev/ttyS(N-1): /dev/ttyS1 enables Com2 and, below, /dev/ttyS3 enables Com4.
  QCOMPARE(shown(), (QStringList{"Com1 (no such device) off", "Com2 on",
                                 "Com3 (no such device) off", "Com4 (no such device) off"}));
  // The start-up choice keeps its check mark; the entries their names.
  QVERIFY(rig.Find<QAction>("mnuCom1")->isChecked());
  present << "/dev/ttyS3";
  // Opening the menu checks the devices again and picks up the new /dev/ttyS3.
  emit rig.Find<QMenu>("mnuOptions")->aboutToShow();
  QCOMPARE(shown(), (QStringList{"Com1 (no such device) off", "Com2 on",
                                 "Com3 (no such device) off", "Com4 on"}));
  rig.Find<QAction>("mnuCom4")->trigger();
  QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("Com4"));
  // A grayed entry is no choice.
  rig.Find<QAction>("mnuCom3")->trigger();
  // The trigger on grayed Com3 left the session on Com4.
  QCOMPARE(PortAddressText(rig.window->session().link.port), std::string("Com4"));
}

// A device given with --port (or found by Find Encoder) keeps its entry:
// after another port is chosen, and in the next run; the last five.
void MainWindowTest::devicesGivenOrFoundStayInTheMenu() {
  const QTemporaryDir dir;
  // A settings file inside the temporary directory, shared by the rigs below so that a later rig
  // reads what an earlier one stored.
  const QString store = dir.filePath("Corvex.conf");
  // Lists the paths held by the mnuDevice entries, in menu order.
  const auto devices = [](const WindowRig& rig) {
    QStringList entries;
    for (QAction* entry : rig.Find<QAction>("mnuCom1")->actionGroup()->actions()) {
      if (entry->objectName() == QLatin1String("mnuDevice")) entries << entry->data().toString();
    }
    return entries;
  };
  const QString given = dir.filePath("ttyGIVEN");
  {
    LinkSettings link;
    link.port = testing::PortNamed(given.toStdString());
    WindowRig rig(
        link, [] { return std::vector<SystemPort>{}; }, store);
    // The given device stays in the menu after Com2 is chosen and the menu is opened again.
    rig.Find<QAction>("mnuCom2")->trigger();
    emit rig.Find<QMenu>("mnuOptions")->aboutToShow();
    QCOMPARE(devices(rig), QStringList{given});
  }
  {
    // A new rig with no port given still lists the device that the first rig stored.
    WindowRig rig({}, {}, store);
    QCOMPARE(devices(rig), QStringList{given});
  }
  // Five more devices are remembered after the given one, six in all.
  for (int i = 1; i <= 5; ++i)
    RememberDevice(dir.filePath(QStringLiteral("ttyFOUND%1").arg(i)), store);
  WindowRig rig({}, {}, store);
  QStringList newest_first;
  for (int i = 5; i >= 1; --i) newest_first << dir.filePath(QStringLiteral("ttyFOUND%1").arg(i));
  // The five newest, newest first; the given device, the oldest of the six, has dropped out.
  QCOMPARE(devices(rig), newest_first);
}

void MainWindowTest::clockDialogOkWritesPickedDateAndTime() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  // The dialog already exists, hidden, before cmdModifyCT is pressed.
  auto* dialog = rig.Find<QDialog>("frmClock");
  QVERIFY(!dialog->isVisible());
  QTest::mouseClick(rig.Find<QPushButton>("cmdModifyCT"), Qt::LeftButton);
  QVERIFY(dialog->isVisible());
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Modify RDS Time and Date"));
  auto* date = rig.Find<QDateEdit>("DTPickerDate");
  auto* time = rig.Find<QTimeEdit>("DTPickerTime");
  QCOMPARE(date->displayFormat(), QStringLiteral("dd/MM/yyyy"));
  // It opens on the PC's date and on the RDS time.
  QCOMPARE(date->date(), QDate::currentDate());
  // 00:00 matches the start-up RDS text "00:00  01/01/05".
  QCOMPARE(time->time(), QTime(0, 0));

  date->setDate(QDate(2027, 1, 7));  // a Thursday
  time->setTime(QTime(8, 5));
  QTest::mouseClick(rig.Find<QPushButton>("OKButton"), Qt::LeftButton);
  QVERIFY(!dialog->isVisible());
  // The RDS text shows the picked values as hh:mm followed by dd/MM/yy.
  QCOMPARE(rig.Find<QLineEdit>("txtTimeDateRDS")->text(), QStringLiteral("08:05  07/01/27"));

  // The picked date's weekday travels with the next Send.
  QTest::mouseClick(rig.Find<QCheckBox>("chkSendCTEnable"), Qt::LeftButton);
  QTest::mouseClick(rig.Find<QPushButton>("cmdSendBasic"), Qt::LeftButton);
  QVERIFY(rig.messages.empty());
  // "270107" is the picked date as yymmdd, "4" equals QDate::dayOfWeek for that Thursday, "0805"
  // is the picked time, and "24" is the index of offset "0".
  QCOMPARE(sim.Value("CT"), QByteArray("270107"
                                       "4"
                                       "0805"
                                       "5051"
                                       "24"));
}

void MainWindowTest::clockDialogCancelKeepsClockButOffsetStays() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  auto* dialog = rig.Find<QDialog>("frmClock");
  auto* offset = rig.Find<QComboBox>("cboCTOffset");

  struct Case {
    const char* how;
    QString offset_text;
    int offset_index;
  };
  // Index 35 is "5.5" and index 0 is "-12"; each way of leaving the dialog is tried with its own
  // offset.
  const Case cases[] = {{"Cancel", "5.5", 35}, {"close box", "-12", 0}};
  for (const Case& c : cases) {
    QTest::mouseClick(rig.Find<QPushButton>("cmdModifyCT"), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    // A time that must not survive the dialog being dismissed.
    rig.Find<QTimeEdit>("DTPickerTime")->setTime(QTime(11, 11));
    // The operator moves through the list with the arrow keys.
    const int index = offset->findText(c.offset_text);
    QCOMPARE(index, c.offset_index);
    while (offset->currentIndex() < index) QTest::keyClick(offset, Qt::Key_Down);
    while (offset->currentIndex() > index) QTest::keyClick(offset, Qt::Key_Up);
    if (QByteArray(c.how) == "Cancel") {
      QTest::mouseClick(rig.Find<QPushButton>("CancelButton"), Qt::LeftButton);
    } else {
      // close() dismisses the dialog the way its close box does.
      dialog->close();
    }
    QVERIFY2(!dialog->isVisible(), c.how);
    QCOMPARE(rig.Find<QLineEdit>("txtTimeDateRDS")->text(), QStringLiteral("00:00  01/01/05"));
    // The offset is kept although the dialog was cancelled, unlike the time.
    QCOMPARE(rig.window->session().config.clock.ct_offset_index, c.offset_index);
  }

  // The offset chosen before Cancel is what the encoder gets.
  rig.window->session().config.clock.ct_offset_index = 35;
  QTest::mouseClick(rig.Find<QCheckBox>("chkSendCTEnable"), Qt::LeftButton);
  QTest::mouseClick(rig.Find<QPushButton>("cmdSendBasic"), Qt::LeftButton);
  QVERIFY(rig.messages.empty());
  QCOMPARE(sim.Value("CT").right(2), QByteArray("35"));
  // Characters 7 to 10 of the CT value are the time: "0000" shows that the 11:11 picked before
  // Cancel was never sent.
  QCOMPARE(sim.Value("CT").mid(7, 4), QByteArray("0000"));
}

void MainWindowTest::fieldsRefuseWhatAFileCannotHold() {
  WindowRig rig;
  auto* pi = rig.Find<QLineEdit>("txtProgID");
  auto* af = rig.Find<QLineEdit>("txtAF3");
  struct Case {
    QLineEdit* field;
    QString typed;
    QString shown;
  };
  const Case cases[] = {
      {pi, "12345", "1234"},                      // a fifth character has no effect
      {pi, "A\"B", "AB"},                         // the double quote is refused
      {pi, QString::fromUtf8("A\u4e2dB"), "AB"},  // no Windows-1252 byte
      {af, "101.2345", "101.234"},                // an eighth character has no effect
      {af, QString::fromUtf8("9\u00e9\"1"), QString::fromUtf8("9\u00e91")},
  };
  for (const Case& c : cases) {
    c.field->selectAll();
    // The field is emptied before each case, so what it shows comes only from the typed text.
    QTest::keyClick(c.field, Qt::Key_Delete);
    Type(c.field, c.typed);
    QCOMPARE(c.field->text(), c.shown);
  }
  // The last PI case left "AB".
  QCOMPARE(rig.window->session().config.basic.pi, std::string("AB"));
  // txtAF3 is af[2]; é is stored as its single Windows-1252 byte 0xE9.
  QCOMPARE(rig.window->session().config.basic.af[2], std::string("9\xE9"
                                                                 "1"));

  // A longer text brought by a file or the encoder is shown whole.
  rig.window->session().config.basic.pi = "123456";
  // The length limit applies only to typing; text pushed from the model is shown in full.
  rig.window->ShowModel(Section::kBasic);
  QCOMPARE(pi->text(), QStringLiteral("123456"));
}

void MainWindowTest::fileMenuSavesNewOpens() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  const QTemporaryDir dir;
  const std::string path = dir.filePath("station.cvx").toStdString();

  auto* pi = rig.Find<QLineEdit>("txtProgID");
  pi->selectAll();
  QTest::keyClicks(pi, "D3E4");
  QTest::mouseClick(rig.Find<QCheckBox>("chkStereo"), Qt::LeftButton);
  // The path that the next Save dialog returns.
  rig.save_files.push_back(path);
  rig.Find<QAction>("mnuSave")->trigger();
  QVERIFY(rig.messages.empty());
  // Once saved, the caption names the file.
  QCOMPARE(ShownCaption(*rig.window), QString::fromStdString("Velmora Corvex - " + path));

  auto* ta = rig.Find<QPushButton>("togTrafficAnnounce");
  QTest::mouseClick(ta, Qt::LeftButton);  // one live transaction
  rig.recorder.Clear();
  // A file never holds TA pressed: the settings are still those saved, and
  // New asks nothing.
  rig.Find<QAction>("mnuNew")->trigger();
  // New asked no question about unsaved work.
  QVERIFY(rig.questions.empty());
  QCOMPARE(ShownCaption(*rig.window), QStringLiteral("Velmora Corvex"));
  QCOMPARE(pi->text(), QStringLiteral("0000"));
  QVERIFY(!rig.Find<QCheckBox>("chkStereo")->isChecked());
  QVERIFY(!ta->isChecked());

  // The path that the next Open dialog returns.
  rig.open_files.push_back(path);
  rig.Find<QAction>("mnuOpen")->trigger();
  QCOMPARE(pi->text(), QStringLiteral("D3E4"));
  QVERIFY(rig.Find<QCheckBox>("chkStereo")->isChecked());
  QCOMPARE(ShownCaption(*rig.window), QString::fromStdString("Velmora Corvex - " + path));
  // Neither New nor Open touched the encoder.
  QVERIFY(rig.recorder.opened.empty());
  QVERIFY(rig.messages.empty());

  // A cancelled Open changes nothing.
  rig.Find<QAction>("mnuOpen")->trigger();
  // The caption still names the file opened before.
  QCOMPARE(ShownCaption(*rig.window), QString::fromStdString("Velmora Corvex - " + path));
}

void MainWindowTest::helpMenuLinksAndAboutBox() {
  WindowRig rig;
  std::vector<QUrl> opened;
  bool desktop_works = true;
  // Records every URL and answers with desktop_works, which tells the window whether the desktop
  // managed to open it.
  rig.window->set_url_opener([&](const QUrl& url) {
    opened.push_back(url);
    return desktop_works;
  });
  rig.Find<QAction>("mnuWebsite")->trigger();
  rig.Find<QAction>("mnuEmail")->trigger();
  QCOMPARE(opened.size(), std::size_t{2});
  QCOMPARE(opened[0], QUrl(QString::fromLatin1(kWebSiteAddress)));
  // The email entry opens a mailto URL.
  QCOMPARE(opened[1].scheme(), QStringLiteral("mailto"));
  QVERIFY(rig.messages.empty());

  desktop_works = false;
  rig.Find<QAction>("mnuWebsite")->trigger();
  rig.Find<QAction>("mnuEmail")->trigger();
  // Each failure raises its own message, in the order the entries were triggered.
  QCOMPARE(rig.messages, (std::vector<std::string>{"Unable to start Web browser !",
                                                   "Unable to start email client!"}));

  rig.Find<QAction>("mnuAbout")->trigger();
  auto* about = rig.Find<QDialog>("frmAbout");
  QVERIFY(about);
  QVERIFY(about->isVisible());
  // The About box is modal.
  QVERIFY(about->isModal());
  QCOMPARE(about->windowTitle(), QStringLiteral("About Velmora Corvex"));
  QCOMPARE(rig.Find<QLabel>("lblTitle")->text(), QStringLiteral("Velmora Corvex"));
  // The version label is "Version " followed by the CORVEX_VERSION string.
  QCOMPARE(rig.Find<QLabel>("lblVersion")->text(), QStringLiteral("Version " CORVEX_VERSION));
  QVERIFY(rig.Find<QLabel>("lblDescription")->text().contains('\n'));
  QVERIFY(rig.Find<QLabel>("lblDescription")->text().contains(QStringLiteral("GPL-3.0-or-later")));
  QVERIFY(!rig.Find<QLabel>("picIcon")->pixmap().isNull());
  // The QPointer becomes null once the dialog is destroyed.
  QPointer<QDialog> watched(about);
  QTest::mouseClick(rig.Find<QPushButton>("cmdOK"), Qt::LeftButton);
  // QTRY_VERIFY keeps processing events until the dialog is gone, or until the time-out.
  QTRY_VERIFY(watched.isNull());  // discarded; the next one is built afresh
}

// The operator closes the window while a transaction waits for the encoder
// (here: while its failure message is up): the close waits for the end of the
// transaction, which closes the port, and then the window closes.
void MainWindowTest::closeWhileBusyWaitsForTheTransaction() {
  SimProcess sim;
  // silent@3: the third frame gets no answer, so the transaction fails after the link check and
  // connect, and a failure message follows.
  QVERIFY(sim.Start({"--fault", "silent@3"}));
  WindowRig rig(SimLink(sim));
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  // Starts as true, so the check below also fails if the sink is never called.
  bool closed_during = true;
  // The close is requested from inside the failure message, while the transaction is still busy.
  rig.window->qt_ui().message_sink = [&](const std::string&) {
    rig.window->close();
    closed_during = !rig.window->isVisible();
  };
  QTest::mouseClick(rig.Find<QPushButton>("cmdReadBasic"), Qt::LeftButton);
  // The window was still visible right after the close request.
  QVERIFY(!closed_during);
  // The transaction ended and closed the port.
  QVERIFY(!rig.recorder.IsOpen());
  // The window closes later; QTRY_VERIFY processes events until it has.
  QTRY_VERIFY(!rig.window->isVisible());
}

// The widgets' Windows-1252 conversion is the code page Qt knows by that name,
// byte for byte, and every byte survives the round trip.
void MainWindowTest::textBytesRoundTrip() {
  std::string all;
  // All 256 byte values, 0 to 255, in order.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString text = FromCp1252(all);
  // Every byte comes back unchanged after the round trip.
  QCOMPARE(ToCp1252(text), all);
  QStringDecoder reference("windows-1252");
  // Without this codec in Qt, only the round trip above is tested.
  if (!reference.isValid()) QSKIP("this Qt has no windows-1252 codec to compare with");
  QCOMPARE(text, reference.decode(QByteArray::fromStdString(all)));
  // A character outside the code page becomes "?".
  QCOMPARE(ToCp1252(QString::fromUtf8("\u4e2d")), std::string("?"));
}

}  // namespace corvex::testing

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(corvex::testing::MainWindowTest)
#include "main_window_test.moc"
