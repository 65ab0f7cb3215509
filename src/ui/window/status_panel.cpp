#include "ui/window/status_panel.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace corvex {

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void StatusPanel::Show(const QString& text, const QString& details) {
  details_ = details;
  setText(text);
  ShowTip();
}

bool StatusPanel::elided() const {
  return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

// A few characters and the ellipsis: the rest of a long text is in the
// tooltip, so the bar may give the room to the panels beside it.
QSize StatusPanel::minimumSizeHint() const {
  const QSize whole = QLabel::minimumSizeHint();
  const QMargins margins = contentsMargins();
  const int least = fontMetrics().horizontalAdvance(QStringLiteral("Working\u2026")) +
                    margins.left() + margins.right() + 2 * frameWidth();
  return {std::min(whole.width(), least), whole.height()};
}

void StatusPanel::paintEvent(QPaintEvent* event) {
  if (!elided()) {
    QLabel::paintEvent(event);
    return;
  }
  // The frame as a label draws it, the text cut to the room inside it.
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
  style()->drawItemText(&painter, room, static_cast<int>(alignment() | Qt::AlignVCenter), palette(),
                        isEnabled(), shown, foregroundRole());
}

void StatusPanel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  ShowTip();
}

void StatusPanel::ShowTip() {
  QString tip = details_;
  if (elided()) tip = details_.isEmpty() ? text() : text() + QLatin1Char('\n') + details_;
  if (toolTip() != tip) setToolTip(tip);
}

}  // namespace corvex
