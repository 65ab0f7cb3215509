/*
 * Checks and stores one RadioText entry on its own. The text is measured after ToWire, and it is
 * written into the grid row below the headings.
 */
#include "core/radiotext/radiotext_entry.h"

#include "core/radiotext/radiotext.h"

namespace corvex {

std::optional<std::string> EntryTextOf(std::string_view utf8) { return Utf8ToWindows1252(utf8); }

bool EntryTextFits(std::string_view text, WireCharset charset) {
  return ToWire(text, charset).size() <= static_cast<std::size_t>(kRadioTextWidth);
}

void SetRadioTextEntry(EncoderConfig& config, int entry, int seconds, const std::string& text) {
  if (entry < 0 || entry >= kRadioTextEntries) return;
  RadioTextGrid& grid = config.radiotext.grid;
  // For example, 7 seconds becomes "07". Values such as 100 or -1 have no one- or two-digit form,
  // so they become "00", which marks the entry not in use.
  grid.At(entry + 1, Col(RadioTextColumn::kTime)) = TimeDigits(std::to_string(seconds));
  grid.At(entry + 1, Col(RadioTextColumn::kText)) = text;
}

}  // namespace corvex
