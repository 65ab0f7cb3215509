// Feeds arbitrary bytes, as they could come from the port, to the reply
// checking and decoding of every read command. Besides the sanitizers it
// checks the rule every read keeps: a read that fails leaves the settings and
// the view exactly as they were.
//
// Input: byte 0 picks the command, byte 1 its index argument, the rest is the
// encoder's answer.

#include <cstdint>
#include <cstdlib>

#include "core/basic/basic_commands.h"
#include "core/clock/clock.h"
#include "core/clock/enable_flags.h"
#include "core/ps/ps_commands.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"
#include "fakes.h"

using namespace corvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int which = data[0] % 14;
  const int arg = data[1];
  testing::FakeRig rig;
  rig.port.replies.push_back({Bytes(data + 2, data + size)});

  Session session;
  const Session before = session;
  bool ok = false;
  switch (which) {
    case 0:
      ok = ReadPI(rig.link, session);
      break;
    case 1:
      ok = ReadTP(rig.link, session);
      break;
    case 2:
      ok = ReadTA(rig.link, session);
      break;
    case 3:
      ok = ReadMS(rig.link, session);
      break;
    case 4:
      ok = ReadDI(rig.link, session);
      break;
    case 5:
      ok = ReadPTY(rig.link, session);
      break;
    case 6:
      ok = ReadAF(rig.link, session);
      break;
    case 7:
      ok = ReadCT(rig.link, session);
      break;
    case 8:
      ok = ReadClockEnable(rig.link, session);
      break;
    case 9:
      ok = ReadRadioTextEnable(rig.link, session);
      break;
    case 10:
      ok = ReadPsSegment(rig.link, session, arg % kPsSegments, (arg / kPsSegments) % kPsPages);
      break;
    case 11:
      ok = ReadRadioTextEntry(rig.link, session, arg % kRadioTextEntries);
      break;
    case 12:
      ok = ReadScheduleEntry(rig.link, session, arg % kScheduleHours,
                             (arg / kScheduleHours) % kScheduleDays);
      break;
    case 13:
      ok = rig.link.EnquireEncoder();
      break;
  }
  if (!ok && !(session.config == before.config && session.view == before.view)) std::abort();
  return 0;
}
