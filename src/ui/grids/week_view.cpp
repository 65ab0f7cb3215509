/*
 * Draws the week map of seven day rows by 24 hour cells, with the now/next line beneath it.
 * WeekMap works out each cell's rectangle from its own width and paints every cell from
 * PageOnAirAt over the session's config and active page. Clicks and tooltips are mapped back to a
 * slot through SlotAt, the inverse of SlotRect. WeekView holds the map, the legend and the label.
 * Its Refresh rewrites the label, repaints the map and rearms a single-shot timer for the next
 * full hour, and that timer calls Refresh again.
 */
#include "ui/grids/week_view.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "ui/core_texts.h"
#include "ui/grids/week_legend.h"

namespace corvex {

namespace {

constexpr int kCellWidth = 18;
constexpr int kCellHeight = 14;
constexpr int kHours = 24;

// Any source other than the two named cases, kFirstPage included, leaves the switch and gets the
// page 1 text.
QString SourceName(OnAirSource source) {
  switch (source) {
    case OnAirSource::kSchedule:
      return WeekMap::tr("schedule");
    case OnAirSource::kActivePage:
      return WeekMap::tr("slot not enabled: the page made active");
    case OnAirSource::kFirstPage:
      break;
  }
  return WeekMap::tr("slot not enabled: page 1");
}

// The day's name as the map's rows show it: "Mon" .. "Sun".
QString DayAbbreviation(int day) {
  // The names are only marked for translation here, under WeekMap's context; the tr call below
  // translates the chosen entry at run time. day must lie in 0 to kScheduleDays - 1, because the
  // array is indexed without a check.
  static constexpr std::array<const char*, kScheduleDays> kAbbreviations{
      QT_TRANSLATE_NOOP("corvex::WeekMap", "Mon"), QT_TRANSLATE_NOOP("corvex::WeekMap", "Tue"),
      QT_TRANSLATE_NOOP("corvex::WeekMap", "Wed"), QT_TRANSLATE_NOOP("corvex::WeekMap", "Thu"),
      QT_TRANSLATE_NOOP("corvex::WeekMap", "Fri"), QT_TRANSLATE_NOOP("corvex::WeekMap", "Sat"),
      QT_TRANSLATE_NOOP("corvex::WeekMap", "Sun")};
  return WeekMap::tr(kAbbreviations[static_cast<std::size_t>(day)]);
}

// "Monday 08:00" (core SlotText) in the window's language.
QString SlotName(WeekSlot slot) {
  // The hour is padded to two digits, so hour 8 gives 08:00.
  return WeekMap::tr("%1 %2:00").arg(DayText(slot.day)).arg(slot.hour, 2, 10, QLatin1Char('0'));
}

// "On air now: page 3 until 09:00, then page 4" (core NowNextText) in the
// window's language.
QString NowNextShown(const NowNext& now_next) {
  // Pages are 0-based inside the code and shown counting from 1.
  const int page = now_next.now.page + 1;
  // No next change means one page plays in every slot.
  if (!now_next.next) return WeekView::tr("On air now: page %1 all week").arg(page);
  const WeekSlot at = now_next.next->at;
  const QString hour = QStringLiteral("%1:00").arg(at.hour, 2, 10, QLatin1Char('0'));
  const int next_page = now_next.next->page.page + 1;
  // A change later the same day names only the hour. A change on another day also names the day,
  // and the two-argument arg fills %2 with the day and %3 with the hour.
  if (at.day == now_next.slot.day) {
    return WeekView::tr("On air now: page %1 until %2, then page %3")
        .arg(page)
        .arg(hour)
        .arg(next_page);
  }
  return WeekView::tr("On air now: page %1 until %2 %3, then page %4")
      .arg(page)
      .arg(DayText(at.day), hour)
      .arg(next_page);
}

}  // namespace

QColor PageColour(int page) {
  // Ten hues far enough apart to tell neighbouring hours apart.
  static constexpr int kHues[] = {210, 30, 120, 0, 270, 180, 60, 330, 90, 240};
  // The index wraps into 0..9 for negative pages too: page -1 gives index 9, which is hue 240.
  const int hue = kHues[((page % 10) + 10) % 10];
  // Pages 5 and up get the paler, less saturated shade. Page 10 reuses hue 210 of page 0, but in
  // the paler shade.
  return QColor::fromHsv(hue, page >= 5 ? 110 : 170, page >= 5 ? 200 : 235);
}

WeekMap::WeekMap(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("weekMap"));
  setMouseTracking(false);
  // The map takes all the width offered but keeps the height of sizeHint, which seven rows of
  // kCellHeight fix.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int WeekMap::LabelWidth() const {
  int widest = 0;
  for (int day = 0; day < kScheduleDays; ++day) {
    widest = std::max(widest, fontMetrics().horizontalAdvance(DayAbbreviation(day)));
  }
  // This leaves 8 pixels beyond the widest abbreviation. The labels are drawn 4 pixels short of
  // it, so a gap remains before the first hour.
  return widest + 8;
}

int WeekMap::HeadingHeight() const { return fontMetrics().height() + 2; }

QSize WeekMap::sizeHint() const {
  // With the preferred cell width of 18 and labels 40 wide, this gives 40 + 432 + 2 = 474 pixels.
  return {LabelWidth() + kHours * kCellWidth + 2,
          HeadingHeight() + kScheduleDays * kCellHeight + 2};
}

QSize WeekMap::minimumSizeHint() const {
  // 8 pixels per hour is the same floor SlotRect keeps, so the map is never narrower than its
  // cells.
  return {LabelWidth() + kHours * 8 + 2, sizeHint().height()};
}

QRect WeekMap::SlotRect(WeekSlot slot) const {
  // The width left after the labels is shared by the 24 hours, rounded down and never below 8. For
  // example, a width of 500 with labels 40 wide gives 458 / 24 = 19 pixels; the remainder stays
  // blank at the right.
  const int cell_width = std::max(8, (width() - LabelWidth() - 2) / kHours);
  return {LabelWidth() + slot.hour * cell_width, HeadingHeight() + slot.day * kCellHeight,
          cell_width, kCellHeight};
}

std::optional<WeekSlot> WeekMap::SlotAt(const QPoint& point) const {
  // The first cell gives the grid's origin and cell size, so hit testing follows the same layout
  // as painting.
  const QRect first = SlotRect({0, 0});
  if (point.x() < first.left() || point.y() < first.top()) return std::nullopt;
  const int hour = (point.x() - first.left()) / first.width();
  const int day = (point.y() - first.top()) / first.height();
  // Points right of the last hour or below the last day fall outside the map. For example, with
  // 19-pixel cells starting at x 40, x 100 gives hour 60 / 19 = 3.
  if (hour >= kHours || day >= kScheduleDays) return std::nullopt;
  return WeekSlot{day, hour};
}

void WeekMap::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Session& session = context_.session();
  const WeekSlot now = SlotOf(context_.Now());
  painter.setPen(palette().color(QPalette::WindowText));
  // A heading is drawn every third hour (0, 3, .. 21), each given three cells of room.
  for (int hour = 0; hour < kHours; hour += 3) {
    const QRect cell = SlotRect({0, hour});
    painter.drawText(QRect(cell.left(), 0, cell.width() * 3, HeadingHeight()),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::number(hour));
  }
  for (int day = 0; day < kScheduleDays; ++day) {
    const QRect row = SlotRect({day, 0});
    // The pen is set again for each row, so the day label never takes whatever pen the previous
    // row's hour painting left.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, row.top(), LabelWidth() - 4, row.height()),
                     Qt::AlignRight | Qt::AlignVCenter, DayAbbreviation(day));
    for (int hour = 0; hour < kHours; ++hour) {
      const WeekSlot slot{day, hour};
      const PageOnAir page = PageOnAirAt(session.config, session.active_page, slot);
      // Each cell shrinks by one pixel on the right and bottom, which leaves a line between hours.
      // Only slots the schedule plays are filled; the rest are hatched.
      PaintWeekHour(painter, SlotRect(slot).adjusted(0, 0, -1, -1), page.page,
                    page.source == OnAirSource::kSchedule);
    }
  }
  // The frame is drawn after all cells, so no neighbouring hour paints over it.
  PaintNowFrame(painter, SlotRect(now).adjusted(0, 0, -1, -1),
                palette().color(QPalette::WindowText));
}

void WeekMap::mousePressEvent(QMouseEvent* event) {
  // Other buttons go to QWidget. A left click beside the grid is taken without a signal.
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (const std::optional<WeekSlot> slot = SlotAt(event->position().toPoint())) {
    emit slotClicked(slot->day, slot->hour);
  }
}

bool WeekMap::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // The tooltip is handled here rather than through setToolTip, because its text depends on the
    // hour under the pointer.
    auto* help = static_cast<QHelpEvent*>(event);
    if (const std::optional<WeekSlot> slot = SlotAt(help->pos())) {
      const Session& session = context_.session();
      const PageOnAir page = PageOnAirAt(session.config, session.active_page, *slot);
      QToolTip::showText(help->globalPos(),
                         tr("%1: page %2 (%3)")
                             .arg(SlotName(*slot))
                             .arg(page.page + 1)
                             .arg(SourceName(page.source)),
                         this, SlotRect(*slot));
    } else {
      QToolTip::hideText();
    }
    // Tooltip events are consumed whether or not a tip was shown.
    return true;
  }
  return QWidget::event(event);
}

WeekView::WeekView(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("weekView"));
  map_ = new WeekMap(context, this);
  now_next_ = new QLabel(this);
  now_next_->setObjectName(QStringLiteral("lblOnAirNow"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* map_and_key = new QHBoxLayout;
  // Stretch 1 gives the map all the extra width, while the legend keeps its own size.
  map_and_key->addWidget(map_, 1);
  map_and_key->addWidget(new WeekLegend(this));
  layout->addLayout(map_and_key);
  layout->addWidget(now_next_);
  // WeekView re-emits the map's clicks, so other code connects only to the view.
  connect(map_, &WeekMap::slotClicked, this, &WeekView::slotClicked);

  hour_timer_ = new QTimer(this);
  hour_timer_->setObjectName(QStringLiteral("tmrWeekView"));
  // The timer is single shot: each Refresh arms it anew for the coming hour.
  hour_timer_->setSingleShot(true);
  connect(hour_timer_, &QTimer::timeout, this, &WeekView::Refresh);
  // Refresh runs at once, so the label is filled and the timer started without waiting for the
  // first hour.
  Refresh();
}

void WeekView::Refresh() {
  const Session& session = context_.session();
  const LocalDateTime now = context_.Now();
  now_next_->setText(NowNextShown(NowAndNext(session.config, session.active_page, now)));
  map_->update();
  // The next hour, when another slot is on air.
  const int seconds_left = (59 - now.minute) * 60 + (60 - now.second);
  // start restarts a running timer, so a Refresh caused by changed settings replaces the pending
  // shot instead of adding another.
  hour_timer_->start(seconds_left * 1000);
}

}  // namespace corvex
