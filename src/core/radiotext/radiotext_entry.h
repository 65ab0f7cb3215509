#pragma once
// One RadioText entry set on its own (`corvex-cli radiotext set N TEXT`, the
// station page's edit of an entry): the checks its number, time and text
// meet, in the words the operator reads, and the entry written into the
// settings as the send takes it. One copy, so that every way in refuses
// the same texts with the same message.

#include <optional>
#include <string>
#include <string_view>

#include "core/charset/charset.h"
#include "core/config.h"

namespace corvex {

inline constexpr char kEntryNumberRefusal[] = "the RadioText entry must be 1..50";
inline constexpr char kEntryCharsetRefusal[] =
    "TEXT must be UTF-8 with characters of Windows-1252 only";
inline constexpr char kEntryLengthRefusal[] = "TEXT is longer than 64 characters";

// The text as the list keeps it (Windows-1252) from UTF-8; nothing when it
// is not UTF-8 or holds a character Windows-1252 lacks (kEntryCharsetRefusal).
std::optional<std::string> EntryTextOf(std::string_view utf8);
// An entry carries 64 characters as they travel: a longer text would be cut
// on the encoder without anyone noticing. Whether `text` (Windows-1252)
// fits under `charset` (kEntryLengthRefusal when not).
bool EntryTextFits(std::string_view text, WireCharset charset);

// Entry `entry` (0..49) with the time `seconds` and `text` (Windows-1252),
// as the send of that entry alone takes them; an empty text goes out as the
// entry not in use ("00", 64 blanks).
void SetRadioTextEntry(EncoderConfig& config, int entry, int seconds, const std::string& text);

}  // namespace corvex
