// Feeds arbitrary text to the reader of the station service's token file.
// Besides the sanitizers it checks:
//   - a file that is refused names a line within it and a reason, and keeps
//     no tokens;
//   - a file that is read, written again as "NAME ROLE HEX" lines, reads
//     back to the same tokens, and each is found by its own hash.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/station/station_tokens.h"

using namespace corvex;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TokenFileRead read = ReadTokenFile(text);
  if (!read.ok()) {
    Require(read.line >= 1 && !read.reason.empty() && read.tokens.empty());
    std::size_t lines = 1;
    for (const char c : text) lines += c == '\n';
    Require(static_cast<std::size_t>(read.line) <= lines);
    return 0;
  }
  std::string again;
  for (const StationToken& token : read.tokens) {
    again += token.name + " " + std::string(StationRoleName(token.role)) + " " +
             Sha256Hex(token.sha256) + "\n";
  }
  const TokenFileRead back = ReadTokenFile(again);
  Require(back.ok() && back.tokens == read.tokens);
  for (const StationToken& token : read.tokens) {
    const StationToken* found = FindToken(read.tokens, token.sha256);
    Require(found != nullptr && *found == token);
  }
  return 0;
}
