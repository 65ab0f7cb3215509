#pragma once
// The check that runs while the operator types a text that is broadcast (a
// PS cell, a RadioText text, a generator's input): which characters a radio
// shows differently under the wire setting, and the tooltip that says what
// it shows ("A radio shows: CafŊ"). The finding itself is the core's
// (ViewOnRadio); this only carries it to QStrings.

#include <QColor>
#include <QString>
#include <cstddef>
#include <vector>

#include "core/session.h"

class QLineEdit;
class QPalette;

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

// The hue of the mark of a field or cell that holds such characters.
inline constexpr unsigned kRadioMarkColour = 0xE8590C;  // orange-red

// The mark's colours for a field or grid drawn with `palette`, so that it
// reads in a light and in a dark theme: the tint of a field's background
// (the palette's Base moved towards the mark's hue, as far as the Text on
// it keeps kMinTextContrast) and the triangle in the corner of a cell (the
// hue, moved towards Text until it stands kMinMarkContrast apart from
// both an empty and a filled cell).
struct RadioMarkColours {
  QColor tint;
  QColor corner;
};
RadioMarkColours RadioMarkColoursOf(const QPalette& palette);

// How far the corner triangle stands apart from the cell under it, the
// contrast the accessibility guidelines ask of a mark that is no text.
inline constexpr double kMinMarkContrast = 3.0;

}  // namespace corvex
