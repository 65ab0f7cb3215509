#pragma once
// Frames written down in tests, built here rather than with the program's
// own framer so that an expected frame does not repeat the code it checks:
// STX, command code, index byte, payload, ETX and the XOR of all of them;
// and the encoder's answer to a read, ACK and such a frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/link/frame.h"
#include "hex.h"

namespace corvex::testing {

// The bytes given, then their XOR.
inline Bytes WithSum(Bytes bytes) {
  std::uint8_t sum = 0;
  for (const std::uint8_t b : bytes) sum ^= b;
  bytes.push_back(sum);
  return bytes;
}

inline Bytes Frame(Command code, std::uint8_t index, std::string_view payload) {
  Bytes bytes = {0x02, static_cast<std::uint8_t>(code), index};
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  bytes.push_back(0x03);
  return WithSum(std::move(bytes));
}

// ACK, then the frame carrying `payload`: the encoder's answer to a read.
inline Bytes AckAndFrame(Command code, std::uint8_t index, std::string_view payload) {
  return Cat(B({0x06}), Frame(code, index, payload));
}

// `unit` `times` times over: the AF list's "CD" filler.
inline std::string Repeat(std::string_view unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

inline Bytes BytesOf(const MessageBuffer& frame) {
  return Bytes(frame.view().begin(), frame.view().end());
}

}  // namespace corvex::testing
