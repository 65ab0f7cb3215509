#pragma once
// The Basic tab's wire layouts, as pure functions: a write frame from a value,
// a value from a read reply's payload (nothing when the characters are no
// answer of a working encoder). No link, no settings: the commands in
// basic_commands.h exchange the frames and apply the values.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/limits.h"
#include "core/link/frame.h"

namespace corvex {

// Reply payload lengths.
inline constexpr std::size_t kPiPayload = 4;
inline constexpr std::size_t kFlagPayload = 1;  // TP, TA, M/S, DI
inline constexpr std::size_t kPtyPayload = 2;
inline constexpr int kAfSlots = 25;
inline constexpr std::size_t kAfPayload = 2 + 2 * kAfSlots;  // count code and 25 codes

// "0".."9" give 0..9; any other character its code minus 55 ("A".."F" give
// 10..15). Does not fold lower case.
std::uint8_t HexDigitValue(char ch);
// True when `pi` is exactly four hexadecimal digits (either case).
bool IsValidPi(std::string_view pi);

// PI 0x01: four characters in upper case; nothing when `pi` is not four hex
// digits. A read gives the four characters as they come.
std::optional<MessageBuffer> EncodePI(std::string_view pi);
std::string DecodePI(std::string_view payload);

// TP 0x02, TA 0x0E, M/S 0x0F: one character; only "0" means not set.
MessageBuffer EncodeTP(bool set);
MessageBuffer EncodeTA(bool on);
// M/S: Music goes out as "1", Speech as "0".
MessageBuffer EncodeMS(bool music);
bool DecodeFlag(std::string_view payload);

// DI 0x04: one upper-case hex digit, bit 0 Stereo .. bit 3 Dynamic PTY.
struct DiFlags {
  bool stereo = false, artificial = false, compressed = false, dynamic = false;
  friend bool operator==(const DiFlags&, const DiFlags&) = default;
};
MessageBuffer EncodeDI(const DiFlags& flags);
// Nothing when the character is not an upper-case hex digit.
std::optional<DiFlags> DecodeDI(std::string_view payload);

// PTY 0x0D: two upper-case hex digits, 0..31; nothing for another code.
std::optional<MessageBuffer> EncodePTY(int code);
std::optional<int> DecodePTY(std::string_view payload);

// AF 0x05. The AF code of a field's text (1 for 87.6 MHz to 204 for 107.9
// MHz), or nothing when the text is not a frequency from 87.6 to 107.9.
std::optional<int> AfCode(std::string_view text);
// The text a read shows for an AF code: "000.0" for the filler CD, otherwise
// the frequency in its shortest form ("87.6", "100", "107.9").
std::string AfText(int code);
// The count code E0 + n, the n codes, filler CD up to 25 slots.
MessageBuffer EncodeAF(const std::array<int, kAfFields>& codes, std::size_t count);
// The texts of the first seven codes; nothing when a character is not
// upper-case hex or the count code is below E0.
std::optional<std::array<std::string, kAfFields>> DecodeAF(std::string_view payload);

}  // namespace corvex
