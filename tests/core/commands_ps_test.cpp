// PS segment command 0x1C and active page command 0x1D: the worked frames,
// the loop delay on the wire, and how a reply fills a cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/link/frame.h"
#include "core/ps/ps_commands.h"
#include "fakes.h"
#include "frames.h"

namespace corvex {
namespace {

using testing::B;
using testing::Cat;
using testing::FakeRig;
using testing::WithSum;

// A PS segment reply: the page digit, then the loop delay and the text.
Bytes Reply(int segment, int page, std::string_view delay_and_text) {
  return testing::AckAndFrame(
      Command::kPsSegment, static_cast<std::uint8_t>(segment),
      std::string(1, static_cast<char>('0' + page)) + std::string(delay_and_text));
}

TEST(PsCommands, SendFrames) {
  struct Case {
    const char* name;
    int segment, page, delay;
    std::string cell;
    Bytes expected;
  };
  const Case cases[] = {
      {"empty cell, whatever the delay", 0, 0, 42, "",
       B({0x02, 0x1C, 0x00, 0x30, 0x30, 0x30, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x03,
          0x2D})},
      {"AB with delay 1", 0, 0, 1, "AB",
       B({0x02, 0x1C, 0x00, 0x30, 0x30, 0x31, 0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x03,
          0x2F})},
      {"delay 7 is 07", 3, 2, 7, "RADIO",
       WithSum(Cat(B({0x02, 0x1C, 0x03}), Cat(B("207RADIO   "), B({0x03}))))},
      {"delay 42, only eight characters", 49, 9, 42, "ABCDEFGHIJ",
       WithSum(Cat(B({0x02, 0x1C, 0x31}), Cat(B("942ABCDEFGH"), B({0x03}))))},
      {"eight blanks are in use", 10, 5, 99, "        ",
       WithSum(Cat(B({0x02, 0x1C, 0x0A}), Cat(B("599        "), B({0x03}))))},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    session.view.ps_page = c.page;
    // The delay is kept per page as a 16-bit value; the cast lets the case table use plain ints.
    session.config.ps.loop_delay[c.page] = static_cast<std::int16_t>(c.delay);
    // Text longer than eight characters, such as "ABCDEFGHIJ", must reach the wire as its first
    // eight, and shorter text such as "RADIO" is padded with blanks to eight.
    session.config.ps.Segment(c.page, c.segment) = c.cell;
    // The answer is queued before the send, so the exchange finds it when the frame goes out.
    rig.Ack();
    EXPECT_TRUE(SendPsSegment(rig.ports, session.config, c.segment, c.page)) << c.name;
    ASSERT_EQ(rig.port.frames.size(), 1u);
    EXPECT_EQ(rig.port.frames[0], c.expected) << c.name;
    // Every case, whether cut or padded, is 16 bytes: three header bytes, the page digit, two
    // delay digits, eight characters, the end byte and the sum.
    EXPECT_EQ(rig.port.frames[0].size(), 16u);
  }
}

TEST(PsCommands, ActivePageFrames) {
  struct Case {
    int page;
    Bytes expected;
  };
  // Pages 0 and 9 are the ends of the range; each goes out as its one ASCII digit, with 0 in the
  // index byte.
  for (const Case& c : {Case{0, B({0x02, 0x1D, 0x00, 0x30, 0x03, 0x2C})},
                        Case{9, B({0x02, 0x1D, 0x00, 0x39, 0x03, 0x25})}}) {
    FakeRig rig;
    rig.Ack();
    EXPECT_TRUE(SendActivePage(rig.ports, c.page));
    EXPECT_EQ(rig.port.frames, std::vector<Bytes>{c.expected});
  }
  FakeRig rig;
  rig.Ack();
  // Page 10 would need two digits, so the send refuses it and writes nothing, even though an
  // answer is queued.
  EXPECT_FALSE(SendActivePage(rig.ports, 10));
  EXPECT_TRUE(rig.port.frames.empty());
}

TEST(PsCommands, ReadFillsTheCell) {
  struct Case {
    const char* name;
    int segment;
    std::string reply;  // delay digits and eight characters
    std::string cell;
    bool filled;
    int loop_delay;  // of the page afterwards (it starts at 1)
  };
  // The cases cover both rules of a reply. Delay 00 marks the segment not in use, which empties
  // the cell and clears its shading whatever text follows. Only segment 0 carries the page's loop
  // delay, and it counts only when that segment is in use.
  const Case cases[] = {
      {"delay 00 empties the cell", 12, "00ABCDEFGH", "", false, 1},
      {"eight blanks are text", 12, "05        ", "        ", true, 1},
      {"segment 0 brings the delay", 0, "12NEWS 24 ", "NEWS 24 ", true, 12},
      {"segment 0 not in use keeps delay 1", 0, "00ABCDEFGH", "", false, 1},
      {"other segments do not change the delay", 7, "33ABCDEFGH", "ABCDEFGH", true, 1},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    const int page = 4;
    // The cell starts with old text and the opposite shading, so each check proves the read wrote
    // both.
    session.config.ps.Segment(page, c.segment) = "OLD";
    session.config.ps.pages[page].SetFilled(PsPageSet::Row(c.segment), PsPageSet::Col(c.segment),
                                            !c.filled);
    rig.port.replies.push_back({Reply(c.segment, page, c.reply)});
    EXPECT_TRUE(ReadPsSegment(rig.ports, session.config, c.segment, page)) << c.name;
    EXPECT_EQ(session.config.ps.Segment(page, c.segment), c.cell) << c.name;
    EXPECT_EQ(
        session.config.ps.pages[page].Filled(PsPageSet::Row(c.segment), PsPageSet::Col(c.segment)),
        c.filled)
        << c.name;
    // A fresh session starts every page's delay at 1; only the segment 0 case with delay 12 moves
    // it.
    EXPECT_EQ(session.config.ps.loop_delay[page], c.loop_delay) << c.name;
    // Every read, even one that empties the cell, reports a change of this page to the UI.
    EXPECT_NE(std::find(rig.ui.changes.begin(), rig.ui.changes.end(),
                        std::pair<Section, int>{Section::kPsPage, page}),
              rig.ui.changes.end())
        << c.name;
  }
}

// Segment 12 is the cell in column 1, row 3.
TEST(PsCommands, SegmentTwelveIsColumnOneRowThree) {
  FakeRig rig;
  Session session;
  rig.port.replies.push_back({Reply(12, 0, "05TWELVE  ")});
  ASSERT_TRUE(ReadPsSegment(rig.ports, session.config, 12, 0));
  // The reply lands on pages[0], the page passed to the read, and At takes the row first, then the
  // column.
  EXPECT_EQ(session.config.ps.pages[0].At(3, 1), "TWELVE  ");
}

}  // namespace
}  // namespace corvex
