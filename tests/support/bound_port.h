#pragma once
// The port a listener of a child process got: the tests start every
// listener of corvexd and of the feed at port 0, so that the system gives it
// a free port that nobody can take between a probe and the listen, and read
// the port back from the line the program logs once it listens
// ("listening at tls://127.0.0.1:40123", "... listening on http [::1]:40124").
//
// Qt Core (the deadline).

#include <QDeadlineTimer>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hang_bound.h"

namespace corvex::testing {

// The port named right after `prefix` in the first line of `log` that holds
// `prefix` ("listening at tls://127.0.0.1:"): nothing while no line holds
// it; 0 when the line holds no port from 1 to 65535 there (a listener that
// logged the port it was asked for, 0, instead of the one it got).
inline std::optional<std::uint16_t> PortNamedAfter(std::string_view log, std::string_view prefix) {
  for (std::size_t line_start = 0; line_start < log.size();) {
    std::size_t line_end = log.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = log.size();
    const std::string_view line = log.substr(line_start, line_end - line_start);
    line_start = line_end + 1;
    const std::size_t at = line.find(prefix);
    if (at == std::string_view::npos) continue;
    std::string_view digits = line.substr(at + prefix.size());
    digits = digits.substr(0, digits.find_first_not_of("0123456789"));
    if (digits.empty() || digits.size() > 5 || digits.front() == '0') return 0;
    const long port = std::stol(std::string(digits));
    return port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
  }
  return std::nullopt;
}

// Waits until the log holds the line that names the port after `prefix`,
// and gives that port; 0 when the line named none, or never came before the
// program ended or the hang bound passed. `read` gives the log so far;
// `wait` waits a little for more of it and says whether the program still
// runs (once it has ended, the log is read one last time).
template <typename Read, typename Wait>
std::uint16_t WaitForBoundPort(std::string_view prefix, Read&& read, Wait&& wait) {
  const QDeadlineTimer deadline(kHangMs);
  while (true) {
    if (const std::optional<std::uint16_t> port = PortNamedAfter(read(), prefix)) return *port;
    if (!wait() || deadline.hasExpired()) return PortNamedAfter(read(), prefix).value_or(0);
  }
}

}  // namespace corvex::testing
