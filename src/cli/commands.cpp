#include "cli/commands.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/standard_streams.h"
#include "cli/summary.h"
#include "core/files/settings_file.h"
#include "core/link/transaction.h"
#include "core/link/transactions.h"

namespace corvex::cli {

namespace {

using Transaction = bool (*)(EncoderLink&, Session&);

// A failed transaction: which message the core showed tells why. Refusals
// before the port is opened (a PI or schedule cell the frames cannot carry)
// come from the settings file's content.
int FailureCode(const TerminalUi& ui) {
  if (ui.open_failed()) return kExitPortFailed;
  if (ui.link_failed()) return kExitLinkFailed;
  if (ui.other_message()) return kExitFileError;
  return kExitLinkFailed;
}

MainTab MainTabOf(Tab tab) {
  switch (tab) {
    case Tab::kBasic:
      return MainTab::kBasic;
    case Tab::kPsn:
      return MainTab::kPsn;
    case Tab::kSchedule:
      return MainTab::kSchedule;
    case Tab::kRadioText:
      return MainTab::kRadioText;
  }
  return MainTab::kBasic;
}

Transaction ReadOf(Tab tab) {
  switch (tab) {
    case Tab::kBasic:
      return ReadBasic;
    case Tab::kPsn:
      return ReadPSN;
    case Tab::kSchedule:
      return ReadSchedule;
    case Tab::kRadioText:
      return ReadRadioText;
  }
  return ReadBasic;
}

Transaction SendOf(Tab tab) {
  switch (tab) {
    case Tab::kBasic:
      return SendBasic;
    case Tab::kPsn:
      return SendPSN;
    case Tab::kSchedule:
      return SendSchedule;
    case Tab::kRadioText:
      return SendRadioText;
  }
  return SendBasic;
}

bool Open(const Options& options, Session& session, TerminalUi& ui, EncoderLink& link) {
  return OpenSettingsArgument(session, ui, link.clock().LocalNow(), options.file);
}

int Save(const Options& options, Session& session, TerminalUi& ui) {
  return SaveSettingsArgument(session, ui, options.file) ? kExitOk : kExitFileError;
}

// Runs one transaction (or Read All / Send All); a multi-step run that fails
// names the step it stopped at, as the window leaves its tabs there.
int Run(Transaction transaction, Session& session, EncoderLink& link, TerminalUi& ui,
        const char* multi_step_name = nullptr) {
  if (transaction(link, session)) return kExitOk;
  if (multi_step_name != nullptr) {
    std::fprintf(stderr, "%s stopped at %s\n", multi_step_name, ui.SelectedStep().c_str());
  }
  return FailureCode(ui);
}

}  // namespace

int RunCommand(const Options& options, Session& session, EncoderLink& link, TerminalUi& ui) {
  session.link = options.link;
  ui.set_file(options.file);
  const LocalDateTime now = link.clock().LocalNow();

  switch (options.verb) {
    case Verb::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return kExitOk;

    case Verb::kCheck:
      if (!RunTransaction(link, session.link, [] { return true; })) return FailureCode(ui);
      std::puts("Encoder answered");
      return kExitOk;

    // The settings as the program starts with them (clock date 01/01/05),
    // which a fresh session already holds.
    case Verb::kNew:
      return Save(options, session, ui);

    case Verb::kVerify:
      if (!Open(options, session, ui, link)) return kExitFileError;
      std::puts("Settings file is valid");
      return kExitOk;

    case Verb::kShow:
      if (!Open(options, session, ui, link)) return kExitFileError;
      std::fputs(SettingsSummary(session.config).c_str(), stdout);
      return kExitOk;

    // A read that fails saves nothing: FILE keeps what it held, rather than
    // a mixture of old values and the part read before the failure.
    case Verb::kReadAll: {
      NewSettings(session, ui, now);
      const int code = Run(ReadAll, session, link, ui, "Read All");
      return code == kExitOk ? Save(options, session, ui) : code;
    }
    case Verb::kSendAll:
      if (!Open(options, session, ui, link)) return kExitFileError;
      return Run(SendAll, session, link, ui, "Send All");

    case Verb::kRead: {
      if (SettingsArgumentExists(options.file)) {
        if (!Open(options, session, ui, link)) return kExitFileError;
      } else {
        NewSettings(session, ui, now);
      }
      session.view.main_tab = MainTabOf(options.tab);
      session.view.ps_page = options.page;
      session.view.schedule_day = options.day;
      const int code = Run(ReadOf(options.tab), session, link, ui);
      return code == kExitOk ? Save(options, session, ui) : code;
    }
    case Verb::kSend:
      if (!Open(options, session, ui, link)) return kExitFileError;
      session.view.main_tab = MainTabOf(options.tab);
      session.view.ps_page = options.page;
      session.view.schedule_day = options.day;
      return Run(SendOf(options.tab), session, link, ui);

    case Verb::kTrafficAnnounce:
      session.config.basic.traffic_announce = options.on;
      return Run(SendTrafficAnnouncement, session, link, ui);
    case Verb::kClockEnable:
      session.config.clock_enable = options.on;
      return Run(SendClockEnable, session, link, ui);
    case Verb::kRadioTextEnable:
      session.config.radiotext_enable = options.on;
      return Run(SendRadioTextEnable, session, link, ui);
    case Verb::kActivatePage:
      session.view.main_tab = MainTab::kPsn;
      session.view.ps_page = options.page;
      return Run(ActivatePsPage, session, link, ui);
  }
  return kExitUsage;
}

}  // namespace corvex::cli
