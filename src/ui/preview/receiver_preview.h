#pragma once
// The receiver preview: what a radio shows from the window's settings, played
// in real time. The PS display steps through the in-use segments of the page
// on air, the RadioText line through the in-use entries, beside the
// programme type, TP, TA, music/speech and the clock as the encoder sends
// it; the bytes go through the receiver's table under the wire setting of
// the session. Under them, the settings that will not go on air as the
// operator may think (core/onair).
//
// All timing comes from the core (ReceiverFrameAt); the panel only keeps one
// single-shot timer armed for the next change (the sooner of the frame's
// next change and the next minute, when the clock and the schedule's hour
// move on), so it costs nothing between changes. Time is read off the Clock
// port: a fixed clock plays a fixed sequence.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/onair/on_air.h"
#include "core/ports.h"
#include "core/session.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace corvex {

// An on-air warning as the preview lists it, in the window's language
// (Finding::Line in English).
QString WarningText(const Finding& finding);

class ReceiverPreview : public QWidget {
  Q_OBJECT

 public:
  // `session` and `clock` outlive the panel.
  ReceiverPreview(const Session& session, const Clock& clock, QWidget* parent = nullptr);

  // The settings changed (an edit, a read, a file, the wire setting): the
  // frame and the warnings are shown again, the play-out goes on where it is.
  void Refresh();
  // Takes the time off the clock and shows the frame of that moment, with
  // the timer armed for the next change (what the timer runs).
  void Tick();

  void Play();
  void Pause();
  // Shows the next change at once (the next segment or entry, whichever
  // comes sooner), playing or paused.
  void Step();
  bool playing() const { return playing_; }

  // Where the TA indicator comes from: TA is a live switch, so a window
  // shows what the encoder last confirmed (nothing: not known, marked so)
  // rather than the settings. Without one the settings' TA is shown.
  using SwitchState = std::function<std::optional<bool>()>;
  void set_traffic_announcement(SwitchState state) { ta_state_ = std::move(state); }

  void SetPtyNames(PtyNames names);
  PtyNames pty_names() const { return settings_.pty_names; }

  // The frame shown, and the milliseconds of play-out since the page on air
  // started.
  const ReceiverFrame& frame() const { return frame_; }
  std::int64_t elapsed_ms() const { return Elapsed(); }
  // The timer's wait until the next change shown (-1: not armed).
  int next_change_ms() const;

 signals:
  // The frame shown changed (for the window's status, and tests).
  void frameShown();

 private:
  std::int64_t Elapsed() const;
  std::int64_t ClockElapsedMs() const;
  void ShowFrame();
  void ShowWarnings(const LocalDateTime& now);
  void ArmTimer(const LocalDateTime& now);

  const Session& session_;
  const Clock& clock_;
  PreviewSettings settings_;
  SwitchState ta_state_;
  ReceiverFrame frame_;
  std::optional<int> page_on_air_;  // the page whose play-out runs
  bool playing_ = true;
  // The play-out's time: elapsed_base_ms_ plus, while playing, the time since
  // played_since_.
  std::int64_t elapsed_base_ms_ = 0;
  MonoTime played_since_{};
  // The encoder's clock runs from when it was set, not from when the page on
  // air started: the panel counts it from when it first saw the clock
  // settings as they are.
  ClockSettings clock_seen_;
  MonoTime clock_since_{};

  QLabel* page_ = nullptr;
  QLabel* ps_ = nullptr;
  QLabel* radiotext_ = nullptr;
  QLabel* pty_ = nullptr;
  QLabel* tp_ = nullptr;
  QLabel* ta_ = nullptr;
  QLabel* ms_ = nullptr;
  QLabel* clock_label_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* step_ = nullptr;
  QCheckBox* rbds_ = nullptr;
  QListWidget* warnings_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace corvex
