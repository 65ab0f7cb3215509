#pragma once
// Bytes written down in tests: B({0x02, 0x01}) or B("text"), Cat to join
// them, and hex text both ways (the simulator's state file writes payloads
// as "4332", its frame log frames as "02 01 00").

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/ports.h"

namespace corvex::testing {

inline Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}
inline Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Upper-case hex, `separator` between bytes: "4332" as the state file writes
// payloads, "43 32" with a blank as the frame log writes frames.
inline std::string Hex(const Bytes& bytes, std::string_view separator = {}) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += separator;
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

// Hex digits, blanks between bytes allowed (the log writes "02 01 00").
inline Bytes FromHex(std::string_view text) {
  Bytes bytes;
  int high = -1;
  for (char ch : text) {
    int v = -1;
    if (ch >= '0' && ch <= '9') v = ch - '0';
    if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return bytes;
}

}  // namespace corvex::testing
