// The wire between the station service and its clients: every message type
// goes through and comes back the same however the stream is cut, and what
// a broken or hostile peer sends is refused with a reason. Also what the
// service reads from a client's frame: the answer's length, the live
// switches, and the frames the program never sends.

#include "core/station/station_wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link/frame_rules.h"
#include "frames.h"

namespace corvex {
namespace {

using testing::Frame;
using Wire = std::vector<std::uint8_t>;

// One value of each client message, with Begin and End given twice each: Begin with the switch
// flag set and with its two trailing numbers set, End with its default ending and with kCancelled.
// That way both states of each optional part cross the wire.
std::vector<wire::ClientMessage> EveryClientMessage() {
  return {wire::Hello{"corvex-cli", true, "t0ken"},
          wire::Begin{{TransactionKind::kTrafficAnnouncement, 0, true}},
          wire::Begin{{TransactionKind::kReadPsn, 9}, 11, 19},
          wire::Frame{Frame(Command::kTa, 0, "1")},
          wire::End{},
          wire::End{StationEnding::kCancelled},
          wire::StatusAsked{},
          wire::LedgerAsked{},
          wire::EntryAsked{49},
          wire::Claim{3},
          wire::Watch{},
          wire::RecordAsked{}};
}

// One value of each service message, with fields chosen to stretch the encoding: a text with a
// non-ASCII byte and trailing spaces, an absent text, numbers past one byte such as 300, an empty
// EntryHeld list and Error text, and a RecordReply with nested lists.
std::vector<wire::ServiceMessage> EveryServiceMessage() {
  StationStatus status;
  status.service = "corvexd 1.0";
  status.port = "/dev/ttyUSB0";
  status.baud = 2400;
  status.charset = WireCharset::kRds;
  status.line_open = false;
  status.line_reason = "No such file or directory";
  status.holder = StationClientStatus{"corvex-cli[12]", "Send All", 1.25};
  status.live = {{"corvex-cli[13]", "Traffic announcement on", 0.0}};
  status.queue = {{"a[1]", "Check", 0.5}, {"b[2]", "Read All", 70000.125}};
  status.recent = {{"corvex[4]", "Read All", "ok", 3.5, "2026-12-13T22:09:14"}};
  status.ledger = {{"Basic", 7, 7}, {"Enable flags", 2, 32}};
  // The round trip requires the 0xC9 byte and all 54 trailing spaces to come back unchanged. The
  // std::nullopt in the second claim must stay absent rather than come back as an empty text.
  status.claims = {{5, "feed[9]", std::string("\xC9") + "dith Piaf" + std::string(54, ' ')},
                   {6, "feed[10]", std::nullopt}};
  status.ta_kept_on_by = "corvex-cli[13]";
  wire::RecordReply record;
  record.items = {{Frame(Command::kPi, 0, "C201"), true}, {Frame(Command::kTa, 0, "1"), false}};
  record.sections = {{"Basic", "unconfirmed since restart"}, {"PSN page 2", "confirmed 12:03"}};
  record.verify.enabled = true;
  record.verify.every = "15m";
  record.verify.last = "2026-12-14T12:03:00";
  record.verify.last_unix = 1797249780;
  record.verify.result = "differs";
  record.verify.differences = {{"PSN page 2", "Segment 7", 2, 7, "NEWS    ", "MORNING "},
                               {"Enable flags", "Flag 9", 0, 0, "0000", "0100"}};
  record.verify.passes = 300;
  record.verify.repaired = 2;
  record.verify.pass_running = true;
  record.differing = 2;
  return {wire::Welcome{"corvexd 1.0", WireCharset::kRds, "/dev/ttyUSB0", 19200,
                        StationClientRole::kMonitor},
          wire::Queued{300, "corvex-cli[12] (Send All)"},
          wire::Granted{},
          wire::LineDown{"No such file or directory"},
          wire::Answer{{0x06, 0x00, 0xFF}},  // every byte value passes
          wire::Notice{"TA kept on"},
          wire::StatusReply{status},
          wire::LedgerReply{{Frame(Command::kPi, 0, "C201"), Frame(Command::kTa, 0, "0")}},
          wire::EntryHeld{{}},
          wire::Error{""},
          wire::LineEvent{"corvex-cli[12]", true, {0x06}, 1, ReplyFault::kNotAcknowledged},
          wire::NotAllowed{"a monitor token may not write (PI write)"},
          record};
}

// Every message written and read back, the stream fed in pieces of 1, 2, 7
// bytes and whole.
template <class Message, class ReaderType>
void ComesBackTheSame(const std::vector<Message>& sent) {
  // The version byte is written once at the head of the stream, not before each message; the
  // encoded messages follow it back to back.
  Wire stream = wire::VersionByte();
  for (const Message& message : sent) {
    const Wire bytes = wire::Encode(message);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  // With pieces of 1, every length field and multi-byte value is split across Feed calls. The last
  // size, the whole stream, feeds everything in one call.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, stream.size()}) {
    SCOPED_TRACE(piece);
    ReaderType reader;
    std::vector<Message> got;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      // The final piece is cut to what remains: 7-byte pieces over a 20-byte stream end with one
      // of 6. Next is drained after every Feed because one piece may complete several messages.
      reader.Feed(std::span(stream).subspan(at, std::min(piece, stream.size() - at)));
      while (auto message = reader.Next()) got.push_back(*message);
    }
    EXPECT_FALSE(reader.failed()) << reader.error();
    EXPECT_EQ(got.size(), sent.size());
    // Compares the whole variants, so a message read back as the wrong alternative, or with one
    // field changed, fails here even when the counts match.
    EXPECT_TRUE(got == sent);
  }
}

TEST(StationWire, EveryMessageComesBackTheSameWhateverThePieces) {
  ComesBackTheSame<wire::ClientMessage, wire::ClientReader>(EveryClientMessage());
  ComesBackTheSame<wire::ServiceMessage, wire::ServiceReader>(EveryServiceMessage());
}

// The fields of a message are laid out once: a Begin is its kind's number,
// the page, the switch's state and the step of its operation.
TEST(StationWire, ABeginOnTheWire) {
  // 'B' is the type, and 0 5 is the length of what follows in two bytes, high byte first. Then
  // come 8 for the kind's number, 9 for the page, 0 for the switch left off, and 11 and 19 for the
  // two numbers after the id.
  EXPECT_EQ(wire::Encode(wire::ClientMessage(wire::Begin{{TransactionKind::kReadPsn, 9}, 11, 19})),
            (Wire{'B', 0, 5, 8, 9, 0, 11, 19}));
  // An End carries a single byte, its ending: kCancelled goes out as 1. The refused cases show
  // that 2 is no ending at all.
  EXPECT_EQ(wire::Encode(wire::ClientMessage(wire::End{StationEnding::kCancelled})),
            (Wire{'E', 0, 1, 1}));
}

// A notice whose text is one byte longer than a field may be.
Wire LongNotice() {
  // One past kMaxFieldLength; the refused case expects a limit of 4096, so this text is 4097
  // bytes.
  const std::size_t text = kMaxFieldLength + 1;
  // The message length is text + 2 because the field's own two-byte length comes first. Both
  // lengths go high byte first, and the version byte leads since the reader starts from the
  // stream's beginning.
  Wire bytes = {kStationProtocolVersion,
                'N',
                static_cast<std::uint8_t>((text + 2) >> 8),
                static_cast<std::uint8_t>((text + 2) & 0xFF),
                static_cast<std::uint8_t>(text >> 8),
                static_cast<std::uint8_t>(text & 0xFF)};
  bytes.resize(bytes.size() + text, 'x');
  return bytes;
}

// What a reader of `from_client`'s stream makes of `bytes`.
std::string ErrorOf(bool from_client, const Wire& bytes) {
  // Only the client branch goes on to show that a failed reader stays failed; the service branch
  // stops at the first refusal.
  if (from_client) {
    wire::ClientReader reader;
    reader.Feed(bytes);
    EXPECT_FALSE(reader.Next().has_value());
    // Nothing is taken after a fault, not even a good message.
    reader.Feed(wire::Encode(wire::ClientMessage(wire::End{})));
    EXPECT_FALSE(reader.Next().has_value());
    return reader.error();
  }
  wire::ServiceReader reader;
  reader.Feed(bytes);
  EXPECT_FALSE(reader.Next().has_value());
  return reader.error();
}

TEST(StationWire, RefusedStreams) {
  // Every case except the two version cases starts with the current version byte, so the refusal
  // comes from what follows it; the letter G read as a version is 71.
  const std::uint8_t v = kStationProtocolVersion;
  // Traced cases: 0x04 0x01 is a length of 1025, one past the client limit. 'F' of length 3 whose
  // field claims 9 has only one byte left for it. 'E' of length 0 lacks its ending, and of length
  // 2 has one spare byte. In a Begin the first byte after the length is the kind (200 there) and
  // the third is the flag (2 there). 'K' with 0xFF 0xFF promises 65535 entries in two bytes.
  const struct Case {
    const char* name;
    bool from_client;
    Wire bytes;
    std::string error;
  } cases[] = {
      {"an older version",
       true,
       {1, 'E', 0, 1, 0},
       "protocol version 1 is not spoken here (version 2)"},
      {"text instead of a version",
       true,
       {'G', 'E', 'T'},
       "protocol version 71 is not spoken here"},
      {"a service's message from a client", true, {v, 'G', 0, 0}, "unexpected message type 0x47"},
      {"a client's message from the service",
       false,
       {v, 'H', 0, 0},
       "unexpected message type 0x48"},
      {"an unknown type", true, {v, 0x00, 0, 0}, "unexpected message type 0x00"},
      {"longer than a client may send",
       true,
       {v, 'F', 0x04, 0x01},
       "a message of 1025 bytes is too long (at most 1024)"},
      {"a field longer than its message",
       true,
       {v, 'F', 0, 3, 0, 9, 6},
       "a message ends before its fields"},
      {"a message without its byte", true, {v, 'E', 0, 0}, "a message ends before its fields"},
      {"bytes beyond the fields",
       true,
       {v, 'E', 0, 2, 0, 0},
       "a message has bytes beyond its fields"},
      {"a flag that is no flag",
       true,
       {v, 'B', 0, 5, 17, 0, 2, 0, 0},
       "a flag that is neither 0 nor 1"},
      {"a kind of transaction no program has",
       true,
       {v, 'B', 0, 5, 200, 0, 0, 0, 0},
       "an unknown kind of transaction"},
      {"an ending no program has", true, {v, 'E', 0, 1, 2}, "an unknown ending of a transaction"},
      {"a role no token has",
       false,
       {v, 'W', 0, 8, 0, 0, 0, 0, 0, 0x25, 0x80, 9},
       "an unknown role"},
      {"a list longer than its message",
       false,
       {v, 'K', 0, 2, 0xFF, 0xFF},
       "a message ends before its fields"},
      {"a field longer than any the service sends", false, LongNotice(),
       "a field of 4097 bytes is too long (at most 4096)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ErrorOf(c.from_client, c.bytes);
    // Only the start of the error is compared, so a message may go on past the expected text; the
    // second case's error may name the spoken version as the first case's does.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
  }
}

TEST(StationWire, AMessageWaitsForItsLastByte) {
  // A Notice of one character, whose every byte but the last is fed after the version byte.
  const Wire bytes = wire::Encode(wire::ServiceMessage(wire::Notice{"x"}));
  wire::ServiceReader reader;
  reader.Feed(wire::VersionByte());
  reader.Feed(std::span(bytes).first(bytes.size() - 1));
  // An unfinished message is neither returned nor an error; the reader must hold the partial bytes
  // until the next Feed.
  EXPECT_FALSE(reader.Next().has_value());
  EXPECT_FALSE(reader.failed());
  reader.Feed(std::span(bytes).last(1));
  ASSERT_TRUE(reader.Next().has_value());
}

TEST(FrameRules, WhatAClientsFrameAsks) {
  struct Case {
    const char* name;
    Wire bytes;
    FrameRole role;
    std::size_t answer_length;
    bool live;
  };
  // A write is answered by the ACK alone, so 1 byte. A read gets an ACK plus a whole frame: for PI
  // that is 1 + STX, command, index, 4 payload bytes, ETX and checksum = 10, the length of the PI
  // reply in the trace test.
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
    // A nullopt here means a frame the program sends was refused; ASSERT stops the case before
    // frame is dereferenced.
    const std::optional<SentFrame> frame = ReadSentFrame(c.bytes);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->role, c.role);
    EXPECT_EQ(frame->answer_length, c.answer_length);
    // For enable flags, being live goes by the flag's index, not its value: flag 2 set to "0000"
    // is live, while flag 3 set to "0001" is not.
    EXPECT_EQ(IsLiveSwitch(*frame), c.live);
  }
  // TA off and TA on differ only by the payload "0" or "1", and switching on must not read as
  // switching off.
  EXPECT_TRUE(SwitchesTaOff(*ReadSentFrame(Frame(Command::kTa, 0, "0"))));
  EXPECT_FALSE(SwitchesTaOff(*ReadSentFrame(Frame(Command::kTa, 0, "1"))));
  EXPECT_TRUE(SwitchesTaOn(*ReadSentFrame(Frame(Command::kTa, 0, "1"))));
}

TEST(FrameRules, FramesTheProgramNeverSends) {
  // Flipping bit 0 of the checksum leaves every other byte valid, so the sum alone is why this
  // frame is refused.
  Wire bad_sum = Frame(Command::kPi, 0, "");
  bad_sum.back() ^= 0x01;
  Wire no_etx = Frame(Command::kPi, 0, "");
  // Index 3 of an empty PI frame is its ETX, as the trace test's bytes 02 01 00 03 00 show; here
  // it becomes 0x04.
  no_etx[3] = 0x04;
  // The checksum is the XOR of every byte before it, recomputed here so that the missing ETX is
  // the only fault.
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
  // "C2" has two payload characters where a PI write needs four and a read none. PS segments stop
  // at 49, the active page has only a write form, and a connect code needs five characters.
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReadSentFrame(bytes).has_value());
  }
}

}  // namespace
}  // namespace corvex
