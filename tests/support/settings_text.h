#pragma once
// Settings file text taken apart and put together in tests: its CR LF lines,
// and the checksum line a hand-made file needs to pass the checksum test
// (the byte values of the first 6993 bytes added up). Written here, not
// taken from the program, so that a test of the checksum does not repeat it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvex::testing {

// The lines of `bytes`, split at CR LF; a last line without one counts too.
inline std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(pos));
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// The byte values of the first 6993 bytes of `data` (all of a shorter one).
inline std::uint32_t SettingsSum(std::string_view data) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < data.size() && i < 6993; ++i) {
    sum += static_cast<unsigned char>(data[i]);
  }
  return sum;
}

// The data lines joined with CR LF, and the checksum line that matches them.
inline std::string WithChecksum(const std::vector<std::string>& data_lines) {
  std::string data;
  for (const std::string& line : data_lines) data += line + "\r\n";
  return data + std::to_string(SettingsSum(data)) + "\r\n";
}

}  // namespace corvex::testing
