// The wire between the station service and its clients: every message type
// goes through and comes back the same however the stream is cut, and what
// a broken or hostile peer sends is refused with a reason. Also what the
// service reads from a client's frame: the answer's length, the live
// switches, and the frames the program never sends.

#include "core/link/station_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link/frame_rules.h"
#include "frames.h"

namespace corvex {
namespace {

using testing::Frame;
using Wire = std::vector<std::uint8_t>;

// Shorthand for MessageOf so the cases below read by type alone; any field a message leaves unset
// keeps what MessageOf gives it, and the round trip must bring that value back as well.
StationMessage Message(StationMessageType type) { return MessageOf(type); }

// Builds one message of each type, plus an End carrying the cancelled ending, with fields set to
// awkward values: a queue position of 300, a 5000-byte status text, an empty error text and an
// answer holding both 0x00 and 0xFF.
std::vector<StationMessage> EveryMessage() {
  std::vector<StationMessage> all;
  StationMessage hello = Message(StationMessageType::kHello);
  hello.name = "corvex-cli";
  hello.flag = 1;
  StationMessage begin = Message(StationMessageType::kBegin);
  begin.flag = 1;
  begin.text = "TA on";
  StationMessage frame = Message(StationMessageType::kFrame);
  frame.bytes = Frame(Command::kTa, 0, "1");
  StationMessage welcome = Message(StationMessageType::kWelcome);
  welcome.text = "corvexd 1.0";
  welcome.flag = 1;
  welcome.port = "/dev/ttyUSB0";
  welcome.baud = 19200;
  welcome.role = static_cast<std::uint8_t>(StationClientRole::kMonitor);
  StationMessage cancelled = Message(StationMessageType::kEnd);
  cancelled.flag = static_cast<std::uint8_t>(StationEnding::kCancelled);
  StationMessage queued = Message(StationMessageType::kQueued);
  queued.ahead = 300;
  queued.name = "corvex-cli[12] (Send All)";
  StationMessage answer = Message(StationMessageType::kAnswer);
  answer.bytes = {0x06, 0x00, 0xFF};  // every byte value passes
  StationMessage down = Message(StationMessageType::kLineDown);
  down.text = "No such file or directory";
  StationMessage notice = Message(StationMessageType::kNotice);
  notice.text = "TA kept on";
  StationMessage status = Message(StationMessageType::kStatusReply);
  // 5000 is more than the 4096 a notice's field may hold (see LongNotice), yet the round trip
  // expects this text back whole.
  status.text = std::string(5000, '{');
  StationMessage error = Message(StationMessageType::kError);
  error.text = "";
  // Client and service messages are mixed here; the round trip filters them by side, so only the
  // order within each side has to match.
  return {hello,
          begin,
          frame,
          Message(StationMessageType::kEnd),
          cancelled,
          Message(StationMessageType::kStatus),
          welcome,
          queued,
          Message(StationMessageType::kGranted),
          down,
          answer,
          notice,
          status,
          error};
}

// Each side's messages are sent as one stream and fed to a reader in pieces of 1, 2 and 7 bytes,
// then all at once. With pieces of 7, a message's header and fields can fall into different Feed
// calls, and the reader must still give back exactly the sent list, in order.
TEST(StationProtocol, EveryMessageComesBackTheSameWhateverThePieces) {
  for (const bool from_client : {true, false}) {
    // The version byte comes once, at the head of the stream, not before each message.
    Wire stream = {kStationProtocolVersion};
    std::vector<StationMessage> sent;
    for (const StationMessage& message : EveryMessage()) {
      // A reader for one side refuses the other side's types (see RefusedStreams), so each stream
      // holds one side only.
      if (IsClientMessage(message.type) != from_client) continue;
      const Wire bytes = EncodeStationMessage(message);
      stream.insert(stream.end(), bytes.begin(), bytes.end());
      sent.push_back(message);
    }
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{7}, stream.size()}) {
      SCOPED_TRACE(std::to_string(piece) + (from_client ? " client" : " service"));
      StationMessageReader reader(from_client);
      std::vector<StationMessage> got;
      for (std::size_t at = 0; at < stream.size(); at += piece) {
        // The last piece is cut short to what is left. For example, a 23-byte stream read in
        // pieces of 7 ends with a piece of 2 bytes.
        reader.Feed(std::span(stream).subspan(at, std::min(piece, stream.size() - at)));
        while (auto message = reader.Next()) got.push_back(*message);
      }
      EXPECT_FALSE(reader.failed()) << reader.error();
      EXPECT_EQ(got, sent);
    }
  }
}

// A notice whose text is one byte longer than a field may be.
Wire LongNotice() {
  // The layout is version, type, a two-byte big-endian message length, then each field as a
  // two-byte length and its bytes. The message length is text + 2 because it counts the field's
  // own length prefix: 4097 bytes of text gives a message length of 4099 (0x10 0x03) and a field
  // length of 0x10 0x01.
  const std::size_t text = kMaxFieldLength + 1;
  Wire bytes = {kStationProtocolVersion,
                'N',
                static_cast<std::uint8_t>((text + 2) >> 8),
                static_cast<std::uint8_t>((text + 2) & 0xFF),
                static_cast<std::uint8_t>(text >> 8),
                static_cast<std::uint8_t>(text & 0xFF)};
  bytes.resize(bytes.size() + text, 'x');
  return bytes;
}

TEST(StationProtocol, RefusedStreams) {
  struct Case {
    const char* name;
    bool from_client;
    Wire bytes;
    std::string error;
  };
  // Each stream after the first two begins with version 2; the next two bytes are a big-endian
  // length. So 0x04 0x01 is 1025, one over a client's limit. {0, 3, 0, 9, 6} claims a 9-byte field
  // in a 3-byte message. In the "text" case, 'G' is read as version 71.
  const std::vector<Case> cases = {
      {"another version",
       true,
       {1, 'E', 0, 1, 0},
       "protocol version 1 is not spoken here (version 2)"},
      {"text instead of a version",
       true,
       {'G', 'E', 'T'},
       "protocol version 71 is not spoken here"},
      {"a service's message from a client", true, {2, 'G', 0, 0}, "unexpected message type 0x47"},
      {"a client's message from the service",
       false,
       {2, 'H', 0, 0},
       "unexpected message type 0x48"},
      {"an unknown type", true, {2, 0x00, 0, 0}, "unexpected message type 0x00"},
      {"longer than a client may send",
       true,
       {2, 'F', 0x04, 0x01},
       "a message of 1025 bytes is too long (at most 1024)"},
      {"a field longer than its message",
       true,
       {2, 'F', 0, 3, 0, 9, 6},
       "a message ends before its fields"},
      {"a message without its byte", true, {2, 'B', 0, 0}, "a message ends before its fields"},
      {"bytes beyond the fields",
       true,
       {2, 'E', 0, 2, 0, 0},
       "a message has bytes beyond its fields"},
      {"a field longer than any the service sends", false, LongNotice(),
       "a field of 4097 bytes is too long (at most 4096)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationMessageReader reader(c.from_client);
    reader.Feed(c.bytes);
    // A refused stream yields no message at all, not even one decoded before the fault.
    EXPECT_FALSE(reader.Next().has_value());
    EXPECT_TRUE(reader.failed());
    // Only the start of the error is compared, so the reader may add more detail after the
    // expected reason.
    EXPECT_EQ(reader.error().substr(0, c.error.size()), c.error);
    // Nothing is taken after a fault, not even a good message.
    reader.Feed(EncodeStationMessage(Message(StationMessageType::kEnd)));
    EXPECT_FALSE(reader.Next().has_value());
  }
}

// A message cut one byte short is pending, not a fault. Next gives nothing while failed() stays
// false, and the last byte alone completes it.
TEST(StationProtocol, AMessageWaitsForItsLastByte) {
  StationMessage notice = Message(StationMessageType::kNotice);
  notice.text = "x";
  Wire bytes = EncodeStationMessage(notice);
  StationMessageReader reader(false);
  // The version byte is fed on its own, so the reader must accept a stream whose header arrives
  // apart from its first message.
  reader.Feed(Wire{kStationProtocolVersion});
  reader.Feed(std::span(bytes).first(bytes.size() - 1));
  EXPECT_FALSE(reader.Next().has_value());
  EXPECT_FALSE(reader.failed());
  reader.Feed(std::span(bytes).last(1));
  ASSERT_TRUE(reader.Next().has_value());
}

// ReadSentFrame classifies a client's frame by command, index and payload. In this table an empty
// payload, or a PS segment frame carrying one character, is a read. answer_length is how many
// bytes the service waits for in reply: 1 for every write and for the connect frame, more for
// reads (10 for PI, 72 for Radiotext). Only TA and enable flags 4 and 2 are live; flag 3 is not.
TEST(FrameRules, WhatAClientsFrameAsks) {
  struct Case {
    const char* name;
    Wire bytes;
    FrameRole role;
    std::size_t answer_length;
    bool live;
  };
  const std::vector<Case> cases = {
      {"link check", {0x05}, FrameRole::kEnquiry, 1, false},
      {"connect", Frame(Command::kConnect, 0, "%%%%%"), FrameRole::kConnect, 1, false},
      {"PI read", Frame(Command::kPi, 0, ""), FrameRole::kRead, 10, false},
      {"PI write", Frame(Command::kPi, 0, "C201"), FrameRole::kWrite, 1, false},
      {"AF read", Frame(Command::kAf, 0, ""), FrameRole::kRead, 58, false},
      {"clock read", Frame(Command::kClockTime, 0, ""), FrameRole::kRead, 23, false},
      {"PS segment read of page 3", Frame(Command::kPsSegment, 49, "2"), FrameRole::kRead, 17,
       false},
      {"PS segment write", Frame(Command::kPsSegment, 0, "2ABCDEFGH10"), FrameRole::kWrite, 1,
       false},
      {"schedule read", Frame(Command::kScheduleEntry, 167, ""), FrameRole::kRead, 26, false},
      {"blank schedule slot", Frame(Command::kScheduleEntry, 199, std::string(20, '0')),
       FrameRole::kWrite, 1, false},
      {"Radiotext write", Frame(Command::kRadioTextEntry, 49, std::string(66, ' ')),
       FrameRole::kWrite, 1, false},
      {"Radiotext read", Frame(Command::kRadioTextEntry, 0, ""), FrameRole::kRead, 72, false},
      {"active page", Frame(Command::kActivePage, 0, "4"), FrameRole::kWrite, 1, false},
      {"TA on", Frame(Command::kTa, 0, "1"), FrameRole::kWrite, 1, true},
      {"TA read", Frame(Command::kTa, 0, ""), FrameRole::kRead, 7, false},
      {"clock enable", Frame(Command::kEnableFlag, 4, "0001"), FrameRole::kWrite, 1, true},
      {"RadioText enable", Frame(Command::kEnableFlag, 2, "0000"), FrameRole::kWrite, 1, true},
      {"another flag", Frame(Command::kEnableFlag, 3, "0001"), FrameRole::kWrite, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<SentFrame> frame = ReadSentFrame(c.bytes);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->role, c.role);
    EXPECT_EQ(frame->answer_length, c.answer_length);
    EXPECT_EQ(IsLiveSwitch(*frame), c.live);
  }
  // Whether a TA write switches the announcement on or off is read from its payload: "0" is off,
  // "1" is on.
  EXPECT_TRUE(SwitchesTaOff(*ReadSentFrame(Frame(Command::kTa, 0, "0"))));
  EXPECT_FALSE(SwitchesTaOff(*ReadSentFrame(Frame(Command::kTa, 0, "1"))));
  EXPECT_TRUE(SwitchesTaOn(*ReadSentFrame(Frame(Command::kTa, 0, "1"))));
}

// Every frame here must be refused by ReadSentFrame, not classified.
TEST(FrameRules, FramesTheProgramNeverSends) {
  Wire bad_sum = Frame(Command::kPi, 0, "");
  // Flipping the low bit of the last byte, the checksum, leaves everything else valid.
  bad_sum.back() ^= 0x01;
  Wire no_etx = Frame(Command::kPi, 0, "");
  // The ETX is replaced by 0x04 and the checksum is recomputed as the XOR of the leading bytes
  // with 0x04 in that place, so the missing ETX is the only thing wrong.
  no_etx[3] = 0x04;
  no_etx.back() = 0x02 ^ 0x01 ^ 0x00 ^ 0x04;
  const std::vector<std::pair<const char*, Wire>> cases = {
      {"empty", {}},
      {"ACK alone", {0x06}},
      {"two link checks", {0x05, 0x05}},
      {"a wrong checksum", bad_sum},
      {"no ETX", no_etx},
      {"an unknown command", Frame(static_cast<Command>(0x03), 0, "")},
      {"a payload of no request's length", Frame(Command::kPi, 0, "C2")},
      {"a PS segment beyond 49", Frame(Command::kPsSegment, 50, "1")},
      {"an active page read", Frame(Command::kActivePage, 0, "")},
      {"a connect code of four", Frame(Command::kConnect, 0, "%%%%")},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReadSentFrame(bytes).has_value());
  }
}

}  // namespace
}  // namespace corvex
