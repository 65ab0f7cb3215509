/*
 * Turns the command-line arguments into an Options value or an error message. ParseOptions reads
 * the arguments once, takes each value either as "--name=value" or as the next argument, and
 * checks it with ParseNumber, ParseFault or ParseListenAddress. It stops at the first bad
 * argument, which leaves ParsedOptions::options empty and error set. Once every argument is read,
 * it refuses the pseudo-terminal options when --tcp-listen is given. HasFault and SilentFrom
 * answer, for one received frame, what the collected faults ask for.
 */
#include "options.h"

#include <charconv>

namespace corvex::sim {
namespace {

// Accepts the text only when all of it is one decimal number of type Int within [min, max].
// Example: "65536" with max 65535 fails the range test, "12a" leaves end at 'a', and a value too
// large for Int makes from_chars report an error, so each of these returns nullopt.
template <typename Int>
std::optional<Int> ParseNumber(std::string_view text, Int min, Int max) {
  Int value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min ||
      value > max) {
    return std::nullopt;
  }
  return value;
}

// Splits the text at the first '@'. The name before it must match one of the eight kinds exactly,
// case included, and the frame after it must be at least 1, so "drop@0", "nak@" and "Nak@3" all
// fail. With "drop@3@4" the frame text is "3@4", which ParseNumber refuses.
std::optional<Fault> ParseFault(std::string_view text) {
  struct Name {
    std::string_view name;
    FaultKind kind;
  };
  static constexpr Name kNames[] = {
      {"silent", FaultKind::kSilent}, {"nak", FaultKind::kNak},     {"badsum", FaultKind::kBadSum},
      {"stray", FaultKind::kStray},   {"short", FaultKind::kShort}, {"exit", FaultKind::kExit},
      {"drop", FaultKind::kDrop},     {"cut", FaultKind::kCut},
  };
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  const auto frame = ParseNumber<std::uint64_t>(text.substr(at + 1), 1, UINT64_MAX);
  if (!frame) return std::nullopt;
  for (const Name& name : kNames) {
    if (name.name == text.substr(0, at)) return Fault{name.kind, *frame};
  }
  return std::nullopt;
}

// HOST:PORT or [IPV6]:PORT, the port 0..65535.
std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
  // Example: "[::1]:8080" gives host "::1" and port "8080", and "localhost:0" gives host
  // "localhost" and port 0. "[::1]" fails because nothing follows ']', and ":80" or "[]:80" fails
  // on the empty host.
  std::string_view host;
  std::string_view port;
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return std::nullopt;
    }
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    // Splits at the last colon, so a bare IPv6 address such as "::1:80" would leave colons in the
    // host; the check below refuses it instead.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.find(':') != std::string_view::npos) return std::nullopt;  // IPv6 needs brackets
  }
  const auto number = ParseNumber<int>(port, 0, 65535);
  if (host.empty() || !number) return std::nullopt;
  return ListenAddress{std::string(host), *number};
}

}  // namespace

// Linear scan for an exact match of kind and frame; a fault given twice changes nothing.
bool Options::HasFault(FaultKind kind, std::uint64_t frame) const {
  for (const Fault& fault : faults) {
    if (fault.kind == kind && fault.frame == frame) return true;
  }
  return false;
}

// A silent fault covers its own frame and every later one. With "silent@3" the frames from 3
// onward are covered, and with several silent faults the earliest decides.
bool Options::SilentFrom(std::uint64_t frame) const {
  for (const Fault& fault : faults) {
    if (fault.kind == FaultKind::kSilent && fault.frame <= frame) return true;
  }
  return false;
}

ParsedOptions ParseOptions(std::span<const std::string_view> args) {
  ParsedOptions result;
  Options options;
  // Records the message and returns result while its options is still empty, so the caller gets
  // only the error.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> inline_value;
    // Only an argument that starts with "--" and contains '=' is split. "--baud=4800" becomes
    // "--baud" with value "4800", but "-h=x" stays whole and ends as an unknown option.
    if (const std::size_t eq = arg.find('=');
        arg.starts_with("--") && eq != std::string_view::npos) {
      inline_value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // An inline value is refused even when it is empty, so "--help=" is an error.
    auto takes_no_value = [&]() { return !inline_value.has_value(); };
    // Prefers the inline value; otherwise it consumes the next argument by advancing i, so the
    // loop skips it. The next argument is taken even if it looks like an option, so "--state
    // --log" sets state_path to "--log". When there is no next argument, the result is nullopt.
    auto value = [&]() -> std::optional<std::string_view> {
      if (inline_value) return inline_value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (arg == "--help" || arg == "-h") {
      if (!takes_no_value()) return fail("--help takes no value");
      options.help = true;
    } else if (arg == "--version") {
      if (!takes_no_value()) return fail("--version takes no value");
      options.version = true;
    } else if (arg == "--log" || arg == "--throttle" || arg == "--quiet" ||
               arg == "--strict-baud") {
      // All four flags share one check, and the conditional expression picks the member to set.
      if (!takes_no_value()) return fail(std::string(arg) + " takes no value");
      (arg == "--log"           ? options.log
       : arg == "--throttle"    ? options.throttle
       : arg == "--strict-baud" ? options.strict_baud
                                : options.quiet) = true;
    } else if (arg == "--connect-code") {
      auto code = value();
      if (!code) return fail("--connect-code needs a value");
      // size() counts bytes, so the code must be exactly 5 bytes.
      if (code->size() != 5) return fail("--connect-code must be exactly 5 characters");
      options.connect_code = std::string(*code);
    } else if (arg == "--baud") {
      auto text = value();
      // A missing value and a bad value give the same message.
      auto baud = text ? ParseNumber<int>(*text, 50, 4'000'000) : std::nullopt;
      if (!baud) return fail("--baud needs a rate from 50 to 4000000");
      options.baud = *baud;
    } else if (arg == "--delay-ms") {
      auto text = value();
      auto delay = text ? ParseNumber<int>(*text, 0, 600'000) : std::nullopt;
      if (!delay) return fail("--delay-ms needs a number of milliseconds from 0 to 600000");
      options.delay_ms = *delay;
    } else if (arg == "--state" || arg == "--link") {
      auto path = value();
      // An empty path, as in "--state=", is refused.
      if (!path || path->empty()) return fail(std::string(arg) + " needs a path");
      (arg == "--state" ? options.state_path : options.link_path) = std::string(*path);
    } else if (arg == "--tcp-listen") {
      auto text = value();
      auto address = text ? ParseListenAddress(*text) : std::nullopt;
      if (!address) {
        return fail("--tcp-listen needs HOST:PORT ([ADDRESS]:PORT for IPv6), PORT 0 to 65535");
      }
      options.tcp_listen = std::move(*address);
    } else if (arg == "--fault") {
      auto text = value();
      auto fault = text ? ParseFault(*text) : std::nullopt;
      if (!fault) {
        return fail(
            "--fault needs KIND@N with KIND silent, nak, badsum, stray, short, exit, "
            "drop or cut and N a frame number from 1");
      }
      // Repeatable; faults are kept in command-line order and duplicates are accepted.
      options.faults.push_back(*fault);
    } else {
      // args[i] is used rather than arg, so the message shows the argument as given, including any
      // "=value".
      return fail("unknown option " + std::string(args[i]));
    }
  }
  // Checked only after the loop, so the order of --link and --tcp-listen on the command line does
  // not matter.
  if (options.tcp_listen && !options.link_path.empty()) {
    return fail("--link names a pseudo-terminal; there is none with --tcp-listen");
  }
  // A device server's TCP side has no line rate to compare.
  if (options.tcp_listen && options.strict_baud) {
    return fail(
        "--strict-baud compares the pseudo-terminal's rate; there is none with --tcp-listen");
  }
  // options is set only here, so a ParsedOptions with options holds a command line that passed
  // every check.
  result.options = std::move(options);
  return result;
}

// The defaults and limits in this text have to agree with those in ParseOptions and Options.
std::string UsageText() {
  return R"(Usage: corvex-encoder-sim [options]
Simulates the Tesselink RDS encoder on a pseudo-terminal. Prints the device
path of the terminal as the first line on standard output, then answers the
link check, the connect command and every parameter command until SIGINT or
SIGTERM. SIGUSR1 saves the state (with --state) without stopping.
With --tcp-listen it serves the encoder over TCP instead, as a serial device
server in raw TCP mode would, and prints tcp://HOST:PORT as the first line.

Options:
  --connect-code C   the 5 characters the connect command must carry (default %%%%%)
  --link PATH        also make the symbolic link PATH to the device (removed at exit)
  --tcp-listen HOST:PORT
                     listen on HOST:PORT ([ADDRESS]:PORT for IPv6; PORT 0: one
                     the system picks) instead of a pseudo-terminal. One client
                     at a time: a second one waits, connected but unanswered,
                     until the first closes. No authentication: for tests and
                     demonstrations on this computer or a private network
  --state FILE       load the encoder state from FILE if it exists; save it at
                     exit and on SIGUSR1
  --log              log every received frame and every answer in hex on stderr
  --delay-ms N       wait N milliseconds before each answer
  --throttle         send each answer at the line rate of --baud (10 bits a byte)
  --baud B           line rate for --throttle and --strict-baud (default 9600)
  --strict-baud      answer only while the client has the line at --baud: bytes
                     that come at another rate are noise to the encoder, as on
                     a real serial line, and are dropped (logged with --log)
  --fault KIND@N     inject a fault at received frame N (1-based, link checks
                     counted); repeatable. KIND is one of:
                       silent  no answer to frame N and to every later frame
                       drop    no answer to frame N only
                       nak     answer NAK (0x15); the frame is not applied
                       badsum  a read's reply carries a wrong checksum
                       stray   one stray byte 0x55 before the answer
                       short   only the first half of the answer (nothing for ACK)
                       exit    end the process with status 3, without answering
                       cut     the first half of the answer, then the TCP
                               connection is closed (like short on a
                               pseudo-terminal)
  --quiet            no start-up message on stderr
  --help             this text
  --version          the program's name and version
)";
}

}  // namespace corvex::sim
