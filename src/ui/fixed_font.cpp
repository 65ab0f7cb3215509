#include "ui/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>

namespace corvex {

namespace {

bool IsFixedPitch(const QFont& font) { return QFontInfo(font).fixedPitch(); }

QFont Choose(const QFont& preferred) {
  if (IsFixedPitch(preferred)) return preferred;
  QFont font = preferred;
  font.setFamilies({QStringLiteral("monospace")});
  font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
  font.setFixedPitch(true);
  if (IsFixedPitch(font)) return font;
  const QStringList families = QFontDatabase::families();
  for (const QString& family : families) {
    // Symbol and mathematics fonts may have equal widths but no letters.
    if (!QFontDatabase::isFixedPitch(family) || !QFontDatabase::isSmoothlyScalable(family)) {
      continue;
    }
    font.setFamilies({family});
    if (IsFixedPitch(font)) return font;
  }
  return font;  // none installed: the best the font matching does
}

}  // namespace

QFont FixedPitchFont(const QFont& preferred) {
  // Asked for every cell painted: the choice is made once per font asked for.
  static QString cached_key;
  static QFont cached;
  const QString key = preferred.key();
  if (key != cached_key) {
    cached = Choose(preferred);
    // Asked for as well as found: the font says what it is for.
    cached.setFixedPitch(true);
    cached_key = key;
  }
  return cached;
}

QFont FixedPitchFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  return FixedPitchFont(font);
}

}  // namespace corvex
