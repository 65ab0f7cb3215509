#pragma once
// The station service's health, for those who watch it rather than use it:
// the metrics a Prometheus server scrapes (GET /metrics, --metrics), the
// status systemd shows and its heartbeat (system_notify.h), and the
// operator's command for events (--on-event, event_command.h).
//
// All of it hears the facts as the arbiter emits them: this is the sink the
// arbiter hands its journal rows to, and it hands each on to the journal
// (when one is kept), counts it, and tells the event command of those that
// are events. The gauges are read from the arbiter's status when asked.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/station/journal_sink.h"
#include "core/station/line_arbiter.h"
#include "core/station/station_events.h"
#include "core/station/station_health.h"
#include "http/http_listener.h"
#include "station/event_command.h"
#include "station/station_options.h"
#include "station/system_notify.h"

namespace corvex::station {

// Clients that said hello, by role.
struct ClientsByRole {
  int local = 0;
  int operators = 0;
  int monitors = 0;
  int all() const { return local + operators + monitors; }
};

class Health : public JournalSink {
 public:
  using LogSink = std::function<void(const std::string& line)>;
  using ClientsFn = std::function<ClientsByRole()>;
  using TokenCheck = std::function<bool(const std::array<std::uint8_t, 32>& sha256)>;

  Health(const ServiceSettings& settings, const LineArbiter& arbiter, ClientsFn clients,
         LogSink log);
  ~Health() override;

  // Where rows go on to once counted (null: no journal is kept).
  void set_journal(JournalSink* journal) { journal_ = journal; }
  // Whether anything here needs the arbiter's rows without a journal.
  bool wants_rows() const { return metrics_ != nullptr || events_ != nullptr; }

  // Serves /metrics when --metrics asks (https: its certificate and key,
  // and requests whose token `tokens` knows); false, with `error`, when it
  // cannot. The log names the port it got.
  bool ListenMetrics(TokenCheck tokens, std::string& error);

  void Note(const JournalRow& row) override;
  // The record of what the encoder holds goes to the journal as it is.
  void KeepItem(const ItemKey& key, const Bytes* frame) override {
    if (journal_ != nullptr) journal_->KeepItem(key, frame);
  }
  void DropRecord() override {
    if (journal_ != nullptr) journal_->DropRecord();
  }
  // The journal could not write or open a file (`what`).
  void JournalFailed(const std::string& what);

  // The service listens and serves: systemd hears READY=1.
  void Ready();
  // Brings systemd's status line up to date (after each of the arbiter's
  // turns; only a change is sent).
  void Refresh();
  // A stop begins.
  void Stopping();

  // The metrics' text as a scrape gets it.
  std::string MetricsText() const;

 private:
  std::string Summary() const;

  const ServiceSettings& settings_;
  const LineArbiter& arbiter_;
  ClientsFn clients_;
  LogSink log_;
  JournalSink* journal_ = nullptr;
  HealthCounters counters_;
  StationEventWatch watch_;
  std::unique_ptr<EventCommand> events_;
  std::unique_ptr<http::Listener> metrics_;
  SystemNotify notify_;
};

}  // namespace corvex::station
