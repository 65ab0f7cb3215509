#pragma once
// The font of equal character widths that PS segments, the preview's
// display and the line monitor's bytes are shown in.

#include <QFont>

namespace corvex {

// A font of equal widths: `preferred` (the desktop's fixed font) when it is
// one, else the system's "monospace" family, else the first family of equal
// widths installed, in the size of `preferred`. A desktop theme may name a
// proportional font as its fixed one (or none, and Qt takes the general
// font): a PS segment would then no longer show its length and blanks as a
// radio's display of equal cells does.
QFont FixedPitchFont(const QFont& preferred);
// The same for the desktop's fixed font.
QFont FixedPitchFont();

}  // namespace corvex
