#include "ui/preview/receiver_preview.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <utility>

#include "ui/core_texts.h"
#include "ui/fixed_font.h"

namespace corvex {

namespace {

constexpr std::int64_t kMinuteMs = 60 * 1000;

QLabel* AddLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QString SourceText(OnAirSource source) {
  switch (source) {
    case OnAirSource::kSchedule:
      return ReceiverPreview::tr("schedule");
    case OnAirSource::kActivePage:
      return ReceiverPreview::tr("made active");
    case OnAirSource::kFirstPage:
      break;
  }
  return ReceiverPreview::tr("no schedule, none made active");
}

// An indicator that is lit or not: the receiver shows the name either way,
// bold while it is on.
void ShowIndicator(QLabel* label, const QString& name, bool on) {
  label->setText(on ? QStringLiteral("<b>%1</b>").arg(name)
                    : QStringLiteral("<span style=\"color: gray\">%1</span>").arg(name));
  label->setProperty("lit", on);
  label->setProperty("known", true);
  label->setToolTip({});
}

// A switch the encoder has not confirmed: neither lit nor dark.
void ShowUnknownIndicator(QLabel* label, const QString& name) {
  label->setText(QStringLiteral("<span style=\"color: gray\">%1 ?</span>").arg(name));
  label->setProperty("lit", false);
  label->setProperty("known", false);
  label->setToolTip(ReceiverPreview::tr("%1: not known; the encoder has not confirmed it since "
                                        "the port was chosen or the settings were opened")
                        .arg(name));
}

}  // namespace

QString WarningText(const Finding& finding) {
  const auto slot = [&finding] {
    return ReceiverPreview::tr("%1 %2:00")
        .arg(DayText(finding.slot.day))
        .arg(finding.slot.hour, 2, 10, QLatin1Char('0'));
  };
  const auto quoted = [](const std::string& utf8) {
    return ReceiverPreview::tr("\"%1\"").arg(QString::fromStdString(utf8));
  };
  switch (finding.kind) {
    case Finding::Kind::kTooFast:
      // Advice, not a fault: a new page's loop delay is 1 s, and a page
      // that changes that fast still goes on air.
      return ReceiverPreview::tr(
                 "PSN page %1: %n segments change every %2 s; a loop delay of %3 "
                 "s or more is easier to read on a radio",
                 nullptr, finding.segments)
          .arg(finding.page + 1)
          .arg(finding.seconds)
          .arg(kMinReadableSeconds);
    case Finding::Kind::kScheduledPageEmpty:
      return ReceiverPreview::tr("Schedule %1: page %2 has no segment in use")
          .arg(slot())
          .arg(finding.page + 1);
    case Finding::Kind::kRadioTextNotBroadcast:
      if (finding.time == "0" || finding.time == "00") {
        return ReceiverPreview::tr("Radiotext entry %1: %2 has time %3, not broadcast")
            .arg(finding.entry + 1)
            .arg(quoted(finding.text), quoted(finding.time));
      }
      return ReceiverPreview::tr(
                 "Radiotext entry %1: %2 has time that is not a number: %3, not broadcast")
          .arg(finding.entry + 1)
          .arg(quoted(finding.text), quoted(finding.time));
    case Finding::Kind::kEmptyPageOnAir:
      return ReceiverPreview::tr("PSN page %1: on air now (%2) with an empty PS")
          .arg(finding.page + 1)
          .arg(slot());
    case Finding::Kind::kShownDifferently:
      break;
  }
  return QString::fromStdString(finding.Line());
}

ReceiverPreview::ReceiverPreview(const Session& session, const Clock& clock, QWidget* parent)
    : QWidget(parent), session_(session), clock_(clock) {
  setObjectName(QStringLiteral("ReceiverPreview"));
  auto* layout = new QVBoxLayout(this);

  page_ = AddLabel(this, "lblPreviewPage");
  // The page and why it is on air on the first line, the segment and entry
  // playing on the second; a narrow panel wraps them rather than cut them
  // off or widen the window. Two lines are kept, so that the panel does not
  // jump as the segments come and go.
  page_->setTextFormat(Qt::PlainText);
  page_->setWordWrap(true);
  page_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
  page_->setMinimumHeight(page_->fontMetrics().lineSpacing() * 2 + 4);
  page_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(page_);

  // The display: a fixed-width font, so the eight PS characters line up as
  // on a radio.
  QFont display = FixedPitchFont();
  display.setPointSizeF(display.pointSizeF() * 2);
  display.setBold(true);
  ps_ = AddLabel(this, "lblPreviewPS");
  ps_->setFont(display);
  ps_->setAlignment(Qt::AlignCenter);
  ps_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ps_->setAutoFillBackground(true);
  ps_->setTextFormat(Qt::PlainText);
  layout->addWidget(ps_);

  radiotext_ = AddLabel(this, "lblPreviewRT");
  radiotext_->setFont(FixedPitchFont());
  radiotext_->setWordWrap(true);
  // A text of 64 characters without a blank would keep the panel as wide;
  // it is cut at the panel's edge instead.
  radiotext_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  radiotext_->setTextFormat(Qt::PlainText);
  radiotext_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  radiotext_->setMinimumHeight(radiotext_->fontMetrics().height() * 2 + 8);
  layout->addWidget(radiotext_);

  pty_ = AddLabel(this, "lblPreviewPTY");
  tp_ = AddLabel(this, "lblPreviewTP");
  ta_ = AddLabel(this, "lblPreviewTA");
  ms_ = AddLabel(this, "lblPreviewMS");
  clock_label_ = AddLabel(this, "lblPreviewClock");
  // What a read brings never widens the panel, and with it the window: the
  // programme type has a line of its own and wraps there rather than
  // widening it (the longest names run to 21 characters), and the clock,
  // the switches and the music/speech flag are as wide as their widest text
  // from the start (a clock, a switch lit in bold or not known, "Speech").
  pty_->setWordWrap(true);
  const auto widest = [](QLabel* label, const QStringList& texts) {
    int width = 0;
    for (const QString& text : texts) {
      label->setText(text);
      width = std::max(width, label->minimumSizeHint().width());
    }
    label->clear();
    label->setMinimumWidth(width);
  };
  widest(clock_label_, {QStringLiteral("00:00 00/00/00")});
  for (const auto& [label, name] :
       {std::pair{tp_, QStringLiteral("TP")}, std::pair{ta_, QStringLiteral("TA")}}) {
    widest(label, {QStringLiteral("<b>%1</b>").arg(name),
                   QStringLiteral("<span style=\"color: gray\">%1 ?</span>").arg(name)});
  }
  widest(ms_, {tr("Music"), tr("Speech")});
  layout->addWidget(pty_);
  auto* indicators = new QHBoxLayout;
  for (QLabel* label : {tp_, ta_, ms_}) indicators->addWidget(label);
  indicators->addStretch(1);
  indicators->addWidget(clock_label_);
  layout->addLayout(indicators);

  auto* controls = new QHBoxLayout;
  play_ = new QPushButton(tr("Pause"), this);
  play_->setObjectName(QStringLiteral("btnPreviewPlay"));
  step_ = new QPushButton(tr("Step"), this);
  step_->setObjectName(QStringLiteral("btnPreviewStep"));
  step_->setToolTip(tr("Show the next segment or RadioText entry now"));
  rbds_ = new QCheckBox(tr("RBDS programme types"), this);
  rbds_->setObjectName(QStringLiteral("chkPreviewRbds"));
  rbds_->setToolTip(tr("The programme type names of North American (RBDS) radios"));
  controls->addWidget(play_);
  controls->addWidget(step_);
  controls->addStretch(1);
  layout->addLayout(controls);
  layout->addWidget(rbds_);

  auto* warnings_caption = new QLabel(tr("On air:"), this);
  layout->addWidget(warnings_caption);
  warnings_ = new QListWidget(this);
  warnings_->setObjectName(QStringLiteral("lstPreviewWarnings"));
  warnings_->setWordWrap(true);
  layout->addWidget(warnings_, 1);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("tmrPreview"));
  timer_->setSingleShot(true);
  // A coarse timer may fire a little before the change it waits for, which
  // would cost a second tick that shows nothing new; at most a few ticks a
  // second, a precise one costs nothing.
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, &ReceiverPreview::Tick);
  connect(play_, &QPushButton::clicked, this, [this] {
    if (playing_) {
      Pause();
    } else {
      Play();
    }
  });
  connect(step_, &QPushButton::clicked, this, &ReceiverPreview::Step);
  connect(rbds_, &QCheckBox::toggled, this,
          [this](bool on) { SetPtyNames(on ? PtyNames::kRbds : PtyNames::kRds); });

  played_since_ = clock_.Now();
  clock_seen_ = session_.config.clock;
  clock_since_ = played_since_;
  Refresh();
}

std::int64_t ReceiverPreview::ClockElapsedMs() const {
  const auto since =
      std::chrono::duration_cast<std::chrono::milliseconds>(clock_.Now() - clock_since_);
  return std::max<std::int64_t>(0, since.count());
}

std::int64_t ReceiverPreview::Elapsed() const {
  if (!playing_) return elapsed_base_ms_;
  const auto since =
      std::chrono::duration_cast<std::chrono::milliseconds>(clock_.Now() - played_since_);
  return elapsed_base_ms_ + std::max<std::int64_t>(0, since.count());
}

void ReceiverPreview::Refresh() {
  Tick();
  ShowWarnings(clock_.LocalNow());
}

void ReceiverPreview::Tick() {
  settings_.charset = session_.link.charset;
  const LocalDateTime now = clock_.LocalNow();
  frame_ = ReceiverFrameAt(session_.config, session_.active_page, now, Elapsed(), settings_);
  if (page_on_air_ != frame_.page.page) {
    // The encoder starts a page that goes on air at its first segment.
    const bool hour_changed = page_on_air_.has_value();
    page_on_air_ = frame_.page.page;
    elapsed_base_ms_ = 0;
    played_since_ = clock_.Now();
    frame_ = ReceiverFrameAt(session_.config, session_.active_page, now, 0, settings_);
    if (hour_changed) ShowWarnings(now);
  }
  if (session_.config.clock != clock_seen_) {
    clock_seen_ = session_.config.clock;
    clock_since_ = clock_.Now();
  }
  if (session_.config.clock_enable) {
    frame_.clock = ReceiverClock(session_.config.clock, ClockElapsedMs() / 1000);
  }
  ShowFrame();
  ArmTimer(now);
  emit frameShown();
}

void ReceiverPreview::ArmTimer(const LocalDateTime& now) {
  // The clock shows minutes and the schedule runs by the hour: the next
  // minute is the latest the panel looks again.
  std::int64_t wait = kMinuteMs - static_cast<std::int64_t>(now.second) * 1000;
  if (frame_.clock) wait = std::min(wait, kMinuteMs - ClockElapsedMs() % kMinuteMs);
  if (playing_ && frame_.until_next_ms > 0) wait = std::min(wait, frame_.until_next_ms);
  timer_->start(static_cast<int>(std::max<std::int64_t>(wait, 1)));
}

int ReceiverPreview::next_change_ms() const { return timer_->isActive() ? timer_->interval() : -1; }

void ReceiverPreview::Play() {
  if (playing_) return;
  playing_ = true;
  played_since_ = clock_.Now();
  play_->setText(tr("Pause"));
  Tick();
}

void ReceiverPreview::Pause() {
  if (!playing_) return;
  elapsed_base_ms_ = Elapsed();
  playing_ = false;
  play_->setText(tr("Play"));
  Tick();
}

void ReceiverPreview::Step() {
  Tick();
  if (frame_.until_next_ms <= 0) return;
  elapsed_base_ms_ = Elapsed() + frame_.until_next_ms;
  played_since_ = clock_.Now();
  Tick();
}

void ReceiverPreview::SetPtyNames(PtyNames names) {
  settings_.pty_names = names;
  {
    const QSignalBlocker block(rbds_);
    rbds_->setChecked(names == PtyNames::kRbds);
  }
  Tick();
}

void ReceiverPreview::ShowFrame() {
  QStringList playing;
  if (frame_.segment) playing << tr("Segment %1").arg(*frame_.segment + 1);
  if (frame_.entry) playing << tr("Radiotext entry %1").arg(*frame_.entry + 1);
  QString where = tr("Page %1 (%2)").arg(frame_.page.page + 1).arg(SourceText(frame_.page.source));
  if (!playing.isEmpty()) where += QLatin1Char('\n') + playing.join(QStringLiteral(", "));
  page_->setText(where);
  ps_->setText(QString::fromStdString(frame_.ps));
  radiotext_->setText(QString::fromStdString(frame_.radiotext));
  pty_->setText(QStringLiteral("PTY: %1").arg(QString::fromUtf8(frame_.program_type.c_str())));
  ShowIndicator(tp_, QStringLiteral("TP"), frame_.traffic_program);
  if (!ta_state_) {
    ShowIndicator(ta_, QStringLiteral("TA"), frame_.traffic_announcement);
  } else if (const std::optional<bool> ta = ta_state_()) {
    ShowIndicator(ta_, QStringLiteral("TA"), *ta);
  } else {
    ShowUnknownIndicator(ta_, QStringLiteral("TA"));
  }
  ms_->setText(frame_.music ? tr("Music") : tr("Speech"));
  clock_label_->setText(frame_.clock ? QString::fromStdString(*frame_.clock) : QString());
}

void ReceiverPreview::ShowWarnings(const LocalDateTime& now) {
  warnings_->clear();
  for (const Finding& finding : OnAirWarnings(session_.config, session_.active_page, now)) {
    warnings_->addItem(WarningText(finding));
  }
  if (warnings_->count() == 0) warnings_->addItem(tr("Nothing to warn of."));
}

}  // namespace corvex
