#pragma once
// The link to the encoder: opening and closing the port, sending a frame,
// waiting for the answer, and the two exchanges that open every transaction
// (the link check ENQ/ACK and the connect command). The ground floor of the
// core: it knows frames and the ports, no subsystem and no message.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/link/frame.h"
#include "core/link/link_settings_text.h"
#include "core/ports.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex {

// A wait gives up after 25 ticks of 100 ms.
inline constexpr int kReplyTimeoutTicks = 25;
inline constexpr std::chrono::milliseconds kReplyTimeout{100 * kReplyTimeoutTicks};

// Hears every frame the link sends and every answer it takes, for the line
// monitor and `--trace`. Called on the link's thread, in the order of the
// bytes on the line; the spans are valid only for the call.
class LinkObserver {
 public:
  virtual ~LinkObserver() = default;
  // A frame (or the lone ENQ) has been written to the port.
  virtual void FrameSent(MonoTime at, std::span<const std::uint8_t> bytes) = 0;
  // The answer to the last frame: the bytes that came (possibly none), how
  // many the exchange waited for, and the fault the link found (kNone: good).
  virtual void AnswerTaken(MonoTime at, std::span<const std::uint8_t> bytes, std::size_t expected,
                           ReplyFault fault) = 0;
};

class EncoderLink {
 public:
  EncoderLink(SerialPort& port, Clock& clock, Pump& pump)
      : port_(port), clock_(clock), pump_(pump) {}

  // Opens the port with the fixed line settings; false when it cannot be
  // opened (open_error() then holds the system's reason, where it gave one).
  // An open port is closed first.
  [[nodiscard]] bool OpenPort(const PortAddress& port, int baud);
  // Closes the port if open; true when the port is closed afterwards.
  [[nodiscard]] bool ClosePort();
  // The port and baud of the Options menu.
  [[nodiscard]] bool OpenLink(const LinkSettings& settings) {
    return OpenPort(settings.port, settings.baud);
  }
  const std::string& open_error() const { return open_error_; }
  // Why a station service refused this program (SerialPort::NotAllowed).
  std::string not_allowed() const { return port_.NotAllowed(); }
  // Why the line went away under the transaction (SerialPort::LineGone).
  std::string line_gone() const { return port_.LineGone(); }
  // Which step of an operation the next transactions are (SerialPort::SetStep).
  void SetStep(int number, int count) { port_.SetStep(number, count); }

  // Writes the frame's bytes; does not wait for them to leave the port.
  void SendFrame(const MessageBuffer& frame);
  // Waits until at least `count` bytes have come, then reads everything
  // waiting. The deadline is checked before the byte count, so a reply that is
  // complete only at the deadline counts as a time-out (nothing). A first byte
  // other than ACK ends the wait at once: no answer that starts so can pass.
  // A line that says it went away (SerialPort::LineGone) ends it at once
  // too, as a reply that did not come.
  std::optional<Bytes> WaitForReply(std::size_t count);

  // ENQ answered by ACK.
  [[nodiscard]] bool EnquireEncoder();
  // STX 08 00, the five characters of the connect code, ETX, checksum; ACK.
  [[nodiscard]] bool ConnectEncoder(std::string_view connect_code);

  // A write frame answered by ACK alone.
  [[nodiscard]] bool SendCommand(const MessageBuffer& frame);
  // A read request answered by ACK and a frame with `reply_payload_length`
  // payload characters; returns the payload once ACK and checksum passed.
  std::optional<std::string> ReadCommand(const MessageBuffer& request,
                                         std::size_t reply_payload_length);
  // A command found the payload of a good reply to be no answer of a working
  // encoder; returns false for use in a command's return.
  bool RefuseValue() {
    last_fault_ = ReplyFault::kBadValue;
    return false;
  }

  // While `*flag` is true no exchange starts: the one in flight finishes, the
  // next fails with ReplyFault::kCancelled. The flag may be set from another
  // thread or a signal handler; the link never clears it. Null: never.
  void set_cancel_flag(const std::atomic<bool>* flag) { cancel_flag_ = flag; }
  bool cancel_requested() const {
    return cancel_flag_ != nullptr && cancel_flag_->load(std::memory_order_relaxed);
  }

  // Who hears the frames and answers; null: nobody, and nothing is spent.
  // The observer must outlive the link or be reset before it goes.
  void set_observer(LinkObserver* observer) { observer_ = observer; }

  // What went wrong with the last exchange that failed (kNone before any).
  ReplyFault last_fault() const { return last_fault_; }
  void ClearFault() { last_fault_ = ReplyFault::kNone; }

  // Exchanges since construction (for benchmarks and tests).
  std::uint64_t exchanges() const { return exchanges_; }

 private:
  bool Fail(ReplyFault fault) {
    last_fault_ = fault;
    return false;
  }

  SerialPort& port_;
  Clock& clock_;
  Pump& pump_;
  std::string open_error_;
  void NoteAnswer(std::span<const std::uint8_t> bytes, std::size_t expected, ReplyFault fault) {
    if (observer_ != nullptr) observer_->AnswerTaken(clock_.Now(), bytes, expected, fault);
  }

  const std::atomic<bool>* cancel_flag_ = nullptr;
  LinkObserver* observer_ = nullptr;
  ReplyFault last_fault_ = ReplyFault::kNone;
  std::uint64_t exchanges_ = 0;
};

// What a command works with besides the settings: the link for its frames,
// the Ui to show each value as it arrives, and the PC's clock.
struct Ports {
  EncoderLink& link;
  Ui& ui;
  Clock& clock;
};

}  // namespace corvex
