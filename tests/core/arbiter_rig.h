#pragma once
// The rig of the station service's rule tables: it plays the Qt side and the
// encoder for a LineArbiter. It carries the arbiter's actions out on a fake
// clock, and an encoder that answers each frame at once (or stays silent,
// or refuses) as the test says.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/station/line_arbiter.h"
#include "fakes.h"
#include "frames.h"

namespace corvex::testing {

inline constexpr std::chrono::milliseconds kStall{3000};
inline constexpr std::chrono::milliseconds kAnswerTime{2500};
inline constexpr std::uint8_t kAckByte = 0x06;
inline constexpr std::uint8_t kNakByte = 0x15;

inline const Bytes kEnqFrame{0x05};
inline const Bytes kTaOn = Frame(Command::kTa, 0, "1");
inline const Bytes kTaOff = Frame(Command::kTa, 0, "0");
inline const Bytes kPiRead = Frame(Command::kPi, 0, "");
inline Bytes ConnectWith(const std::string& code) { return Frame(Command::kConnect, 0, code); }
// The service's own code: a client that gives none never learns it.
inline const Bytes kOwnConnect = ConnectWith("ABCDE");
inline Bytes PiWrite(const std::string& pi) { return Frame(Command::kPi, 0, pi); }
// A RadioText entry (0-based) written with time "00" and `text` padded to 64.
inline Bytes RtWrite(int entry, const std::string& text) {
  return Frame(Command::kRadioTextEntry, static_cast<std::uint8_t>(entry),
               "00" + text + std::string(64 - text.size(), ' '));
}
inline Bytes RtRead(int entry) {
  return Frame(Command::kRadioTextEntry, static_cast<std::uint8_t>(entry), "");
}

// The encoder on the line: it keeps what was written and answers each frame
// (ACK; ACK and the value for a read), unless told to be silent or to refuse.
struct Encoder {
  bool silent = false;
  bool refuses = false;
  std::map<std::pair<int, int>, std::string> held;  // (command, index) -> payload

  std::optional<Bytes> AnswerTo(const Bytes& frame) {
    if (silent) return std::nullopt;
    if (refuses) return Bytes{kNakByte};
    if (frame.size() == 1) return Bytes{kAckByte};
    const std::optional<SentFrame> sent = ReadSentFrame(frame);
    if (!sent) return Bytes{kNakByte};
    const auto key = std::make_pair(int(sent->code), int(sent->index));
    if (sent->role != FrameRole::kRead) {
      if (sent->role == FrameRole::kWrite) held[key] = sent->payload;
      return Bytes{kAckByte};
    }
    std::string payload = held.count(key) ? held[key] : std::string();
    payload.resize(sent->answer_length - 6, '0');
    return AckAndFrame(static_cast<Command>(sent->code), sent->index, payload);
  }
};

class Rig {
 public:
  // `line_open`: the service's first open of the line has ended well.
  explicit Rig(StationClientRole role_of_all = StationClientRole::kLocal, bool line_open = true)
      : role_(role_of_all) {
    clock.now = MonoTime{} + std::chrono::hours{1};
    if (line_open) Apply(arbiter.LineOpened());
  }

  // With settings of the test's own (read-back verification).
  explicit Rig(const ArbiterSettings& settings) : arbiter(settings, clock) {
    clock.now = MonoTime{} + std::chrono::hours{1};
    Apply(arbiter.LineOpened());
  }

  static ArbiterSettings Settings() {
    ArbiterSettings settings;
    settings.link.port = PortAddress::Serial("/dev/ttyS0");
    settings.link.baud = 9600;
    settings.link.connect_code = "ABCDE";
    settings.version = "corvexd 9.9";
    settings.stall = kStall;
    settings.answer_time = kAnswerTime;
    return settings;
  }

  // --- The Qt side's part ---------------------------------------------------

  void Apply(const ArbiterActions& actions) {
    ++depth_;
    for (const ArbiterAction& action : actions) {
      if (const auto* write = std::get_if<WriteLine>(&action)) {
        line.push_back(write->bytes);
        unanswered_ = write->bytes;
      } else if (const auto* send = std::get_if<SendMessage>(&action)) {
        inbox[send->client].push_back(send->message);
      } else if (const auto* log = std::get_if<LogLine>(&action)) {
        logs.push_back(log->text);
      } else if (const auto* close = std::get_if<CloseClient>(&action)) {
        closed[close->client] = close->failure;
      } else if (const auto* arm = std::get_if<ArmReplyTimer>(&action)) {
        reply_at_ = clock.now + arm->after;
      } else if (std::holds_alternative<StopReplyTimer>(action)) {
        reply_at_.reset();
      } else if (std::holds_alternative<OpenLine>(action)) {
        ++opens_asked;
        // With open_waits the open ends when the test says (a device
        // server's connect, which takes its time).
        if (!open_waits) {
          Apply(line_opens ? arbiter.LineOpened()
                           : arbiter.LineFailed("No such file or directory"));
        }
      } else if (std::holds_alternative<Stopped>(action)) {
        stopped_at = clock.now;
      }
    }
    --depth_;
    // The encoder answers once the whole batch went out (the timer armed).
    while (depth_ == 0 && unanswered_) {
      const Bytes frame = *std::exchange(unanswered_, std::nullopt);
      if (const std::optional<Bytes> answer = encoder.AnswerTo(frame)) {
        Apply(arbiter.LineBytes(*answer));
      }
    }
  }

  // Time passes: the answer timer and the arbiter's ticks fire when due. A
  // tick asked for and not taken (the same moment asked for again and again)
  // is a fault of its own.
  void Wait(std::chrono::milliseconds span) {
    const MonoTime end = clock.now + span;
    for (int turns = 0;; ++turns) {
      if (turns > 10'000) {
        ADD_FAILURE() << "the arbiter keeps asking for a tick at the same moment";
        break;
      }
      std::optional<MonoTime> next = arbiter.NextTick();
      const bool reply_first = reply_at_ && (!next || *reply_at_ <= *next);
      if (reply_first) next = reply_at_;
      if (!next || *next > end) break;
      clock.now = std::max(clock.now, *next);
      if (reply_first) {
        reply_at_.reset();
        Apply(arbiter.AnswerTimedOut());
      } else {
        Apply(arbiter.Tick());
      }
    }
    clock.now = end;
  }

  // --- Clients ----------------------------------------------------------------

  void Connect(ClientId id) {
    Apply(
        arbiter.Connected(id, ClientOrigin{role_ != StationClientRole::kLocal, 100 + id,
                                           role_ != StationClientRole::kLocal ? "192.0.2.7" : ""}));
    ClientHello hello{"cli", false, role_, role_ != StationClientRole::kLocal ? "tok" : ""};
    Apply(arbiter.Received(id, hello));
  }
  void Begin(ClientId id, const TransactionId& what = {TransactionKind::kReadAll}) {
    Apply(arbiter.Received(id, ClientBegin{what, 0, 0, std::nullopt}));
  }
  void Send(ClientId id, const Bytes& frame) {
    ++frames_sent_[id];
    Apply(arbiter.Received(id, ClientFrame{frame}));
  }
  void End(ClientId id) { Apply(arbiter.Received(id, ClientEnd{})); }
  void Claim(ClientId id, int entry) { Apply(arbiter.Received(id, EntryClaimed{entry})); }
  // A client that connects, begins and runs its own link check and connect.
  void Session(ClientId id, const TransactionId& what = {TransactionKind::kReadAll}) {
    Connect(id);
    Begin(id, what);
    Send(id, kEnqFrame);
    Send(id, ConnectWith("%%%%%"));
  }

  // The messages of type `T` the client was sent, in order.
  template <class T>
  std::vector<T> Messages(ClientId id) const {
    std::vector<T> found;
    if (const auto in = inbox.find(id); in != inbox.end()) {
      for (const wire::ServiceMessage& message : in->second) {
        if (const T* typed = std::get_if<T>(&message)) found.push_back(*typed);
      }
    }
    return found;
  }
  bool Granted(ClientId id) const { return !Messages<wire::Granted>(id).empty(); }
  std::vector<Bytes> Answers(ClientId id) const {
    std::vector<Bytes> answers;
    for (const wire::Answer& m : Messages<wire::Answer>(id)) answers.push_back(m.bytes);
    return answers;
  }
  // Whether a frame the client sent has no answer yet.
  bool Waiting(ClientId id) const {
    const auto sent = frames_sent_.find(id);
    return sent != frames_sent_.end() &&
           static_cast<std::size_t>(sent->second) > Answers(id).size();
  }
  std::vector<std::string> Notices(ClientId id) const {
    std::vector<std::string> texts;
    for (const wire::Notice& m : Messages<wire::Notice>(id)) texts.push_back(m.text);
    return texts;
  }
  bool Logged(const std::string& text) const {
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }
  // The frames on the line from `from` on.
  std::vector<Bytes> LineFrom(std::size_t from) const {
    return std::vector<Bytes>(line.begin() + static_cast<long>(std::min(from, line.size())),
                              line.end());
  }
  std::size_t Count(const Bytes& frame) const {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), frame));
  }

  FakeClock clock;
  LineArbiter arbiter{Settings(), clock};
  Encoder encoder;
  bool line_opens = true;
  bool open_waits = false;
  int opens_asked = 0;
  std::vector<Bytes> line;
  std::map<ClientId, std::vector<wire::ServiceMessage>> inbox;
  std::vector<std::string> logs;
  std::map<ClientId, bool> closed;  // -> counted as a failure of its address
  std::optional<MonoTime> stopped_at;

 private:
  StationClientRole role_ = StationClientRole::kLocal;
  int depth_ = 0;
  std::optional<Bytes> unanswered_;
  std::optional<MonoTime> reply_at_;
  std::map<ClientId, int> frames_sent_;
};

}  // namespace corvex::testing
