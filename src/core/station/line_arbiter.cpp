#include "core/station/line_arbiter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/limits.h"
#include "core/link/encoder_link.h"
#include "core/link/frame.h"
#include "core/station/arbiter_frames.h"

namespace corvex {

using arbiter::BytesOf;
using arbiter::ConnectFrame;
using arbiter::LinkCheck;

namespace {

constexpr std::uint8_t kNak = 0x15;
constexpr std::size_t kRecentKept = 20;

// A client's name as it may appear in a log line: printable ASCII, short.
std::string CleanName(const std::string& name) {
  std::string clean;
  for (const char c : name) {
    if (clean.size() >= 40) break;
    if (c > 0x20 && c < 0x7F) clean += c;
  }
  return clean.empty() ? "client" : clean;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

// A connect frame with its code as "*****" (and the checksum to match), for
// whoever watches the line.
Bytes Masked(const Bytes& frame) {
  if (frame.size() < 5) return frame;
  const std::string stars(frame.size() - 5, '*');
  return BytesOf(BuildFrame(static_cast<Command>(frame[1]), frame[2], stars));
}

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

ClientEvent EventOf(const wire::ClientMessage& message) {
  return std::visit(
      Overloaded{
          [](const wire::Hello& hello) -> ClientEvent {
            return ClientHello{hello.name, hello.code_given, StationClientRole::kLocal, {}};
          },
          [](const wire::Begin& begin) -> ClientEvent {
            return ClientBegin{begin.what, begin.step, begin.steps, std::nullopt};
          },
          [](const wire::Frame& frame) -> ClientEvent { return ClientFrame{frame.bytes}; },
          [](const wire::End& end) -> ClientEvent { return ClientEnd{end.ending}; },
          [](const wire::StatusAsked&) -> ClientEvent { return StatusAsked{}; },
          [](const wire::LedgerAsked&) -> ClientEvent { return LedgerAsked{}; },
          [](const wire::EntryAsked& asked) -> ClientEvent { return EntryAsked{asked.entry}; },
          [](const wire::Claim& claim) -> ClientEvent { return EntryClaimed{claim.entry}; },
          [](const wire::Watch&) -> ClientEvent { return WatchAsked{}; },
          [](const wire::HistoryAsked& asked) -> ClientEvent { return JournalAsked{asked}; },
          [](const wire::RecordAsked&) -> ClientEvent { return RecordAsked{}; },
      },
      message);
}

LineArbiter::LineArbiter(ArbiterSettings settings, const Clock& clock)
    : settings_(std::move(settings)), clock_(clock) {
  ledger_.BindTo(settings_.link);
  verify_status_.enabled = VerifyEnabled();
  verify_status_.every = VerifyEnabled() ? settings_.verify_every_text : "off";
}

ArbiterActions LineArbiter::Take() {
  ArbiterActions taken;
  taken.swap(out_);
  return taken;
}

LineArbiter::Client* LineArbiter::Find(ClientId id) {
  const auto found = clients_.find(id);
  return found == clients_.end() ? nullptr : &found->second;
}

const LineArbiter::Client* LineArbiter::Find(ClientId id) const {
  const auto found = clients_.find(id);
  return found == clients_.end() ? nullptr : &found->second;
}

bool LineArbiter::said_hello(ClientId id) const {
  const Client* client = Find(id);
  return client != nullptr && client->hello;
}

double LineArbiter::SecondsSince(MonoTime then) const {
  return std::chrono::duration<double>(clock_.Now() - then).count();
}

std::string LineArbiter::NowText() const {
  const LocalDateTime now = clock_.LocalNow();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  return text;
}

void LineArbiter::Notice(Client& client, const std::string& text) {
  Send(client, wire::Notice{text});
}

// --- Clients ---------------------------------------------------------------

ArbiterActions LineArbiter::Connected(ClientId id, const ClientOrigin& origin) {
  Client client;
  client.id = id;
  client.origin = origin;
  client.label = "client[" + (origin.remote ? origin.address : std::to_string(origin.pid)) + "]";
  client.quiet_since = clock_.Now();
  clients_[id] = std::move(client);
  return Take();
}

ArbiterActions LineArbiter::Received(ClientId id, const ClientEvent& event) {
  Client* client = Find(id);
  if (client == nullptr) return Take();
  client->quiet_since = clock_.Now();
  if (!client->hello && !std::holds_alternative<ClientHello>(event)) {
    Drop(id, "a client must say hello first");
    return Take();
  }
  std::visit(Overloaded{
                 [&](const ClientHello& hello) { OnHello(*client, hello); },
                 [&](const ClientBegin& begin) {
                   if (client->state != State::kIdle) {
                     Drop(id, "a transaction began inside another");
                   } else {
                     OnBegin(*client, begin);
                   }
                 },
                 [&](const ClientFrame& frame) { OnFrame(*client, frame); },
                 [&](const ClientEnd& end) { OnEnd(*client, end); },
                 [&](const StatusAsked&) { Send(*client, wire::StatusReply{Status()}); },
                 [&](const LedgerAsked&) {
                   // Who asks this way trusts every frame: only what is confirmed.
                   std::vector<Bytes> frames;
                   for (const auto& [key, frame] : ledger_.items()) {
                     if (!ledger_.Unconfirmed(key)) frames.push_back(frame);
                   }
                   Send(*client, wire::LedgerReply{std::move(frames)});
                 },
                 [&](const EntryAsked& asked) {
                   if (asked.entry < 0 || asked.entry >= kRadioTextEntries) {
                     Drop(id, "a Radiotext entry that does not exist");
                     return;
                   }
                   const ItemKey key{static_cast<std::uint8_t>(Command::kRadioTextEntry),
                                     static_cast<std::uint8_t>(asked.entry), 0};
                   const Bytes* held = ledger_.Unconfirmed(key) ? nullptr : ledger_.Known(key);
                   Send(*client, wire::EntryHeld{held != nullptr ? *held : Bytes{}});
                 },
                 [&](const EntryClaimed& claim) { OnClaim(*client, claim); },
                 [&](const WatchAsked&) {
                   if (std::find(watchers_.begin(), watchers_.end(), id) == watchers_.end()) {
                     watchers_.push_back(id);
                   }
                 },
                 // The service's side answers from its journal; here only
                 // the hello first counts.
                 [](const JournalAsked&) {},
                 [&](const RecordAsked&) { Send(*client, RecordOf()); },
             },
             event);
  Schedule();
  return Take();
}

ArbiterActions LineArbiter::Garbled(ClientId id, const std::string& reason) {
  Drop(id, reason);
  return Take();
}

ArbiterActions LineArbiter::Refuse(ClientId id, const std::string& reason) {
  NotAllowed(id, reason);
  return Take();
}

ArbiterActions LineArbiter::Gone(ClientId id, const std::string& ending) {
  LetGo(id, ending, false);
  return Take();
}

void LineArbiter::OnHello(Client& client, const ClientHello& hello) {
  if (client.hello) {
    Drop(client.id, "a client says hello once");
    return;
  }
  client.hello = true;
  // A client across the network is who its token says: its connect frame
  // is answered by the service's session whatever code it holds, so that
  // no answer tells a right code from a wrong one.
  client.code_given = hello.code_given && !client.origin.remote;
  client.role = hello.role;
  client.token_name = hello.token_name;
  const std::string name = CleanName(hello.name);
  if (client.origin.remote && !client.token_name.empty()) {
    client.label = name + "[" + client.token_name + "@" + client.origin.address + "]";
  } else {
    client.label = name + client.label.substr(client.label.find('['));
  }
  Send(client,
       wire::Welcome{settings_.version, settings_.link.charset,
                     PortAddressText(settings_.link.port), settings_.link.baud, client.role});
}

void LineArbiter::OnBegin(Client& client, const ClientBegin& begin) {
  if (begin.role) client.role = *begin.role;
  if (!HasValidIndex(begin.what)) {
    Drop(client.id, "a transaction on a page, day or entry that does not exist");
    return;
  }
  if (begin.steps < 0 || begin.step < 0 || begin.step > begin.steps ||
      (begin.steps > 0 && begin.step == 0)) {
    Drop(client.id, "a step that is not one of its operation");
    return;
  }
  // A step that is not the next of the operation under way ends that one.
  if (client.operation &&
      (begin.steps == 0 || begin.what != client.operation->what ||
       begin.steps != client.operation->steps || begin.step != client.operation->done + 1)) {
    EndOperation(client, "ended early");
  }
  client.what = begin.what;
  client.step = begin.step;
  client.steps = begin.steps;
  client.began = clock_.Now();
  client.frames = 0;
  client.result.clear();
  client.notes.clear();
  client.session_started = false;
  client.pending.reset();
  // A monitor that says it will write is refused before the line is its:
  // nothing of that transaction reaches the encoder, not even the link
  // check and connect. (Its frames are checked too, for a client that says
  // one thing and does another.)
  if (client.role == StationClientRole::kMonitor && Writes(begin.what.kind)) {
    NotAllowed(client.id, "a monitor token may not write (" + OperationName(begin.what) + ")");
    return;
  }
  if (stopping_) {
    Send(client, wire::LineDown{"the station service is stopping"});
    return;
  }
  if (!line_open_) {
    // The line may have come back since the last try: the answer comes as
    // LineOpened or LineFailed.
    client.state = State::kAwaitingLine;
    awaiting_line_.push_back(client.id);
    out_.push_back(OpenLine{});
    return;
  }
  Admit(client);
}

// Gives the line, lets a live switch in between, or queues.
void LineArbiter::Admit(Client& client) {
  // A live switch goes between two frames of whatever holds the line, a gone
  // client's last exchange included.
  if (IsLiveTransaction(client) && (holder_ != 0 || inflight_)) {
    client.state = State::kLive;
    live_.push_back(client.id);
    Send(client, wire::Granted{});
    return;
  }
  // An exchange in flight with nobody holding the line is a gone client's:
  // the line is granted once its answer came or its time ran out, so that
  // the next client's first frame does not wait out that time in its own
  // answer's.
  if (holder_ == 0 && queue_.empty() && !inflight_) {
    client.state = State::kHolder;
    holder_ = client.id;
    Send(client, wire::Granted{});
    return;
  }
  client.state = State::kQueued;
  queue_.push_back(client.id);
  TellQueue();
}

void LineArbiter::OnFrame(Client& client, const ClientFrame& message) {
  if (!HasLine(client)) {
    Drop(client.id, "a frame came outside a transaction that has the line");
    return;
  }
  if (client.pending) {
    Drop(client.id, "a frame came before the last one was answered");
    return;
  }
  std::optional<SentFrame> frame = ReadSentFrame(message.bytes);
  if (!frame) {
    Drop(client.id, "a frame that the encoder does not take");
    return;
  }
  if (client.role == StationClientRole::kMonitor && frame->role == FrameRole::kWrite) {
    NotAllowed(client.id, "a monitor token may not write (" + SentFrameName(*frame) + ")");
    return;
  }
  const bool command = frame->role == FrameRole::kRead || frame->role == FrameRole::kWrite;
  if (IsLiveTransaction(client) && command && !IsLiveFrame(client, *frame)) {
    Drop(client.id, (client.what.kind == TransactionKind::kFeedEntry
                         ? "a live feed may only write the Radiotext entry it keeps (it sent "
                         : "a live transaction may only switch TA, clock or RadioText (it sent ") +
                        SentFrameName(*frame) + ")");
    return;
  }
  client.pending = std::move(frame);
  client.pending_since = clock_.Now();
}

void LineArbiter::OnEnd(Client& client, const ClientEnd& end) {
  if (client.state == State::kIdle) {
    Drop(client.id, "a transaction ended that had not begun");
    return;
  }
  // A transaction its client cancelled is logged as cancelled, whatever its
  // frames did before.
  EndTransaction(client, end.ending == StationEnding::kCancelled ? "cancelled" : std::string());
  TellQueue();
  MaybeFinishStop();
}

void LineArbiter::OnClaim(Client& client, const EntryClaimed& claimed) {
  if (client.role == StationClientRole::kMonitor) {
    NotAllowed(client.id, "a monitor token may not keep a Radiotext entry");
    return;
  }
  if (claimed.entry < 0 || claimed.entry >= kRadioTextEntries) {
    Drop(client.id, "a claim of a Radiotext entry that does not exist");
    return;
  }
  EntryClaim& claim = claims_[claimed.entry];
  if (claim.client == client.id) return;
  if (claim.client != 0) {
    Log(claim.label + " no longer keeps Radiotext entry " + std::to_string(claimed.entry + 1));
  }
  claim = EntryClaim{client.id, client.label, std::nullopt};
  Log(client.label + " keeps Radiotext entry " + std::to_string(claimed.entry + 1));
}

void LineArbiter::Drop(ClientId id, const std::string& reason) {
  Client* client = Find(id);
  if (client == nullptr) return;
  Log(client->label + " dropped: " + reason);
  Send(*client, wire::Error{reason});
  LetGo(id, "ended: " + reason, false);
}

void LineArbiter::NotAllowed(ClientId id, const std::string& reason) {
  Client* client = Find(id);
  if (client == nullptr) return;
  const std::string who = client->origin.address.empty() ? client->label : client->origin.address;
  Log("refused " + who +
      (client->token_name.empty() ? std::string() : " (token " + client->token_name + ")") + ": " +
      reason);
  // A token that is no good, or a monitor's that tried to write, counts
  // against its address; an operator's refusal does not.
  const bool failure = client->token_name.empty() || client->role == StationClientRole::kMonitor;
  Send(*client, wire::NotAllowed{reason});
  LetGo(id, "not allowed: " + reason, failure);
}

void LineArbiter::LetGo(ClientId id, const std::string& ending, bool failure) {
  Client* client = Find(id);
  if (client == nullptr) return;
  EndTransaction(*client, ending);
  if (client->operation) EndOperation(*client, ending);
  out_.push_back(CloseClient{id, failure});
  Forget(id);
  clients_.erase(id);
  TellQueue();
  Schedule();
  MaybeFinishStop();
}

// What a client that went away leaves: its watch and its claims.
void LineArbiter::Forget(ClientId id) {
  std::erase(watchers_, id);
  for (auto it = claims_.begin(); it != claims_.end();) {
    if (it->second.client == id) {
      Log(it->second.label + " no longer keeps Radiotext entry " + std::to_string(it->first + 1));
      it = claims_.erase(it);
    } else {
      ++it;
    }
  }
}

void LineArbiter::EndTransaction(Client& client, const std::string& ending) {
  const State state = client.state;
  if (state == State::kIdle) return;
  client.state = State::kIdle;
  client.pending.reset();
  if (opening_for_ == client.id) opening_for_ = 0;
  if (state == State::kQueued) {
    std::erase(queue_, client.id);
    return;
  }
  if (state == State::kAwaitingLine) {
    std::erase(awaiting_line_, client.id);
    return;
  }
  std::erase(live_, client.id);
  const std::string result = !ending.empty()         ? ending
                             : client.result.empty() ? "ok"
                                                     : client.result;
  if (client.steps == 0) {
    std::string shown = result;
    for (const std::string& note : client.notes) shown += "; " + note;
    Record(client, ServiceName(client.what), shown, client.frames,
           std::to_string(client.frames) + " frames", SecondsSince(client.began));
  } else {
    // One step of an operation: the operation is logged once, as it ends.
    if (!client.operation) {
      client.operation = Client::Operation{client.what, client.steps, 0, 0, client.began, {}};
    }
    Client::Operation& operation = *client.operation;
    operation.done = client.step;
    operation.frames += client.frames;
    for (const std::string& note : client.notes) {
      if (std::find(operation.notes.begin(), operation.notes.end(), note) ==
          operation.notes.end()) {
        operation.notes.push_back(note);
      }
    }
    if (result != "ok" || client.step == client.steps) EndOperation(client, result);
  }
  if (holder_ == client.id) {
    holder_ = 0;
    GrantNext();
  }
}

void LineArbiter::Record(const Client& client, const std::string& what, const std::string& result,
                         int frames, const std::string& counted, double seconds) {
  JournalRow row;
  row.kind = JournalKind::kTransaction;
  row.client = JournalName(client);
  row.what = what;
  row.result = result;
  row.frames = frames;
  row.seconds = seconds;
  Journal(row);
  Log(client.label + " · " + what + " · " + result + " · " + counted + " · " + Seconds(seconds));
  recent_.push_back({client.label, what, result, seconds, NowText()});
  if (recent_.size() > kRecentKept) recent_.pop_front();
}

std::string LineArbiter::JournalName(const Client& client) {
  if (client.origin.remote && !client.token_name.empty()) {
    return client.token_name + "@" + client.origin.address;
  }
  return client.label;
}

bool LineArbiter::CodeTaken(const std::string& code) {
  const MonoTime now = clock_.Now();
  while (!wrong_codes_.empty() && now - wrong_codes_.front() >= kFailureWindow) {
    wrong_codes_.pop_front();
  }
  if (wrong_codes_.size() >= kMostFailuresPerWindow) return false;
  if (code == settings_.link.connect_code) return true;
  wrong_codes_.push_back(now);
  if (wrong_codes_.size() == kMostFailuresPerWindow) {
    Log("wrong connect codes: " + std::to_string(kMostFailuresPerWindow) +
        " in a minute; no connect code a client gives is taken until the minute has passed");
  }
  return false;
}

void LineArbiter::EndOperation(Client& client, const std::string& ending) {
  if (!client.operation) return;
  const Client::Operation operation = std::move(*client.operation);
  client.operation.reset();
  std::string result = ending;
  for (const std::string& note : operation.notes) result += "; " + note;
  const std::string steps =
      operation.done == operation.steps
          ? std::to_string(operation.steps) + " steps"
          : std::to_string(operation.done) + " of " + std::to_string(operation.steps) + " steps";
  Record(client, ServiceName(operation.what), result, operation.frames,
         steps + " · " + std::to_string(operation.frames) + " frames",
         SecondsSince(operation.began));
}

void LineArbiter::GrantNext() {
  while (holder_ == 0 && !queue_.empty() && !inflight_) {
    if (!line_open_) {
      // LineOpened grants on; LineFailed tells the queue.
      out_.push_back(OpenLine{});
      break;
    }
    const ClientId id = queue_.front();
    queue_.pop_front();
    Client* next = Find(id);
    if (next == nullptr) continue;
    next->state = State::kHolder;
    next->began = clock_.Now();
    next->quiet_since = next->began;
    holder_ = id;
    Send(*next, wire::Granted{});
  }
  TellQueue();
}

std::string LineArbiter::HolderLabel() const {
  if (holder_ == kVerifier) return std::string(kVerifyName) + " (" + verify_step_name_ + ")";
  const Client* holder = Find(holder_);
  if (holder == nullptr) return "nobody";
  return holder->label + " (" + ServiceName(holder->what) + ")";
}

void LineArbiter::TellQueue() {
  // Nobody to name: the line only finishes a gone client's exchange.
  if (holder_ == 0) return;
  int ahead = 1;
  const std::string holder = HolderLabel();
  for (const ClientId id : queue_) {
    const Client* client = Find(id);
    if (client == nullptr) continue;
    Send(*client, wire::Queued{ahead++, holder});
  }
}

// --- The line ----------------------------------------------------------------

void LineArbiter::Schedule() {
  if (scheduling_) return;
  scheduling_ = true;
  bool served = true;
  while (served) {
    served = false;
    // Live switches first, then the holder. While an exchange is on the
    // line, frames that need none are still answered, so that a live
    // switch's own frame waits ready when the line comes free.
    const bool line_free = !inflight_;
    for (const ClientId id : std::vector<ClientId>(live_)) {
      Client* client = Find(id);
      if (client != nullptr && client->pending && Serve(*client, line_free)) {
        served = true;
        break;
      }
    }
    if (served) continue;
    if (Client* holder = Find(holder_); holder != nullptr && holder->pending) {
      served = Serve(*holder, line_free);
    } else if (holder_ == kVerifier && verify_ready_ && line_free) {
      // The verifier's next frame goes only once no live switch waits.
      verify_ready_ = false;
      NextVerifyFrame();
      served = true;
    }
  }
  MaybeVerify();
  scheduling_ = false;
}

bool LineArbiter::IsLiveFrame(const Client& client, const SentFrame& frame) const {
  if (client.what.kind != TransactionKind::kFeedEntry) return IsLiveSwitch(frame);
  // The feed's write of its own claimed entry: its text is as urgent as a
  // switch, and it is one frame.
  if (frame.role != FrameRole::kWrite ||
      frame.code != static_cast<std::uint8_t>(Command::kRadioTextEntry) ||
      frame.index != client.what.index) {
    return false;
  }
  const auto claim = claims_.find(frame.index);
  return claim != claims_.end() && claim->second.client == client.id;
}

void LineArbiter::AnswerHere(Client& client, Bytes bytes) {
  client.pending.reset();
  ++client.frames;
  Send(client, wire::Answer{std::move(bytes)});
  client.quiet_since = clock_.Now();
}

// Serves the client's waiting frame: answers it here, starts its exchange on
// the line, or opens the encoder session for it. False when it must wait:
// the line is not open, or (`line_free` false) another exchange is on it.
// What is answered here needs no line and never waits for one.
bool LineArbiter::Serve(Client& client, bool line_free) {
  const SentFrame frame = *client.pending;
  const bool can_send = line_open_ && line_free;
  // A live switch between another's frames has the session opened for it
  // and its own link check and connect answered here: a link check on the
  // line would end the holder's session.
  const bool between = client.state == State::kLive;
  switch (frame.role) {
    case FrameRole::kEnquiry:
      if (between && session_ == Session::kConnected) {
        AnswerHere(client, Bytes{kAck});
        return true;
      }
      if (!can_send) return false;
      if (between) {
        OpenSessionFor(client);
      } else {
        client.session_started = true;
        StartExchange(client.id, frame, Bytes{kEnq});
      }
      return true;
    case FrameRole::kConnect:
      if (client.code_given && !CodeTaken(frame.payload)) {
        if (client.result.empty()) client.result = "failed: wrong connect code refused";
        AnswerHere(client, Bytes{kNak});
        return true;
      }
      // The connect on the line always carries the service's own code. It
      // goes there as the client's own after the client's link check; in any
      // other order the service opens the session itself.
      if (session_ == Session::kConnected) {
        AnswerHere(client, Bytes{kAck});
        return true;
      }
      if (!can_send) return false;
      if (!between && client.session_started && session_ == Session::kChecked) {
        StartExchange(client.id, frame,
                      BytesOf(BuildFrame(Command::kConnect, 0, settings_.link.connect_code)));
      } else {
        OpenSessionFor(client);
      }
      return true;
    case FrameRole::kRead:
    case FrameRole::kWrite:
      break;
  }
  if (SwitchesTaOff(frame) && !IsLiveTransaction(client) && ta_hold_ != 0 &&
      ta_hold_ != client.id) {
    client.notes.push_back("TA frame held back");
    Notice(client, "TA kept on: " + ta_hold_label_ +
                       " switched it on; this TA frame was acknowledged, not sent");
    AnswerHere(client, Bytes{kAck});
    return true;
  }
  // A claimed entry is its claimer's from the claim on: another client's
  // write of it goes out with the claimer's text, or, before the claimer
  // sent any, is acknowledged and not sent. The client is told either way.
  const EntryClaim* claim = nullptr;
  if (frame.role == FrameRole::kWrite &&
      frame.code == static_cast<std::uint8_t>(Command::kRadioTextEntry)) {
    const auto found = claims_.find(frame.index);
    if (found != claims_.end() && found->second.client != client.id) claim = &found->second;
  }
  if (claim != nullptr) {
    const std::string note =
        "Radiotext entry " + std::to_string(frame.index + 1) + " is kept by the live feed";
    if (std::find(client.notes.begin(), client.notes.end(), note) == client.notes.end()) {
      client.notes.push_back(note);
      Notice(client, note);
    }
    if (!claim->frame) {
      AnswerHere(client, Bytes{kAck});
      return true;
    }
  }
  if (!can_send) return false;
  if (between && session_ != Session::kConnected) {
    OpenSessionFor(client);
    return true;
  }
  StartExchange(client.id, frame,
                claim != nullptr ? *claim->frame
                                 : BytesOf(BuildFrame(static_cast<Command>(frame.code), frame.index,
                                                      frame.payload)));
  return true;
}

// The service's own link check (when the session is closed) and connect,
// for `client`'s waiting frame; FinishExchange goes on from one to the next
// and then serves the frame.
void LineArbiter::OpenSessionFor(Client& client) {
  opening_for_ = client.id;
  if (session_ == Session::kChecked) {
    StartExchange(0, ConnectFrame(settings_.link.connect_code),
                  BytesOf(BuildFrame(Command::kConnect, 0, settings_.link.connect_code)));
  } else {
    StartExchange(0, LinkCheck(), Bytes{kEnq});
  }
}

void LineArbiter::StartExchange(ClientId id, const SentFrame& frame, Bytes line) {
  Client* client = Find(id);
  if (client != nullptr) {
    client->pending.reset();
    ++client->frames;
  }
  const bool link_check = frame.role == FrameRole::kEnquiry;
  if (link_check) session_ = Session::kClosed;
  // What reached the line while no exchange awaited it belongs to none: a
  // link check starts clean.
  if (id != kVerifier) line_used_ = clock_.Now();
  out_.push_back(WriteLine{line, link_check});
  out_.push_back(ArmReplyTimer{settings_.answer_time});
  inflight_ = Exchange{id, frame, std::move(line), {}};
  if (!watchers_.empty()) {
    // The code never leaves the service, not even to the monitor.
    const Bytes shown =
        frame.role == FrameRole::kConnect ? Masked(inflight_->line) : inflight_->line;
    Broadcast(client != nullptr ? client->label
              : id == kVerifier ? kVerifyName
                                : kOwnName,
              true, shown, 0, ReplyFault::kNone);
  }
}

std::size_t LineArbiter::BytesAwaited() const {
  if (!inflight_) return 0;
  if (inflight_->got.empty()) return 1;
  const std::size_t length = inflight_->frame.answer_length;
  return inflight_->got.size() >= length ? 0 : length - inflight_->got.size();
}

ArbiterActions LineArbiter::LineBytes(std::span<const std::uint8_t> bytes) {
  // Bytes that no exchange awaits belong to none and are dropped.
  if (!line_open_ || !inflight_ || bytes.empty()) return Take();
  Bytes& got = inflight_->got;
  got.insert(got.end(), bytes.begin(), bytes.end());
  if (got.size() >= inflight_->frame.answer_length || got.front() != kAck) FinishExchange(false);
  return Take();
}

ArbiterActions LineArbiter::AnswerTimedOut() {
  FinishExchange(true);
  return Take();
}

void LineArbiter::FinishExchange(bool timed_out) {
  if (!inflight_) return;
  out_.push_back(StopReplyTimer{});
  Exchange done = std::move(*inflight_);
  inflight_.reset();
  if (done.client != kVerifier) line_used_ = clock_.Now();
  const bool acknowledged = !timed_out && !done.got.empty() && done.got.front() == kAck;
  ReplyFault fault = ReplyFault::kNone;
  if (timed_out) {
    fault = ReplyFault::kNoReply;
  } else if (!acknowledged) {
    fault = ReplyFault::kNotAcknowledged;
  } else if (done.frame.role == FrameRole::kRead &&
             !CheckReadReply(done.got, done.frame.answer_length - 6)) {
    fault = ReplyFault::kBadChecksum;
  }
  if (done.frame.role == FrameRole::kEnquiry) {
    session_ = acknowledged ? Session::kChecked : Session::kClosed;
  } else if (done.frame.role == FrameRole::kConnect) {
    session_ = acknowledged ? Session::kConnected : Session::kClosed;
  }
  // An answer that did not come leaves the encoder in a state nobody knows.
  if (timed_out) session_ = Session::kClosed;
  Client* client = Find(done.client);
  if (!watchers_.empty()) {
    Broadcast(done.client == 0           ? kOwnName
              : done.client == kVerifier ? kVerifyName
              : client != nullptr        ? client->label
                                         : "gone",
              false, done.got, done.frame.answer_length, fault);
  }
  if (done.client == kVerifier) {
    OnVerifyAnswer(done, acknowledged, fault);
  } else {
    NoteInLedger(done, acknowledged, fault);
  }
  if (done.client == kVerifier) {
    // Goes on in Schedule, after any live switch that waits.
  } else if (done.client == 0) {
    Client* waiting = Find(opening_for_);
    if (waiting != nullptr && (!HasLine(*waiting) || !waiting->pending)) waiting = nullptr;
    if (waiting != nullptr && !acknowledged) {
      // The session the frame needs cannot be had: the frame fails as the
      // service's exchange did.
      if (waiting->result.empty()) {
        waiting->result = std::string("failed: ") + (timed_out ? "no answer to " : "refused: ") +
                          SentFrameName(done.frame);
      }
      AnswerHere(*waiting, done.got);
      opening_for_ = 0;
    } else if (waiting != nullptr && done.frame.role == FrameRole::kEnquiry) {
      StartExchange(0, ConnectFrame(settings_.link.connect_code),
                    BytesOf(BuildFrame(Command::kConnect, 0, settings_.link.connect_code)));
    } else {
      opening_for_ = 0;  // connected: Schedule serves the frame
    }
  } else if (client != nullptr && HasLine(*client)) {
    if (!acknowledged && client->result.empty()) {
      client->result = std::string("failed: ") + (timed_out ? "no answer to " : "refused: ") +
                       SentFrameName(done.frame);
    }
    if (acknowledged && SwitchesTaOn(done.frame) && IsLiveTransaction(*client)) {
      ta_hold_ = client->id;
      ta_hold_label_ = client->label;
    }
    if (acknowledged && SwitchesTaOff(done.frame)) {
      ta_hold_ = 0;
      ta_hold_label_.clear();
    }
    Send(*client, wire::Answer{done.got});
    client->quiet_since = clock_.Now();
  }
  if (holder_ == 0) GrantNext();
  Schedule();
  MaybeFinishStop();
}

// The ledger follows the line: a write the encoder acknowledged is what it
// holds, one it did not take (or whose answer did not come) leaves the item
// unknown, and a read tells what it holds in the write's own form. A read
// that finds something else than recorded means the encoder was changed
// past the service (its front panel, a restart): nothing recorded is trusted
// then.
void LineArbiter::NoteInLedger(const Exchange& done, bool acknowledged, ReplyFault fault) {
  const SentFrame& frame = done.frame;
  if (frame.role == FrameRole::kWrite) {
    const std::optional<ItemKey> key = ItemKeyOf(done.line);
    if (!key) return;
    if (acknowledged) {
      if (journal_ != nullptr) {
        const Client* client = Find(done.client);
        const Bytes* known = ledger_.Known(*key);
        // An unconfirmed item's frame is what the encoder held once, not
        // now: no "from" is claimed for it.
        if (known != nullptr && ledger_.Unconfirmed(*key)) known = nullptr;
        const std::optional<Bytes> before =
            known != nullptr ? std::optional<Bytes>(*known) : std::nullopt;
        for (const JournalRow& row :
             WriteRows(client != nullptr ? JournalName(*client) : "gone",
                       client != nullptr ? ServiceName(client->what) : "", done.line,
                       before ? &*before : nullptr, settings_.link.charset)) {
          Journal(row);
        }
      }
      Remember({*key, done.line});
      if (frame.code == static_cast<std::uint8_t>(Command::kRadioTextEntry)) {
        const auto claim = claims_.find(frame.index);
        if (claim != claims_.end() && claim->second.client == done.client) {
          claim->second.frame = done.line;
        }
      }
    } else {
      Unremember(*key);
    }
    return;
  }
  if (frame.role != FrameRole::kRead || fault != ReplyFault::kNone) return;
  // The encoder's clock runs on: its time is never what a write would send.
  if (frame.code == static_cast<std::uint8_t>(Command::kClockTime)) return;
  const std::size_t payload_length = frame.answer_length - 6;
  const std::optional<std::string> payload = CheckReadReply(done.got, payload_length);
  if (!payload) return;
  const Bytes held = BytesOf(BuildFrame(static_cast<Command>(frame.code), frame.index, *payload));
  const std::optional<ItemKey> key = ItemKeyOf(held);
  if (!key) return;
  // An unconfirmed item is only what the encoder held once: the read tells
  // what it holds now, and nothing else is put in doubt by it.
  if (const Bytes* known = ledger_.Known(*key);
      known != nullptr && *known != held && !ledger_.Unconfirmed(*key)) {
    const std::string name = SentFrameName(frame);
    Log("the encoder holds another " + name.substr(0, name.size() - 5) +
        " than the service recorded: the record starts again");
    ForgetRecord();
  }
  Remember({*key, held});
}

void LineArbiter::Broadcast(const std::string& client, bool sent, const Bytes& bytes,
                            std::size_t expected, ReplyFault fault) {
  const wire::LineEvent event{client, !sent, bytes, static_cast<int>(expected), fault};
  for (const ClientId id : watchers_) out_.push_back(SendMessage{id, event});
}

ArbiterActions LineArbiter::LineOpened() {
  // Without a record from the last run, the first pass comes one interval
  // after the line first opened.
  if (!pass_scheduled_) {
    next_pass_ = clock_.Now() + settings_.verify_every;
    pass_scheduled_ = true;
  }
  line_open_ = true;
  line_error_.clear();
  session_ = Session::kClosed;
  Journal(EventRow("line open", PortAddressText(settings_.link.port) + " at " +
                                    std::to_string(settings_.link.baud) + " baud"));
  Log("line " + PortAddressText(settings_.link.port) + " open at " +
      std::to_string(settings_.link.baud) + " baud");
  GrantNext();
  for (const ClientId id : std::exchange(awaiting_line_, {})) {
    if (Client* client = Find(id)) Admit(*client);
  }
  Schedule();
  return Take();
}

ArbiterActions LineArbiter::LineFailed(const std::string& error) {
  const bool changed = error != line_error_;
  line_error_ = error.empty() ? "cannot be opened" : error;
  if (changed) {
    Log("line " + PortAddressText(settings_.link.port) + " cannot be opened: " + line_error_ +
        "; trying again");
  }
  const wire::LineDown down{line_error_};
  for (const ClientId id : std::exchange(awaiting_line_, {})) {
    if (Client* client = Find(id)) {
      client->state = State::kIdle;
      Send(*client, down);
      Log(client->label + " · " + ServiceName(client->what) + " · refused: " + line_error_);
    }
  }
  if (holder_ == 0 && !inflight_) {
    for (const ClientId id : std::exchange(queue_, {})) {
      if (Client* client = Find(id)) {
        client->state = State::kIdle;
        Send(*client, down);
      }
    }
  }
  return Take();
}

ArbiterActions LineArbiter::LineLost(const std::string& reason) {
  if (!line_open_) return Take();
  line_open_ = false;
  session_ = Session::kClosed;
  line_error_ = "the line is lost: " + reason;
  Journal(EventRow("line lost", reason));
  Log("line " + PortAddressText(settings_.link.port) + " lost: " + reason);
  // Whatever comes back at the other end may be another encoder, or one
  // that lost its settings: what the record says is read back before anyone
  // trusts it again, and a pass under way ends without a verdict.
  ledger_.UnconfirmAll();
  unconfirmed_since_ = "since the line was lost";
  if (pass_) {
    pass_.reset();
    verify_status_.pass_running = false;
    next_pass_ = clock_.Now();
  }
  if (holder_ == kVerifier) {
    holder_ = 0;
    verify_ready_ = false;
  }
  for (auto& [id, client] : clients_) {
    if (!HasLine(client)) continue;
    Notice(client, line_error_);
    if (client.result.empty()) client.result = "failed: " + line_error_;
  }
  FinishExchange(true);
  return Take();
}

// --- Time --------------------------------------------------------------------

std::optional<MonoTime> LineArbiter::NextTick() const {
  std::optional<MonoTime> next;
  const auto consider = [&next](MonoTime at) {
    if (!next || at < *next) next = at;
  };
  for (const auto& [id, client] : clients_) {
    if (!HasLine(client) || id == opening_for_) continue;
    if (client.pending) {
      consider(client.pending_since + settings_.answer_time);
    } else if (!inflight_ || inflight_->client != id) {
      consider(client.quiet_since + settings_.stall);
    }
  }
  if (stopping_ && !stopped_ && (holder_ != 0 || !live_.empty())) consider(stop_deadline_);
  // Verification's next step: when the pass is due and the clients have
  // left the line quiet long enough.
  if (LineIdleForVerify() && (pass_ || !ledger_.empty())) {
    const MonoTime quiet = line_used_ + kVerifyQuiet;
    consider(pass_ ? quiet : std::max(next_pass_, quiet));
  }
  return next;
}

ArbiterActions LineArbiter::Tick() {
  const MonoTime now = clock_.Now();
  // A frame that could not go out within the answer time is answered with
  // nothing, as the encoder's silence would be: its client's wait ends.
  for (auto& [id, client] : clients_) {
    if (!HasLine(client) || !client.pending || id == opening_for_) continue;
    if (now - client.pending_since < settings_.answer_time) continue;
    if (client.result.empty())
      client.result = "failed: no answer to " + SentFrameName(*client.pending);
    AnswerHere(client, {});
  }
  // A client with the line that says nothing loses it, whatever it was in
  // the middle of; only a frame of its own on the line, or one the service
  // is opening the session for, is the service's wait, not the client's.
  std::vector<ClientId> stalled;
  for (const auto& [id, client] : clients_) {
    if (!HasLine(client) || client.pending || id == opening_for_) continue;
    if (inflight_ && inflight_->client == id) continue;
    if (now - client.quiet_since >= settings_.stall) stalled.push_back(id);
  }
  for (const ClientId id : stalled) {
    if (Client* client = Find(id)) {
      Log(client->label + " stalled for " + std::to_string(settings_.stall.count()) +
          " ms; its transaction ends");
      EndTransaction(*client, "ended: the client stalled");
    }
  }
  if (stopping_ && !stopped_ && now >= stop_deadline_) {
    for (auto& [id, client] : clients_) {
      if (!HasLine(client)) continue;
      Log("stopping: " + client.label + " still has the line after " +
          std::to_string(kStopGrace.count()) + " s; its transaction ends");
      EndTransaction(client, "ended: the station service stopped");
    }
  }
  if (!stalled.empty()) TellQueue();
  Schedule();
  MaybeFinishStop();
  return Take();
}

// --- Stopping ----------------------------------------------------------------

ArbiterActions LineArbiter::Stop() {
  if (stopping_) return Take();
  stopping_ = true;
  stop_deadline_ = clock_.Now() + kStopGrace;
  Log("stopping: the transactions under way finish first");
  // A verification step ends after the exchange on the line.
  if (pass_) {
    pass_.reset();
    verify_status_.pass_running = false;
  }
  if (holder_ == kVerifier && !inflight_) {
    holder_ = 0;
    verify_ready_ = false;
  }
  // Those still waiting will not be served.
  const wire::LineDown down{"the station service is stopping"};
  for (const ClientId id : std::exchange(queue_, {})) {
    if (Client* client = Find(id)) {
      client->state = State::kIdle;
      Send(*client, down);
    }
  }
  for (const ClientId id : std::exchange(awaiting_line_, {})) {
    if (Client* client = Find(id)) {
      client->state = State::kIdle;
      Send(*client, down);
    }
  }
  MaybeFinishStop();
  return Take();
}

void LineArbiter::MaybeFinishStop() {
  if (!stopping_ || stopped_ || inflight_ || holder_ != 0 || !live_.empty()) return;
  // An operation between two of its steps will get no more: its line is
  // written now, with the steps it had.
  for (auto& [id, client] : clients_) {
    if (client.operation) EndOperation(client, "ended: the station service stopped");
  }
  stopped_ = true;
  out_.push_back(Stopped{});
}

// --- Status ------------------------------------------------------------------

StationStatus LineArbiter::Status() const {
  StationStatus status;
  status.service = settings_.version;
  status.port = PortAddressText(settings_.link.port);
  status.baud = settings_.link.baud;
  status.charset = settings_.link.charset;
  status.line_open = line_open_;
  if (!line_open_) status.line_reason = line_error_.empty() ? kFirstOpenUnderWay : line_error_;
  const auto of = [this](ClientId id) {
    const Client* client = Find(id);
    return client == nullptr ? StationClientStatus{}
                             : StationClientStatus{client->label, ServiceName(client->what),
                                                   SecondsSince(client->began)};
  };
  if (holder_ == kVerifier) {
    status.holder = StationClientStatus{kVerifyName, verify_step_name_, 0};
  } else if (holder_ != 0) {
    status.holder = of(holder_);
  }
  for (const ClientId id : live_) status.live.push_back(of(id));
  for (const ClientId id : queue_) status.queue.push_back(of(id));
  status.recent.assign(recent_.begin(), recent_.end());
  status.ledger = LedgerSummaryOf(ledger_);
  for (const auto& [entry, claim] : claims_) {
    StationClaimStatus shown{entry + 1, claim.label, std::nullopt};
    // The entry's text as it went on the line: after the time (2), 64 bytes.
    if (claim.frame && claim.frame->size() == 71) {
      shown.text = std::string(claim.frame->begin() + 5, claim.frame->begin() + 69);
    }
    status.claims.push_back(std::move(shown));
  }
  if (ta_hold_ != 0) status.ta_kept_on_by = ta_hold_label_;
  return status;
}

}  // namespace corvex
