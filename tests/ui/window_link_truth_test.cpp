// What the window shows of the encoder must be the encoder it talks to, and
// what it knows of it must be used. Against corvex-encoder-sim:
// - the live switches (TA, clock, RadioText) go back to "not known" after
//   each kind of link change in the Options menu (port, baud rate, network
//   port, character set), and the status bar says why; choosing the entry
//   that is checked already changes nothing;
// - one encoder's switches never show for another one reached by a port
//   change and back;
// - after Compare with Encoder (which read everything) and Send Mine, Send
//   Changes sends the one edited item.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "filled_config.h"
#include "sim_fixture.h"
#include "ui/compare/compare_dialog.h"
#include "ui/port_menu.h"
#include "ui/window/status_texts.h"

namespace corvex::testing {

namespace {

constexpr const char* kToggles[] = {"togTrafficAnnounce", "togClockEnable", "togRadiotextEnable"};

// "on", "off" or "unknown" for each of the three switches.
QStringList Shown(const WindowRig& rig) {
  QStringList states;
  for (const char* name : kToggles) {
    states << rig.Find<QPushButton>(name)->property("encoderState").toString();
  }
  return states;
}

const QStringList kNotKnown{"unknown", "unknown", "unknown"};

QString LivePanel(const WindowRig& rig) { return rig.Find<QLabel>("StatusLiveChange")->text(); }

void ReadBasic(WindowRig& rig) {
  rig.go_on = true;
  rig.Find<QPushButton>("cmdReadBasic")->click();
}

}  // namespace

class WindowLinkTruthTest : public QObject {
  Q_OBJECT

 private slots:
  void switchesNotKnownAfterEachKindOfLinkChange();
  void anotherEncoderAndBackShowsNotKnown();
  void sendChangesAfterCompareAndSendMineSendsTheOneEdit();
};

void WindowLinkTruthTest::switchesNotKnownAfterEachKindOfLinkChange() {
  struct Case {
    const char* what;
    bool tcp;  // the encoder behind a network port
    std::function<void(WindowRig&)> change;
    const char* cause;  // nullptr: nothing changed, the switches stay known
  };
  const auto trigger = [](const char* entry) {
    return [entry](WindowRig& rig) { rig.Find<QAction>(entry)->trigger(); };
  };
  const auto network = [](const char* address) {
    return [address](WindowRig& rig) {
      PortMenu* menu = rig.window->findChild<PortMenu*>();
      menu->set_network_asker([address](const QString&) { return QString::fromLatin1(address); });
      menu->network_entry()->trigger();
    };
  };
  const Case cases[] = {
      {"another Com port", false, trigger("mnuCom2"), kPortChange},
      {"another baud rate", false, trigger("mnu19200"), kBaudChange},
      {"a network port instead of the device", false, network("tcp://127.0.0.1:1"), kPortChange},
      {"another network port", true, network("tcp://127.0.0.1:1"), kNetworkPortChange},
      {"another character set", false, trigger("mnuCharsetRds"), kCharsetChange},
      {"the baud rate checked already", false, trigger("mnu9600"), nullptr},
      {"the character set checked already", false, trigger("mnuCharsetWindows1252"), nullptr},
  };
  for (const Case& c : cases) {
    SimProcess sim;
    sim.SetTcp(c.tcp);
    QVERIFY2(sim.Start({}, {"TA 31"}), c.what);
    WindowRig rig(SimLink(sim));
    ReadBasic(rig);
    QVERIFY2(rig.messages.empty(), c.what);
    const QStringList known = Shown(rig);
    QVERIFY2(!known.contains("unknown"), c.what);
    QCOMPARE(known.front(), QString("on"));
    const QString panel_before = LivePanel(rig);

    c.change(rig);
    if (c.cause == nullptr) {
      QVERIFY2(Shown(rig) == known, c.what);
      QCOMPARE(LivePanel(rig), panel_before);
      continue;
    }
    QVERIFY2(Shown(rig) == kNotKnown, c.what);
    QVERIFY2(LivePanel(rig).startsWith(QString::fromLatin1(c.cause) +
                                       " changed: TA, clock and RadioText not known, "),
             qPrintable(LivePanel(rig)));
    QVERIFY2(!rig.Find<QLabel>("StatusLiveChange")->isHidden(), c.what);
    // A read over the link now chosen shows them again (the encoder is
    // there unless the new port leads nowhere).
    if (c.cause == kBaudChange || c.cause == kCharsetChange) {
      ReadBasic(rig);
      QVERIFY2(!Shown(rig).contains("unknown"), c.what);
    }
  }
}

// Encoder A has TA on; the port is switched to encoder B (TA off) and read
// there; back on A the switches are not known, not B's "off".
void WindowLinkTruthTest::anotherEncoderAndBackShowsNotKnown() {
  SimProcess a(QString(), "a");
  SimProcess b(QString(), "b");
  QVERIFY(a.Start({}, {"TA 31"}));
  QVERIFY(b.Start({}, {"TA 30"}));
  const std::vector<SystemPort> ports{{b.device(), QStringLiteral("encoder B")}};
  WindowRig rig(SimLink(a), [ports] { return ports; });
  ReadBasic(rig);
  QCOMPARE(Shown(rig).front(), QString("on"));

  PortMenu* menu = rig.window->findChild<PortMenu*>();
  menu->Refresh();
  QAction* entry_b = menu->PortEntry(b.device());
  QVERIFY(entry_b != nullptr);
  entry_b->trigger();
  QCOMPARE(Shown(rig), kNotKnown);
  ReadBasic(rig);
  QVERIFY(rig.messages.empty());
  QCOMPARE(Shown(rig).front(), QString("off"));

  QAction* entry_a = menu->PortEntry(a.link());
  QVERIFY(entry_a != nullptr);
  entry_a->trigger();
  QCOMPARE(Shown(rig), kNotKnown);
  QVERIFY(LivePanel(rig).startsWith("Port changed: "));

  // A live RadioText switch sends its own flag alone: the clock flag, which
  // went nowhere, stays not known.
  rig.Find<QPushButton>("togRadiotextEnable")->click();
  QVERIFY(rig.messages.empty());
  QCOMPARE(Shown(rig), (QStringList{"unknown", "unknown", "on"}));

  ReadBasic(rig);
  QCOMPARE(Shown(rig).front(), QString("on"));
}

// Send All, edit a segment, Compare (reads everything), Send Mine (sends the
// page that differs, not the one selected), edit another segment: Send
// Changes sends that segment alone, after its link check and connect.
void WindowLinkTruthTest::sendChangesAfterCompareAndSendMineSendsTheOneEdit() {
  SimProcess sim;
  QVERIFY(sim.Start());
  WindowRig rig(SimLink(sim));
  rig.go_on = true;
  rig.window->session().config = FilledConfig();
  rig.Find<QAction>("mnuSendAll")->trigger();
  QVERIFY(rig.messages.empty());

  rig.window->session().config.ps.Segment(3, 5) = "EDITED 1";
  rig.Find<QAction>("mnuCompare")->trigger();
  auto* dialog = rig.window->findChild<CompareDialog*>(QStringLiteral("dlgCompare"));
  QVERIFY(dialog != nullptr);
  QCOMPARE(dialog->differences().size(), std::size_t{1});
  // Send Mine sends page 4 while Send All left page 10 selected.
  QCOMPARE(rig.window->session().view.ps_page, kPsPages - 1);
  dialog->SendMine();
  QVERIFY(rig.messages.empty());
  QCOMPARE(sim.Value("PS 3 5").mid(2), QByteArray("EDITED 1"));

  rig.window->session().config.ps.Segment(6, 40) = "EDITED 2";
  const std::size_t from = sim.Frames().size();
  rig.Find<QAction>("mnuSendChanges")->trigger();
  QVERIFY(rig.messages.empty());
  const std::vector<SimFrame> frames = sim.Frames();
  QCOMPARE(frames.size(), from + 3);  // link check, connect, the segment
  QCOMPARE(frames[from].rx, Bytes{0x05});
  QCOMPARE(frames[from + 1].rx[1], std::uint8_t{0x08});
  const std::vector<Bytes> items = ItemsSince(sim, from);
  QCOMPARE(items.size(), std::size_t{1});
  QCOMPARE(items[0][1], std::uint8_t{0x1C});
  QCOMPARE(items[0][2], std::uint8_t{40});
  QCOMPARE(items[0][3], std::uint8_t{'6'});
  QCOMPARE(sim.Value("PS 6 40").mid(2), QByteArray("EDITED 2"));
}

}  // namespace corvex::testing

QTEST_MAIN(corvex::testing::WindowLinkTruthTest)
#include "window_link_truth_test.moc"
