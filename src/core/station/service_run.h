#pragma once
// A short transaction the service runs for one of its own, the web page's
// API, as a client of the line arbiter like any other: a live switch (TA,
// clock enable, RadioText enable), one RadioText entry, or Make Active. The
// same transaction `corvex-cli ta on`, `radiotext set N TEXT` or
// `activate-page N` runs through the service, message for message and frame
// for frame (its begin, the link check, the connect, the transaction's
// frame, its end), each frame once the answer to the last came. The arbiter
// decides the rest as for every client: a live switch goes between two
// frames of whatever runs, the others wait their turn in the queue, a
// monitor's role is refused before anything reaches the line, and the
// record follows what the encoder acknowledged. No Qt and no waiting here:
// the service's side hands in what the arbiter sent, and sends on what this
// gives back.

#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"
#include "core/session.h"
#include "core/station/line_arbiter.h"
#include "core/station/station_wire.h"
#include "core/transaction_id.h"

namespace corvex {

// The frames of a live switch's transaction after its begin: the link
// check, the connect (with `connect_code`: the arbiter answers a client
// across the network from its own session whatever it holds) and the
// switch.
std::vector<Bytes> LiveSwitchFrames(TransactionKind kind, bool on, const std::string& connect_code);

// The frames of the transaction `what` after its begin, as the core's own
// transaction sends them for `session` (its settings, its character set,
// its connect code): a live switch (the switch's state is `what.on`), one
// RadioText entry (kSendRadioTextEntry, the entry `what.index` as
// `session` holds it) or Make Active (kMakeActive, the page `what.index`).
// Nothing for any other transaction, or one the core refuses before its
// port opens (an entry or page that does not exist).
std::vector<Bytes> ServiceRunFrames(const TransactionId& what, const Session& session);

class ServiceRun {
 public:
  // How the transaction ended.
  enum class Outcome {
    kUnderWay,
    kOk,          // the encoder acknowledged every frame
    kFailed,      // a frame was not acknowledged, or the line is down
    kNotAllowed,  // the arbiter refused it (a monitor, a removed token)
  };

  // `what`: a live switch (its kind and its new state), with the frames of
  // LiveSwitchFrames.
  explicit ServiceRun(TransactionId what, std::string connect_code = "%%%%%");
  // `what` with `frames` (ServiceRunFrames); fewer than three frames (no
  // link check, connect and command) fail at once.
  ServiceRun(TransactionId what, std::vector<Bytes> frames);

  // What to tell the arbiter first: the begin.
  std::vector<ClientEvent> Start() const;
  // What the arbiter sent; what to tell it next (a frame, the end).
  std::vector<ClientEvent> Hear(const wire::ServiceMessage& message);
  // The connection to the arbiter ended before the transaction did.
  void Closed();

  Outcome outcome() const { return outcome_; }
  bool done() const { return outcome_ != Outcome::kUnderWay; }
  // Why it failed or was refused, in the arbiter's or the link's words.
  const std::string& reason() const { return reason_; }
  // What the service told it on the way ("TA kept on: ...", "Radiotext
  // entry 3 is kept by the live feed").
  const std::vector<std::string>& notices() const { return notices_; }
  // Whether the arbiter put it in the queue behind another's transaction.
  bool waited() const { return waited_; }

 private:
  std::vector<ClientEvent> Finish(Outcome outcome, std::string reason, bool end);
  std::string FrameName(std::size_t index) const;

  TransactionId what_;
  std::vector<Bytes> frames_;
  std::size_t next_ = 0;  // the frame to send next
  bool granted_ = false;
  bool waited_ = false;
  Outcome outcome_ = Outcome::kUnderWay;
  std::string reason_;
  std::vector<std::string> notices_;
};

}  // namespace corvex
