#pragma once
// The simulated unit's behaviour for one received frame: whether it answers,
// with which bytes, and what the frame changes once it has been acknowledged.
// Answering and applying are separate steps so that an injected fault can
// withhold the acknowledgement and with it the change.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "encoder_state.h"
#include "framer.h"

namespace corvex::sim {

struct Answer {
  std::vector<std::uint8_t> bytes;  // ACK, then the reply frame for a read
  bool is_read_reply = false;
};

struct Verdict {
  std::optional<Answer> answer;  // nullopt: the encoder stays silent
  std::string refusal;           // why it stays silent (for the log)
};

class Encoder {
 public:
  Encoder(EncoderState state, std::string connect_code);

  // What the unit answers to `frame`; changes nothing.
  [[nodiscard]] Verdict Judge(const Frame& frame) const;

  // The frame's effect, applied once its acknowledgement has gone out: a link
  // check ends the connection, a connect opens it, a write stores its value.
  void Apply(const Frame& frame);

  [[nodiscard]] const EncoderState& state() const { return state_; }
  [[nodiscard]] bool connected() const { return connected_; }

 private:
  // The stored payload a read of `frame` returns; nullopt for a bad index.
  [[nodiscard]] std::optional<std::string> ReadPayload(const Frame& frame) const;
  // Checks a write's index and payload; the refusal reason, or empty.
  [[nodiscard]] std::string CheckWrite(const Frame& frame) const;

  EncoderState state_;
  std::string connect_code_;
  bool connected_ = false;
};

}  // namespace corvex::sim
