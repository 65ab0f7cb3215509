// The station service's token file: what it accepts, each refusal with its
// line and reason, and the look-up of a client's token by its hash.

#include "core/station/station_tokens.h"

#include <gtest/gtest.h>

#include <string>

namespace corvex {
namespace {

// 64 'a' hex digits parse to 32 bytes of 0xAA, which is what Filled(0xAA) compares against.
const std::string kHashA(64, 'a');
const std::string kHashB = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// A 32-byte hash with every byte set to the same value, to build expected and near-miss hashes.
std::array<std::uint8_t, 32> Filled(std::uint8_t byte) {
  std::array<std::uint8_t, 32> hash{};
  hash.fill(byte);
  return hash;
}

// Blank lines, '#' comment lines (also after leading blanks), CRLF endings, leading spaces and
// tabs between fields are all skipped or accepted, and only the two token lines produce tokens.
TEST(StationTokensTest, ReadsNamesRolesAndHashesPastCommentsAndCrlf) {
  const TokenFileRead read =
      ReadTokenFile("# who may use the station\r\n\r\n  studio\toperator  " + kHashA +
                    "\r\n   # a comment after blanks\n" + "night-watch monitor " + kHashB);
  // On failure, line and reason say where and why, so the assertion prints them.
  ASSERT_TRUE(read.ok()) << read.line << ": " << read.reason;
  ASSERT_EQ(read.tokens.size(), 2u);
  EXPECT_EQ(read.tokens[0].name, "studio");
  EXPECT_EQ(read.tokens[0].role, StationRole::kOperator);
  EXPECT_EQ(read.tokens[0].sha256, Filled(0xAA));
  EXPECT_EQ(read.tokens[1].name, "night-watch");
  EXPECT_EQ(read.tokens[1].role, StationRole::kMonitor);
  // Sha256Hex turns the parsed bytes back into the same lowercase hex the file held.
  EXPECT_EQ(Sha256Hex(read.tokens[1].sha256), kHashB);
}

// A file that is empty, or holds only newlines or comments, reads as success with no tokens.
TEST(StationTokensTest, EmptyFileHoldsNoTokens) {
  for (const char* text : {"", "\n", "# nobody yet\n", "\r\n\r\n"}) {
    const TokenFileRead read = ReadTokenFile(text);
    EXPECT_TRUE(read.ok()) << text;
    EXPECT_TRUE(read.tokens.empty()) << text;
  }
}

TEST(StationTokensTest, RefusesTheFirstBadLineWithItsReason) {
  const std::string good = "good operator " + kHashA + "\n";
  const std::string shape = "not \"NAME ROLE SHA256\"";
  const std::string name = "the name must be 1 to 64 printable characters without blanks";
  const std::string role = "the role must be operator or monitor";
  const std::string hash = "the hash must be 64 lowercase hex digits (SHA-256)";
  const struct {
    std::string text;
    int line;
    std::string reason;
  } cases[] = {
      {"studio operator", 1, shape},
      {good + "studio operator " + kHashB + " extra", 2, shape},
      {good + "studio", 2, shape},
      {std::string(65, 'n') + " operator " + kHashB, 1, name},
      {"st\x7Fudio operator " + kHashB, 1, name},
      {"studio admin " + kHashB, 1, role},
      {"studio Operator " + kHashB, 1, role},
      {"studio operator " + kHashB.substr(1), 1, hash},
      {"studio operator " + kHashB + "0", 1, hash},
      {"studio operator " + std::string(64, 'A'), 1, hash},
      {"studio operator " + std::string(63, 'a') + "g", 1, hash},
      {good + "# fine\ngood monitor " + kHashB, 3, "the name good is used twice"},
      {good + "other monitor " + kHashA, 2, "the same token is listed twice"},
      {good + std::string("studio\0 operator ", 17) + kHashB, 2, "holds a NUL byte"},
  };
  for (const auto& c : cases) {
    const TokenFileRead read = ReadTokenFile(c.text);
    EXPECT_FALSE(read.ok()) << c.text;
    EXPECT_EQ(read.line, c.line) << c.text;
    EXPECT_EQ(read.reason, c.reason) << c.text;
    // A refusal yields no tokens at all, not the good lines that came before the bad one.
    EXPECT_TRUE(read.tokens.empty()) << c.text;
  }
  // 64 characters is still a name.
  EXPECT_TRUE(ReadTokenFile(std::string(64, 'n') + " operator " + kHashB).ok());
}

// FindToken compares all 32 bytes. A hash that differs in the low bit of its first byte or the
// high bit of its last byte finds nothing, and so does any search of an empty list.
TEST(StationTokensTest, FindTokenMatchesTheWholeHash) {
  const TokenFileRead read =
      ReadTokenFile("studio operator " + kHashA + "\nwatch monitor " + kHashB + "\n");
  ASSERT_TRUE(read.ok());
  const StationToken* studio = FindToken(read.tokens, Filled(0xAA));
  ASSERT_NE(studio, nullptr);
  EXPECT_EQ(studio->name, "studio");
  const StationToken* watch = FindToken(read.tokens, read.tokens[1].sha256);
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->role, StationRole::kMonitor);

  // One byte off, first or last, is no match; nor is any hash in no list.
  std::array<std::uint8_t, 32> first = Filled(0xAA), last = Filled(0xAA);
  first[0] ^= 1;
  last[31] ^= 0x80;
  EXPECT_EQ(FindToken(read.tokens, first), nullptr);
  EXPECT_EQ(FindToken(read.tokens, last), nullptr);
  EXPECT_EQ(FindToken({}, Filled(0xAA)), nullptr);
}

// StationRoleName and ReadStationRole invert each other for both roles, and an empty name reads as
// no role.
TEST(StationTokensTest, RoleNamesReadBack) {
  for (const StationRole role : {StationRole::kOperator, StationRole::kMonitor}) {
    EXPECT_EQ(ReadStationRole(StationRoleName(role)), role);
  }
  EXPECT_EQ(ReadStationRole(""), std::nullopt);
}

}  // namespace
}  // namespace corvex
