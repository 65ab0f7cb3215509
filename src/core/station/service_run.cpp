/*
 * Builds the byte frames of one short transaction (a live switch, one RadioText entry or Make
 * Active) and sends them to the line arbiter one answer at a time. LiveSwitchFrames and
 * ServiceRunFrames make the list: a link-check byte, a connect frame, then the transaction's own
 * frames. ServiceRun keeps that list with a cursor and turns each arbiter message into the next
 * event to send. The caller calls Start once, hands every arbiter message to Hear, and calls
 * Closed if the connection ends. Once the outcome leaves kUnderWay, every later Start or Hear
 * returns nothing.
 */
#include "core/station/service_run.h"

#include <utility>
#include <variant>

#include "core/basic/basic_codec.h"
#include "core/flags/enable_flags.h"
#include "core/link/frame.h"
#include "core/operations/encoder_ledger.h"
#include "core/operations/transactions.h"

namespace corvex {

namespace {

// Copies the built message's bytes into a value of their own, so each frame stands alone in the
// list.
Bytes BytesOf(const MessageBuffer& built) {
  return Bytes(built.view().begin(), built.view().end());
}

// These three kinds are encoded straight from `on`, with no session settings, so ServiceRunFrames
// sends them to LiveSwitchFrames before anything else.
bool IsLiveSwitch(TransactionKind kind) {
  return kind == TransactionKind::kTrafficAnnouncement || kind == TransactionKind::kClockSwitch ||
         kind == TransactionKind::kRadioTextSwitch;
}

}  // namespace

std::vector<Bytes> LiveSwitchFrames(TransactionKind kind, bool on,
                                    const std::string& connect_code) {
  // The link check and the connect come first for every kind. For a kind outside the cases below,
  // the list holds only these two frames, and ServiceRun's three-frame minimum then fails it at
  // once.
  std::vector<Bytes> frames = {Bytes{kEnq},
                               BytesOf(BuildFrame(Command::kConnect, 0x00, connect_code))};
  switch (kind) {
    case TransactionKind::kTrafficAnnouncement:
      frames.push_back(BytesOf(EncodeTA(on)));
      break;
    case TransactionKind::kClockSwitch:
      // The clock and RadioText switches share EncodeFlag in bank A and differ only in their flag
      // and code.
      frames.push_back(BytesOf(EncodeFlag(kClockFlag, FlagBank::kA, on, kClockFlagCode)));
      break;
    case TransactionKind::kRadioTextSwitch:
      frames.push_back(BytesOf(EncodeFlag(kRadioTextFlag, FlagBank::kA, on, kRadioTextFlagCode)));
      break;
    default:
      break;  // not a switch: the run ends before any frame
  }
  return frames;
}

std::vector<Bytes> ServiceRunFrames(const TransactionId& what, const Session& session) {
  if (IsLiveSwitch(what.kind)) {
    return LiveSwitchFrames(what.kind, what.on, session.link.connect_code);
  }
  // Each case captures the index by value into the transaction that Rehearse runs against a
  // session.
  SessionTransaction transaction;
  const int index = what.index;
  switch (what.kind) {
    case TransactionKind::kSendRadioTextEntry:
      transaction = [index](Ports& ports, Session& run) {
        return SendOneRadioTextEntry(ports, run, index);
      };
      break;
    case TransactionKind::kMakeActive:
      // A page that does not exist returns an empty list before any rehearsal, and the
      // two-argument constructor then fails it as fewer than three frames.
      if (!IsValidPage(index)) return {};
      transaction = [index](Ports& ports, Session& run) {
        return ActivatePsPage(ports, run, index);
      };
      break;
    default:
      return {};
  }
  // The core's own transaction against a line that acknowledges all: its
  // command frames exactly, the link check and the connect put before them.
  Rehearsal rehearsal = Rehearse(session, transaction);
  // A rehearsal that failed, or one that sent no command frame, gives nothing, just as an unknown
  // kind does.
  if (!rehearsal.result || rehearsal.frames.empty()) return {};
  std::vector<Bytes> frames = {
      Bytes{kEnq}, BytesOf(BuildFrame(Command::kConnect, 0x00, session.link.connect_code))};
  // The rehearsed frames follow the two opening ones in their order, so a rehearsal of two frames
  // gives four in all.
  for (Bytes& frame : rehearsal.frames) frames.push_back(std::move(frame));
  return frames;
}

ServiceRun::ServiceRun(TransactionId what, std::string connect_code)
    : ServiceRun(what, LiveSwitchFrames(what.kind, what.on, connect_code)) {}

ServiceRun::ServiceRun(TransactionId what, std::vector<Bytes> frames)
    : what_(what), frames_(std::move(frames)) {
  // With fewer than three frames there is no command to send, so done() is true from the start and
  // Start and Hear return nothing.
  if (frames_.size() < 3) {
    outcome_ = Outcome::kFailed;
    reason_ = "not a transaction the service runs";
  }
}

// What the link calls each frame when its answer fails.
std::string ServiceRun::FrameName(std::size_t index) const {
  // Indexes 0 and 1 are always the link check and the connect. From index 2 on, the name depends
  // only on the kind, so every rehearsed frame of one entry reads "the RadioText entry".
  switch (index) {
    case 0:
      return "the link check";
    case 1:
      return "the connect";
    default:
      break;
  }
  switch (what_.kind) {
    case TransactionKind::kSendRadioTextEntry:
      return "the RadioText entry";
    case TransactionKind::kMakeActive:
      return "the active page";
    default:
      return "the switch";
  }
}

// Start only asks for the line; the first frame goes out when Hear sees Granted.
std::vector<ClientEvent> ServiceRun::Start() const {
  if (done()) return {};
  return {ClientBegin{what_, 0, 0, std::nullopt}};
}

// `end` decides whether the arbiter also gets ClientEnd, which happens only once the transaction
// has held the line.
std::vector<ClientEvent> ServiceRun::Finish(Outcome outcome, std::string reason, bool end) {
  outcome_ = outcome;
  reason_ = std::move(reason);
  if (!end) return {};
  return {ClientEnd{StationEnding::kDone}};
}

std::vector<ClientEvent> ServiceRun::Hear(const wire::ServiceMessage& message) {
  if (done()) return {};
  if (std::holds_alternative<wire::Granted>(message)) {
    // A repeated grant is ignored, so the cursor never skips a frame.
    if (granted_) return {};
    granted_ = true;
    return {ClientFrame{frames_[next_++]}};
  }
  if (const auto* answer = std::get_if<wire::Answer>(&message)) {
    // An answer that comes before the grant, or before any frame went out, matches no frame and is
    // dropped.
    if (!granted_ || next_ == 0) return {};
    // next_ has already moved past the frame sent. For example, after the connect went out next_
    // is 2, so the answer belongs to frame 1.
    const std::size_t answered = next_ - 1;
    // As the link takes an answer to a write: its first byte ACK.
    if (answer->bytes.empty() || answer->bytes.front() != kAck) {
      // For example, an empty answer after the connect ends the run as "no answer to the connect".
      return Finish(
          Outcome::kFailed,
          std::string(answer->bytes.empty() ? "no answer to " : "refused: ") + FrameName(answered),
          true);
    }
    // Each ACK releases one more frame. After the ACK to the last frame, for example the third of
    // three with next_ at 3, the run ends as kOk and tells the arbiter its end.
    if (next_ < frames_.size()) return {ClientFrame{frames_[next_++]}};
    return Finish(Outcome::kOk, {}, true);
  }
  if (const auto* notice = std::get_if<wire::Notice>(&message)) {
    // Notices are only kept; they never change the run's state.
    notices_.push_back(notice->text);
    return {};
  }
  if (std::holds_alternative<wire::Queued>(message)) {
    waited_ = true;
    return {};
  }
  if (const auto* down = std::get_if<wire::LineDown>(&message)) {
    // The transaction never had the line: nothing to end.
    return Finish(Outcome::kFailed, down->reason, false);
  }
  if (const auto* refused = std::get_if<wire::NotAllowed>(&message)) {
    // The arbiter refused the run before it held the line, so there is no end to send.
    return Finish(Outcome::kNotAllowed, refused->reason, false);
  }
  if (const auto* error = std::get_if<wire::Error>(&message)) {
    // An error also ends the run without an end event.
    return Finish(Outcome::kFailed, error->reason, false);
  }
  return {};  // Welcome: it waits
}

void ServiceRun::Closed() {
  // If the run is already done, its earlier outcome and reason stand.
  if (!done()) Finish(Outcome::kFailed, "the station service ended the transaction", false);
}

}  // namespace corvex
