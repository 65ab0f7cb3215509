// Feeds arbitrary bytes to the station service's wire reader, as a client's
// stream (what corvexd reads) and as the service's stream (what a client
// reads), and to the reader of the frames that clients send. Besides the
// sanitizers it checks:
//   - the messages and the refusal do not depend on how the stream is cut
//     into pieces (a socket delivers any split);
//   - every message read encodes again to bytes that read back as the same
//     message, and nothing more;
//   - a frame that ReadSentFrame accepts expects an answer of 1 byte, or of
//     ACK and a whole reply frame (7..72 bytes) for a read, and is exactly
//     the frame that BuildFrame makes of its code, index and payload (the
//     service puts the rebuilt frame on the line, so the two must agree).
//
// Input: the first four bytes are piece sizes, used in turn (0 takes the
// rest at once); the stream follows, starting with its version byte.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/link/frame.h"
#include "core/link/frame_rules.h"
#include "core/station/station_wire.h"

using namespace corvex;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

template <class Message>
struct Reading {
  std::vector<Message> messages;
  bool failed = false;
  std::string error;
};

// Feeds `stream` in pieces of the sizes given (in turn), draining Next()
// after each piece as the service and the client do.
template <class Message, class ReaderType>
Reading<Message> ReadInPieces(std::span<const std::uint8_t> stream,
                              std::span<const std::uint8_t> sizes) {
  ReaderType reader;
  Reading<Message> reading;
  std::size_t at = 0, turn = 0;
  while (at < stream.size()) {
    const std::size_t size = sizes.empty() ? 0 : sizes[turn++ % sizes.size()];
    const std::size_t take = size == 0 ? stream.size() - at : std::min(size, stream.size() - at);
    reader.Feed(stream.subspan(at, take));
    at += take;
    while (std::optional<Message> message = reader.Next()) {
      reading.messages.push_back(std::move(*message));
    }
  }
  reading.failed = reader.failed();
  reading.error = reader.error();
  Require(reading.failed == !reading.error.empty());
  return reading;
}

void CheckSentFrame(std::span<const std::uint8_t> bytes) {
  const std::optional<SentFrame> frame = ReadSentFrame(bytes);
  if (!frame) return;
  const std::size_t answer = frame->answer_length;
  Require(answer == 1 || (answer >= 7 && answer <= 72));
  Require((answer == 1) == (frame->role != FrameRole::kRead));
  Require(!SentFrameName(*frame).empty());
  if (frame->role == FrameRole::kEnquiry) {
    Require(bytes.size() == 1 && bytes[0] == kEnq);
    return;
  }
  const MessageBuffer rebuilt =
      BuildFrame(static_cast<Command>(frame->code), frame->index, frame->payload);
  Require(std::ranges::equal(rebuilt.view(), bytes));
  // A live switch is a write; TA on and off are told apart.
  if (IsLiveSwitch(*frame)) Require(frame->role == FrameRole::kWrite);
  Require(!(SwitchesTaOn(*frame) && SwitchesTaOff(*frame)));
}

template <class Message, class ReaderType>
void CheckRoundTrip(const Message& message) {
  std::vector<std::uint8_t> stream = wire::VersionByte();
  const std::vector<std::uint8_t> bytes = wire::Encode(message);
  stream.insert(stream.end(), bytes.begin(), bytes.end());
  ReaderType reader;
  reader.Feed(stream);
  const std::optional<Message> again = reader.Next();
  Require(again.has_value() && *again == message);
  Require(!reader.Next().has_value() && !reader.failed());
}

template <class Message, class ReaderType>
void CheckSide(std::span<const std::uint8_t> stream, std::span<const std::uint8_t> sizes) {
  const Reading<Message> whole = ReadInPieces<Message, ReaderType>(stream, {});
  const Reading<Message> pieces = ReadInPieces<Message, ReaderType>(stream, sizes);
  Require(pieces.messages == whole.messages);
  Require(pieces.error == whole.error);
  for (const Message& message : whole.messages) {
    CheckRoundTrip<Message, ReaderType>(message);
    if constexpr (std::is_same_v<Message, wire::ClientMessage>) {
      if (const auto* frame = std::get_if<wire::Frame>(&message)) CheckSentFrame(frame->bytes);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  CheckSentFrame(input);
  const std::span<const std::uint8_t> sizes = input.first(std::min<std::size_t>(size, 4));
  const std::span<const std::uint8_t> stream = input.subspan(sizes.size());
  CheckSide<wire::ClientMessage, wire::ClientReader>(stream, sizes);
  CheckSide<wire::ServiceMessage, wire::ServiceReader>(stream, sizes);
  return 0;
}
