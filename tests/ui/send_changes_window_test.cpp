// Connection > Send Changes in the window against corvex-encoder-sim: after
// Send All one edited segment is one frame; the window's own reads, sends
// and live switches keep its record; a baud change, New and a failed
// transaction drop it, and the next Send Changes sends every item.

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <set>

#include "core/operations/encoder_ledger.h"
#include "core/operations/transactions.h"
#include "hex.h"
#include "sim_fixture.h"
#include "ui/live_switches.h"
#include "ui/marks/switch_marks.h"

namespace corvex::testing {

class SendChangesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void editedSegmentIsOneFrame();
  void windowTransactionsKeepTheRecord();
  void doubtDropsTheRecord();
  void nothingKnownAsksAndNeverSendsTa_data();
  void nothingKnownAsksAndNeverSendsTa();
  void transactionCaptions();

 private:
  // Runs a menu entry and gives back the item frames the simulator received.
  static std::vector<Bytes> Run(WindowRig& rig, const SimProcess& sim, const char* entry) {
    const std::size_t from = sim.Frames().size();
    rig.Find<QAction>(entry)->trigger();
    return ItemsSince(sim, from);
  }
  // The items Send Changes may send: Send All's, the traffic announcement
  // aside.
  static std::size_t AllItems(const WindowRig& rig) {
    return ItemsOf(Rehearse(rig.window->session(), SendAll).frames).size() - 1;
  }
};

void SendChangesWindowTest::editedSegmentIsOneFrame() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  (void)Run(rig, sim, "mnuSendAll");
  QVERIFY(rig.messages.empty());

  rig.window->session().config.ps.Segment(2, 9) = "EDITED  ";
  const std::vector<Bytes> sent = Run(rig, sim, "mnuSendChanges");
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  QCOMPARE(sent.size(), std::size_t{1});
  QCOMPARE(sent[0][1], std::uint8_t{0x1C});
  QCOMPARE(sent[0][2], std::uint8_t{9});
  QCOMPARE(sent[0][3], std::uint8_t{'2'});
  QCOMPARE(sim.Value("PS 2 9").mid(2), QByteArray("EDITED  "));
  QCOMPARE(Run(rig, sim, "mnuSendChanges").size(), std::size_t{0});
}

void SendChangesWindowTest::windowTransactionsKeepTheRecord() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  (void)Run(rig, sim, "mnuSendAll");
  // A page sent from its tab (the one Send All left selected), and the TA
  // switch pressed: both recorded.
  const int page = rig.window->session().view.ps_page;
  QCOMPARE(page, kPsPages - 1);
  rig.window->session().config.ps.Segment(page, 4) = "BY TAB  ";
  rig.Find<QPushButton>("cmdSendPSN")->click();
  rig.Find<QPushButton>("togTrafficAnnounce")->click();
  QVERIFY(rig.messages.empty());
  QCOMPARE(sim.Value("PS 9 4").mid(2), QByteArray("BY TAB  "));
  QCOMPARE(sim.Value("TA"), QByteArray("1"));
  const std::vector<Bytes> none = Run(rig, sim, "mnuSendChanges");
  QVERIFY2(none.empty(), none.empty() ? "" : Hex(none[0], " ").c_str());

  // A Read All that finds what the record says keeps it.
  rig.go_on = true;
  (void)Run(rig, sim, "mnuReadAll");
  QCOMPARE(Run(rig, sim, "mnuSendChanges").size(), std::size_t{0});

  // With nothing known before it (New), a Read All records what the reads
  // decide; the rest (schedule, the flags not read, later segments' delays)
  // goes out again: no PI, no first segment, no RadioText.
  rig.Find<QAction>("mnuNew")->trigger();
  (void)Run(rig, sim, "mnuReadAll");
  const std::vector<Bytes> after_read = Run(rig, sim, "mnuSendChanges");
  QVERIFY(!after_read.empty());
  QVERIFY(after_read.size() < AllItems(rig));
  for (const Bytes& f : after_read) {
    QVERIFY(f[1] == 0x09 || f[1] == 0x10 || f[1] == 0x1C || f[1] == 0x1F);
    if (f[1] == 0x1C) QVERIFY(f[2] != 0);
  }
}

void SendChangesWindowTest::doubtDropsTheRecord() {
  SimProcess sim;
  QVERIFY(sim.Start());
  // The simulator's link, not its pseudo-terminal: the encoder is restarted
  // below and the window must reach the new one on the same port.
  LinkSettings link;
  link.port = testing::PortNamed(sim.link().toStdString());
  WindowRig rig(link);
  rig.go_on = true;
  (void)Run(rig, sim, "mnuSendAll");
  rig.Find<QAction>("mnu19200")->trigger();
  QCOMPARE(Run(rig, sim, "mnuSendChanges").size(), AllItems(rig));
  QCOMPARE(Run(rig, sim, "mnuSendChanges").size(), std::size_t{0});
  rig.Find<QAction>("mnuNew")->trigger();
  QCOMPARE(Run(rig, sim, "mnuSendChanges").size(), AllItems(rig));

  // A failed Send Changes (the encoder refuses the connect) leaves nothing known.
  sim.Stop();
  QVERIFY(sim.Start({"--fault", "nak@2"}));
  rig.window->session().config.basic.pi = "D3A1";
  (void)Run(rig, sim, "mnuSendChanges");
  QCOMPARE(rig.messages.size(), std::size_t{1});
  QCOMPARE(Run(rig, sim, "mnuSendChanges").size(), AllItems(rig));
  QCOMPARE(rig.messages.size(), std::size_t{1});
}

void SendChangesWindowTest::nothingKnownAsksAndNeverSendsTa_data() {
  QTest::addColumn<bool>("charset_change");  // a Send All, then the other character set
  QTest::addRow("window started anew") << false;
  QTest::addRow("after a character-set change") << true;
}

// TA is on at the encoder (another program's `ta on`, or a Send All's TA
// frame of the window when the window sent it on); the window knows
// nothing of what the encoder holds. Send Changes asks before it sends
// every item, sends nothing when cancelled, and never the TA frame: the
// announcement stays on air. The switches it carried show their state.
void SendChangesWindowTest::nothingKnownAsksAndNeverSendsTa() {
  QFETCH(bool, charset_change);
  SimProcess sim;
  QVERIFY(sim.Start({}, {"TA 31"}));  // TA on
  // The simulator's link: the encoder is restarted below on the same port.
  LinkSettings link;
  link.port = testing::PortNamed(sim.link().toStdString());
  WindowRig rig(link);
  if (charset_change) {
    // The window's record knew every item; then the encoder's TA went on
    // (here: the encoder restarted with it on) and the character set changed.
    rig.go_on = true;
    (void)Run(rig, sim, "mnuSendAll");
    rig.go_on = false;
    sim.Stop();
    QVERIFY(sim.Start({}, {"TA 31"}));
    rig.Find<QAction>("mnuCharsetRds")->trigger();
  }
  QCOMPARE(sim.Value("TA"), QByteArray("1"));
  rig.window->session().config.ps.Segment(0, 3) = "EDITED  ";
  const QString question =
      QStringLiteral(
          "Nothing is known about what the encoder holds: Send Changes will send all "
          "%1 items (TA aside). Send them?")
          .arg(AllItems(rig));

  rig.answers = {QMessageBox::Cancel};
  QCOMPARE(Run(rig, sim, "mnuSendChanges").size(), std::size_t{0});
  QCOMPARE(rig.questions.size(), std::size_t{1});
  QCOMPARE(rig.questions[0].text, question);

  rig.answers = {QMessageBox::Yes};
  const std::vector<Bytes> sent = Run(rig, sim, "mnuSendChanges");
  QVERIFY2(rig.messages.empty(), rig.messages.empty() ? "" : rig.messages.front().c_str());
  QCOMPARE(rig.questions.size(), std::size_t{2});
  QCOMPARE(sent.size(), AllItems(rig));
  for (const Bytes& frame : sent) QVERIFY2(frame[1] != 0x0E, Hex(frame, " ").c_str());
  QCOMPARE(sim.Value("TA"), QByteArray("1"));
  QCOMPARE(sim.Value("PS 0 3").mid(2), QByteArray("EDITED  "));
  const QString result = rig.Find<QLabel>("StatusResult")->text();
  QVERIFY2(result.startsWith(QStringLiteral("Send Changes done ")), qPrintable(result));
  QVERIFY2(result.endsWith(QStringLiteral("%1 of %1 items sent (TA aside)").arg(AllItems(rig))),
           qPrintable(result));
  // The clock and RadioText enable went out acknowledged: their switches
  // show their state; TA was not sent and is not claimed.
  const auto state = [&rig](const char* name) {
    return rig.Find<QPushButton>(name)->property("encoderState").toString();
  };
  QCOMPARE(state("togClockEnable"), SwitchStateName(rig.window->session().config.clock_enable));
  QCOMPARE(state("togRadiotextEnable"),
           SwitchStateName(rig.window->session().config.radiotext_enable));
  QCOMPARE(state("togTrafficAnnounce"), SwitchStateName(std::nullopt));

  // Now the record knows: no question, nothing to send.
  QCOMPARE(Run(rig, sim, "mnuSendChanges").size(), std::size_t{0});
  QCOMPARE(rig.questions.size(), std::size_t{2});
  QVERIFY2(rig.Find<QLabel>("StatusResult")
               ->text()
               .endsWith(QStringLiteral("0 of %1 items sent (TA aside)").arg(AllItems(rig))),
           qPrintable(rig.Find<QLabel>("StatusResult")->text()));
}

// A live switch's transaction is the one its last-change text names.
void SendChangesWindowTest::transactionCaptions() {
  for (const LiveSwitch which : kLiveSwitches) {
    QCOMPARE(QString::fromStdString(Caption(LiveTransaction(which, true))),
             QString::fromLatin1(LiveSwitchName(which)));
  }
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::SendChangesWindowTest)
#include "send_changes_window_test.moc"
