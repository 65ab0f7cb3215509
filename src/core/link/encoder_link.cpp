#include "core/link/encoder_link.h"

namespace corvex {

bool EncoderLink::OpenPort(const PortAddress& port, int baud) {
  open_error_.clear();
  if (port_.IsOpen()) (void)port_.Close();
  if (!IsSupportedBaud(baud)) {
    open_error_ = "unsupported baud rate " + std::to_string(baud);
    return false;
  }
  return port_.Open(port, baud, open_error_) && port_.IsOpen();
}

bool EncoderLink::ClosePort() {
  if (!port_.IsOpen()) return true;
  return port_.Close() && !port_.IsOpen();
}

void EncoderLink::SendFrame(const MessageBuffer& frame) {
  (void)port_.Write(frame.view());
  if (observer_ != nullptr) observer_->FrameSent(clock_.Now(), frame.view());
}

std::optional<Bytes> EncoderLink::WaitForReply(std::size_t count) {
  ++exchanges_;
  const MonoTime deadline = clock_.Now() + kReplyTimeout;
  Bytes reply;
  for (;;) {
    if (clock_.Now() >= deadline) {
      last_fault_ = ReplyFault::kNoReply;
      // The bytes that did come are shown, so that a short answer can be
      // told from silence.
      NoteAnswer(reply, count, ReplyFault::kNoReply);
      return std::nullopt;
    }
    const std::size_t waiting = port_.BytesWaiting();
    if (reply.size() + waiting >= count) {
      if (reply.empty()) return port_.ReadAll();
      const Bytes rest = port_.ReadAll();
      reply.insert(reply.end(), rest.begin(), rest.end());
      return reply;
    }
    // The first bytes of a longer reply are taken as they come, so that a NAK
    // is seen at once instead of after the whole wait.
    if (waiting > 0 && reply.empty()) {
      reply = port_.ReadAll();
      if (!reply.empty() && reply.front() != kAck) return reply;
      continue;
    }
    // Nothing more can come on a line that went away and said so: waiting
    // out the deadline would only hide why.
    if (!port_.LineGone().empty()) {
      last_fault_ = ReplyFault::kNoReply;
      NoteAnswer(reply, count, ReplyFault::kNoReply);
      return std::nullopt;
    }
    pump_.Run(deadline);
  }
}

bool EncoderLink::EnquireEncoder() {
  MessageBuffer enq;
  enq.bytes[0] = kEnq;
  enq.length = 1;
  return SendCommand(enq);
}

bool EncoderLink::ConnectEncoder(std::string_view connect_code) {
  return SendCommand(BuildFrame(Command::kConnect, 0x00, connect_code));
}

bool EncoderLink::SendCommand(const MessageBuffer& frame) {
  if (cancel_requested()) return Fail(ReplyFault::kCancelled);
  SendFrame(frame);
  const auto reply = WaitForReply(1);
  if (!reply) return false;
  const bool good = CheckWriteReply(*reply);
  NoteAnswer(*reply, 1, good ? ReplyFault::kNone : ReplyFault::kNotAcknowledged);
  return good || Fail(ReplyFault::kNotAcknowledged);
}

std::optional<std::string> EncoderLink::ReadCommand(const MessageBuffer& request,
                                                    std::size_t reply_payload_length) {
  if (cancel_requested()) {
    Fail(ReplyFault::kCancelled);
    return std::nullopt;
  }
  SendFrame(request);
  const auto reply = WaitForReply(reply_payload_length + 6);
  if (!reply) return std::nullopt;
  auto payload = CheckReadReply(*reply, reply_payload_length);
  ReplyFault fault = ReplyFault::kNone;
  if (!payload)
    fault = (*reply)[0] != kAck ? ReplyFault::kNotAcknowledged : ReplyFault::kBadChecksum;
  NoteAnswer(*reply, reply_payload_length + 6, fault);
  if (fault != ReplyFault::kNone) Fail(fault);
  return payload;
}

}  // namespace corvex
