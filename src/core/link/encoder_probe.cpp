/*
 * Builds the list of baud rates a search tries and probes one port at each rate in turn, writing
 * nothing but the link check and the connect. ProbePort opens the port, runs EnquireEncoder and
 * then ConnectEncoder, and closes the port again before judging the rate. The link's cancel flag
 * and last_fault carry a cancellation from the link back to the probe.
 */
#include "core/link/encoder_probe.h"

#include <algorithm>

#include "core/link/link_settings_text.h"

namespace corvex {

// A first rate the encoder does not offer is dropped, and kSearchBauds follows without repeats:
// first 19200 gives 19200, 9600, 4800, 2400.
std::vector<int> SearchBauds(std::optional<int> first) {
  std::vector<int> bauds;
  if (first && IsSupportedBaud(*first)) bauds.push_back(*first);
  for (const int baud : kSearchBauds) {
    if (std::find(bauds.begin(), bauds.end(), baud) == bauds.end()) bauds.push_back(baud);
  }
  return bauds;
}

ProbeResult ProbePort(EncoderLink& link, const PortAddress& port, std::span<const int> bauds,
                      std::string_view connect_code, const ProbeProgress& progress) {
  ProbeResult result;
  for (const int baud : bauds) {
    // Checked before each rate, so a cancel between rates stops the probe without opening the port
    // again.
    if (link.cancel_requested()) {
      result.verdict = ProbeVerdict::kCancelled;
      return result;
    }
    if (progress) progress(baud);
    if (!link.OpenPort(port, baud)) {
      (void)link.ClosePort();
      result.verdict = ProbeVerdict::kNotOpened;
      result.open_error = link.open_error();
      return result;
    }
    const bool enquired = link.EnquireEncoder();
    const bool connected = enquired && link.ConnectEncoder(connect_code);
    // Read before ClosePort and used only when the connect did not pass, so a cancel that comes
    // after both exchanges succeeded still gives kAnswered.
    const bool cancelled = link.last_fault() == ReplyFault::kCancelled;
    (void)link.ClosePort();
    if (cancelled && !connected) {
      result.verdict = ProbeVerdict::kCancelled;
      return result;
    }
    // An acknowledged ENQ places the encoder at this rate, so the search stops here even when the
    // code is refused.
    if (enquired) {
      result.verdict = connected ? ProbeVerdict::kAnswered : ProbeVerdict::kCodeRefused;
      result.baud = baud;
      return result;
    }
  }
  result.verdict = ProbeVerdict::kNoAnswer;
  return result;
}

}  // namespace corvex
