#pragma once
// The check that runs while the operator types a text that is broadcast (a
// PS cell, a RadioText text, a generator's input): which characters a radio
// shows differently under the wire setting, and the tooltip that says what
// it shows ("A radio shows: CafŊ"). The finding itself is the core's
// (ViewOnRadio); this only carries it to QStrings.

#include <QString>
#include <cstddef>
#include <vector>

#include "core/session.h"

class QLineEdit;

namespace corvex {

struct RadioMark {
  // The positions (in the text as typed) a radio shows otherwise; empty
  // when it shows the text as typed.
  std::vector<qsizetype> positions;
  QString tooltip;  // "A radio shows: ...", empty when nothing differs
  bool differs() const { return !positions.empty(); }
};

// `text` as the operator typed it, `width` the characters that go out (8 for
// a PS segment, 64 for a RadioText text).
RadioMark MarkForRadio(const QString& text, WireCharset charset, std::size_t width);

// The property of a marked line edit: true while its text holds characters
// a radio shows differently.
inline constexpr char kRadioMarkProperty[] = "radioShowsDifferently";

// Marks `edit` (tint and tooltip) when a radio shows its text differently
// under `charset`, `width` characters going out (npos: all of it); clears
// the mark otherwise. Connected to textChanged, it follows each key typed.
void ShowRadioMark(QLineEdit* edit, WireCharset charset,
                   std::size_t width = static_cast<std::size_t>(-1));

// A tint for a field or cell that holds such characters.
inline constexpr unsigned kRadioMarkColour = 0xE8590C;  // orange-red

}  // namespace corvex
