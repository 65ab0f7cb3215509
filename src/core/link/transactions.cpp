#include "core/link/transactions.h"

#include <functional>
#include <optional>
#include <string>

#include "core/basic/basic_commands.h"
#include "core/clock/clock.h"
#include "core/clock/enable_flags.h"
#include "core/link/transaction.h"
#include "core/ps/ps_commands.h"
#include "core/ps/ps_pages.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {

constexpr int kFirstSpareSlot = kScheduleDays * kScheduleHours;  // 168
constexpr int kLastSpareSlot = 199;

bool Run(EncoderLink& link, Session& session, const std::function<bool()>& commands) {
  return RunTransaction(link, session.link, commands);
}

// Why the Basic tab cannot be sent, or nothing. Checked before the port is
// opened, so that a value without a frame never leaves half a tab sent.
std::optional<std::string> BasicProblem(const Session& session) {
  const BasicSettings& basic = session.config.basic;
  if (!IsValidPi(basic.pi)) {
    return "The PI code must be four hexadecimal digits (0-9, A-F).";
  }
  if (basic.program_type < 0 || basic.program_type > 31) {
    return "The Program Type must be one of the entries 0 to 31.";
  }
  if (session.config.clock.send_ct == 1 && !ClockFitsFrame(session)) {
    return "The RDS time and date cannot be sent: the time must be hh:mm and the date "
           "DD/MM/YY.";
  }
  return std::nullopt;
}

void Select(EncoderLink& link, Session& session, MainTab tab) {
  session.view.main_tab = tab;
  link.ui().Changed(Section::kSelection);
}
void SelectPage(EncoderLink& link, Session& session, int page) {
  session.view.ps_page = page;
  link.ui().Changed(Section::kSelection);
}
void SelectDay(EncoderLink& link, Session& session, int day) {
  session.view.schedule_day = day;
  link.ui().Changed(Section::kSelection);
}

// The 19 tab transactions in their fixed order, each page and day selected
// before its own transaction; the first failure stops the walk with the view
// left on the failed step.
bool RunAllTabs(EncoderLink& link, Session& session, bool (*basic)(EncoderLink&, Session&),
                bool (*psn)(EncoderLink&, Session&), bool (*schedule)(EncoderLink&, Session&),
                bool (*radiotext)(EncoderLink&, Session&)) {
  Select(link, session, MainTab::kBasic);
  if (!basic(link, session)) return false;
  Select(link, session, MainTab::kPsn);
  for (int page = 0; page < kPsPages; ++page) {
    SelectPage(link, session, page);
    if (!psn(link, session)) return false;
  }
  Select(link, session, MainTab::kSchedule);
  for (int day = 0; day < kScheduleDays; ++day) {
    SelectDay(link, session, day);
    if (!schedule(link, session)) return false;
  }
  Select(link, session, MainTab::kRadioText);
  return radiotext(link, session);
}

}  // namespace

bool ReadBasic(EncoderLink& link, Session& session) {
  return Run(link, session, [&] {
    return ReadEnableFlags(link, session) && ReadPI(link, session) && ReadTP(link, session) &&
           ReadTA(link, session) && ReadPTY(link, session) && ReadMS(link, session) &&
           ReadCT(link, session) && ReadDI(link, session) && ReadAF(link, session);
  });
}

bool SendBasic(EncoderLink& link, Session& session) {
  if (const auto problem = BasicProblem(session)) {
    link.ui().ShowMessage(*problem);
    return false;
  }
  return Run(link, session, [&] {
    return SendEnableFlags(link, session) && SendPI(link, session) && SendTP(link, session) &&
           SendTA(link, session) && SendPTY(link, session) && SendMS(link, session) &&
           (session.config.clock.send_ct != 1 || SendCT(link, session)) && SendDI(link, session) &&
           SendAF(link, session);
  });
}

// The page is emptied only once link check and connect have succeeded.
bool ReadPSN(EncoderLink& link, Session& session) {
  return Run(link, session, [&] {
    const int page = session.view.ps_page;
    ClearPsPage(session);
    link.ui().Changed(Section::kPsPage, page);
    link.ui().Changed(Section::kLoopDelay, page);
    for (int segment = 0; segment < kPsSegments; ++segment) {
      if (!ReadPsSegment(link, session, segment, session.view.ps_page)) return false;
    }
    return true;
  });
}

bool SendPSN(EncoderLink& link, Session& session) {
  return Run(link, session, [&] {
    for (int segment = 0; segment < kPsSegments; ++segment) {
      if (!SendPsSegment(link, session, segment, session.view.ps_page)) return false;
    }
    return true;
  });
}

bool ReadSchedule(EncoderLink& link, Session& session) {
  return Run(link, session, [&] {
    ClearSchedule(session);
    link.ui().Changed(Section::kSchedule, session.view.schedule_day);
    for (int entry = 0; entry < kScheduleHours; ++entry) {
      if (!ReadScheduleEntry(link, session, entry, session.view.schedule_day)) return false;
    }
    return true;
  });
}

bool SendSchedule(EncoderLink& link, Session& session) {
  if (const auto problem = CheckScheduleDay(session, session.view.schedule_day)) {
    link.ui().ShowMessage(*problem);
    return false;
  }
  return Run(link, session, [&] {
    for (int entry = 0; entry < kScheduleHours; ++entry) {
      if (!SendScheduleEntry(link, session, entry, session.view.schedule_day)) return false;
    }
    for (int slot = kFirstSpareSlot; slot <= kLastSpareSlot; ++slot) {
      if (!SendBlankScheduleSlot(link, slot)) return false;
    }
    return true;
  });
}

// The list is emptied (and its switch turned off) only once link check and
// connect have succeeded; the two switches then come from the encoder.
bool ReadRadioText(EncoderLink& link, Session& session) {
  return Run(link, session, [&] {
    ClearRadioText(session);
    link.ui().Changed(Section::kRadioText);
    link.ui().Changed(Section::kToggles);
    if (!ReadEnableFlags(link, session)) return false;
    for (int index = 0; index < kRadioTextEntries; ++index) {
      if (!ReadRadioTextEntry(link, session, index)) return false;
    }
    return true;
  });
}

bool SendRadioText(EncoderLink& link, Session& session) {
  return Run(link, session, [&] {
    if (!SendEnableFlags(link, session)) return false;
    for (int index = 0; index < kRadioTextEntries; ++index) {
      if (!SendRadioTextEntry(link, session, index)) return false;
    }
    return true;
  });
}

bool ReadAll(EncoderLink& link, Session& session) {
  return RunAllTabs(link, session, ReadBasic, ReadPSN, ReadSchedule, ReadRadioText);
}

// Before anything goes out, every value that has no frame (the Basic tab's,
// and each day's schedule rows) is looked at: Send All is refused with the
// view on the tab that holds it, so that the encoder is never left with only
// the tabs before it.
bool SendAll(EncoderLink& link, Session& session) {
  if (const auto problem = BasicProblem(session)) {
    Select(link, session, MainTab::kBasic);
    link.ui().ShowMessage(*problem);
    return false;
  }
  for (int day = 0; day < kScheduleDays; ++day) {
    if (const auto problem = CheckScheduleDay(session, day)) {
      Select(link, session, MainTab::kSchedule);
      SelectDay(link, session, day);
      link.ui().ShowMessage(*problem);
      return false;
    }
  }
  return RunAllTabs(link, session, SendBasic, SendPSN, SendSchedule, SendRadioText);
}

bool SendTrafficAnnouncement(EncoderLink& link, Session& session) {
  return Run(link, session, [&] { return SendTA(link, session); });
}

bool SendClockEnable(EncoderLink& link, Session& session) {
  return Run(link, session,
             [&] { return SendFlag(link, 4, "A", session.config.clock_enable, 0x01); });
}

bool SendRadioTextEnable(EncoderLink& link, Session& session) {
  return Run(link, session,
             [&] { return SendFlag(link, 2, "A", session.config.radiotext_enable, 0x02); });
}

bool ActivatePsPage(EncoderLink& link, Session& session) {
  return Run(link, session, [&] { return SendActivePage(link, session.view.ps_page); });
}

}  // namespace corvex
