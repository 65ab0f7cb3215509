// corvex-cli: the encoder operations for scripts and terminals.

#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>

#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/common/cancel_signals.h"
#include "cli/common/station_events.h"
#include "cli/history.h"
#include "cli/link_config.h"
#include "cli/station_link.h"
#include "cli/terminal_ui.h"
#include "core/link/encoder_link.h"
#include "core/link/link_settings_text.h"
#include "core/link/trace.h"
#include "core/session.h"
#include "serial/pumps.h"
#include "serial/qt_serial_port.h"
#include "serial/steady_clock.h"

int main(int argc, char* argv[]) {
  using namespace corvex;
  const cli::ParseResult parsed = cli::ParseArguments(argc, argv);
  if (!parsed.options) {
    std::fputs(cli::UsageErrorText(parsed.error).c_str(), stderr);
    return cli::kExitUsage;
  }
  if (parsed.options->version) {
    std::fputs(cli::VersionText().c_str(), stdout);
    return cli::kExitOk;
  }
  if (parsed.options->verb == cli::Verb::kTokenNew) {
    std::fputs(cli::NewTokenText(parsed.options->token_name, parsed.options->token_role).c_str(),
               stdout);
    return cli::kExitOk;
  }
  // QSerialPort needs an application object, though no event loop runs.
  QCoreApplication app(argc, argv);

  // The link settings not given come from what the window remembers, else
  // the defaults; a remembered value never refuses anything by itself, but
  // the character set it brings may make a TEXT too long.
  cli::Options options = *parsed.options;
  const EffectiveLink effective = cli::EffectiveLinkOf(options);
  options.link = effective.link;
  if (options.verb == cli::Verb::kConfig) {
    std::fputs(cli::ConfigText(effective).c_str(), stdout);
    return cli::kExitOk;
  }
  // Through a station service the port is its socket: the command says who
  // it is and takes the service's character set.
  QtSerialPort port;
  cli::StderrStationEvents station_events;
  if (options.verb == cli::Verb::kStatus) {
    if (!options.link.port.IsStation()) {
      std::fputs(
          cli::UsageErrorText("status needs --port unix:PATH, a station service's socket").c_str(),
          stderr);
      return cli::kExitUsage;
    }
    return cli::RunStatus(options, port.station());
  }
  if (options.verb == cli::Verb::kHistory) {
    if (!options.link.port.IsStation()) {
      std::fputs(
          cli::UsageErrorText("history needs --port unix:PATH, a station service's socket").c_str(),
          stderr);
      return cli::kExitUsage;
    }
    return cli::RunHistory(options, port.station());
  }
  if (const std::string error = cli::JoinStation(options, port.station(), station_events);
      !error.empty()) {
    std::fputs(cli::UsageErrorText(error).c_str(), stderr);
    return cli::kExitUsage;
  }
  if (const std::string error = cli::RefusalWithLink(options); !error.empty()) {
    std::fputs(cli::UsageErrorText(error).c_str(), stderr);
    return cli::kExitUsage;
  }
  if ((options.trace || options.progress) && cli::UsesLink(options.verb)) {
    const std::string line = cli::LinkSourcesLine(effective, cli::UsesCharset(options.verb));
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  }

  Session session;
  SteadyClock clock;
  SerialWaitPump pump(port);
  cli::TerminalUi ui;
  ui.set_show_progress(options.progress || isatty(STDERR_FILENO));
  EncoderLink link(port, clock, pump);
  link.set_cancel_flag(cli::CancelFlag());
  port.station().set_cancel_flag(cli::CancelFlag());
  // Flushed line by line, so that a trace read through a pipe keeps pace
  // with the line and is whole up to a hang.
  TraceRecorder trace([](const TraceLine& line) {
    std::fprintf(stderr, "%s\n", FormatTraceLine(line).c_str());
    std::fflush(stderr);
  });
  if (options.trace) link.set_observer(&trace);
  Ports ports{link, ui, clock};
  StationClientPort* station = options.link.port.IsStation() ? &port.station() : nullptr;
  return cli::RunCommand(options, session, ports, ui, station);
}
