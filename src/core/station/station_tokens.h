#pragma once
// The station service's token file: who may use the service across the
// network, and as what. One token a line, "NAME ROLE SHA256": a name for the
// log, the role (`operator` may do everything, `monitor` may only check,
// read, compare, ask the status and watch the line) and the lowercase hex
// SHA-256 of the token, so that the file never holds a token in the clear.
// Blank lines and lines starting with '#' are skipped. No Qt here: the
// fuzzer reads files with it too.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex {

enum class StationRole : std::uint8_t { kOperator, kMonitor };

std::string_view StationRoleName(StationRole role);  // "operator", "monitor"
std::optional<StationRole> ReadStationRole(std::string_view name);

struct StationToken {
  std::string name;  // printable ASCII without blanks, at most 64 characters
  StationRole role = StationRole::kOperator;
  std::array<std::uint8_t, 32> sha256{};
  friend bool operator==(const StationToken&, const StationToken&) = default;
};

struct TokenFileRead {
  std::vector<StationToken> tokens;  // when the whole file read well
  int line = 0;                      // the first bad line (from 1); 0 when none
  std::string reason;                // why that line was refused
  bool ok() const { return line == 0; }
};

// Reads the file's text. A name may appear once; a hash too.
TokenFileRead ReadTokenFile(std::string_view text);

// The token whose hash is `sha256`, compared with every entry in time that
// does not depend on where (or whether) the hashes differ; null when none.
const StationToken* FindToken(const std::vector<StationToken>& tokens,
                              const std::array<std::uint8_t, 32>& sha256);

// A client's token file (corvex-cli --token-file, the feed's
// --http-token-file): the token is its first line, blanks around it dropped.
// Empty when there is none, and `problem` then says why ("the token file F
// cannot be read" or "... holds no token").
std::string ReadClientToken(const std::string& path, std::string& problem);

// The lowercase hex of a hash, for the line `token new` prints.
std::string Sha256Hex(const std::array<std::uint8_t, 32>& sha256);

}  // namespace corvex
