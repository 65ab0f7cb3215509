#pragma once
// A live switch (TA, clock enable, RadioText enable) run by the service for
// one of its own, the web page's API, as a client of the line arbiter like
// any other: the same transaction `corvex-cli ta on` runs through the
// service, message for message and frame for frame (its begin, the link
// check, the connect, the switch's frame, its end), each frame once the
// answer to the last came. The arbiter decides the rest as for every
// client: the switch goes between two frames of whatever runs, a monitor's
// role is refused before anything reaches the line, and the record follows
// what the encoder acknowledged. No Qt and no waiting here: the service's
// side hands in what the arbiter sent, and sends on what this gives back.

#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"
#include "core/station/line_arbiter.h"
#include "core/station/station_wire.h"
#include "core/transaction_id.h"

namespace corvex {

// The frames of the switch's transaction after its begin: the link check,
// the connect (with `connect_code`: the arbiter answers a client across
// the network from its own session whatever it holds) and the switch.
std::vector<Bytes> LiveSwitchFrames(TransactionKind kind, bool on, const std::string& connect_code);

class LiveSwitchRun {
 public:
  // How the transaction ended.
  enum class Outcome {
    kUnderWay,
    kOk,          // the encoder acknowledged the switch
    kFailed,      // a frame was not acknowledged, or the line is down
    kNotAllowed,  // the arbiter refused it (a monitor, a removed token)
  };

  // `what`: a live switch (its kind and its new state).
  explicit LiveSwitchRun(TransactionId what, std::string connect_code = "%%%%%");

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
  // What the service told it on the way ("TA kept on: ...").
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  std::vector<ClientEvent> Finish(Outcome outcome, std::string reason, bool end);

  TransactionId what_;
  std::vector<Bytes> frames_;
  std::size_t next_ = 0;  // the frame to send next
  bool granted_ = false;
  Outcome outcome_ = Outcome::kUnderWay;
  std::string reason_;
  std::vector<std::string> notices_;
};

}  // namespace corvex
