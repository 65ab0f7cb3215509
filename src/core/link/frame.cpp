/*
 * Builds outgoing frames and checks the encoder's answers with the XOR checksum that both use, and
 * formats bytes and numbers as fixed-width text.
 */
#include "core/link/frame.h"

#include <algorithm>

namespace corvex {

std::uint8_t CalcChecksum(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes) sum ^= b;
  return sum;
}

MessageBuffer BuildFrame(Command code, std::uint8_t index, std::string_view payload) {
  MessageBuffer buffer;
  // Five bytes go to STX, code, index, ETX and checksum, so a payload keeps at most 252
  // characters.
  const std::size_t room = MessageBuffer::kCapacity - 5;
  const std::size_t p = std::min(payload.size(), room);
  buffer.bytes[0] = kStx;
  buffer.bytes[1] = static_cast<std::uint8_t>(code);
  buffer.bytes[2] = index;
  for (std::size_t i = 0; i < p; ++i) buffer.bytes[3 + i] = static_cast<std::uint8_t>(payload[i]);
  buffer.bytes[3 + p] = kEtx;
  // The checksum covers the 4 + p bytes from STX through ETX: a read request of code 0x01, index
  // 0x00 gives 0x02 ^ 0x01 ^ 0x00 ^ 0x03 = 0x00.
  buffer.bytes[4 + p] = CalcChecksum({buffer.bytes.data(), 4 + p});
  buffer.length = 5 + p;
  return buffer;
}

bool CheckWriteReply(std::span<const std::uint8_t> reply) {
  return !reply.empty() && reply[0] == kAck;
}

std::optional<std::string> CheckReadReply(std::span<const std::uint8_t> reply,
                                          std::size_t payload_length) {
  // The reply must hold ACK, these m bytes and then the checksum at offset m + 1.
  const std::size_t m = payload_length + 4;  // STX..ETX
  if (reply.size() < m + 2 || reply[0] != kAck) return std::nullopt;
  if (reply[m + 1] != CalcChecksum(reply.subspan(1, m))) return std::nullopt;
  // The payload starts after ACK, STX, code and index, at offset 4.
  return std::string(reinterpret_cast<const char*>(reply.data()) + 4, payload_length);
}

std::string HexByte(std::uint8_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::string TwoDigits(int value) {
  // The tens digit is taken modulo 10, so 123 gives "23".
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

}  // namespace corvex
