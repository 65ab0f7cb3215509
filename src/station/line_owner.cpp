#include "station/line_owner.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <variant>

#include "core/config.h"
#include "core/link/encoder_link.h"
#include "core/station/record_on_air.h"
#include "core/station/station_health.h"
#include "station_client/status_json.h"

namespace corvex::station {

namespace {

// Local clients never share a limit with the network: these are theirs
// alone (across the network, admission.h keeps its own).
constexpr std::size_t kMostLocalClients = 256;
// What may wait for one client to take it: far more than any answer,
// status or record (a whole Read All watched is under 100 KiB), and with
// kMostClients a bound on what clients can make the service hold.
constexpr qint64 kMostUnsentBytes = 1024 * 1024;

ArbiterSettings ArbiterSettingsOf(const ServiceSettings& settings) {
  ArbiterSettings arbiter;
  arbiter.link = settings.link;
  arbiter.version = "corvexd " CORVEX_VERSION;
  arbiter.stall = settings.stall;
  arbiter.answer_time = kReplyTimeout;
  arbiter.verify_every = settings.verify_every;
  arbiter.verify_every_text = settings.verify_every_text;
  arbiter.repair_drift = settings.repair_drift;
  arbiter.unix_now = [] { return static_cast<std::int64_t>(QDateTime::currentSecsSinceEpoch()); };
  return arbiter;
}

// What the arbiter sends an in-process client, kept in order until the
// event loop's next turn hands it over; it outlives the connection, so that
// a refusal sent just before the connection closes still arrives.
struct InProcessInbox {
  std::deque<wire::ServiceMessage> messages;
  bool closed = false;
  bool told_closed = false;
  InProcessHear hear;
  std::function<void()> on_closed;

  void Deliver() {
    while (!messages.empty()) {
      const wire::ServiceMessage message = std::move(messages.front());
      messages.pop_front();
      if (hear) hear(message);
    }
    if (closed && !std::exchange(told_closed, true) && on_closed) on_closed();
  }
};

// An in-process client's end of its "connection": what the line owner
// writes to it is read back into messages (the line owner writes every
// client's messages as their bytes), and handed over at the next turn.
class InProcessConnection final : public ClientConnection {
 public:
  InProcessConnection(ClientOrigin origin, QObject* context, std::shared_ptr<InProcessInbox> inbox)
      : ClientConnection(std::move(origin)), context_(context), inbox_(std::move(inbox)) {}

  void Watch(std::function<void()>, std::function<void()>) override {}
  QByteArray ReadAll() override { return {}; }
  void Write(const std::vector<std::uint8_t>& bytes) override {
    // One message: its type, its 16-bit length, its payload.
    if (bytes.size() < 3) return;
    const std::size_t length = (std::size_t{bytes[1]} << 8) | bytes[2];
    if (bytes.size() != 3 + length) return;
    std::string error;
    std::optional<wire::ServiceMessage> message =
        wire::DecodeService(bytes[0], std::span(bytes).subspan(3), error);
    if (!message) return;
    inbox_->messages.push_back(std::move(*message));
    Post();
  }
  qint64 Unsent() const override { return 0; }
  void Close() override {
    inbox_->closed = true;
    Post();
  }
  void Abort() override { Close(); }
  const QObject* socket() const override { return nullptr; }

 private:
  void Post() {
    QTimer::singleShot(0, context_, [inbox = inbox_] { inbox->Deliver(); });
  }
  QObject* context_;
  std::shared_ptr<InProcessInbox> inbox_;
};

}  // namespace

LineOwner::LineOwner(ServiceSettings settings, LogSink log)
    : settings_(std::move(settings)),
      log_(std::move(log)),
      arbiter_(ArbiterSettingsOf(settings_), clock_),
      admission_(settings_.tokens, log_),
      health_(
          settings_, arbiter_, [this] { return Roles(); }, log_),
      line_(settings_, arbiter_,
            EncoderLine::Events{
                [this](const std::string& error) { Perform(arbiter_.LineFailed(error)); },
                [this] { Perform(arbiter_.LineOpened()); },
                [this](const std::string& reason) { Perform(arbiter_.LineLost(reason)); },
                [this](const Bytes& bytes) { Perform(arbiter_.LineBytes(bytes)); },
                [this] { Perform(arbiter_.AnswerTimedOut()); }}),
      listeners_(settings_, admission_, log_,
                 [this](std::unique_ptr<ClientConnection> connection, int hello_ms) {
                   OnConnection(std::move(connection), hello_ms);
                 }) {
  // Armed only for what the arbiter waits on (a stall, a frame's wait, a
  // stop's grace): an idle service never wakes.
  tick_timer_.setSingleShot(true);
  tick_timer_.setTimerType(Qt::PreciseTimer);
  connect(&tick_timer_, &QTimer::timeout, this, [this] { Perform(arbiter_.Tick()); });
  hello_sweep_.setInterval(kSweepMs);
  connect(&hello_sweep_, &QTimer::timeout, this, [this] { SweepHellos(); });
  if (!settings_.state_dir.empty()) {
    journal_ = std::make_unique<Journal>(settings_.state_dir, settings_.keep_days, log_);
    journal_->set_error_hook([this](const std::string& what) { health_.JournalFailed(what); });
  }
  if (!settings_.web_listen.empty()) {
    WebFront::Service service;
    service.status = [this] { return WebStatus(); };
    service.switches = [this] { return WebSwitches(); };
    service.journal = [this](int limit) { return WebJournal(limit); };
    service.token = [this](const std::array<std::uint8_t, 32>& sha256) {
      return admission_.Find(sha256);
    };
    service.attach = [this](const std::string& address, const StationToken& token,
                            InProcessHear hear, std::function<void()> closed) {
      return AttachInProcess("web", address, token, std::move(hear), std::move(closed));
    };
    service.say = [this](ClientId id, const ClientEvent& event) { InProcessSays(id, event); };
    service.detach = [this](ClientId id) { DetachInProcess(id); };
    web_ = std::make_unique<WebFront>(settings_, std::move(service), log_);
  }
  prune_timer_.setInterval(std::chrono::hours(24));
  connect(&prune_timer_, &QTimer::timeout, this, [this] {
    if (journal_ && journal_->open()) {
      Log("journal: rows older than " + std::to_string(settings_.keep_days) +
          " days deleted: " + std::to_string(journal_->Prune()));
    }
  });
}

// The members' order does the work (line_owner.h).
// Whatever ends as the service goes is the service's doing, not a client's
// failure.
LineOwner::~LineOwner() { admission_.Stopping(); }

bool LineOwner::Listen(std::string& error) {
  if (!listeners_.ListenLocal(error)) return false;
  // Metrics over https take the tokens of remote clients, either role.
  const bool tls_metrics = settings_.metrics && settings_.metrics->tls;
  if ((!settings_.tls_listen.empty() || tls_metrics) && !LoadTls(error)) return false;
  if (!listeners_.ListenTls(error)) return false;
  if (!health_.ListenMetrics(
          [this](const std::array<std::uint8_t, 32>& sha256) { return admission_.Knows(sha256); },
          error)) {
    return false;
  }
  // The page's login takes the tokens of the file, over https and behind a
  // proxy on the loopback alike.
  if (web_ && !tls_metrics && settings_.tls_listen.empty() && !admission_.LoadTokens(error)) {
    return false;
  }
  return !web_ || web_->Listen(error);
}

bool LineOwner::LoadTls(std::string& error) {
  return listeners_.LoadCertificate(error) && admission_.LoadTokens(error);
}

void LineOwner::ReloadTokens() {
  admission_.ReloadTokens();
  // A removed token ends everything of its connections at once: the
  // transaction under way (its frame in flight still finishes on the line),
  // a claim, a watch.
  std::vector<std::pair<ClientId, std::string>> refused;
  for (const auto& [id, client] : clients_) {
    if (!client.connection->remote() || !client.token) continue;
    if (std::optional<std::string> removed = admission_.Removed(*client.token)) {
      refused.emplace_back(id, std::move(*removed));
    }
  }
  for (const auto& [id, reason] : refused) Perform(arbiter_.Refuse(id, reason));
  if (web_) web_->TokensReloaded();
}

void LineOwner::Start() {
  // The journal is no condition of the line: whatever becomes of it, the
  // line is served.
  if (journal_ && journal_->Open()) {
    // The record the last run kept: restored before the journal hears of
    // any change, unconfirmed until read back.
    Perform(arbiter_.RestoreRecord(
        journal_->LoadRecord(PortAddressText(settings_.link.port), settings_.link.charset)));
    health_.set_journal(journal_.get());
    journal_->Note(EventRow("service start", "corvexd " CORVEX_VERSION));
    prune_timer_.start();
  }
  // The rows go through the health, which hands them on to the journal.
  if ((journal_ && journal_->open()) || health_.wants_rows()) arbiter_.set_journal(&health_);
  line_.Open();
  health_.Ready();
}

void LineOwner::Stop(std::function<void()> done) {
  health_.Stopping();
  stopped_ = std::move(done);
  admission_.Stopping();
  listeners_.Close();
  if (web_) web_->Stopping();
  Perform(arbiter_.Stop());
}

// --- Carrying out the arbiter's decisions ------------------------------------

void LineOwner::Perform(const ArbiterActions& actions) {
  for (const ArbiterAction& action : actions) {
    if (const auto* write = std::get_if<WriteLine>(&action)) {
      line_.Write(write->bytes, write->drop_waiting);
    } else if (const auto* send = std::get_if<SendMessage>(&action)) {
      if (const auto found = clients_.find(send->client); found != clients_.end()) {
        Send(found->first, found->second, send->message);
      }
    } else if (const auto* line = std::get_if<LogLine>(&action)) {
      Log(line->text);
    } else if (const auto* close = std::get_if<CloseClient>(&action)) {
      Close(close->client, close->failure);
    } else if (const auto* arm = std::get_if<ArmReplyTimer>(&action)) {
      line_.ArmAnswerTimer(arm->after);
    } else if (std::holds_alternative<StopReplyTimer>(action)) {
      line_.StopAnswerTimer();
    } else if (std::holds_alternative<corvex::OpenLine>(action)) {
      line_.Open();
    } else if (std::holds_alternative<Stopped>(action)) {
      if (journal_ && journal_->open())
        journal_->Note(EventRow("service stop", "SIGTERM or SIGINT"));
      listeners_.RemoveLocalSockets();
      if (auto done = std::exchange(stopped_, nullptr)) {
        // The page's live updates end in good order first.
        if (web_) {
          web_->AfterStreams(std::move(done));
        } else {
          done();
        }
      }
    }
  }
  line_.FitReadToAnswer();
  health_.Refresh();
  if (web_) web_->Changed();
  if (const std::optional<MonoTime> next = arbiter_.NextTick()) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - clock_.Now());
    tick_timer_.start(static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
  } else {
    tick_timer_.stop();
  }
}

// --- Clients -----------------------------------------------------------------

void LineOwner::OnConnection(std::unique_ptr<ClientConnection> connection, int hello_ms) {
  const bool remote = connection->remote();
  if (arbiter_.stopping()) {
    connection->Abort();
    return;
  }
  if (!remote && LocalClients() >= kMostLocalClients) {
    LogLimited("local full", "refused a local client: " + std::to_string(kMostLocalClients) +
                                 " local clients are connected");
    connection->Abort();
    return;
  }
  const ClientId id = next_id_++;
  const ClientOrigin origin = connection->origin();
  // A socket may say it closed inside a write of the arbiter's actions (a
  // client that left while queued, granted the line before the service
  // heard it leave): it leaves at the loop's next turn, never under the
  // actions being carried out, which still hold it.
  connection->Watch([this, id] { OnClientBytes(id); },
                    [this, id] {
                      QTimer::singleShot(0, this, [this, id] {
                        if (clients_.find(id) == clients_.end()) return;
                        Perform(arbiter_.Gone(id, "ended: the client went away"));
                      });
                    });
  if (remote) {
    // Until it shows a token it may be dropped to make room for a newer
    // connection without one (admission.h).
    admission_.HandedOut(connection->socket(), [this, id] {
      Perform(arbiter_.Gone(id, "dropped: room was needed for newer connections"));
    });
  }
  Client client;
  client.connection = std::move(connection);
  clients_.emplace(id, std::move(client));
  Perform(arbiter_.Connected(id, origin));
  // Every client says hello first, in its time: across the network what is
  // left of its 5 s, on a local socket 5 s of its own (an idle connection
  // holds a place among the local clients' for nothing).
  clients_.at(id).hello_by =
      clock_.Now() + std::chrono::milliseconds(remote ? hello_ms : kHelloTimeMs);
  if (!hello_sweep_.isActive()) hello_sweep_.start();
}

// One timer for every client's hello time, not one each: a flood of
// connections would otherwise fill the event loop's list of timers.
void LineOwner::SweepHellos() {
  const MonoTime now = clock_.Now();
  std::vector<ClientId> late;
  bool waiting = false;
  for (const auto& [id, client] : clients_) {
    if (arbiter_.said_hello(id)) continue;
    if (now >= client.hello_by) {
      late.push_back(id);
    } else {
      waiting = true;
    }
  }
  for (const ClientId id : late) {
    const auto found = clients_.find(id);
    if (found == clients_.end() || arbiter_.said_hello(id)) continue;
    const ClientConnection& connection = *found->second.connection;
    if (connection.remote()) {
      admission_.NoHello(connection.address());
    } else {
      LogLimited("local no hello", "dropped a local client (process " +
                                       std::to_string(connection.origin().pid) +
                                       "): no hello within 5 s");
    }
    Perform(arbiter_.Gone(id, "ended: no hello"));
  }
  if (!waiting) hello_sweep_.stop();
}

void LineOwner::LogLimited(const std::string& key, const std::string& line) {
  if (const std::optional<LogLimit::Line> due = limited_.Note(key, clock_.Now())) {
    Log(CountedLine(line, *due));
  }
}

ClientsByRole LineOwner::Roles() const {
  ClientsByRole roles;
  for (const auto& [id, client] : clients_) {
    if (!arbiter_.said_hello(id)) continue;
    if (!client.connection->remote()) {
      ++roles.local;
    } else if (client.token && client.token->role == StationRole::kMonitor) {
      ++roles.monitors;
    } else {
      ++roles.operators;
    }
  }
  return roles;
}

std::size_t LineOwner::LocalClients() const {
  return static_cast<std::size_t>(
      std::count_if(clients_.begin(), clients_.end(),
                    [](const auto& entry) { return !entry.second.connection->remote(); }));
}

void LineOwner::Send(ClientId id, Client& client, const wire::ServiceMessage& message) {
  if (client.quiet_refusal) return;
  client.connection->Write(wire::Encode(message));
  if (client.connection->Unsent() <= kMostUnsentBytes) return;
  // A client that asks and asks and reads nothing would have the service
  // keep all it was sent. It is dropped at the loop's next turn, outside
  // the actions being carried out now.
  client.quiet_refusal = true;
  QTimer::singleShot(0, this, [this, id] {
    if (clients_.find(id) == clients_.end()) return;
    Perform(arbiter_.Garbled(id, "it reads nothing of what it is sent (more than " +
                                     std::to_string(kMostUnsentBytes / 1024) +
                                     " KiB wait for it)"));
  });
}

void LineOwner::Close(ClientId id, bool failure) {
  const auto found = clients_.find(id);
  if (found == clients_.end()) return;
  ClientConnection& connection = *found->second.connection;
  if (failure) admission_.NoteFailure(connection.address());
  if (connection.remote()) admission_.Left(connection.socket());
  connection.Close();
  clients_.erase(found);
}

void LineOwner::OnClientBytes(ClientId id) {
  auto found = clients_.find(id);
  if (found == clients_.end()) return;
  const QByteArray data = found->second.connection->ReadAll();
  if (data.isEmpty()) return;
  Client& client = found->second;
  // The service's stream starts with its version once the client said its
  // own. A client of an older release gets its refusal in the words it can
  // read: its own version byte and an Error, which every version lays out
  // alike.
  if (!client.reader.version()) {
    const auto theirs = static_cast<std::uint8_t>(data.front());
    if (theirs > 0 && theirs < kStationProtocolVersion) {
      std::vector<std::uint8_t> refusal{theirs};
      const std::vector<std::uint8_t> error = wire::Encode(
          wire::ServiceMessage(wire::Error{wire::VersionRefusal(kStationProtocolVersion, theirs)}));
      refusal.insert(refusal.end(), error.begin(), error.end());
      client.connection->Write(refusal);
    } else {
      client.connection->Write(wire::VersionByte());
    }
  }
  client.reader.Feed(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                               static_cast<std::size_t>(data.size())));
  while (std::optional<wire::ClientMessage> message = client.reader.Next()) {
    Dispatch(id, found->second, *message);
    found = clients_.find(id);  // a message may end the connection
    if (found == clients_.end()) return;
  }
  if (found->second.reader.failed()) {
    // Already told in its own words: only the log and the count remain.
    const std::optional<std::uint8_t> theirs = found->second.reader.version();
    if (theirs && *theirs > 0 && *theirs < kStationProtocolVersion) {
      found->second.quiet_refusal = true;
    }
    Perform(arbiter_.Garbled(id, found->second.reader.error()));
  }
}

// Across the network, admission has its say first (a token the service
// knows, and one still in the file); the arbiter takes the rest.
void LineOwner::Dispatch(ClientId id, Client& client, const wire::ClientMessage& message) {
  ClientEvent event = EventOf(message);
  if (client.connection->remote()) {
    const bool hello = std::holds_alternative<ClientHello>(event) && !arbiter_.said_hello(id);
    std::optional<std::string> refusal =
        admission_.Admit(message, event, client.token, arbiter_.said_hello(id));
    // A token the service knows: the connection leaves the budget of those
    // without one, if its address and the network have room for a client.
    if (!refusal && hello) refusal = admission_.Authenticated(client.connection->socket());
    if (refusal) {
      Perform(arbiter_.Refuse(id, *refusal));
      return;
    }
  }
  Perform(arbiter_.Received(id, event));
  if (const auto* asked = std::get_if<wire::HistoryAsked>(&message)) {
    // The arbiter has dropped a client that asked before its hello.
    if (arbiter_.said_hello(id)) AnswerHistory(id, *asked);
  }
}

// --- In-process clients ------------------------------------------------------

ClientId LineOwner::AttachInProcess(const std::string& name, const std::string& address,
                                    const StationToken& token, InProcessHear hear,
                                    std::function<void()> closed) {
  if (arbiter_.stopping()) return 0;
  const ClientId id = next_id_++;
  auto inbox = std::make_shared<InProcessInbox>();
  inbox->hear = std::move(hear);
  inbox->on_closed = std::move(closed);
  const ClientOrigin origin{true, 0, address};
  Client client;
  client.connection = std::make_unique<InProcessConnection>(origin, this, inbox);
  client.token = token;
  client.hello_by = clock_.Now() + std::chrono::milliseconds(kHelloTimeMs);
  clients_.emplace(id, std::move(client));
  Perform(arbiter_.Connected(id, origin));
  ClientHello hello;
  hello.name = name;
  hello.role = token.role == StationRole::kMonitor ? StationClientRole::kMonitor
                                                   : StationClientRole::kOperator;
  hello.token_name = token.name;
  Perform(arbiter_.Received(id, hello));
  return id;
}

void LineOwner::InProcessSays(ClientId id, const ClientEvent& event) {
  const auto found = clients_.find(id);
  if (found == clients_.end()) return;
  ClientEvent said = event;
  if (auto* begin = std::get_if<ClientBegin>(&said); begin != nullptr && found->second.token) {
    // As across the network: the transaction begins with the token still
    // in the file, in the role the file gives it now.
    if (std::optional<std::string> removed = admission_.Removed(*found->second.token)) {
      Perform(arbiter_.Refuse(id, *removed));
      return;
    }
    const StationToken* now = admission_.Find(found->second.token->sha256);
    found->second.token = *now;
    begin->role = now->role == StationRole::kMonitor ? StationClientRole::kMonitor
                                                     : StationClientRole::kOperator;
  }
  Perform(arbiter_.Received(id, said));
}

void LineOwner::DetachInProcess(ClientId id) {
  if (clients_.find(id) == clients_.end()) return;
  Perform(arbiter_.Gone(id, "ended: the client went away"));
}

// The status document of `corvex-cli status --json`, from the arbiter and
// the journal as the service would answer a client's requests, and what
// the record says of the three live switches, which the page shows on its
// buttons.
QJsonObject LineOwner::WebStatus() const {
  wire::HistoryReply journal;
  if (journal_) {
    journal = journal_->Read(wire::HistoryAsked{});
  } else {
    journal.state = "this station service keeps no journal (it runs without --state-dir)";
  }
  QJsonObject document = StatusDocument(arbiter_.Status(), journal, {}, arbiter_.Record(), {});
  document["switches"] = WebSwitches();
  document["on_air"] = OnAirJson(document);
  return document;
}

QJsonObject LineOwner::WebSwitches() const {
  const LiveSwitchesKnown known = LiveSwitchesOf(arbiter_.ledger());
  const auto state = [](const std::optional<bool>& on) {
    return QString(on ? (*on ? "on" : "off") : "not known");
  };
  QJsonObject switches;
  switches["ta"] = state(known.ta);
  switches["clock"] = state(known.clock);
  switches["radiotext"] = state(known.radiotext);
  return switches;
}

// What goes on air as the record knows it (core/station/record_on_air.h),
// now: the page, the schedule's now and next, what a radio shows and the
// RadioText entries in use with the feed's claims; null where the record
// does not tell. The receiver's display restarts with the page on air, as
// the encoder starts a new page at its first segment.
QJsonObject LineOwner::OnAirJson(const QJsonObject& status) const {
  const RecordSettings record = RecordSettingsOf(arbiter_.ledger());
  const QDateTime clock = QDateTime::currentDateTime();
  const QDate date = clock.date();
  const QTime time = clock.time();
  const LocalDateTime now{date.year(),   date.month(),  date.day(),      time.hour(),
                          time.minute(), time.second(), date.dayOfWeek()};
  const PreviewSettings preview{settings_.link.charset, PtyNames::kRds};
  const auto elapsed = [this] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_.Now() - preview_since_)
        .count();
  };
  RecordOnAir on_air = RecordOnAirAt(record, now, elapsed(), preview);
  if (on_air.page != preview_page_) {
    preview_page_ = on_air.page;
    preview_since_ = clock_.Now();
    on_air = RecordOnAirAt(record, now, 0, preview);
  }
  const auto text = [](const std::optional<std::string>& value) {
    return value ? QJsonValue(QString::fromStdString(*value)) : QJsonValue();
  };
  const auto flag = [](const std::optional<bool>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
  };
  const auto number = [](const std::optional<int>& value) {
    return value ? QJsonValue(*value + 1) : QJsonValue();
  };
  QJsonObject object;
  object["active_page"] = number(on_air.active_page);
  object["slot"] = QString::fromStdString(SlotText(on_air.slot));
  if (on_air.page) {
    QJsonObject page;
    page["page"] = on_air.page->page + 1;
    page["source"] = on_air.page->source == OnAirSource::kSchedule ? "schedule" : "active page";
    object["page"] = page;
  } else {
    object["page"] = QJsonValue();
  }
  object["schedule_known"] = on_air.schedule_known;
  object["now_next"] = QString::fromStdString(on_air.now_next);
  if (on_air.next) {
    QJsonObject next;
    next["page"] = on_air.next->page.page + 1;
    next["at"] = QString::fromStdString(SlotText(on_air.next->at));
    object["next"] = next;
  } else {
    object["next"] = QJsonValue();
  }
  QJsonArray pages;
  for (int page = 0; page < kPsPages; ++page) {
    if (record.page_known[page]) pages.append(page + 1);
  }
  object["pages_known"] = pages;
  QJsonObject radio;
  radio["ps"] = text(on_air.ps);
  radio["segment"] = number(on_air.segment);
  radio["radiotext"] = text(on_air.radiotext);
  radio["entry"] = number(on_air.entry);
  radio["program_type"] = text(on_air.program_type);
  radio["tp"] = flag(on_air.traffic_program);
  radio["ta"] = flag(on_air.traffic_announcement);
  radio["music"] = flag(on_air.music);
  radio["until_next_ms"] = static_cast<qint64>(on_air.until_next_ms);
  object["radio"] = radio;
  // The feed's claims, by entry, as the status names their clients.
  std::map<int, QString> claimed;
  for (const QJsonValue& claim : status.value("claims").toArray()) {
    claimed[claim.toObject().value("entry").toInt()] = claim.toObject().value("client").toString();
  }
  QJsonArray entries;
  for (const OnAirEntry& entry : on_air.entries) {
    QJsonObject row;
    row["entry"] = entry.entry + 1;
    row["seconds"] = entry.seconds;
    row["text"] = QString::fromStdString(entry.text);
    const auto claim = claimed.find(entry.entry + 1);
    row["claimed_by"] = claim != claimed.end() ? QJsonValue(claim->second) : QJsonValue();
    entries.append(row);
  }
  QJsonObject radiotext;
  radiotext["entries"] = entries;
  radiotext["known"] = on_air.entries_known;
  radiotext["of"] = kRadioTextEntries;
  object["radiotext"] = radiotext;
  return object;
}

QJsonObject LineOwner::WebJournal(int limit) const {
  wire::HistoryAsked asked;
  asked.most = limit;
  wire::HistoryReply reply;
  if (journal_) {
    reply = journal_->Read(asked);
  } else {
    reply.state = "this station service keeps no journal (it runs without --state-dir)";
  }
  QJsonArray rows;
  for (const wire::HistoryRow& row : reply.rows) rows.append(HistoryRowJson(row));
  QJsonObject body;
  body["kept"] = reply.kept;
  body["state"] = QString::fromStdString(reply.state);
  body["rows"] = rows;
  body["more"] = reply.more;
  return body;
}

void LineOwner::AnswerHistory(ClientId id, const wire::HistoryAsked& asked) {
  const auto found = clients_.find(id);
  if (found == clients_.end()) return;
  wire::HistoryReply reply;
  if (journal_) {
    reply = journal_->Read(asked);
  } else {
    reply.state = "this station service keeps no journal (it runs without --state-dir)";
  }
  Send(id, found->second, reply);
}

}  // namespace corvex::station
