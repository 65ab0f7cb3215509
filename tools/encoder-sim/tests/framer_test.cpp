// The framer and the state file in-process, where every split of the byte
// stream can be tried.

#include "framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoder_state.h"
#include "sim_harness.h"

namespace corvex::sim::testing {
namespace {

// Frames as "E" (link check), "R<code>" or "W<code>", discards as "-<count>".
std::string Describe(const std::vector<FramerEvent>& events) {
  // Joins the events with single spaces. A discard shows its byte count, and a frame shows its
  // code as two upper-case hex digits.
  std::string text;
  for (const FramerEvent& event : events) {
    if (!text.empty()) text += ' ';
    if (const auto* discard = std::get_if<Discard>(&event)) {
      text += '-' + std::to_string(discard->bytes.size());
      continue;
    }
    const Frame& frame = std::get<Frame>(event);
    char code[8];
    std::snprintf(code, sizeof code, "%02X", frame.code);
    text += frame.kind == FrameKind::kEnquiry ? "E"
            : frame.kind == FrameKind::kRead  ? std::string("R") + code
                                              : std::string("W") + code;
  }
  return text;
}

// A session's worth of traffic with the awkward cases: a payload byte that is
// ETX, a PS read (6 bytes) and write (16), reads and writes of one code.
Bytes SessionStream() {
  // A lone ENQ link check comes first, then every frame follows with no gap between them.
  Bytes stream = {0x05};
  for (const Bytes& frame : {
           Hex("02 08 00 25 25 25 25 25 03 2C"),  // connect
           Hex("02 01 00 03 00"),                 // read PI
           Hex("02 01 00 43 32 30 31 03 70"),     // send PI
           Hex("02 1C 00 30 03 2D"),              // read PS
           BuildFrame(0x1C, 7, std::string("3") + "05" + "\x03\x02\x05" + "ABCDE"),
           Hex("02 09 04 03 0C"),              // read flag
           Hex("02 09 04 30 31 30 31 03 0C"),  // send flag
           Hex("02 1D 00 39 03 25"),           // active page
       }) {
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  return stream;
}

TEST(Framer, EverySplitOfTheStreamGivesTheSameFrames) {
  const Bytes stream = SessionStream();
  // Nine frames and no discard; this must hold for every split.
  const std::string expected = "E W08 R01 W01 R1C W1C R09 W09 W1D";
  // Runs split from 0 to size inclusive, so an empty first feed and an empty second feed are both
  // tried. Every other split cuts the stream inside a frame, which the framer has to hold until
  // the second Feed.
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    Framer framer;
    std::vector<FramerEvent> events;
    framer.Feed(std::span(stream).first(split), events);
    framer.Feed(std::span(stream).subspan(split), events);
    EXPECT_EQ(Describe(events), expected) << "split at " << split;
    // Nothing is left pending once the whole stream has been fed.
    EXPECT_FALSE(framer.HasPartial());
  }
}

TEST(Framer, FramesKeepTheirPayloadBytes) {
  Framer framer;
  std::vector<FramerEvent> events;
  const std::string payload = std::string("3") + "05" + "\x03\x02\x05" + "ABCDE";
  // The index and the payload, with its control bytes, must come out of the frame unchanged.
  framer.Feed(BuildFrame(0x1C, 7, payload), events);
  ASSERT_EQ(events.size(), 1u);
  const Frame& frame = std::get<Frame>(events[0]);
  EXPECT_EQ(frame.index, 7);
  EXPECT_EQ(frame.payload, payload);
}

TEST(Framer, ResynchronisesAfterDamage) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string expected;
  };
  const Bytes read_pi = Hex("02 01 00 03 00");
  // The discard count is the number of bytes dropped before the next good frame. Example: "C20" is
  // one character short, so its 3 payload bytes plus 5 bytes of framing give "-8".
  const std::vector<Case> cases = {
      {"noise", Concat(Hex("FF 41 00"), read_pi), "-3 R01"},
      {"bad checksum of a read", Concat(Hex("02 01 00 03 01"), read_pi), "-5 R01"},
      {"bad checksum of a write", Concat(Hex("02 01 00 43 32 30 31 03 71"), read_pi), "-9 R01"},
      {"write one character short", Concat(BuildFrame(0x01, 0, "C20"), read_pi), "-8 R01"},
      {"unknown code", Concat(Hex("02 0B 05 03 0F"), kEnq), "-5 E"},
      {"incomplete frame stays pending", Hex("02 01 00 43"), ""},
  };
  for (const Case& c : cases) {
    Framer framer;
    std::vector<FramerEvent> events;
    framer.Feed(c.bytes, events);
    EXPECT_EQ(Describe(events), c.expected) << c.what;
  }
  // DropPartial reports the 4 pending bytes as one discard, after which the next frame parses
  // normally.
  Framer framer;
  std::vector<FramerEvent> events;
  framer.Feed(Hex("02 01 00 43"), events);
  framer.DropPartial(events);
  framer.Feed(read_pi, events);
  EXPECT_EQ(Describe(events), "-4 R01");
}

TEST(EncoderStateFile, RoundTripKeepsEveryByte) {
  EncoderState state = DefaultState();
  state.pi = "c2a1";
  // The segment holds NUL, ETX, 0xFF, newline and carriage return, which the state file has to
  // carry unchanged.
  state.ps[9][49] = std::string("99") + '\0' + "\x03\xFF\n\r #A";
  state.radiotext[49] = std::string(66, '\x7F');
  state.flags[31] = "1100";
  state.schedule[199] = "10700000000001000003";
  state.active_page = '9';
  std::string error;
  // Serialising and then parsing must give back an equal state.
  const auto parsed = ParseState(SerializeState(state), &error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(*parsed, state);
}

TEST(EncoderStateFile, RefusesMalformedLines) {
  // Each text breaks one rule: a wrong length, a non-hex digit, an index past the end of the
  // table, or an unknown key. Each must be refused with a non-empty error.
  const std::vector<std::string> texts = {
      "PI 303030\n",         // three bytes
      "PI 3030303G\n",       // not hex
      "FLAG 32 30303030\n",  // no flag 32
      "PS 10 0 30302020202020202020\n",
      "RT 0 30\n",
      "ACTIVE 41\n",
      "VOLUME 30\n",
  };
  for (const std::string& text : texts) {
    std::string error;
    EXPECT_FALSE(ParseState(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  std::string error;
  // Comment lines and blank lines are skipped, and the state file stores values in hex, so
  // "43323031" reads as "C201".
  const auto partial = ParseState("# comment\n\nPI 43323031\n", &error);
  ASSERT_TRUE(partial) << error;
  EXPECT_EQ(partial->pi, "C201");
  EXPECT_EQ(partial->ms, "1") << "absent parameters keep their power-on value";
}

}  // namespace
}  // namespace corvex::sim::testing
