#include "ui/radio_marks.h"

#include "core/charset/charset.h"
#include "ui/text_1252.h"

namespace corvex {

RadioMark MarkForRadio(const QString& text, WireCharset charset, std::size_t width) {
  RadioMark mark;
  if (text.isEmpty()) return mark;
  // One Windows-1252 byte per character, so byte positions are positions in
  // the text as typed.
  const RadioView view = ViewOnRadio(ToCp1252(text), charset, width);
  if (view.Same()) return mark;
  for (const ShownDifferently& difference : view.differences) {
    mark.positions.push_back(static_cast<qsizetype>(difference.position));
  }
  mark.tooltip = QString::fromUtf8(kRadioShowsPrefix) + QString::fromStdString(view.shown);
  return mark;
}

}  // namespace corvex
