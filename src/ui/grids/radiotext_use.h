#pragma once
// Whether a RadioText entry goes out in use, as the operator sees it while
// editing: an entry with a Text but a Time of 0 or a Time that is no number
// is sent as "not in use" (time 00 and blanks), and the grid says so.

#include <QString>

namespace corvex {

// Why the entry with `time` and `text` is not broadcast although it has a
// text; empty when it goes out as typed or has no text at all.
QString RadioTextUnusedReason(const QString& time, const QString& text);

}  // namespace corvex
