// Fault sweep: Send All and Read All of a fully filled configuration through
// the real serial adapter against the encoder simulator, with one fault
// injected at a time at every command kind and every transaction boundary
// (see sweep_plan.h). Each case must end with the one link message, the port
// closed and the window state idle; the model must hold exactly what was read
// before the fault, and the encoder exactly what it acknowledged.
//
// One test per operation and fault kind, so that CTest runs them side by
// side: the kinds that end in the reply deadline (silent, drop, short, exit)
// cost 2.5 s a case and take fewer positions.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/files/settings_file.h"
#include "core/operations/transaction.h"
#include "core/operations/transactions.h"
#include "filled_config.h"
#include "sim_process.h"
#include "sweep_plan.h"

namespace corvex::testing {
namespace {

enum class Op { kSendAll, kReadAll };

// A session whose every value differs from what the encoder holds after
// the filled configuration was sent, so that a read that wrongly stores, or
// wrongly keeps, a value shows.
Session DistinctSession() {
  Session s;
  ClearAll(s, LocalDateTime{2001, 2, 3, 4, 5, 6, 6});
  BasicSettings& b = s.config.basic;
  b.pi = "BEEF";
  b.program_type = 3;
  b.music_speech = 0;
  b.traffic_program = CheckState::kUnchecked;
  b.traffic_announce = true;
  b.stereo = CheckState::kUnchecked;
  b.artificial = CheckState::kChecked;
  b.compressed = CheckState::kUnchecked;
  b.dynamic = CheckState::kUnchecked;
  b.af.fill("99.9");
  s.config.clock.rds_time = "07:07";
  s.config.clock.rds_date = "07/07/07";
  s.config.clock.rds_text = "old clock";
  s.config.clock.ct_offset_index = 5;
  s.config.clock.send_ct = CheckState::kChecked;
  s.config.clock_enable = false;
  s.config.radiotext_enable = false;
  for (int p = 0; p < kPsPages; ++p) {
    s.config.ps.loop_delay[p] = static_cast<std::int16_t>(90 + p);
    for (int seg = 0; seg < kPsSegments; ++seg) {
      s.config.ps.Segment(p, seg) = "old " + std::to_string(p) + "/" + std::to_string(seg);
      s.config.ps.pages[p].Shade(PsPageSet::Row(seg), PsPageSet::Col(seg));
    }
  }
  for (ScheduleGrid& day : s.config.schedule.days) {
    for (int h = 1; h <= kScheduleHours; ++h) {
      day.At(h, 1) = "99";
      day.At(h, 2) = "Maybe";
    }
  }
  for (int r = 1; r <= kRadioTextEntries; ++r) {
    s.config.radiotext.grid.At(r, 1) = "77";
    s.config.radiotext.grid.At(r, 2) = "old text " + std::to_string(r);
    s.config.radiotext.grid.Shade(r, 2);
  }
  s.view.main_tab = MainTab::kRadioText;
  s.view.ps_page = 6;
  s.view.schedule_day = 4;
  s.view.clock_dialog = {2001, 2, 3, 11, 12};
  return s;
}

// Names the first section that differs, so that a failure says where.
std::string FirstDifference(const Session& got, const Session& want) {
  const EncoderConfig& g = got.config;
  const EncoderConfig& w = want.config;
  if (!(g.basic == w.basic)) return "Basic settings";
  if (!(g.clock == w.clock)) return "clock settings";
  if (g.clock_enable != w.clock_enable) return "clock enable";
  if (g.radiotext_enable != w.radiotext_enable) return "RadioText enable";
  for (int p = 0; p < kPsPages; ++p) {
    if (!(g.ps.pages[p] == w.ps.pages[p])) return "PS page " + std::to_string(p + 1);
    if (g.ps.loop_delay[p] != w.ps.loop_delay[p]) {
      return "loop delay of page " + std::to_string(p + 1);
    }
  }
  for (int d = 0; d < kScheduleDays; ++d) {
    if (!(g.schedule.days[d] == w.schedule.days[d])) return kDayNames[d];
  }
  if (!(g.radiotext == w.radiotext)) return "RadioText list";
  if (!(got.view == want.view)) return "view state";
  return {};
}

// Everything the cases compare against, made once per test program: the
// frames of a fault-free Send All and Read All, the encoder state after a
// complete Send All, a state in which every value differs from it, and the
// model after a complete Read All.
struct Reference {
  QTemporaryDir dir;
  Session send_start;
  std::vector<PlannedFrame> send_plan;
  std::vector<Bytes> send_frames;
  std::string full_state;
  std::string distinct_state;
  Session read_start;
  Session read_full;
  std::vector<PlannedFrame> read_plan;
  std::vector<Bytes> read_frames;
};

std::vector<Bytes> Received(const SimProcess& sim) {
  std::vector<Bytes> frames;
  for (const SimFrame& f : sim.Frames()) frames.push_back(f.rx);
  return frames;
}

void ExpectFramesFollowPlan(const std::vector<Bytes>& frames,
                            const std::vector<PlannedFrame>& plan) {
  ASSERT_EQ(frames.size(), plan.size());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    EXPECT_TRUE(Matches(plan[i], frames[i]))
        << "frame " << i + 1 << " should be " << plan[i].transaction << " " << plan[i].what;
  }
}

std::unique_ptr<Reference> MakeReference() {
  auto ref = std::make_unique<Reference>();
  if (!ref->dir.isValid()) return nullptr;
  const QString folder = ref->dir.path();
  const QString state_path = folder + "/full.state";

  ref->send_start.config = FilledConfig(/*send_ct=*/true);
  ref->send_plan = PlanSendAll(ref->send_start);
  {
    SimProcess sim(folder);
    EXPECT_TRUE(sim.Start({"--state", state_path}));
    RealRig rig;
    Session session = ref->send_start;
    session.link.port = testing::PortNamed(sim.link().toStdString());
    EXPECT_TRUE(SendAll(*rig.ports, session)) << "fault-free Send All";
    EXPECT_EQ(sim.Stop(), 0);
    ref->send_frames = Received(sim);
    ExpectFramesFollowPlan(ref->send_frames, ref->send_plan);
  }
  ref->full_state = ReadFileBytes(state_path);
  // The same keys, every payload replaced by one of its length that no
  // send writes (the active page, which no send touches, must stay a digit).
  SimState distinct = ParseSimState(ref->full_state);
  for (auto& [key, value] : distinct) {
    if (key != "ACTIVE") value = Hex(Bytes(value.size() / 2, 'Z'));
  }
  ref->distinct_state = FormatSimState(distinct);

  ref->read_start = DistinctSession();
  ref->read_plan = PlanReadAll(ref->read_start);
  {
    SimProcess sim(folder);
    EXPECT_TRUE(sim.Start({"--state", state_path}));
    RealRig rig;
    Session session = ref->read_start;
    session.link.port = testing::PortNamed(sim.link().toStdString());
    EXPECT_TRUE(ReadAll(*rig.ports, session)) << "fault-free Read All";
    EXPECT_EQ(sim.Stop(), 0);
    ref->read_frames = Received(sim);
    ExpectFramesFollowPlan(ref->read_frames, ref->read_plan);
    ref->read_full = session;
  }
  return ref;
}

struct SweepCase {
  Op op;
  const char* kind;
  PumpKind pump;
};

std::string CaseText(const SweepCase& c) {
  return std::string(c.op == Op::kSendAll ? "SendAll_" : "ReadAll_") + c.kind +
         (c.pump == PumpKind::kEventLoop ? "_EventLoopPump" : "");
}
std::string CaseName(const ::testing::TestParamInfo<SweepCase>& info) {
  return CaseText(info.param);
}
void PrintTo(const SweepCase& c, std::ostream* os) { *os << CaseText(c); }

class FaultSweepTest : public ::testing::TestWithParam<SweepCase> {
 protected:
  static void SetUpTestSuite() { reference_ = MakeReference(); }
  static void TearDownTestSuite() { reference_.reset(); }

  void SetUp() override {
    ASSERT_NE(reference_, nullptr);
    ASSERT_FALSE(reference_->send_frames.empty());
    ASSERT_FALSE(reference_->read_frames.empty());
  }

  std::vector<int> Positions() const {
    const SweepCase& c = GetParam();
    const bool send = c.op == Op::kSendAll;
    // The window's pump, slower per exchange, takes the shorter list.
    return SweepPositions(send ? reference_->send_plan : reference_->read_plan,
                          send ? SendPicks() : ReadPicks(), c.kind, !send,
                          c.pump == PumpKind::kEventLoop);
  }

  // The common end of every case: false, the link message once, port
  // closed, status "Ready", animation off, window enabled.
  static void ExpectCleanFailure(bool ok, const RealRig& rig) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(rig.ui.messages, std::vector<std::string>{kLinkErrorMessage});
    EXPECT_FALSE(rig.port.IsOpen()) << "the port must be closed";
    EXPECT_EQ(rig.ui.status, kReadyText);
    EXPECT_FALSE(rig.ui.progress);
    EXPECT_TRUE(rig.ui.window_enabled);
  }

  // The simulator received frames 1..n of the fault-free run, and nothing
  // after the failed one.
  static void ExpectFramesUpTo(const std::vector<SimFrame>& got, const std::vector<Bytes>& want,
                               int n) {
    ASSERT_EQ(got.size(), std::size_t(n)) << "frames received";
    for (int i = 0; i < n; ++i) EXPECT_EQ(got[i].rx, want[i]) << "frame " << i + 1;
  }

  void RunReadCase(const std::string& kind, int n) {
    const Reference& ref = *reference_;
    const QString state = ref.dir.path() + "/read-case.state";
    ASSERT_TRUE(WriteFileBytes(state, ref.full_state));
    SimProcess sim(ref.dir.path());
    ASSERT_TRUE(
        sim.Start({"--state", state, "--fault", QString("%1@%2").arg(kind.c_str()).arg(n)}));
    RealRig rig(GetParam().pump);
    Session session = ref.read_start;
    session.link.port = testing::PortNamed(sim.link().toStdString());

    const bool ok = ReadAll(*rig.ports, session).ok();

    ExpectCleanFailure(ok, rig);
    const Session want = ExpectedAfterFault(ref.read_plan, n, ref.read_start, ref.read_full);
    EXPECT_EQ(FirstDifference(session, want), "") << "the model after the failure";
    if (kind == "exit") {
      EXPECT_EQ(sim.WaitForExit(), 3);
    } else {
      EXPECT_EQ(sim.Stop(), 0);
      EXPECT_EQ(ReadFileBytes(state), ref.full_state) << "a read changes nothing in the encoder";
    }
    const std::vector<SimFrame> frames = sim.Frames();
    ExpectFramesUpTo(frames, ref.read_frames, n);
    for (int i = 0; i + 1 < n && i < int(frames.size()); ++i) {
      EXPECT_TRUE(frames[i].tx && !frames[i].tx->empty() && frames[i].tx->front() == 0x06)
          << "frame " << i + 1 << " was answered";
    }
  }

  void RunSendCase(const std::string& kind, int n) {
    const Reference& ref = *reference_;
    const QString state = ref.dir.path() + "/send-case.state";
    ASSERT_TRUE(WriteFileBytes(state, ref.distinct_state));
    SimProcess sim(ref.dir.path());
    ASSERT_TRUE(
        sim.Start({"--state", state, "--fault", QString("%1@%2").arg(kind.c_str()).arg(n)}));
    RealRig rig(GetParam().pump);
    Session session = ref.send_start;
    session.link.port = testing::PortNamed(sim.link().toStdString());

    const bool ok = SendAll(*rig.ports, session).ok();

    ExpectCleanFailure(ok, rig);
    EXPECT_EQ(session.config, ref.send_start.config) << "a send changes no setting";
    const PlannedFrame& failed = ref.send_plan[n - 1];
    EXPECT_EQ(session.view.main_tab, failed.tab);
    EXPECT_EQ(session.view.ps_page, failed.page);
    EXPECT_EQ(session.view.schedule_day, failed.day);

    const int exit_code = kind == "exit" ? sim.WaitForExit() : sim.Stop();
    EXPECT_EQ(exit_code, kind == "exit" ? 3 : 0);
    const std::vector<SimFrame> frames = sim.Frames();
    ExpectFramesUpTo(frames, ref.send_frames, n);
    if (int(frames.size()) != n) return;

    // What the encoder acknowledged: every frame before the failed one, and
    // the failed one too when only a stray byte came before its ACK.
    for (int i = 0; i + 1 < n; ++i) EXPECT_EQ(frames[i].tx, Bytes{0x06}) << "frame " << i + 1;
    const std::optional<Bytes> last = frames[n - 1].tx;
    std::optional<Bytes> answer;  // none for the kinds that end in the deadline
    if (kind == "nak") answer = Bytes{0x15};
    if (kind == "stray") answer = Bytes{0x55, 0x06};
    EXPECT_EQ(last, answer) << "the answer to the failed frame";
    if (kind == "exit") return;  // the simulator kept nothing: no state was saved

    const int acknowledged = kind == "stray" ? n : n - 1;
    SimState want = ParseSimState(ref.distinct_state);
    for (int i = 0; i < acknowledged; ++i) {
      if (const auto value = WrittenValue(frames[i].rx)) want[value->key] = value->hex;
    }
    const SimState got = ParseSimState(ReadFileBytes(state));
    EXPECT_EQ(got.size(), want.size());
    int shown = 0;
    for (const auto& [key, value] : want) {
      const auto it = got.find(key);
      const bool same = it != got.end() && it->second == value;
      if (!same && shown++ < 5) ADD_FAILURE() << "encoder value " << key << " differs";
    }
  }

  static inline std::unique_ptr<Reference> reference_;
};

// The references themselves: the plans describe every frame, and the read
// plan's effects, applied in full, give exactly the model of a complete
// Read All, which is the filled configuration that was sent.
TEST(FaultSweepReference, PlansMatchAFaultFreeRun) {
  const std::unique_ptr<Reference> ref = MakeReference();
  ASSERT_NE(ref, nullptr);
  Session all =
      AfterFrames(ref->read_plan, int(ref->read_plan.size()), ref->read_start, ref->read_full);
  all.view.main_tab = ref->read_plan.back().tab;
  EXPECT_EQ(FirstDifference(all, ref->read_full), "");
  EncoderConfig sent = FilledConfig(true);
  sent.clock.send_ct = ref->read_start.config.clock.send_ct;  // a check box, not encoder data
  EXPECT_EQ(WriteSettingsFile(ref->read_full.config).bytes, WriteSettingsFile(sent).bytes);
  // Every pick names a frame of its plan.
  for (int n : PickPositions(ref->send_plan, SendPicks(), false)) EXPECT_GT(n, 0);
  for (int n : PickPositions(ref->read_plan, ReadPicks(), false)) EXPECT_GT(n, 0);
  EXPECT_EQ(PickPositions(ref->send_plan, {{"Radiotext", "entry 49", true}}, false)[0],
            int(ref->send_plan.size()));
  EXPECT_EQ(PickPositions(ref->read_plan, {{"Radiotext", "entry 49", true}}, false)[0],
            int(ref->read_plan.size()));
}

TEST_P(FaultSweepTest, EndsCleanlyAtEveryPosition) {
  const SweepCase& c = GetParam();
  const std::vector<int> positions = Positions();
  const auto& plan = c.op == Op::kSendAll ? reference_->send_plan : reference_->read_plan;
  int cases = 0;
  for (int n : positions) {
    ASSERT_GT(n, 0);
    SCOPED_TRACE(std::string(c.kind) + "@" + std::to_string(n) + " (" + plan[n - 1].transaction +
                 ", " + plan[n - 1].what + ")");
    if (c.op == Op::kSendAll) {
      RunSendCase(c.kind, n);
    } else {
      RunReadCase(c.kind, n);
    }
    ++cases;
  }
  RecordProperty("cases", cases);
  std::printf("%d cases of %s\n", cases, c.kind);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultSweepTest,
                         ::testing::Values(SweepCase{Op::kSendAll, "nak", PumpKind::kSerialWait},
                                           SweepCase{Op::kSendAll, "stray", PumpKind::kSerialWait},
                                           SweepCase{Op::kSendAll, "silent", PumpKind::kSerialWait},
                                           SweepCase{Op::kSendAll, "drop", PumpKind::kSerialWait},
                                           SweepCase{Op::kSendAll, "short", PumpKind::kSerialWait},
                                           SweepCase{Op::kSendAll, "exit", PumpKind::kSerialWait},
                                           SweepCase{Op::kSendAll, "nak", PumpKind::kEventLoop},
                                           SweepCase{Op::kReadAll, "nak", PumpKind::kSerialWait},
                                           SweepCase{Op::kReadAll, "badsum", PumpKind::kSerialWait},
                                           SweepCase{Op::kReadAll, "stray", PumpKind::kSerialWait},
                                           SweepCase{Op::kReadAll, "silent", PumpKind::kSerialWait},
                                           SweepCase{Op::kReadAll, "drop", PumpKind::kSerialWait},
                                           SweepCase{Op::kReadAll, "short", PumpKind::kSerialWait},
                                           SweepCase{Op::kReadAll, "exit", PumpKind::kSerialWait},
                                           SweepCase{Op::kReadAll, "nak", PumpKind::kEventLoop}),
                         CaseName);

}  // namespace
}  // namespace corvex::testing
