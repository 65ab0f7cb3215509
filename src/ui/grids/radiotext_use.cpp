/*
 * Builds the message the RadioText grid shows when an entry with a Text will still go out as not
 * in use, using the same EntryNotInUse check the send applies to the Cp1252 forms of Time and
 * Text. An empty result means the entry goes out as typed or has no Text.
 */
#include "ui/grids/radiotext_use.h"

#include <QCoreApplication>

#include "core/radiotext/radiotext.h"
#include "ui/marks/text_1252.h"

namespace corvex {

namespace {

// The context of these texts for the translations.
struct RadioTextUse {
  Q_DECLARE_TR_FUNCTIONS(corvex::RadioTextUse)
};

}  // namespace

QString RadioTextUnusedReason(const QString& time, const QString& text) {
  // The same rule the send applies.
  if (text.isEmpty() || !EntryNotInUse(ToCp1252(time), ToCp1252(text))) return {};
  if (time.isEmpty()) {
    return RadioTextUse::tr("Not broadcast: the entry has no Time, so it goes out as not in use.");
  }
  // Only the literal "0" or "00" gets the zero message; any other Time that EntryNotInUse rejects
  // gets the general one.
  if (time == QLatin1String("0") || time == QLatin1String("00")) {
    return RadioTextUse::tr("Not broadcast: Time %1 marks the entry as not in use.").arg(time);
  }
  return RadioTextUse::tr(
             "Not broadcast: Time \"%1\" is not a number from 1 to 99, so the entry "
             "goes out as not in use.")
      .arg(time);
}

}  // namespace corvex
