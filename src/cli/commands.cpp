#include "cli/commands.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/common/cancel_signals.h"
#include "cli/encoder_state.h"
#include "cli/feed/feed_runner.h"
#include "cli/find.h"
#include "cli/fleet/fleet_runner.h"
#include "cli/json_output.h"
#include "cli/port_list.h"
#include "cli/standard_streams.h"
#include "cli/summary.h"
#include "core/files/settings_file.h"
#include "core/link/link_settings_text.h"
#include "core/onair/on_air.h"
#include "core/operations/compare.h"
#include "core/operations/encoder_ledger.h"
#include "core/operations/send_changes.h"
#include "core/operations/transaction.h"
#include "core/operations/transactions.h"
#include "core/radiotext/radiotext.h"
#include "core/radiotext/radiotext_entry.h"
#include "serial/port_report.h"

namespace corvex::cli {

namespace {

using Transaction = TransactionResult (*)(Ports&, Session&);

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

// Send Changes through a station service: what the encoder holds is the
// service's record, which sees every program's writes and reads, the live
// switches' too; no FILE.state is read or written. The traffic announcement
// is held back as always.
TransactionResult SendChangesThroughStation(Ports& ports, Session& session,
                                            StationClientPort& station) {
  const std::string path = StationAddressOf(session.link.port);
  // Asked once the line is this command's: another program's turn while it
  // waited may have changed what the encoder holds. A service that cannot
  // be asked leaves nothing known, and everything is sent.
  // Items the service has not confirmed since it restarted are read back
  // before they are trusted.
  const LedgerRefresh refresh = [&](EncoderLedger& ledger) {
    LedgerFromStation(station, path, session.link, ledger);
  };
  EncoderLedger ledger;
  return SendChanges(ports, session, ledger, nullptr, {TrafficAnnouncementItem()}, refresh);
}

// Runs one transaction (or Read All / Send All) with SIGINT and SIGTERM
// cancelling it. A signal that came while the last exchange was in flight
// finds nothing left to stop; the command is cancelled all the same, so that
// a read saves nothing after the operator asked it to stop.
template <typename Run>
TransactionResult Cancellable(Run run) {
  const CancelOnSignals cancel_on_signals;
  TransactionResult result = run();
  if (result.ok() && CancelRequested()) result.status = TransactionStatus::kCancelled;
  return result;
}

// After the fixed message (which the Ui has shown): the port, the reason and
// the remedy; a multi-step run that fails names the step it stopped at, as
// the window leaves its tabs there; a cancelled one says so.
int Finish(const TransactionResult& result, const Options& options, bool multi_step = false) {
  for (const std::string& line : FailureDetails(result, options.link)) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  const std::string operation = OperationName(TransactionOf(options));
  if (result.status == TransactionStatus::kCancelled) {
    if (multi_step && !result.step.empty()) {
      std::fprintf(stderr, "%s cancelled at %s\n", operation.c_str(), result.step.c_str());
    } else {
      std::fprintf(stderr, "%s cancelled\n", operation.c_str());
    }
  } else if (!result && multi_step) {
    std::fprintf(stderr, "%s stopped at %s\n", operation.c_str(), result.step.c_str());
  }
  std::fflush(stderr);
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
      return kExitLinkFailed;
    case TransactionStatus::kCancelled:
      return kExitCancelled;
    // Refused before the port was opened: a value of the settings file (a PI
    // or schedule cell) that the frames cannot carry.
    case TransactionStatus::kRefused:
      return kExitFileError;
    // A station service across the network refused this program: no TLS
    // it trusts, no token it knows, or a role that may not do this.
    case TransactionStatus::kNotAllowed:
      return kExitNotAllowed;
  }
  return kExitLinkFailed;
}

int RunCommand(const Options& options, Session& session, Ports& ports, TerminalUi& ui,
               StationClientPort* station) {
  session.link = options.link;
  ui.set_file(options.file);
  const LocalDateTime now = ports.clock.LocalNow();

  switch (options.verb) {
    case Verb::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return kExitOk;

    case Verb::kPorts:
      std::fputs(FormatPortList(SystemSerialPorts(), SystemComMappings()).c_str(), stdout);
      return kExitOk;

    case Verb::kFind:
      return RunFind(options, ports.link, options.progress || isatty(STDERR_FILENO));

    case Verb::kCheck: {
      const TransactionResult result =
          Cancellable([&] { return RunTransaction(ports, session.link, [] { return true; }); });
      if (result) std::puts("Encoder answered");
      return Finish(result, options);
    }

    // The settings as the program starts with them (clock date 01/01/05),
    // which a fresh session already holds.
    case Verb::kNew:
      return Save(options, session, ui);

    case Verb::kVerify:
      if (!Open(options, session, ui, ports)) return kExitFileError;
      std::puts("Settings file is valid");
      return kExitOk;

    case Verb::kShow: {
      if (!Open(options, session, ui, ports)) return kExitFileError;
      const std::string out =
          options.json ? SettingsJson(session.config) : SettingsSummary(session.config);
      std::fputs(out.c_str(), stdout);
      return kExitOk;
    }

    // A run of the command line has made no page active, so the page on air
    // now is the schedule's or page 1.
    case Verb::kLint: {
      if (!Open(options, session, ui, ports)) return kExitFileError;
      const std::vector<Finding> findings =
          LintFindings(session.config, options.link.charset, session.active_page, now);
      std::string out = options.json ? FindingsJson(findings) : std::string();
      if (!options.json) {
        for (const Finding& finding : findings) out += finding.Line() + "\n";
      }
      std::fwrite(out.data(), 1, out.size(), stdout);
      std::fflush(stdout);
      return findings.empty() ? kExitOk : kExitFindings;
    }

    // Read All into a scratch copy: FILE is never written, whatever the
    // encoder holds. Nothing on stdout unless the read went through.
    case Verb::kDiff: {
      if (!Open(options, session, ui, ports)) return kExitFileError;
      CompareResult compared;
      const int code = Finish(Cancellable([&] {
                                compared = DiffWithEncoder(ports, session);
                                return compared.result;
                              }),
                              options, true);
      if (code != kExitOk) return code;
      const std::string out = options.json ? DifferencesJson(compared.differences)
                                           : DifferenceLines(compared.differences);
      std::fwrite(out.data(), 1, out.size(), stdout);
      std::fflush(stdout);
      return compared.differences.empty() ? kExitOk : kExitFindings;
    }

    // A read that fails saves nothing: FILE keeps what it held, rather than
    // a mixture of old values and the part read before the failure.
    // Read All, Send All and Send Changes keep what the encoder then holds
    // beside FILE (FILE.state), for the next send-all --changes.
    case Verb::kReadAll: {
      (void)NewSettings(session, ui, now);
      KeptState kept(options.file, /*load=*/false);
      const TransactionResult result = Cancellable([&] { return ReadAll(ports, session); });
      NoteTransaction(kept.ledger(), session, result, {TransactionKind::kReadAll});
      int code = Finish(result, options, true);
      if (code == kExitOk) code = Save(options, session, ui);
      kept.Keep(code == kExitOk);
      return code;
    }
    case Verb::kSendAll: {
      if (!Open(options, session, ui, ports)) return kExitFileError;
      if (options.changes && station != nullptr) {
        return Finish(
            Cancellable([&] { return SendChangesThroughStation(ports, session, *station); }),
            options);
      }
      // Loaded for a plain send-all too, so that a refusal (nothing sent)
      // leaves the state as it was.
      KeptState kept(options.file, /*load=*/true);
      const TransactionResult result = Cancellable([&] {
        if (options.changes) {
          // `ta`, `clock` and `radiotext on|off` switch the encoder without a
          // file, so FILE.state cannot know the switches: the clock and
          // RadioText enable always go. The traffic announcement never does:
          // it is a live switch, not a setting, and a scheduled push during
          // an announcement must not end it (files hold it released). A
          // refusal sends nothing and keeps the state as it was.
          EncoderLedger sending = kept.ledger();
          ForgetLiveSwitches(sending, session);
          TransactionResult changes =
              SendChanges(ports, session, sending, nullptr, {TrafficAnnouncementItem()});
          if (changes.status != TransactionStatus::kRefused) kept.ledger() = std::move(sending);
          return changes;
        }
        TransactionResult all = SendAll(ports, session);
        NoteTransaction(kept.ledger(), session, all, {TransactionKind::kSendAll});
        return all;
      });
      kept.Keep(result.ok() || result.status == TransactionStatus::kRefused);
      return Finish(result, options, /*multi_step=*/!options.changes);
    }

    case Verb::kRead: {
      if (SettingsArgumentExists(options.file)) {
        if (!Open(options, session, ui, ports)) return kExitFileError;
      } else {
        (void)NewSettings(session, ui, now);
      }
      session.view.main_tab = MainTabOf(options.tab);
      const int code = Finish(
          Cancellable([&] { return RunTab(options, ports, session, /*read=*/true); }), options);
      return code == kExitOk ? Save(options, session, ui) : code;
    }
    case Verb::kSend:
      if (!Open(options, session, ui, ports)) return kExitFileError;
      session.view.main_tab = MainTabOf(options.tab);
      return Finish(Cancellable([&] { return RunTab(options, ports, session, /*read=*/false); }),
                    options);

    case Verb::kTrafficAnnounce:
      session.config.basic.traffic_announce = options.on;
      return Finish(Cancellable([&] { return SendTrafficAnnouncement(ports, session); }), options);
    case Verb::kClockEnable:
      session.config.clock_enable = options.on;
      return Finish(Cancellable([&] { return SendClockEnable(ports, session); }), options);
    case Verb::kRadioTextEnable:
      session.config.radiotext_enable = options.on;
      return Finish(Cancellable([&] { return SendRadioTextEnable(ports, session); }), options);
    case Verb::kRadioTextSet: {
      SetRadioTextEntry(session.config, options.entry, options.time, options.text);
      session.view.main_tab = MainTab::kRadioText;
      return Finish(
          Cancellable([&] { return SendOneRadioTextEntry(ports, session, options.entry); }),
          options);
    }
    case Verb::kFeed:
      return RunFeed(options.feed, session, ports, station);
    // Every site has its own port and link: the ones given here stay unused.
    case Verb::kFleet:
      return RunFleet(options.fleet, options.link.charset, options.trace);
    case Verb::kActivatePage:
      session.view.main_tab = MainTab::kPsn;
      return Finish(Cancellable([&] { return ActivatePsPage(ports, session, options.page); }),
                    options);
    // Printed by main, which chooses the link (link_config.h).
    case Verb::kConfig:
    case Verb::kStatus:
    case Verb::kHistory:
    case Verb::kTokenNew:
      break;
  }
  return kExitUsage;
}

}  // namespace corvex::cli
