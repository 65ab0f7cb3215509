#pragma once
// `corvex-cli find`: looks for the encoder on the serial ports given with
// --port (each as given, in order), else on every serial port the system
// reports (as `ports` lists them), with the search of serial/encoder_search.h.
// Each port is tried at the rate the window last chose first (or --baud),
// then 9600, 19200, 4800 and 2400, until one answers the link check and the
// connect.
//
// Plain output: one line on stdout per port as it is done (the search's
// own lines, "Found: /dev/ttyUSB0 at 9600 baud — USB-Serial (FTDI)", "...:
// no answer", "...: held by minicom[1234], not probed"); with --progress
// or on a terminal, each rate on stderr as it is tried. With --json one
// document at the end (FindJson). Exit 0 when a port answered, 1 when none
// did, 130 when SIGINT or SIGTERM stopped it.

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "core/link/encoder_link.h"
#include "serial/encoder_search.h"

namespace corvex::cli {

int RunFind(const Options& options, EncoderLink& link, bool show_progress);

// {"found": [{"port", "baud", "description"}], "probed": [{"port",
// "answered"}], "skipped": [{"port", "reason", "holder"}]}: `probed` every
// port that was opened (or tried: "error" says why it did not open; "baud"
// and "connect_refused" for an encoder that refused the connect code),
// `skipped` the ports another program or a station service holds
// ("reason" "held" or "station-service", "holder" "minicom[1234]",
// "socket" the service's where known) and, after a stop, those not reached
// ("reason" "stopped").
std::string FindJson(const std::vector<PortSearchResult>& results);

}  // namespace corvex::cli
