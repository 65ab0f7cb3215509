#pragma once
// Frames on the serial line: STX, command code, index byte, a fixed-length
// ASCII payload, ETX and the XOR checksum of STX..ETX. Pure functions, so that
// every command's bytes can be checked against worked examples.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvex {

inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
inline constexpr std::uint8_t kEnq = 0x05;
inline constexpr std::uint8_t kAck = 0x06;

// Command codes.
enum class Command : std::uint8_t {
  kPi = 0x01,
  kTp = 0x02,
  kDi = 0x04,
  kAf = 0x05,
  kRadioTextEntry = 0x07,
  kConnect = 0x08,
  kEnableFlag = 0x09,
  kPty = 0x0D,
  kTa = 0x0E,
  kMs = 0x0F,
  kClockTime = 0x10,
  kPsSegment = 0x1C,
  kActivePage = 0x1D,
  kScheduleEntry = 0x1F,
};

// The buffer in which an outgoing frame is built: 257 bytes, of which the
// first `length` are in use. The longest frame (a RadioText entry) is 71.
struct MessageBuffer {
  static constexpr std::size_t kCapacity = 257;
  std::array<std::uint8_t, kCapacity> bytes{};
  std::size_t length = 0;
  std::span<const std::uint8_t> view() const { return {bytes.data(), length}; }
};

// XOR of all bytes given (STX through ETX inclusive).
std::uint8_t CalcChecksum(std::span<const std::uint8_t> bytes);

// STX, code, index, payload characters, ETX, checksum. Payloads longer than
// the buffer allows are cut; no command comes near that bound.
MessageBuffer BuildFrame(Command code, std::uint8_t index, std::string_view payload);
inline MessageBuffer BuildReadRequest(Command code, std::uint8_t index) {
  return BuildFrame(code, index, {});
}

// The answer to a write frame or ENQ is good when its first byte is ACK.
bool CheckWriteReply(std::span<const std::uint8_t> reply);

// The answer to a read request: ACK, then a frame of payload_length + 5 bytes.
// Only the ACK and the checksum decide; the code, index, STX and ETX of the
// reply are not compared with the request. Bytes beyond the frame are ignored.
// Returns the payload characters, or nothing when the reply fails the checks.
std::optional<std::string> CheckReadReply(std::span<const std::uint8_t> reply,
                                          std::size_t payload_length);

// Two upper-case hex digits with a leading zero ("0A", "1F", "CD").
std::string HexByte(std::uint8_t value);
// Two decimal digits with a leading zero, for 0..99.
std::string TwoDigits(int value);

}  // namespace corvex
