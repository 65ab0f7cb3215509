#pragma once
// corvexd --on-event COMMAND: the operator's command, run for the events
// the service sees (the line lost and back, what read-back verification
// finds, a journal that fails), with CORVEX_EVENT, CORVEX_SERVICE,
// CORVEX_DETAIL, CORVEX_TIME and CORVEX_SUPPRESSED in its environment. It
// never holds the line: it runs beside the event loop (QProcess, never
// waited for), at most once a minute for each kind of event
// (core/station/station_events.h), and is killed when it still runs after
// its time. Its output never floods the service's log: one line at its end
// says how it ended, with the first line of what it printed, cut short.

#include <QObject>
#include <QProcessEnvironment>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/station/station_events.h"

namespace corvex::station {

class EventCommand : public QObject {
 public:
  using LogSink = std::function<void(const std::string& line)>;
  // How long a run may take before it is killed.
  static constexpr std::chrono::milliseconds kTimeout{10'000};
  // For the tests alone: a run's time in milliseconds, instead of kTimeout.
  static constexpr const char* kTimeoutVariable = "CORVEXD_ON_EVENT_TIMEOUT_MS";
  // The most of a run's output that is kept for its log line.
  static constexpr std::size_t kMostOutput = 200;

  // `words`: the program and its arguments; `service`: CORVEX_SERVICE.
  EventCommand(std::vector<std::string> words, std::string service, LogSink log);
  ~EventCommand() override;

  // An event happened now (its time is taken here).
  void Happened(StationEvent kind, const std::string& detail);

 private:
  void Run(const StationEventRun& run);
  void WakeForHeld();

  std::vector<std::string> words_;
  std::string service_;
  LogSink log_;
  std::chrono::milliseconds timeout_ = kTimeout;
  QProcessEnvironment environment_;
  StationEventLimit limit_;
  QTimer held_;  // wakes up when a held event is due
};

}  // namespace corvex::station
