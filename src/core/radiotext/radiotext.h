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

// The two time digits of an entry not in use, on the wire and in the Time
// cell that Clear leaves.
inline constexpr std::string_view kNotInUseTime = "00";

// The Time cell as the frame's two digits: one or two decimal digits, a
// single one with a leading "0". Anything else (empty, letters, a sign, a
// point, a blank) is "00", the entry not in use.
std::string TimeDigits(std::string_view time);

// Whether an entry goes out as not in use ("00" and 64 blanks): it has no
// Text, or its Time makes the digits "00" (0, 00, empty, no number). The one
// rule of the send, of what plays on air and of the marks of what is not
// broadcast.
bool EntryNotInUse(std::string_view time, std::string_view text);
// Whether an entry's two time digits, as the frame carries them, mark it not
// in use.
bool DigitsNotInUse(std::string_view digits);
// An entry as Clear leaves it: Time "00" exactly and no Text. A listing of
// the settings passes over these; any other entry is the operator's, in use
// or not.
bool EntryIsCleared(std::string_view time, std::string_view text);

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
