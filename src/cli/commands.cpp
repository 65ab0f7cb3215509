#include "cli/commands.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/standard_streams.h"
#include "cli/summary.h"
#include "core/files/settings_file.h"
#include "core/operations/transaction.h"
#include "core/operations/transactions.h"

namespace corvex::cli {

namespace {

using Transaction = TransactionResult (*)(Ports&, Session&);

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

// A tab's read or send, bound to the page and day of the command line.
TransactionResult RunTab(const Options& options, Ports& ports, Session& session, bool read) {
  switch (options.tab) {
    case Tab::kBasic:
      return read ? ReadBasic(ports, session) : SendBasic(ports, session);
    case Tab::kPsn:
      return read ? ReadPSN(ports, session, options.page) : SendPSN(ports, session, options.page);
    case Tab::kSchedule:
      return read ? ReadSchedule(ports, session, options.day)
                  : SendSchedule(ports, session, options.day);
    case Tab::kRadioText:
      return read ? ReadRadioText(ports, session) : SendRadioText(ports, session);
  }
  return read ? ReadBasic(ports, session) : SendBasic(ports, session);
}

int FileExitCode(const FileResult& result) { return result ? kExitOk : kExitFileError; }

FileResult Open(const Options& options, Session& session, TerminalUi& ui, Ports& ports) {
  return OpenSettingsArgument(session, ui, ports.clock.LocalNow(), options.file);
}

int Save(const Options& options, Session& session, TerminalUi& ui) {
  return FileExitCode(SaveSettingsArgument(session, ui, options.file));
}

// A multi-step run that fails names the step it stopped at, as the window
// leaves its tabs there.
int Finish(const TransactionResult& result, TerminalUi& ui, const char* multi_step_name = nullptr) {
  if (!result && multi_step_name != nullptr) {
    const std::string step = result.step.empty() ? ui.SelectedStep() : result.step;
    std::fprintf(stderr, "%s stopped at %s\n", multi_step_name, step.c_str());
  }
  return ExitCodeOf(result);
}

}  // namespace

int ExitCodeOf(const TransactionResult& result) {
  switch (result.status) {
    case TransactionStatus::kOk:
      return kExitOk;
    case TransactionStatus::kPortNotOpened:
      return kExitPortFailed;
    case TransactionStatus::kNoAnswer:
    case TransactionStatus::kCancelled:
      return kExitLinkFailed;
    // Refused before the port was opened: a value of the settings file (a PI
    // or schedule cell) that the frames cannot carry.
    case TransactionStatus::kRefused:
      return kExitFileError;
  }
  return kExitLinkFailed;
}

int RunCommand(const Options& options, Session& session, Ports& ports, TerminalUi& ui) {
  session.link = options.link;
  ui.set_file(options.file);
  const LocalDateTime now = ports.clock.LocalNow();

  switch (options.verb) {
    case Verb::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return kExitOk;

    case Verb::kCheck: {
      const TransactionResult result = RunTransaction(ports, session.link, [] { return true; });
      if (result) std::puts("Encoder answered");
      return ExitCodeOf(result);
    }

    // The settings as the program starts with them (clock date 01/01/05),
    // which a fresh session already holds.
    case Verb::kNew:
      return Save(options, session, ui);

    case Verb::kVerify:
      if (!Open(options, session, ui, ports)) return kExitFileError;
      std::puts("Settings file is valid");
      return kExitOk;

    case Verb::kShow:
      if (!Open(options, session, ui, ports)) return kExitFileError;
      std::fputs(SettingsSummary(session.config).c_str(), stdout);
      return kExitOk;

    // A read that fails saves nothing: FILE keeps what it held, rather than
    // a mixture of old values and the part read before the failure.
    case Verb::kReadAll: {
      (void)NewSettings(session, ui, now);
      const int code = Finish(ReadAll(ports, session), ui, "Read All");
      return code == kExitOk ? Save(options, session, ui) : code;
    }
    case Verb::kSendAll:
      if (!Open(options, session, ui, ports)) return kExitFileError;
      return Finish(SendAll(ports, session), ui, "Send All");

    case Verb::kRead: {
      if (SettingsArgumentExists(options.file)) {
        if (!Open(options, session, ui, ports)) return kExitFileError;
      } else {
        (void)NewSettings(session, ui, now);
      }
      session.view.main_tab = MainTabOf(options.tab);
      const int code = Finish(RunTab(options, ports, session, /*read=*/true), ui);
      return code == kExitOk ? Save(options, session, ui) : code;
    }
    case Verb::kSend:
      if (!Open(options, session, ui, ports)) return kExitFileError;
      session.view.main_tab = MainTabOf(options.tab);
      return Finish(RunTab(options, ports, session, /*read=*/false), ui);

    case Verb::kTrafficAnnounce:
      session.config.basic.traffic_announce = options.on;
      return Finish(SendTrafficAnnouncement(ports, session), ui);
    case Verb::kClockEnable:
      session.config.clock_enable = options.on;
      return Finish(SendClockEnable(ports, session), ui);
    case Verb::kRadioTextEnable:
      session.config.radiotext_enable = options.on;
      return Finish(SendRadioTextEnable(ports, session), ui);
    case Verb::kActivatePage:
      session.view.main_tab = MainTab::kPsn;
      return Finish(ActivatePsPage(ports, session, options.page), ui);
  }
  return kExitUsage;
}

}  // namespace corvex::cli
