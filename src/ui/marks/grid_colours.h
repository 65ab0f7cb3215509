#pragma once
// The colours of the grid cells, taken from the palette so that the grids
// follow a light or a dark desktop theme. The shading keeps its meaning in
// both: an empty cell has the palette's Base, a filled cell is Base moved a
// little towards the Text colour (on the classic white Base with black Text
// exactly the grey 225, 225, 225), and far enough that the two stay apart.

#include <QColor>

class QPalette;

namespace corvex {

struct GridColours {
  QColor heading;  // the fixed heading row and first column
  QColor heading_text;
  QColor empty;   // EmptyCellColour's place: the palette's Base
  QColor filled;  // FilledCellColour's place
  QColor text;
  QColor unused_text;  // the texts of an entry that is not broadcast
  QColor blank_mark;   // the faint dot over a leading or trailing blank
};

GridColours GridColoursOf(const QPalette& palette);

// `from` moved the fraction `towards` (0..1) of the way to `to`.
QColor MixColours(const QColor& from, const QColor& to, double towards);

// The contrast ratio of two colours as the accessibility guidelines define it
// (1 for equal colours, 21 for black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Filled and empty cells are at least this far apart; texts on either at
// least kMinTextContrast from their background.
inline constexpr double kMinShadeContrast = 1.25;
inline constexpr double kMinTextContrast = 4.5;

}  // namespace corvex
