/*
 * Reads the service's token file into name, role and hash entries, refusing the whole file at its
 * first bad line, and finds a presented token's hash among those entries. ReadTokenFile cuts the
 * text into lines, Words splits each line on blanks, and PrintableName, ReadStationRole and
 * HexValue check the three words. ReadClientToken reads a client's own plain token, and Sha256Hex
 * writes a hash back in the file's spelling.
 */
#include "core/station/station_tokens.h"

#include <algorithm>
#include <fstream>

namespace corvex {

namespace {

constexpr std::size_t kMostNameLength = 64;

// Gives the value of one lowercase hex digit, or -1 for anything else: '7' gives 7, 'c' gives 12
// and 'C' gives -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;  // upper-case hex is refused: the file has one spelling of a hash
}

// Splits on runs of spaces and tabs only, so leading and trailing blanks make no empty words: "
// a\tb " gives "a" and "b".
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Each byte must lie between '!' and '~'. With a signed char, bytes from 0x80 up are negative and
// fail the lower bound; with an unsigned char they fail the upper.
bool PrintableName(std::string_view name) {
  return !name.empty() && name.size() <= kMostNameLength &&
         std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

}  // namespace

std::string_view StationRoleName(StationRole role) {
  return role == StationRole::kMonitor ? "monitor" : "operator";
}

std::optional<StationRole> ReadStationRole(std::string_view name) {
  if (name == "operator") return StationRole::kOperator;
  if (name == "monitor") return StationRole::kMonitor;
  return std::nullopt;
}

TokenFileRead ReadTokenFile(std::string_view text) {
  TokenFileRead read;
  int number = 0;
  std::size_t at = 0;
  // Any refusal drops the tokens already read, so a caller gets either the whole file or nothing,
  // along with the number of the line that stopped it.
  auto fail = [&read, &number](std::string reason) {
    read.tokens.clear();
    read.line = number;
    read.reason = std::move(reason);
    return read;
  };
  while (at <= text.size()) {
    // On a last line without a newline, find gives npos, and min turns that into the end of the
    // text.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    // Drops a trailing CR so CRLF files read like LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos) return fail("holds a NUL byte");
    const std::vector<std::string_view> words = Words(line);
    // A line whose first word starts with '#', even after blanks, is a comment. Such lines and
    // blank lines count toward the line number but give no token.
    if (words.empty() || words.front().front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    if (words.size() != 3) return fail("not \"NAME ROLE SHA256\"");
    StationToken token;
    if (!PrintableName(words[0])) {
      return fail("the name must be 1 to 64 printable characters without blanks");
    }
    token.name = std::string(words[0]);
    const std::optional<StationRole> role = ReadStationRole(words[1]);
    if (!role) return fail("the role must be operator or monitor");
    token.role = *role;
    const std::string_view hex = words[2];
    if (hex.size() != 64) return fail("the hash must be 64 lowercase hex digits (SHA-256)");
    // Each pair of digits becomes one byte, high digit first: "a7" gives 10*16+7 = 167.
    for (std::size_t i = 0; i < 32; ++i) {
      const int high = HexValue(hex[2 * i]);
      const int low = HexValue(hex[2 * i + 1]);
      if (high < 0 || low < 0) return fail("the hash must be 64 lowercase hex digits (SHA-256)");
      token.sha256[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    // Checks the new token against every token read so far, so a duplicate is refused on its
    // second line.
    for (const StationToken& other : read.tokens) {
      if (other.name == token.name) return fail("the name " + token.name + " is used twice");
      if (other.sha256 == token.sha256) return fail("the same token is listed twice");
    }
    read.tokens.push_back(std::move(token));
    if (end == text.size()) break;
  }
  return read;
}

const StationToken* FindToken(const std::vector<StationToken>& tokens,
                              const std::array<std::uint8_t, 32>& sha256) {
  const StationToken* found = nullptr;
  for (const StationToken& token : tokens) {
    std::uint8_t difference = 0;
    for (std::size_t i = 0; i < sha256.size(); ++i) difference |= token.sha256[i] ^ sha256[i];
    // Every entry is compared whole, the match or not: the time taken says
    // nothing of which bytes agree.
    const bool same = difference == 0;
    if (same && found == nullptr) found = &token;
  }
  return found;
}

std::string Sha256Hex(const std::array<std::uint8_t, 32>& sha256) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t byte : sha256) {
    // Writes the high nibble first: byte 0xA7 gives "a" then "7".
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
  return out;
}

std::string ReadClientToken(const std::string& path, std::string& problem) {
  std::ifstream in(path);
  std::string line;
  // An empty file reads well and holds no token; a file that cannot be
  // opened, or whose reading fails (a folder), cannot be read.
  if (in) std::getline(in, line);
  if (!in.is_open() || in.bad()) {
    problem = "the token file " + path + " cannot be read";
    return {};
  }
  // end is npos only on a blank line; otherwise start exists too, and "  abc " followed by a CR
  // gives "abc". problem is left untouched when a token is found.
  const auto end = line.find_last_not_of(" \t\r");
  const auto start = line.find_first_not_of(" \t");
  std::string token =
      end == std::string::npos ? std::string() : line.substr(start, end - start + 1);
  if (token.empty()) problem = "the token file " + path + " holds no token";
  return token;
}

}  // namespace corvex
