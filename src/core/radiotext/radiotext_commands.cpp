// The RadioText entry command 0x07: a two-digit time and 64 characters.

#include <string>

#include "core/link/frame.h"
#include "core/radiotext/radiotext.h"

namespace corvex {

namespace {

constexpr int kTextChars = 64;
constexpr std::size_t kEntryPayload = 2 + kTextChars;
constexpr int kTimeCol = 1;
constexpr int kTextCol = 2;

bool ValidIndex(int index) { return index >= 0 && index < kRadioTextEntries; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The Time cell as the frame's two digits: one or two decimal digits, a
// single one with a leading "0". Anything else (empty, letters, a sign, a
// point, a blank) is "00", the entry not in use.
std::string TimeDigits(const std::string& time) {
  if (time.size() == 1 && IsDigit(time[0])) return "0" + time;
  if (time.size() == 2 && IsDigit(time[0]) && IsDigit(time[1])) return time;
  return "00";
}

}  // namespace

// The Time cell takes the two digits as they come ("00" included); time "00"
// marks the entry not in use and empties its Text. Time digits that are not
// decimal are no answer of a working encoder: the read fails, the row is left.
bool ReadRadioTextEntry(EncoderLink& link, Session& session, int index) {
  if (!ValidIndex(index)) return false;
  const auto payload = link.ReadCommand(
      BuildReadRequest(Command::kRadioTextEntry, static_cast<std::uint8_t>(index)), kEntryPayload);
  if (!payload) return false;
  if (!IsDigit((*payload)[0]) || !IsDigit((*payload)[1])) return false;
  const bool in_use = payload->compare(0, 2, "00") != 0;

  RadioTextGrid& grid = session.config.radiotext.grid;
  const int row = index + 1;
  grid.At(row, kTimeCol) = payload->substr(0, 2);
  grid.At(row, kTextCol) = in_use ? payload->substr(2, kTextChars) : std::string();
  grid.Shade(row, kTextCol);
  link.ui().Changed(Section::kRadioText);
  return true;
}

// In use only with a Text and a time other than 0: then the two digits and the
// Text's first 64 characters padded with blanks; otherwise "00" and 64 blanks.
bool SendRadioTextEntry(EncoderLink& link, Session& session, int index) {
  if (!ValidIndex(index)) return false;
  const RadioTextGrid& grid = session.config.radiotext.grid;
  const std::string time = TimeDigits(grid.At(index + 1, kTimeCol));
  const std::string& text = grid.At(index + 1, kTextCol);
  std::string payload;
  if (text.empty() || time == "00") {
    payload = "00" + std::string(kTextChars, ' ');
  } else {
    payload = time + text.substr(0, kTextChars);
    payload.resize(kEntryPayload, ' ');
  }
  return link.SendCommand(
      BuildFrame(Command::kRadioTextEntry, static_cast<std::uint8_t>(index), payload));
}

}  // namespace corvex
