/*
 * Serves the service's health in three ways: a /metrics page over HTTP or HTTPS, the status it
 * reports through the notify channel, and the operator's event command. The metrics page and the
 * notify summary are built fresh at each call from the arbiter's state, the clients function and
 * the counters, and nothing is cached between calls. Each journal row passes through Note, and
 * journal failures pass through JournalFailed; both feed the counters and, when --on-event is set,
 * the event command. ListenMetrics must succeed before /metrics answers anything; without
 * --metrics it does nothing and returns true.
 */
#include "station/health.h"

#include <microhttpd.h>

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <utility>

#include "core/link/link_settings_text.h"
#include "core/link/network_names.h"

namespace corvex::station {

namespace {

constexpr const char* kMetricsPath = "/metrics";
constexpr const char* kMetricsType = "text/plain; version=0.0.4; charset=utf-8";

// CORVEX_SERVICE: the instance, as the unit names its socket
// (/run/corvex/studio1.sock → studio1), else the encoder's line.
std::string ServiceName(const ServiceSettings& settings) {
  // Traced: "/run/corvex/studio1.sock" keeps "studio1.sock" after the last slash; that is longer
  // than 5 and ends in ".sock", so it is cut to "studio1". A bare ".sock" is kept whole. A name
  // left empty, as with a trailing slash, falls through to the line's port text.
  if (!settings.listen.empty()) {
    std::string name = settings.listen.front();
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
      name = name.substr(slash + 1);
    }
    if (name.size() > 5 && name.ends_with(".sock")) name.resize(name.size() - 5);
    if (!name.empty()) return name;
  }
  return PortAddressText(settings.link.port);
}

// On failure the returned text is empty, and `error` is the only sign of it: callers test `error`,
// not the text.
std::string ReadPem(const std::string& path, std::string& error) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    error = path + ": cannot be read";
    return {};
  }
  std::string text = file.readAll().toStdString();
  if (text.empty()) error = path + " is empty";
  return text;
}

}  // namespace

Health::Health(const ServiceSettings& settings, const LineArbiter& arbiter, ClientsFn clients,
               LogSink log)
    : settings_(settings), arbiter_(arbiter), clients_(std::move(clients)), log_(std::move(log)) {
  // Without --on-event there is no command, and Note and JournalFailed test for that before using
  // it.
  if (!settings_.on_event.empty()) {
    events_ = std::make_unique<EventCommand>(settings_.on_event, ServiceName(settings_), log_);
  }
}

Health::~Health() = default;

bool Health::ListenMetrics(TokenCheck tokens, std::string& error) {
  if (!settings_.metrics) return true;
  const MetricsAddress& metrics = *settings_.metrics;
  const std::string shown = std::string(metrics.tls ? "https://" : "http://");
  QHostAddress host;
  // "localhost" is the IPv4 loopback, where it always is.
  if (QString::fromStdString(metrics.at.host).compare("localhost", Qt::CaseInsensitive) == 0) {
    host = QHostAddress(QHostAddress::LocalHost);
  } else if (!host.setAddress(QString::fromStdString(metrics.at.host))) {
    const QHostInfo info = QHostInfo::fromName(QString::fromStdString(metrics.at.host));
    if (info.addresses().isEmpty()) {
      error = "cannot listen at --metrics " + shown + HostAndPort(metrics.at) +
              ": the host is not found";
      return false;
    }
    host = info.addresses().front();
  }
  std::string cert, key;
  if (metrics.tls) {
    std::string problem;
    cert = ReadPem(settings_.tls_cert, problem);
    // The key is read only if the certificate read well, so the error names the first file that
    // failed.
    if (problem.empty()) key = ReadPem(settings_.tls_key, problem);
    if (!problem.empty()) {
      error = "--metrics: " + problem;
      return false;
    }
  } else {
    tokens = nullptr;  // the loopback's own: nobody else reaches it
  }
  metrics_ = std::make_unique<http::Listener>(
      [this](const http::Request& request) -> std::optional<http::Answer> {
        // The path is checked before the method, so a POST to another path gets 404 rather than
        // 405.
        if (request.path() != kMetricsPath) {
          return http::TextAnswer(MHD_HTTP_NOT_FOUND,
                                  std::string("no such path: use ") + kMetricsPath);
        }
        if (request.method() != MHD_HTTP_METHOD_GET) {
          return http::TextAnswer(MHD_HTTP_METHOD_NOT_ALLOWED, "use GET",
                                  {{MHD_HTTP_HEADER_ALLOW, "GET"}});
        }
        http::Answer answer;
        answer.status = MHD_HTTP_OK;
        answer.body = MetricsText();
        answer.content_type = kMetricsType;
        return answer;
      },
      // Every request is answered at its head: a body is never read.
      [](const http::Request&) { return http::TextAnswer(MHD_HTTP_BAD_REQUEST, "no body here"); },
      [this](const std::string& line, bool) { log_("metrics: " + line); }, 0);
  std::string why;
  switch (metrics_->Listen(host, metrics.at.port, cert, key, std::move(tokens), why)) {
    case http::Listener::Start::kOk:
      break;
    case http::Listener::Start::kCannotBind:
    case http::Listener::Start::kCannotServe:
      error = "cannot listen at --metrics " + shown + HostAndPort(metrics.at) + ": " + why;
      // A listener that failed to start is not kept, so no half-made endpoint remains.
      metrics_.reset();
      return false;
  }
  // Port 0 asked the system for a free one: the log names the port to scrape.
  log_("listening at " + shown + HostAndPort({metrics.at.host, metrics_->port()}) + kMetricsPath);
  return true;
}

void Health::Note(const JournalRow& row) {
  // Each row goes to the journal first (when there is one), then to the counters. Only then can it
  // start the event command, and only if the watch picks it out.
  if (journal_ != nullptr) journal_->Note(row);
  counters_.Note(row);
  if (events_) {
    if (const std::optional<StationEventRun> event = watch_.Note(row)) {
      events_->Happened(event->kind, event->detail);
    }
  }
}

void Health::JournalFailed(const std::string& what) {
  counters_.NoteJournalError();
  if (events_) events_->Happened(StationEvent::kJournalError, what);
}

std::string Health::MetricsText() const {
  HealthFacts facts;
  facts.status = arbiter_.Status();
  facts.verify = arbiter_.verify_status();
  // Each call reads the arbiter and the clients function anew, so a scrape shows the state as it
  // is at that moment.
  facts.switches = LiveSwitchesOf(arbiter_.ledger());
  const ClientsByRole clients = clients_();
  facts.clients_local = clients.local;
  facts.clients_operator = clients.operators;
  facts.clients_monitor = clients.monitors;
  facts.version = CORVEX_VERSION;
  return FormatExposition(HealthMetrics(facts, counters_));
}

// Cheap enough for every turn of the arbiter: the status document is made
// only while the line is not open (for why), when no frames flow.
std::string Health::Summary() const {
  const bool open = arbiter_.line_open();
  const std::string reason = open ? std::string() : arbiter_.Status().line_reason;
  return HealthSummary(open, settings_.link.baud, reason, clients_().all(),
                       arbiter_.verify_status());
}

void Health::Ready() { notify_.Ready(Summary()); }

void Health::Refresh() {
  // Without a notify channel the summary is never built.
  if (notify_.enabled()) notify_.Status(Summary());
}

void Health::Stopping() { notify_.Stopping(); }

}  // namespace corvex::station
