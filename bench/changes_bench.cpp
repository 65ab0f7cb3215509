// Send Changes against Send All at 19200 baud: the encoder simulator answers
// at line rate and each frame is held for its line time before it reaches
// it, as exchange_bench does. Send All of the filled configuration first
// (which also fills the ledger), then one PS segment edited and Send
// Changes; then Send Changes with nothing known (every item, one
// transaction). Wall time of each operation, frames and bytes both ways.
//
// Usage: changes_bench [--sim PATH] [--repeat R]

#include <sys/prctl.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "core/link/encoder_link.h"
#include "core/operations/encoder_ledger.h"
#include "core/operations/send_changes.h"
#include "core/operations/transactions.h"
#include "core/session.h"
#include "filled_config.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"
#include "sim_process.h"

namespace corvex {
namespace {

using Seconds = std::chrono::duration<double>;
constexpr int kLineBaud = 19200;

// The real port, each write held for its 10 bit times a byte (the
// pseudo-terminal would deliver it at once); counts frames and bytes.
class LinePort : public SerialPort {
 public:
  explicit LinePort(QtSerialPort& inner) : inner_(inner) {}
  bool Open(const PortAddress& address, int baud, std::string& error) override {
    return inner_.Open(address, baud, error);
  }
  bool Close() override { return inner_.Close(); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  bool Write(std::span<const std::uint8_t> bytes) override {
    std::this_thread::sleep_for(
        std::chrono::nanoseconds(std::int64_t(bytes.size()) * 10'000'000'000 / kLineBaud));
    ++frames;
    bytes_total += bytes.size();
    return inner_.Write(bytes);
  }
  std::size_t BytesWaiting() override { return inner_.BytesWaiting(); }
  Bytes ReadAll() override {
    Bytes bytes = inner_.ReadAll();
    bytes_total += bytes.size();
    return bytes;
  }
  std::size_t frames = 0;
  std::size_t bytes_total = 0;

 private:
  QtSerialPort& inner_;
};

struct Rig {
  QtSerialPort port;
  LinePort line{port};
  SteadyClock clock;
  SerialWaitPump pump{port};
  SilentUi ui;
  EncoderLink link{line, clock, pump};
  Ports ports{link, ui, clock};
};

struct Timed {
  bool ok = false;
  double seconds = 0;
  std::size_t frames = 0;
  std::size_t bytes = 0;
};

template <typename Fn>
Timed Time(Rig& rig, Fn&& operation) {
  rig.line.frames = rig.line.bytes_total = 0;
  const auto t0 = std::chrono::steady_clock::now();
  Timed timed;
  timed.ok = operation().ok();
  timed.seconds = Seconds(std::chrono::steady_clock::now() - t0).count();
  timed.frames = rig.line.frames;
  timed.bytes = rig.line.bytes_total;
  return timed;
}

void Print(const char* what, const Timed& t) {
  std::printf("  %-46s %9.1f ms  %4zu frames  %6zu bytes (wire time %.1f ms)\n", what,
              t.seconds * 1e3, t.frames, t.bytes, double(t.bytes) * 10 / kLineBaud * 1e3);
}

int Main(int argc, char** argv) {
  // Byte-by-byte sleeps: the default timer slack would add to every byte.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  QCoreApplication app(argc, argv);
  QString sim_path = QStringLiteral(CORVEX_SIM_PATH);
  int repeat = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sim") == 0 && i + 1 < argc) {
      sim_path = argv[++i];
    } else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--sim PATH] [--repeat R]\n", argv[0]);
      return 2;
    }
  }
  testing::SimProcess sim{QString(), "changes", /*log=*/false};
  sim.SetProgram(sim_path);
  if (!sim.Start({"--throttle", "--baud", "19200"})) {
    std::fprintf(stderr, "cannot start the simulator %s\n", qPrintable(sim_path));
    return 1;
  }

  std::printf(
      "Send Changes after one edited PS segment against Send All, 19200 baud at line rate\n"
      "(best of %d; target: Send Changes under 100 ms on the line)\n",
      repeat);
  Timed best_all, best_changes, best_from_file, best_unknown;
  best_all.seconds = best_changes.seconds = best_from_file.seconds = best_unknown.seconds = 1e9;
  for (int k = 0; k < repeat; ++k) {
    Rig rig;
    Session session;
    session.link.port = PortAddress::Serial(sim.device().toStdString());
    session.link.baud = kLineBaud;
    session.config = testing::FilledConfig(true);
    EncoderLedger ledger;
    const Timed all = Time(rig, [&] { return SendAll(rig.ports, session); });
    NoteTransaction(ledger, session, TransactionResult{}, TransactionId{TransactionKind::kSendAll});

    session.config.ps.Segment(4, 17) = "EDITED! ";
    const Timed changes = Time(rig, [&] { return SendChanges(rig.ports, session, ledger); });

    // As `corvex-cli send-all --changes` does from a state file: the clock
    // and RadioText enable go as well, the traffic announcement never.
    session.config.ps.Segment(4, 18) = "EDITED 2";
    EncoderLedger from_file = ledger;
    ForgetLiveSwitches(from_file, session);
    const Timed file_changes = Time(rig, [&] {
      return SendChanges(rig.ports, session, from_file, nullptr, {TrafficAnnouncementItem()});
    });

    EncoderLedger nothing_known;
    const Timed unknown = Time(rig, [&] { return SendChanges(rig.ports, session, nothing_known); });
    if (!all.ok || !changes.ok || !file_changes.ok || !unknown.ok) {
      std::fprintf(stderr, "a transaction failed\n");
      return 1;
    }
    if (all.seconds < best_all.seconds) best_all = all;
    if (changes.seconds < best_changes.seconds) best_changes = changes;
    if (file_changes.seconds < best_from_file.seconds) best_from_file = file_changes;
    if (unknown.seconds < best_unknown.seconds) best_unknown = unknown;
  }
  Print("Send All:", best_all);
  Print("Send Changes, one segment edited:", best_changes);
  Print("Send Changes, from a state file (+ 2 flags):", best_from_file);
  Print("Send Changes, nothing known:", best_unknown);
  std::printf("  Send Changes takes %.2f %% of Send All's time\n",
              100 * best_changes.seconds / best_all.seconds);
  return 0;
}

}  // namespace
}  // namespace corvex

int main(int argc, char** argv) { return corvex::Main(argc, argv); }
