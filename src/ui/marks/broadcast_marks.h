#pragma once
// The mark of a field or cell editor whose value is typed but will not go
// out as typed: an AF that is sent as 0 (no frequency), a RadioText entry
// sent as not in use. A tint and a tooltip that says why, beside the mark of
// what a radio shows differently (radio_marks.h).

#include <QString>

#include "ui/marks/radio_marks.h"

class QLineEdit;

namespace corvex {

// The property of a marked line edit: true while its value is not broadcast
// as typed.
inline constexpr char kNotBroadcastProperty[] = "notBroadcast";

// A tint for such a value, mixed into the field's own background.
inline constexpr unsigned kNotBroadcastColour = 0xC92A2A;  // red

// Sets both marks of `edit` at once: `radio` (what a radio shows, may be
// empty) and `not_broadcast` (why the value does not go out, empty when it
// does). The tooltip names both; the tint is the stronger one's.
void ShowEditMarks(QLineEdit* edit, const RadioMark& radio, const QString& not_broadcast);

}  // namespace corvex
