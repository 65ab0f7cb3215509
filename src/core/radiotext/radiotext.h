#pragma once
// The RadioText list: Clear and the entry command 0x07 (a two-digit time and
// 64 characters).

#include <optional>
#include <string>
#include <string_view>

#include "core/charset/charset.h"
#include "core/link/encoder_link.h"
#include "core/session.h"

namespace corvex {

inline constexpr std::size_t kEntryPayload = kRadioTextTimeWidth + kRadioTextWidth;

// Back to entries 1..50 with Time "00" and empty Text, all white, headings
// written back, RadioText switch off.
void ClearRadioText(EncoderConfig& config);

// The Time cell as the frame's two digits: one or two decimal digits, a
// single one with a leading "0". Anything else (empty, letters, a sign, a
// point, a blank) is "00", the entry not in use.
std::string TimeDigits(std::string_view time);

// In use only with a Text and a time other than 0: then the two digits and
// the Text's first 64 characters padded with blanks; otherwise "00" and 64
// blanks. Nothing for an index outside 0..49.
std::optional<MessageBuffer> EncodeRadioTextEntry(int index, std::string_view time,
                                                  std::string_view text);
// The time digits as they come ("00" included) and, when in use, the text;
// nothing when the time digits are not decimal.
struct RadioTextReply {
  std::string time;
  std::string text;
  friend bool operator==(const RadioTextReply&, const RadioTextReply&) = default;
};
std::optional<RadioTextReply> DecodeRadioTextEntry(std::string_view payload);

// The Text travels as `wire` says; under kRds a read names each entry that
// held codes Windows-1252 lacks in wire.notes.
[[nodiscard]] bool ReadRadioTextEntry(Ports& ports, EncoderConfig& config, int index,
                                      const TextWire& wire = {});
[[nodiscard]] bool SendRadioTextEntry(Ports& ports, EncoderConfig& config, int index,
                                      const TextWire& wire = {});

}  // namespace corvex
