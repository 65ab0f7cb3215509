// Schedule entry command 0x1F: the worked frames for slots 0, 55, 167 and
// 168, and how a reply sets Page and Enabled of one row.

#include <gtest/gtest.h>

#include <string>

#include "core/link/frame.h"
#include "core/schedule/schedule.h"
#include "fakes.h"
#include "frames.h"

namespace corvex {
namespace {

using testing::B;
using testing::Cat;
using testing::FakeRig;

// A frame carries the slot as its index byte: the day times 24 plus the hour. Wednesday (day 2) at
// 07:00 is 2*24+7=55, and Sunday (day 6) at 23:00 is 6*24+23=167.
Bytes FrameBytes(int slot, std::string_view payload) {
  return testing::Frame(Command::kScheduleEntry, static_cast<std::uint8_t>(slot), payload);
}
Bytes Reply(int slot, std::string_view payload) {
  return testing::AckAndFrame(Command::kScheduleEntry, static_cast<std::uint8_t>(slot), payload);
}

TEST(ScheduleCommands, SendFrames) {
  struct Case {
    const char* name;
    int entry, day;
    std::string page, enabled;
    Bytes expected;
  };
  // Each payload is 20 digits. The lower-case "yes" case gives the same frame as "No", so only an
  // exact "Yes" enables the slot.
  const Case cases[] = {
      {"Wednesday 07:00 page 4 Yes", 7, 2, "4", "Yes",
       B({0x02, 0x1F, 0x37, 0x31, 0x30, 0x37, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30,
          0x30, 0x30, 0x30, 0x31, 0x30, 0x30, 0x30, 0x30, 0x30, 0x33, 0x03, 0x2D})},
      {"enabled No", 7, 2, "4", "No", FrameBytes(55, "10700000000000000003")},
      {"enabled in lower case", 7, 2, "4", "yes", FrameBytes(55, "10700000000000000003")},
      {"Sunday 23:00 page 10", 23, 6, "10", "Yes", FrameBytes(167, "12300000000000000109")},
      {"Monday 00:00 page 1", 0, 0, "1", "Yes", FrameBytes(0, "10000000000100000000")},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    // An hour's row is its entry plus one; columns 1 and 2 are Page and Enabled.
    session.config.schedule.days[c.day].At(c.entry + 1, 1) = c.page;
    session.config.schedule.days[c.day].At(c.entry + 1, 2) = c.enabled;
    rig.Ack();
    EXPECT_TRUE(SendScheduleEntry(rig.ports, session.config.schedule, c.entry, c.day)) << c.name;
    ASSERT_EQ(rig.port.frames.size(), 1u);
    EXPECT_EQ(rig.port.frames[0], c.expected) << c.name;
  }
}

TEST(ScheduleCommands, BlankSlot) {
  FakeRig rig;
  rig.Ack();
  // Slot 168 is one past Sunday 23:00, the last real slot, and the blank slot goes out as 20 zero
  // digits.
  ASSERT_TRUE(SendBlankScheduleSlot(rig.ports, 168));
  Bytes expected = Cat(B({0x02, 0x1F, 0xA8}), B(std::string(20, '0')));
  expected.push_back(0x03);
  expected.push_back(0xB6);
  EXPECT_EQ(rig.port.frames, std::vector<Bytes>{expected});
}

TEST(ScheduleCommands, ReadSetsPageAndTheDaysFlag) {
  struct Case {
    const char* name;
    int day;
    std::string payload;
    std::string page, enabled;
  };
  const Case cases[] = {
      {"Wednesday flag set", 2, "10700000000001000003", "4", "Yes"},
      {"the same payload for Thursday", 3, "10700000000001000003", "4", "No"},
      {"page digit 9 is page 10", 6, "10700000000000000109", "10", "Yes"},
      {"flag other than 1 is No", 0, "10700000000200000000", "1", "No"},
  };
  for (const Case& c : cases) {
    FakeRig rig;
    Session session;
    ScheduleGrid& grid = session.config.schedule.days[c.day];
    grid.At(8, 1) = "7";
    // Enabled starts as the opposite of the expected answer, so the check proves the read wrote
    // it.
    grid.At(8, 2) = c.enabled == "Yes" ? "No" : "Yes";
    // The same payload gives Yes for Wednesday and No for Thursday, so the answer depends on the
    // row's day as well as the payload. A flag other than 1 reads as No.
    rig.port.replies.push_back({Reply(c.day * 24 + 7, c.payload)});
    EXPECT_TRUE(ReadScheduleEntry(rig.ports, session.config.schedule, 7, c.day)) << c.name;
    // A read asks for the same slot with an empty payload.
    EXPECT_EQ(rig.port.frames[0], FrameBytes(c.day * 24 + 7, ""));
    // Column 0 is rewritten with the hour of entry 7 in HH:MM form.
    EXPECT_EQ(grid.At(8, 0), "07:00") << c.name;
    EXPECT_EQ(grid.At(8, 1), c.page) << c.name;
    EXPECT_EQ(grid.At(8, 2), c.enabled) << c.name;
    // The last UI change names the schedule section together with the row's day.
    EXPECT_EQ(rig.ui.changes.back(), (std::pair<Section, int>{Section::kSchedule, c.day}));
  }
}

}  // namespace
}  // namespace corvex
