/*
 * Runs one live switch as a client transaction. LiveSwitchFrames builds its frames up front, Start
 * gives the begin, and Hear answers each arbiter message. After the grant the first frame goes
 * out, each answer whose first byte is ACK sends the next frame, and the ACK to the last frame
 * ends the run with kOk and an end event. A refused frame, line down, refusal or error sets the
 * outcome once, and from then on done() makes Start and Hear return nothing.
 */
#include "core/station/live_switch_run.h"

#include <utility>
#include <variant>

#include "core/basic/basic_codec.h"
#include "core/flags/enable_flags.h"
#include "core/link/frame.h"

namespace corvex {

namespace {

Bytes BytesOf(const MessageBuffer& built) {
  return Bytes(built.view().begin(), built.view().end());
}

// What the link calls each frame when its answer fails.
const char* FrameName(std::size_t index) {
  switch (index) {
    case 0:
      return "the link check";
    case 1:
      return "the connect";
    default:
      return "the switch";
  }
}

}  // namespace

std::vector<Bytes> LiveSwitchFrames(TransactionKind kind, bool on,
                                    const std::string& connect_code) {
  // The ENQ and the connect come first for every kind, so a kind with no switch case leaves
  // exactly two frames, which the constructor treats as not a switch.
  std::vector<Bytes> frames = {Bytes{kEnq},
                               BytesOf(BuildFrame(Command::kConnect, 0x00, connect_code))};
  switch (kind) {
    case TransactionKind::kTrafficAnnouncement:
      frames.push_back(BytesOf(EncodeTA(on)));
      break;
    case TransactionKind::kClockSwitch:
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

LiveSwitchRun::LiveSwitchRun(TransactionId what, std::string connect_code)
    : what_(what), frames_(LiveSwitchFrames(what.kind, what.on, connect_code)) {
  // The run starts already failed, so Start and Hear return nothing and no frame reaches the line.
  if (frames_.size() != 3) {
    outcome_ = Outcome::kFailed;
    reason_ = "not a live switch";
  }
}

std::vector<ClientEvent> LiveSwitchRun::Start() const {
  if (done()) return {};
  return {ClientBegin{what_, 0, 0, std::nullopt}};
}

std::vector<ClientEvent> LiveSwitchRun::Finish(Outcome outcome, std::string reason, bool end) {
  outcome_ = outcome;
  reason_ = std::move(reason);
  if (!end) return {};
  return {ClientEnd{StationEnding::kDone}};
}

std::vector<ClientEvent> LiveSwitchRun::Hear(const wire::ServiceMessage& message) {
  if (done()) return {};
  if (std::holds_alternative<wire::Granted>(message)) {
    // A repeated grant is ignored so the first frame is never sent twice.
    if (granted_) return {};
    granted_ = true;
    return {ClientFrame{frames_[next_++]}};
  }
  if (const auto* answer = std::get_if<wire::Answer>(&message)) {
    if (!granted_ || next_ == 0) return {};
    // next_ already points past the frame last sent, so the answer belongs to next_ - 1; for
    // example, after the grant sent frame 0, next_ is 1 and a refusal names the link check.
    const std::size_t answered = next_ - 1;
    // As the link takes an answer to a write: its first byte ACK.
    if (answer->bytes.empty() || answer->bytes.front() != kAck) {
      return Finish(
          Outcome::kFailed,
          std::string(answer->bytes.empty() ? "no answer to " : "refused: ") + FrameName(answered),
          true);
    }
    // An answer with next_ at 3 is the answer to the switch frame itself, which ends the run.
    if (next_ < frames_.size()) return {ClientFrame{frames_[next_++]}};
    return Finish(Outcome::kOk, {}, true);
  }
  if (const auto* notice = std::get_if<wire::Notice>(&message)) {
    notices_.push_back(notice->text);
    return {};
  }
  if (const auto* down = std::get_if<wire::LineDown>(&message)) {
    // The transaction never had the line: nothing to end.
    return Finish(Outcome::kFailed, down->reason, false);
  }
  if (const auto* refused = std::get_if<wire::NotAllowed>(&message)) {
    return Finish(Outcome::kNotAllowed, refused->reason, false);
  }
  if (const auto* error = std::get_if<wire::Error>(&message)) {
    return Finish(Outcome::kFailed, error->reason, false);
  }
  return {};  // Welcome, Queued: it waits
}

void LiveSwitchRun::Closed() {
  // An outcome already set is kept; only a run still under way is marked failed.
  if (!done()) Finish(Outcome::kFailed, "the station service ended the transaction", false);
}

}  // namespace corvex
