#include "core/operations/transactions.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/basic/basic_commands.h"
#include "core/clock/clock.h"
#include "core/flags/enable_flags.h"
#include "core/operations/transaction.h"
#include "core/ps/ps_commands.h"
#include "core/ps/ps_pages.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {

constexpr int kFirstSpareSlot = kScheduleDays * kScheduleHours;  // 168

TransactionResult Run(Ports& ports, Session& session, const std::function<bool()>& commands) {
  return RunTransaction(ports, session.link, commands);
}

struct Shown {
  Section section;
  int index = -1;
};

// A read that fails or is cancelled leaves the settings as they were before
// it, so that no tab ever shows part of the encoder's answer mixed with older
// values; `shown` names what the read may have changed.
TransactionResult RunRead(Ports& ports, Session& session, std::initializer_list<Shown> shown,
                          const std::function<bool()>& commands) {
  EncoderConfig before = session.config;
  const ClockDialogState dialog_before = session.view.clock_dialog;  // a CT read sets it
  TransactionResult result = Run(ports, session, commands);
  if (!result) {
    session.config = std::move(before);
    session.view.clock_dialog = dialog_before;
    for (const Shown& part : shown) ports.ui.Changed(part.section, part.index);
  }
  return result;
}

// Why the Basic tab cannot be sent, or nothing. Checked before the port is
// opened, so that a value without a frame never leaves half a tab sent.
std::optional<std::string> BasicProblem(const Session& session) {
  const BasicSettings& basic = session.config.basic;
  if (!IsValidPi(basic.pi)) {
    return "The PI code must be four hexadecimal digits (0-9, A-F).";
  }
  if (basic.program_type < 0 || basic.program_type >= kProgramTypes) {
    return "The Program Type must be one of the entries 0 to 31.";
  }
  if (session.config.clock.send_ct == CheckState::kChecked && !ClockFitsFrame(session)) {
    return "The RDS time and date cannot be sent: the time must be hh:mm and the date "
           "DD/MM/YY.";
  }
  return std::nullopt;
}

// Read notes are shown only once the read stands: a failed read keeps none
// of what it met.
void ReportNotes(Ui& ui, const std::vector<std::string>& notes) {
  for (const std::string& line : notes) ui.ReportTextNote(line);
}

TransactionResult Refuse(Ui& ui, std::string why) {
  TransactionResult result = TransactionResult::Refused(std::move(why));
  ui.ReportFailure(result);
  return result;
}

void Select(Ports& ports, Session& session, MainTab tab) {
  session.view.main_tab = tab;
  ports.ui.Changed(Section::kSelection);
}
void SelectPage(Ports& ports, Session& session, int page) {
  session.view.ps_page = page;
  ports.ui.Changed(Section::kSelection);
}
void SelectDay(Ports& ports, Session& session, int day) {
  session.view.schedule_day = day;
  ports.ui.Changed(Section::kSelection);
}

using TabTransaction = TransactionResult (*)(Ports&, Session&);
using PageTransaction = TransactionResult (*)(Ports&, Session&, int);

constexpr int kAllTabsSteps = 1 + kPsPages + kScheduleDays + 1;  // 19

// Reports the step that starts now (the view already on it) and runs it; a
// failed step names itself in the result.
class StepWalk {
 public:
  StepWalk(Ports& ports, Session& session, const char* operation)
      : ports_(ports), session_(session), operation_(operation) {}
  ~StepWalk() { ports_.link.SetStep(0, 0); }
  StepWalk(const StepWalk&) = delete;
  StepWalk& operator=(const StepWalk&) = delete;

  template <typename Fn>
  TransactionResult Run(Fn&& step) {
    const ViewState& view = session_.view;
    const std::string name = StepName(view.main_tab, view.ps_page, view.schedule_day);
    ports_.ui.ShowStep({operation_, ++number_, kAllTabsSteps, name});
    ports_.link.SetStep(number_, kAllTabsSteps);
    TransactionResult result = step();
    if (!result) result.step = name;
    return result;
  }

 private:
  Ports& ports_;
  Session& session_;
  const char* operation_;
  int number_ = 0;
};

// The 19 tab transactions in their fixed order, each page and day selected
// before its own transaction; the first failure stops the walk with the view
// left on the failed step.
TransactionResult RunAllTabs(Ports& ports, Session& session, const char* operation,
                             TabTransaction basic, PageTransaction psn, PageTransaction schedule,
                             TabTransaction radiotext) {
  StepWalk walk(ports, session, operation);
  Select(ports, session, MainTab::kBasic);
  if (TransactionResult r = walk.Run([&] { return basic(ports, session); }); !r) return r;
  Select(ports, session, MainTab::kPsn);
  for (int page = 0; page < kPsPages; ++page) {
    SelectPage(ports, session, page);
    if (TransactionResult r = walk.Run([&] { return psn(ports, session, page); }); !r) return r;
  }
  Select(ports, session, MainTab::kSchedule);
  for (int day = 0; day < kScheduleDays; ++day) {
    SelectDay(ports, session, day);
    if (TransactionResult r = walk.Run([&] { return schedule(ports, session, day); }); !r) {
      return r;
    }
  }
  Select(ports, session, MainTab::kRadioText);
  return walk.Run([&] { return radiotext(ports, session); });
}

}  // namespace

const char* TabTitle(MainTab tab) {
  switch (tab) {
    case MainTab::kBasic:
      return "Basic";
    case MainTab::kPsn:
      return "PSN";
    case MainTab::kSchedule:
      return "Schedule";
    case MainTab::kRadioText:
      return "Radiotext";
  }
  return "Basic";
}

std::string StepName(MainTab tab, int page, int day) {
  switch (tab) {
    case MainTab::kBasic:
      return "Basic";
    case MainTab::kPsn:
      return "PSN page " + std::to_string(page + 1);
    case MainTab::kSchedule:
      if (!IsValidDay(day)) return "Schedule";
      return std::string("Schedule ") + kDayNames[day];
    case MainTab::kRadioText:
      return "Radiotext";
  }
  return {};
}

TransactionResult ReadBasic(Ports& ports, Session& session) {
  const std::initializer_list<Shown> shown = {
      {Section::kBasic}, {Section::kClock}, {Section::kToggles}};
  return RunRead(ports, session, shown, [&] {
    return ReadEnableFlags(ports, session) && ReadPI(ports, session) && ReadTP(ports, session) &&
           ReadTA(ports, session) && ReadPTY(ports, session) && ReadMS(ports, session) &&
           ReadCT(ports, session) && ReadDI(ports, session) && ReadAF(ports, session);
  });
}

TransactionResult SendBasic(Ports& ports, Session& session) {
  if (auto problem = BasicProblem(session)) return Refuse(ports.ui, std::move(*problem));
  return Run(ports, session, [&] {
    return SendEnableFlags(ports, session) && SendPI(ports, session) && SendTP(ports, session) &&
           SendTA(ports, session) && SendPTY(ports, session) && SendMS(ports, session) &&
           (session.config.clock.send_ct != CheckState::kChecked || SendCT(ports, session)) &&
           SendDI(ports, session) && SendAF(ports, session);
  });
}

// The page is emptied only once link check and connect have succeeded.
TransactionResult ReadPSN(Ports& ports, Session& session, int page) {
  const std::initializer_list<Shown> shown = {{Section::kPsPage, page},
                                              {Section::kLoopDelay, page}};
  std::vector<std::string> notes;
  const TextWire wire{session.link.charset, &notes};
  TransactionResult result = RunRead(ports, session, shown, [&] {
    ClearPsPage(session.config, page);
    ports.ui.Changed(Section::kPsPage, page);
    ports.ui.Changed(Section::kLoopDelay, page);
    for (int segment = 0; segment < kPsSegments; ++segment) {
      if (!ReadPsSegment(ports, session.config, segment, page, wire)) return false;
    }
    return true;
  });
  if (result) ReportNotes(ports.ui, notes);
  return result;
}

TransactionResult SendPSN(Ports& ports, Session& session, int page) {
  const TextWire wire{session.link.charset, nullptr};
  return Run(ports, session, [&] {
    for (int segment = 0; segment < kPsSegments; ++segment) {
      if (!SendPsSegment(ports, session.config, segment, page, wire)) return false;
    }
    return true;
  });
}

TransactionResult ReadSchedule(Ports& ports, Session& session, int day) {
  return RunRead(ports, session, {{Section::kSchedule, day}}, [&] {
    ClearSchedule(session.config.schedule, day);
    ports.ui.Changed(Section::kSchedule, day);
    for (int entry = 0; entry < kScheduleHours; ++entry) {
      if (!ReadScheduleEntry(ports, session.config.schedule, entry, day)) return false;
    }
    return true;
  });
}

TransactionResult SendSchedule(Ports& ports, Session& session, int day) {
  if (auto problem = CheckScheduleDay(session.config.schedule, day)) {
    return Refuse(ports.ui, std::move(*problem));
  }
  return Run(ports, session, [&] {
    for (int entry = 0; entry < kScheduleHours; ++entry) {
      if (!SendScheduleEntry(ports, session.config.schedule, entry, day)) return false;
    }
    for (int slot = kFirstSpareSlot; slot < kScheduleSlots; ++slot) {
      if (!SendBlankScheduleSlot(ports, slot)) return false;
    }
    return true;
  });
}

// The list is emptied (and its switch turned off) only once link check and
// connect have succeeded; the two switches then come from the encoder.
TransactionResult ReadRadioText(Ports& ports, Session& session) {
  std::vector<std::string> notes;
  const TextWire wire{session.link.charset, &notes};
  TransactionResult result =
      RunRead(ports, session, {{Section::kRadioText}, {Section::kToggles}}, [&] {
        ClearRadioText(session.config);
        ports.ui.Changed(Section::kRadioText);
        ports.ui.Changed(Section::kToggles);
        if (!ReadEnableFlags(ports, session)) return false;
        for (int index = 0; index < kRadioTextEntries; ++index) {
          if (!ReadRadioTextEntry(ports, session.config, index, wire)) return false;
        }
        return true;
      });
  if (result) ReportNotes(ports.ui, notes);
  return result;
}

TransactionResult SendRadioText(Ports& ports, Session& session) {
  const TextWire wire{session.link.charset, nullptr};
  return Run(ports, session, [&] {
    if (!SendEnableFlags(ports, session)) return false;
    for (int index = 0; index < kRadioTextEntries; ++index) {
      if (!SendRadioTextEntry(ports, session.config, index, wire)) return false;
    }
    return true;
  });
}

TransactionResult SendOneRadioTextEntry(Ports& ports, Session& session, int index) {
  if (index < 0 || index >= kRadioTextEntries) {
    return Refuse(ports.ui, "The RadioText entry must be 1 to 50.");
  }
  const TextWire wire{session.link.charset, nullptr};
  return Run(ports, session,
             [&] { return SendRadioTextEntry(ports, session.config, index, wire); });
}

TransactionResult ReadOneRadioTextEntry(Ports& ports, Session& session, int index) {
  if (index < 0 || index >= kRadioTextEntries) {
    return Refuse(ports.ui, "The RadioText entry must be 1 to 50.");
  }
  std::vector<std::string> notes;
  const TextWire wire{session.link.charset, &notes};
  TransactionResult result = RunRead(ports, session, {{Section::kRadioText}}, [&] {
    return ReadRadioTextEntry(ports, session.config, index, wire);
  });
  if (result) ReportNotes(ports.ui, notes);
  return result;
}

TransactionResult ReadAll(Ports& ports, Session& session) {
  return RunAllTabs(ports, session, "Read All", ReadBasic, ReadPSN, ReadSchedule, ReadRadioText);
}

// Before anything goes out, every value that has no frame (the Basic tab's,
// and each day's schedule rows) is looked at: Send All is refused with the
// view on the tab that holds it, so that the encoder is never left with only
// the tabs before it.
TransactionResult SendAll(Ports& ports, Session& session) {
  if (auto problem = BasicProblem(session)) {
    Select(ports, session, MainTab::kBasic);
    return Refuse(ports.ui, std::move(*problem));
  }
  for (int day = 0; day < kScheduleDays; ++day) {
    if (auto problem = CheckScheduleDay(session.config.schedule, day)) {
      Select(ports, session, MainTab::kSchedule);
      SelectDay(ports, session, day);
      return Refuse(ports.ui, std::move(*problem));
    }
  }
  return RunAllTabs(ports, session, "Send All", SendBasic, SendPSN, SendSchedule, SendRadioText);
}

TransactionResult SendTrafficAnnouncement(Ports& ports, Session& session) {
  return Run(ports, session, [&] { return SendTA(ports, session); });
}

TransactionResult SendClockEnable(Ports& ports, Session& session) {
  return Run(ports, session, [&] {
    return SendFlag(ports, kClockFlag, FlagBank::kA, session.config.clock_enable, kClockFlagCode);
  });
}

TransactionResult SendRadioTextEnable(Ports& ports, Session& session) {
  return Run(ports, session, [&] {
    return SendFlag(ports, kRadioTextFlag, FlagBank::kA, session.config.radiotext_enable,
                    kRadioTextFlagCode);
  });
}

// The encoder now plays `page` while no schedule slot is enabled; the
// session remembers it for what goes on air.
TransactionResult ActivatePsPage(Ports& ports, Session& session, int page) {
  TransactionResult result = Run(ports, session, [&] { return SendActivePage(ports, page); });
  if (result) session.active_page = page;
  return result;
}

}  // namespace corvex
