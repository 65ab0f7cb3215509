#pragma once
// The mark beside a live switch's caption that shows what the encoder
// confirmed of it (on, off, not known), drawn so that the state never depends
// on colour alone.

#include <QColor>
#include <QPalette>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class QPushButton;

namespace corvex {

// The tooltip of a switch whose state the encoder has not confirmed, and
// the same in the window's language.
inline constexpr char kSwitchNotKnownTip[] = QT_TRANSLATE_NOOP(
    "corvex::SwitchMarks", "The encoder's state is not known until a read or send");
QString SwitchNotKnownTip();

// Shows `state` on a live switch: pressed for on; a mark beside the caption
// (on, off, "?") so that the state never depends on colour alone; the
// tooltip; and the property "encoderState" ("on", "off", "unknown") that the
// style sheet draws from. Not pressed while not known, so that a click sends
// on.
void ShowLiveSwitch(QPushButton* button, std::optional<bool> state);
// "on", "off" or "unknown".
QString SwitchStateName(std::optional<bool> state);

// What a switch's mark stands on under `palette`, pressed or released, and
// the colour it is drawn in: the first of the button (or highlighted) text,
// the window text, black and white that keeps the contrast of text
// (kMinTextContrast, grid_colours.h) on all of them, else the one that
// comes closest.
std::vector<QColor> SwitchMarkBackgrounds(const QPalette& palette, bool pressed);
QColor SwitchMarkColour(const QPalette& palette, bool pressed);

}  // namespace corvex
