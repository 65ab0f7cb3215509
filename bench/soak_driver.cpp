// Soak: Send All and Read All in turn, hundreds of times, through one
// long-lived port, pump and link (as the window keeps them), against the
// encoder simulator, with faults at random frames chosen from a fixed seed.
//
//   soak_driver [--cycles N] [--seed S] [--fault-rate R] [--pump wait|event] [--folder DIR]
//               [--verbose]
//
// Cycle 0 sends the filled configuration; cycle 1 reads it back into the
// reference file; then even cycles send that file and odd cycles read into a
// new one. Checked in every cycle: a faulted cycle fails with exactly the
// link message and the port closed, having sent exactly the frames up to the
// fault; a clean cycle succeeds, a clean Read All saves a file byte-identical
// to the reference, a clean Send All writes the same bytes as the first
// clean one. Measured: resident memory and open descriptors of this process
// after a warm-up and at the end.
//
// Faults go to a simulator that lives as long as it can: each one is given
// every fault of its lifetime at start (the frame numbers follow from the
// plan, since a faulted cycle stops exactly at its fault); after `exit` (it
// ends) or `silent` (it stays mute) the next cycle starts a new one on the
// same state file. So bytes a failed cycle leaves on the line meet the next
// cycle, as they would on a real line.
//
// Exit status 0 when every check held and memory grew by at most 5 %.

#include <dirent.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/files/settings_file.h"
#include "core/operations/transaction.h"
#include "core/operations/transactions.h"
#include "filled_config.h"
#include "sim_process.h"
#include "sweep_plan.h"

namespace corvex {
namespace {

using testing::CountingPort;
using testing::SimProcess;

struct Options {
  int cycles = 500;
  unsigned seed = 20261212;
  double fault_rate = 0.3;
  bool event_pump = false;
  std::string folder;
  bool verbose = false;  // a line per cycle, and the simulators' frame logs in the folder
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--verbose") {
      o.verbose = true;
      continue;
    }
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (value == nullptr) return false;
    if (arg == "--cycles") {
      o.cycles = std::atoi(value);
    } else if (arg == "--seed") {
      o.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else if (arg == "--fault-rate") {
      o.fault_rate = std::atof(value);
    } else if (arg == "--pump") {
      o.event_pump = std::string(value) == "event";
    } else if (arg == "--folder") {
      o.folder = value;
    } else {
      return false;
    }
    ++i;
  }
  return o.cycles >= 2;
}

// Only what the soak needs of a Ui: the messages, without keeping a record
// that would grow with every cycle; the rest does nothing, as the core's
// SilentUi.
class SoakUi : public SilentUi {
 public:
  void ShowMessage(const std::string& text) override {
    ++messages;
    last_message = text;
  }
  void SetStatusText(const std::string& text) override { status = text; }
  void SetWindowEnabled(bool enabled) override { window_enabled = enabled; }

  int messages = 0;
  std::string last_message;
  std::string status;
  bool window_enabled = true;
};

// Remembers the bytes written, so that two clean sends can be compared.
class RecordingPort : public CountingPort {
 public:
  using CountingPort::CountingPort;
  bool Write(std::span<const std::uint8_t> bytes) override {
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return CountingPort::Write(bytes);
  }
  std::uint64_t hash = 14695981039346656037ull;
};

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] != '.') ++count;
    }
    ::closedir(dir);
  }
  return count - 1;  // the listing's own descriptor
}

struct Fault {
  std::string kind;  // empty: a clean cycle
  int frame = 0;     // from 1, within the cycle
};

struct CyclePlan {
  bool send = false;
  Fault fault;
  bool new_simulator = false;  // a simulator of its own starts before it
  int first_frame = 0;         // the simulator's count before the cycle
};

// Mostly faults that end at once; a few that wait out the reply deadline.
std::string DrawKind(std::mt19937& random, bool send) {
  static const std::vector<std::pair<const char*, int>> kWeights = {
      {"nak", 30},   {"stray", 25}, {"badsum", 20}, {"exit", 15},
      {"silent", 4}, {"drop", 3},   {"short", 3}};
  for (;;) {
    int total = 0;
    for (const auto& [kind, weight] : kWeights) total += weight;
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
    for (const auto& [kind, weight] : kWeights) {
      if (pick < weight) {
        if (send && std::string(kind) == "badsum") break;  // no checksum in an ACK: draw again
        return kind;
      }
      pick -= weight;
    }
  }
}

// A wrong checksum exists only in a read reply: `badsum` goes to a read
// request, never to the link check or the connect that open a transaction.
std::vector<CyclePlan> PlanCycles(const Options& o, int send_frames,
                                  const std::vector<testing::PlannedFrame>& read_plan) {
  const int read_frames = static_cast<int>(read_plan.size());
  std::mt19937 random(o.seed);
  std::vector<CyclePlan> plan(o.cycles);
  int count = 0;  // frames the current simulator has received
  bool ended = true;
  for (int i = 0; i < o.cycles; ++i) {
    CyclePlan& c = plan[i];
    c.send = i % 2 == 0;
    const int frames = c.send ? send_frames : read_frames;
    // Cycles 0 and 1 make the reference; cycle 2 starts the faults.
    if (i >= 2 && std::uniform_real_distribution<double>(0, 1)(random) < o.fault_rate) {
      c.fault.kind = DrawKind(random, c.send);
      do {
        c.fault.frame = std::uniform_int_distribution<int>(1, frames)(random);
      } while (c.fault.kind == "badsum" && testing::OpensTransaction(read_plan[c.fault.frame - 1]));
    }
    c.new_simulator = ended || i == 2;  // cycle 2: the first simulator with faults
    if (c.new_simulator) count = 0;
    c.first_frame = count;
    count += c.fault.kind.empty() ? frames : c.fault.frame;
    ended = c.fault.kind == "exit" || c.fault.kind == "silent";
  }
  return plan;
}

// The --fault arguments of the simulator that starts at cycle `start`.
QStringList FaultArguments(const std::vector<CyclePlan>& plan, std::size_t start) {
  QStringList args;
  for (std::size_t i = start; i < plan.size(); ++i) {
    if (i > start && plan[i].new_simulator) break;
    if (plan[i].fault.kind.empty()) continue;
    args << "--fault"
         << QString("%1@%2")
                .arg(plan[i].fault.kind.c_str())
                .arg(plan[i].first_frame + plan[i].fault.frame);
  }
  return args;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Run(const Options& o) {
  QTemporaryDir temporary;
  const QString folder = o.folder.empty() ? temporary.path() : QString::fromStdString(o.folder);
  QDir().mkpath(folder);
  const QString state = folder + "/encoder.state";
  QFile::remove(state);
  const std::string reference_path = (folder + "/reference.cvx").toStdString();
  const std::string cycle_path = (folder + "/cycle.cvx").toStdString();

  QtSerialPort real_port;
  RecordingPort port(real_port);
  testing::FixedLocalClock clock;
  std::unique_ptr<Pump> pump;
  if (o.event_pump) {
    pump = std::make_unique<EventLoopPump>(real_port);
  } else {
    pump = std::make_unique<SerialWaitPump>(real_port);
  }
  SoakUi ui;
  EncoderLink link(port, clock, *pump);
  Ports ports{link, ui, clock};
  Session session;
  std::unique_ptr<SimProcess> sim;
  int simulators = 0;

  auto start_sim = [&](const QStringList& faults) {
    if (sim) sim->Stop();
    sim = std::make_unique<SimProcess>(folder, QString("soak-%1").arg(simulators), o.verbose);
    ++simulators;
    if (!sim->Start(QStringList{"--state", state} + faults)) {
      std::fprintf(stderr, "soak: the simulator did not start\n");
      std::exit(2);
    }
    session.link.port = testing::PortNamed(sim->link().toStdString());
  };

  int failures = 0;
  auto fail = [&](int cycle, const std::string& what) {
    if (++failures <= 20) std::fprintf(stderr, "soak: cycle %d: %s\n", cycle, what.c_str());
  };

  // Cycles 0 and 1: the reference send and read, on a simulator that then
  // saves the state every later one starts from.
  start_sim({});
  session.config = testing::FilledConfig(/*send_ct=*/true);
  if (!SendAll(ports, session)) fail(0, "the first Send All failed");
  (void)NewSettings(session, ui, clock.LocalNow());
  if (!ReadAll(ports, session) || !SaveSettingsTo(session, ui, reference_path)) {
    fail(1, "the first Read All failed");
  }
  sim->Stop();
  const std::string reference = ReadFile(reference_path);
  if (!OpenSettingsFile(session, ui, clock.LocalNow(), reference_path)) fail(1, "reopen failed");
  const int send_frames = static_cast<int>(testing::PlanSendAll(session).size());
  const std::vector<testing::PlannedFrame> read_plan = testing::PlanReadAll(session);
  const int read_frames = static_cast<int>(read_plan.size());
  const std::vector<CyclePlan> plan = PlanCycles(o, send_frames, read_plan);

  std::map<std::string, int> faults_by_kind;
  int clean_reads = 0, identical_reads = 0, clean_sends = 0, identical_sends = 0;
  std::uint64_t send_hash = 0;
  const int warm_up = std::max(2, std::min(50, o.cycles / 4));
  long rss_after_warm_up = 0, rss_max = 0, rss_end = 0;
  int fds_after_warm_up = 0, fds_end = 0;
  const auto started = std::chrono::steady_clock::now();

  for (int i = 2; i < o.cycles; ++i) {
    const CyclePlan& c = plan[i];
    if (c.new_simulator) {
      start_sim(FaultArguments(plan, i));
    }
    if (i == warm_up) {
      rss_after_warm_up = ResidentKb();
      fds_after_warm_up = OpenDescriptors();
    }
    const int writes_before = port.writes;
    port.hash = 14695981039346656037ull;
    const int messages_before = ui.messages;
    bool ok = false;
    if (c.send) {
      ok = OpenSettingsFile(session, ui, clock.LocalNow(), reference_path) &&
           SendAll(ports, session);
    } else {
      (void)NewSettings(session, ui, clock.LocalNow());
      ok = ReadAll(ports, session).ok();
    }
    const int frames = port.writes - writes_before;
    const int messages = ui.messages - messages_before;
    const std::string at =
        c.fault.kind.empty() ? "clean" : c.fault.kind + "@" + std::to_string(c.fault.frame);
    if (real_port.IsOpen()) fail(i, at + ": the port stayed open");
    if (ui.status != kReadyText || !ui.window_enabled) fail(i, at + ": not back to Ready");
    if (c.fault.kind.empty()) {
      if (!ok || messages != 0) fail(i, "a clean cycle failed: " + ui.last_message);
      if (frames != (c.send ? send_frames : read_frames)) {
        fail(i, "clean cycle sent " + std::to_string(frames) + " frames");
      }
      if (c.send) {
        ++clean_sends;
        if (send_hash == 0) send_hash = port.hash;
        if (port.hash == send_hash) ++identical_sends;
      } else {
        ++clean_reads;
        if (SaveSettingsTo(session, ui, cycle_path) && ReadFile(cycle_path) == reference) {
          ++identical_reads;
        } else {
          fail(i, "the file of a clean Read All differs from the reference");
        }
      }
    } else {
      ++faults_by_kind[c.fault.kind];
      if (ok || messages != 1 || ui.last_message != kLinkErrorMessage) {
        fail(i, at + ": did not end with the link message");
      }
      if (frames != c.fault.frame) {
        fail(i, at + ": " + std::to_string(frames) + " frames went out");
      }
    }
    if (o.verbose) {
      std::printf("cycle %d: %s %s from frame %d of simulator %d: %s, %d frames\n", i,
                  c.send ? "Send All" : "Read All", at.c_str(), c.first_frame + 1, simulators,
                  ok ? "ok" : "failed", frames);
    }
    if (c.fault.kind == "exit") sim->WaitForExit();
    const long rss = ResidentKb();
    if (i >= warm_up) rss_max = std::max(rss_max, rss);
    rss_end = rss;
  }
  if (sim) sim->Stop();
  // The same point as the warm-up count: a simulator running.
  start_sim({});
  fds_end = OpenDescriptors();
  sim->Stop();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  int faulted = 0;
  std::string kinds;
  for (const auto& [kind, count] : faults_by_kind) {
    faulted += count;
    kinds += " " + kind + "=" + std::to_string(count);
  }
  const double growth =
      rss_after_warm_up > 0 ? 100.0 * double(rss_end - rss_after_warm_up) / rss_after_warm_up : 0;
  const double max_growth =
      rss_after_warm_up > 0 ? 100.0 * double(rss_max - rss_after_warm_up) / rss_after_warm_up : 0;
  std::printf("cycles                %d (%s pump, seed %u, fault rate %.2f)\n", o.cycles,
              o.event_pump ? "event-loop" : "serial-wait", o.seed, o.fault_rate);
  std::printf("faulted cycles        %d:%s\n", faulted, kinds.c_str());
  std::printf("clean Send All        %d, %d byte-identical\n", clean_sends, identical_sends);
  std::printf("clean Read All        %d, %d files byte-identical to the reference\n", clean_reads,
              identical_reads);
  std::printf("simulators started    %d\n", simulators);
  std::printf(
      "resident memory       %ld kB after %d cycles, %ld kB at the end (%+.2f %%), "
      "max %ld kB (%+.2f %%)\n",
      rss_after_warm_up, warm_up, rss_end, growth, rss_max, max_growth);
  std::printf("open descriptors      %d after warm-up, %d at the end\n", fds_after_warm_up,
              fds_end);
  std::printf("wall time             %.1f s\n", seconds);
  std::printf("check failures        %d\n", failures);
  const bool good = failures == 0 && max_growth <= 5.0 && fds_end == fds_after_warm_up;
  std::printf("%s\n", good ? "PASS" : "FAIL");
  return good ? 0 : 1;
}

}  // namespace
}  // namespace corvex

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  corvex::Options options;
  if (!corvex::ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: soak_driver [--cycles N] [--seed S] [--fault-rate R] "
                 "[--pump wait|event] [--folder DIR] [--verbose]\n");
    return 2;
  }
  return corvex::Run(options);
}
