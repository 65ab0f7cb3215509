// RadioText entry command 0x07: the worked frames, the time digits on the
// wire, the rule of an entry not in use, and how a reply fills a row.

#include <gtest/gtest.h>

#include <string>

#include "core/link/frame.h"
#include "core/radiotext/radiotext.h"
#include "fakes.h"
#include "frames.h"

namespace corvex {
namespace {

using testing::B;
using testing::FakeRig;

// Frames for the RadioText entry command carry the entry index as the index byte.
Bytes FrameBytes(int index, std::string_view payload) {
  return testing::Frame(Command::kRadioTextEntry, static_cast<std::uint8_t>(index), payload);
}
Bytes Reply(int index, std::string_view payload) {
  return testing::AckAndFrame(Command::kRadioTextEntry, static_cast<std::uint8_t>(index), payload);
}
// The text field travels as exactly 64 characters: resize pads with blanks or cuts anything past
// 64.
std::string Padded(std::string text) {
  text.resize(64, ' ');
  return text;
}

TEST(RadioTextCommands, SendFrames) {
  struct Case {
    const char* name;
    std::string time, text, payload;
  };
  // An entry not in use goes out as time 00 followed by 64 blanks, whatever text was typed.
  const std::string blanks(64, ' ');
  // A time in use is plain digits only and not zero, and its text must be non-empty. A sign, a
  // point, a letter, a leading blank or an empty time makes the entry not in use. One digit is
  // zero-padded, so "5" goes as "05".
  const Case cases[] = {
      {"single digit time", "5", "ABC", "05" + Padded("ABC")},
      {"two digits", "42", "News at six", "42" + Padded("News at six")},
      {"time 00 is not in use", "00", "ABC", "00" + blanks},
      {"time 0 is not in use", "0", "ABC", "00" + blanks},
      {"empty text is not in use", "30", "", "00" + blanks},
      {"digit and letter", "5a", "ABC", "00" + blanks},
      {"empty time", "", "ABC", "00" + blanks},
      {"sign", "+5", "ABC", "00" + blanks},
      {"point", "5.", "ABC", "00" + blanks},
      {"leading blank", " 5", "ABC", "00" + blanks},
      {"64 characters whole, more cut", "10", std::string(64, 'x') + "yz",
       "10" + std::string(64, 'x')},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    const int index = 6;
    // Entries sit one row down in the grid, so index 6 is row 7; column 1 holds the time and
    // column 2 the text.
    session.config.radiotext.grid.At(index + 1, 1) = c.time;
    session.config.radiotext.grid.At(index + 1, 2) = c.text;
    rig.Ack();
    EXPECT_TRUE(SendRadioTextEntry(rig.ports, session.config, index)) << c.name;
    ASSERT_EQ(rig.port.frames.size(), 1u);
    EXPECT_EQ(rig.port.frames[0], FrameBytes(index, c.payload)) << c.name;
    // Every frame is 71 bytes: three header bytes, two time digits, 64 text characters, the end
    // byte and the sum.
    EXPECT_EQ(rig.port.frames[0].size(), 71u);
  }
}

// The rule of an entry not in use, which lint, the play-out and the grid's
// marks ask, is the rule the send builds its frame by; an entry as Clear
// leaves it is narrower: a listing of the settings shows any entry the
// operator typed, in use or not.
TEST(RadioTextCommands, NotInUseIsWhatTheSendSends) {
  struct Case {
    std::string time, text;
    bool not_in_use, cleared;
  };
  // A single blank counts as text, so time 99 with " " is in use. Only time 00 with empty text
  // counts as cleared, so time 0 with empty text is not in use yet not cleared.
  const Case cases[] = {
      {"5", "ABC", false, false}, {"99", " ", false, false}, {"00", "ABC", true, false},
      {"0", "ABC", true, false},  {"", "ABC", true, false},  {"5a", "ABC", true, false},
      {"30", "", true, false},    {"0", "", true, false},    {"", "", true, false},
      {"00", "", true, true},
  };
  for (const Case& c : cases) {
    const std::string name = "time \"" + c.time + "\", text \"" + c.text + "\"";
    const auto frame = EncodeRadioTextEntry(0, c.time, c.text);
    ASSERT_TRUE(frame) << name;
    // Bytes 3 and 4 follow the three header bytes and carry the time digits the encoder chose.
    const std::string digits{static_cast<char>(frame->bytes[3]),
                             static_cast<char>(frame->bytes[4])};
    // The same verdict must come from the wire digits and from the typed fields. EntryIsCleared is
    // checked separately, since it is the narrower test.
    EXPECT_EQ(DigitsNotInUse(digits), c.not_in_use) << name;
    EXPECT_EQ(EntryNotInUse(c.time, c.text), c.not_in_use) << name;
    EXPECT_EQ(EntryIsCleared(c.time, c.text), c.cleared) << name;
  }
}

// The worked single-digit case, byte by byte.
TEST(RadioTextCommands, SingleDigitTimeBytes) {
  FakeRig rig;
  Session session;
  session.config.radiotext.grid.At(1, 1) = "5";
  // Lower case goes out as typed, with no change of case.
  session.config.radiotext.grid.At(1, 2) = "abc";
  rig.Ack();
  ASSERT_TRUE(SendRadioTextEntry(rig.ports, session.config, 0));
  const Bytes& f = rig.port.frames[0];
  EXPECT_EQ(Bytes(f.begin(), f.begin() + 8), B({0x02, 0x07, 0x00, 0x30, 0x35, 'a', 'b', 'c'}));
  // The three text characters fill bytes 5 to 7. Bytes 8 to 68 are the 61 blanks that complete the
  // 64-character field, then come the end byte at 69 and the sum at 70.
  for (int i = 8; i <= 68; ++i) EXPECT_EQ(f[i], 0x20) << i;
  EXPECT_EQ(f[69], 0x03);
}

TEST(RadioTextCommands, ReadFillsTheRow) {
  struct Case {
    const char* name;
    std::string payload;
    std::string time, text;
    bool filled;
  };
  const Case cases[] = {
      {"in use", "30" + Padded("Hello"), "30", Padded("Hello"), true},
      {"64 blanks are text", "30" + Padded(""), "30", Padded(""), true},
      {"time 00 empties the text", "00" + Padded("Hello"), "00", "", false},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    // Row 8 is entry index 7; it starts with old text and the opposite shading, so the read has to
    // overwrite both.
    session.config.radiotext.grid.At(8, 2) = "OLD";
    session.config.radiotext.grid.SetFilled(8, 2, !c.filled);
    rig.port.replies.push_back({Reply(7, c.payload)});
    EXPECT_TRUE(ReadRadioTextEntry(rig.ports, session.config, 7)) << c.name;
    EXPECT_EQ(session.config.radiotext.grid.At(8, 1), c.time) << c.name;
    // A reply with time 00 keeps the time but empties the text, while 64 blanks with a real time
    // stay as text.
    EXPECT_EQ(session.config.radiotext.grid.At(8, 2), c.text) << c.name;
    EXPECT_EQ(session.config.radiotext.grid.Filled(8, 2), c.filled) << c.name;
    // The read also writes the entry number, one more than the index, into column 0.
    EXPECT_EQ(session.config.radiotext.grid.At(8, 0), "8");
    ASSERT_FALSE(rig.ui.changes.empty());
    // The last UI change names the RadioText section.
    EXPECT_EQ(rig.ui.changes.back().first, Section::kRadioText);
  }
}

}  // namespace
}  // namespace corvex
