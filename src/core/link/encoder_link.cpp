#include "core/link/encoder_link.h"

#include <array>

namespace corvex {

bool IsSupportedBaud(int baud) {
  return baud == 2400 || baud == 4800 || baud == 9600 || baud == 19200;
}

bool EncoderLink::OpenPort(const std::string& port, int baud) {
  std::string error;
  bool ok = false;
  if (port_.IsOpen()) port_.Close();
  if (IsSupportedBaud(baud)) ok = port_.Open(port, baud, error) && port_.IsOpen();
  if (!ok) ui_.ShowMessage(kOpenPortMessage);
  return ok;
}

bool EncoderLink::ClosePort() {
  if (!port_.IsOpen()) return true;
  if (port_.Close() && !port_.IsOpen()) return true;
  ui_.ShowMessage(kClosePortMessage);
  return false;
}

void EncoderLink::SendFrame(const MessageBuffer& frame) { port_.Write(frame.view()); }

std::optional<Bytes> EncoderLink::WaitForReply(std::size_t count) {
  ++exchanges_;
  const MonoTime deadline = clock_.Now() + kReplyTimeout;
  for (;;) {
    if (clock_.Now() >= deadline) return std::nullopt;
    if (port_.BytesWaiting() >= count) return port_.ReadAll();
    pump_.Run(deadline);
  }
}

bool EncoderLink::EnquireEncoder() {
  MessageBuffer enq;
  enq.bytes[0] = kEnq;
  enq.length = 1;
  SendFrame(enq);
  const auto reply = WaitForReply(1);
  return reply && CheckWriteReply(*reply);
}

bool EncoderLink::ConnectEncoder(std::string_view connect_code) {
  return SendCommand(BuildFrame(Command::kConnect, 0x00, connect_code));
}

bool EncoderLink::SendCommand(const MessageBuffer& frame) {
  SendFrame(frame);
  const auto reply = WaitForReply(1);
  return reply && CheckWriteReply(*reply);
}

std::optional<std::string> EncoderLink::ReadCommand(const MessageBuffer& request,
                                                    std::size_t reply_payload_length) {
  SendFrame(request);
  const auto reply = WaitForReply(reply_payload_length + 6);
  if (!reply) return std::nullopt;
  return CheckReadReply(*reply, reply_payload_length);
}

}  // namespace corvex
