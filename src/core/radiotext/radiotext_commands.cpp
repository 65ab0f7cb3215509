// The RadioText entry command 0x07: a two-digit time and 64 characters.

#include <string>
#include <utility>

#include "core/link/frame.h"
#include "core/radiotext/radiotext.h"

namespace corvex {

namespace {

// Grid columns of the Time and Text cells, taken once from the column enum.
constexpr int kTimeCol = Col(RadioTextColumn::kTime);
constexpr int kTextCol = Col(RadioTextColumn::kText);

bool ValidIndex(int index) { return index >= 0 && index < kRadioTextEntries; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

// For example, "5" gives "05" and "42" stays "42". "123", "-5", " 5", "5 " and "" all give "00".
std::string TimeDigits(std::string_view time) {
  if (time.size() == 1 && IsDigit(time[0])) return "0" + std::string(time);
  if (time.size() == 2 && IsDigit(time[0]) && IsDigit(time[1])) return std::string(time);
  return std::string(kNotInUseTime);
}

bool DigitsNotInUse(std::string_view digits) { return digits == kNotInUseTime; }

// Time "0" becomes "00" through TimeDigits, so it is not in use. Time "7" with empty Text is not
// in use either.
bool EntryNotInUse(std::string_view time, std::string_view text) {
  return text.empty() || DigitsNotInUse(TimeDigits(time));
}

// Stricter than EntryNotInUse: time "0" or "" with no Text is not in use, but it is not cleared,
// because only the exact "00" counts.
bool EntryIsCleared(std::string_view time, std::string_view text) {
  return time == kNotInUseTime && text.empty();
}

std::optional<MessageBuffer> EncodeRadioTextEntry(int index, std::string_view time,
                                                  std::string_view text) {
  if (!ValidIndex(index)) return std::nullopt;
  std::string payload;
  if (EntryNotInUse(time, text)) {
    payload = std::string(kNotInUseTime) + std::string(kRadioTextWidth, ' ');
  } else {
    // Time "7" with Text "Hello" gives "07", then "Hello", then blanks up to kEntryPayload. A Text
    // longer than 64 loses its tail here.
    payload = TimeDigits(time);
    payload += text.substr(0, kRadioTextWidth);
    payload.resize(kEntryPayload, ' ');
  }
  return BuildFrame(Command::kRadioTextEntry, static_cast<std::uint8_t>(index), payload);
}

std::optional<RadioTextReply> DecodeRadioTextEntry(std::string_view payload) {
  if (!IsDigit(payload[0]) || !IsDigit(payload[1])) return std::nullopt;
  // Only "00" empties the text. Any other pair of digits, "01" to "99", keeps the 64 characters
  // after them.
  const bool in_use = !DigitsNotInUse(payload.substr(0, 2));
  return RadioTextReply{std::string(payload.substr(0, 2)),
                        in_use ? std::string(payload.substr(2, kRadioTextWidth)) : std::string()};
}

// Time "00" marks the entry not in use and empties its Text. Time digits that
// are not decimal are no answer of a working encoder: the read fails, the row
// is left.
bool ReadRadioTextEntry(Ports& ports, EncoderConfig& config, int index, const TextWire& wire) {
  if (!ValidIndex(index)) return false;
  const auto payload = ports.link.ReadCommand(
      BuildReadRequest(Command::kRadioTextEntry, static_cast<std::uint8_t>(index)), kEntryPayload);
  if (!payload) return false;
  const std::optional<RadioTextReply> reply = DecodeRadioTextEntry(*payload);
  if (!reply) return ports.link.RefuseValue();

  // A note is added only when the translation kept codes it could not map and the caller gave a
  // notes list.
  DecodedRds kept = FromWire(reply->text, wire.charset);
  if (!kept.unmapped.empty() && wire.notes) {
    wire.notes->push_back(
        ReadNoteLine("Radiotext entry " + std::to_string(index + 1), reply->text, kept));
  }
  RadioTextGrid& grid = config.radiotext.grid;
  // Row 0 holds the headings, so entry 0 lives in row 1 and entry 49 in row 50.
  const int row = index + 1;
  // The time is stored as the two digits that came in, such as "07" or "00", not as the operator
  // typed it.
  grid.At(row, kTimeCol) = reply->time;
  grid.At(row, kTextCol) = std::move(kept.text);
  // Only the Text cell is shaded; the Time cell keeps its colour.
  grid.Shade(row, kTextCol);
  ports.ui.Changed(Section::kRadioText);
  return true;
}

bool SendRadioTextEntry(Ports& ports, EncoderConfig& config, int index, const TextWire& wire) {
  if (!ValidIndex(index)) return false;
  const RadioTextGrid& grid = config.radiotext.grid;
  const std::string_view text = grid.At(index + 1, kTextCol);
  // The Text is cut to 64 characters before translation, and EncodeRadioTextEntry cuts the
  // translated result to 64 again. At most 64 characters leave, even when translation lengthens
  // the text.
  const auto frame = EncodeRadioTextEntry(index, grid.At(index + 1, kTimeCol),
                                          ToWire(text.substr(0, kRadioTextWidth), wire.charset));
  return frame && ports.link.SendCommand(*frame);
}

}  // namespace corvex
