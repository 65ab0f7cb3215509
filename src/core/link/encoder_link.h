#pragma once
// The link to the encoder: opening and closing the port, sending a frame,
// waiting for the answer, and the two exchanges that open every transaction
// (the link check ENQ/ACK and the connect command).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/link/frame.h"
#include "core/ports.h"
#include "core/session.h"

namespace corvex {

inline constexpr char kOpenPortMessage[] =
    "Unable to open Communications Port\r\n"
    "\r\n"
    "Possible causes :\r\n"
    "Incorrect comm port selection\r\n"
    "Port already opened by another application";
inline constexpr char kClosePortMessage[] = "Unable to close Communications Port";

// A wait gives up after 25 ticks of 100 ms.
inline constexpr int kReplyTimeoutTicks = 25;
inline constexpr std::chrono::milliseconds kReplyTimeout{100 * kReplyTimeoutTicks};

bool IsSupportedBaud(int baud);

class EncoderLink {
 public:
  EncoderLink(SerialPort& port, Clock& clock, Pump& pump, Ui& ui)
      : port_(port), clock_(clock), pump_(pump), ui_(ui) {}

  // Opens the port with the fixed line settings; on failure shows the
  // five-line open message and returns false. An open port is closed first.
  bool OpenPort(const std::string& port, int baud);
  // Closes the port if open; shows "Unable to close Communications Port" when
  // that fails. True when the port is closed afterwards.
  bool ClosePort();
  // The port and baud of the Options menu.
  bool OpenLink(const LinkSettings& settings) { return OpenPort(settings.port, settings.baud); }
  bool CloseLink() { return ClosePort(); }

  // Writes the frame's bytes; does not wait for them to leave the port.
  void SendFrame(const MessageBuffer& frame);
  // Waits until at least `count` bytes are waiting, then reads everything
  // waiting. The deadline is checked before the byte count, so a reply that is
  // complete only at the deadline counts as a time-out (nothing).
  std::optional<Bytes> WaitForReply(std::size_t count);

  // ENQ answered by ACK.
  bool EnquireEncoder();
  // STX 08 00, the five characters of the connect code, ETX, checksum; ACK.
  bool ConnectEncoder(std::string_view connect_code);

  // A write frame answered by ACK alone.
  bool SendCommand(const MessageBuffer& frame);
  // A read request answered by ACK and a frame with `reply_payload_length`
  // payload characters; returns the payload once ACK and checksum passed.
  std::optional<std::string> ReadCommand(const MessageBuffer& request,
                                         std::size_t reply_payload_length);

  Ui& ui() { return ui_; }
  Clock& clock() { return clock_; }

  // Exchanges since construction (for benchmarks and tests).
  std::uint64_t exchanges() const { return exchanges_; }

 private:
  SerialPort& port_;
  Clock& clock_;
  Pump& pump_;
  Ui& ui_;
  std::uint64_t exchanges_ = 0;
};

}  // namespace corvex
