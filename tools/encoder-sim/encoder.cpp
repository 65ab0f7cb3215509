/*
 * Decides and carries out what the simulated encoder does with one decoded frame. Judge builds a
 * Verdict and changes nothing: an enquiry is acknowledged, a connect is checked against the stored
 * code, any other frame is refused until a connect has been applied, a write is validated, and a
 * read gets an ACK followed by a reply frame built from the stored state. Apply then changes the
 * state: an enquiry clears the connection, a connect sets it, and a write stores its payload.
 * Apply does no checks of its own, so it relies on the frame having already passed Judge.
 */
#include "encoder.h"

#include <utility>

#include "command_table.h"

namespace corvex::sim {
namespace {

// The digit selects a PS page; the code turns it into an array index as c - '0', so '3' is page 3.
bool IsPageDigit(char c) { return c >= '0' && c <= '9'; }

// Where a single-valued parameter lives in the state (const or not).
template <typename State>
auto SingleValue(State& state, std::uint8_t code) -> decltype(&state.pi) {
  // Maps a single-valued code to its string field, or nullptr for codes stored in arrays. The
  // template lets the const Judge path and the non-const Apply path share one switch, with
  // constness following State.
  switch (code) {
    case kCodePi:
      return &state.pi;
    case kCodeTp:
      return &state.tp;
    case kCodeDi:
      return &state.di;
    case kCodeAf:
      return &state.af;
    case kCodePty:
      return &state.pty;
    case kCodeTa:
      return &state.ta;
    case kCodeMs:
      return &state.ms;
    case kCodeCt:
      return &state.ct;
    default:
      return nullptr;
  }
}

}  // namespace

Encoder::Encoder(EncoderState state, std::string connect_code)
    : state_(std::move(state)), connect_code_(std::move(connect_code)) {}

std::optional<std::string> Encoder::ReadPayload(const Frame& frame) const {
  const CommandSpec* entry = FindCommand(frame.code);
  // The index is checked against the table's max_index before any array is touched; an unknown
  // code also yields nullopt, which Judge reports as "index out of range".
  if (entry == nullptr || frame.index > entry->max_index) return std::nullopt;
  switch (frame.code) {
    case kCodeRadioText:
      return state_.radiotext[frame.index];
    case kCodeFlag:
      return state_.flags[frame.index];
    case kCodeSchedule:
      return state_.schedule[frame.index];
    case kCodePsSegment: {
      // A PS read request carries one payload character, the page digit. For page '3' the answer
      // is "3" plus the stored 10 characters (two delay digits and eight text characters), which
      // makes the table's 11.
      const char page = frame.payload[0];
      if (!IsPageDigit(page)) return std::nullopt;
      return page + state_.ps[page - '0'][frame.index];
    }
    default:
      if (const std::string* value = SingleValue(state_, frame.code)) return *value;
      return std::nullopt;
  }
}

std::string Encoder::CheckWrite(const Frame& frame) const {
  const CommandSpec* entry = FindCommand(frame.code);
  if (entry == nullptr) return "unknown command";
  if (frame.index > entry->max_index) return "index out of range";
  // PS segment and active-page writes carry the page digit first; no other part of the payload is
  // examined here.
  if ((frame.code == kCodePsSegment || frame.code == kCodeActivePage) &&
      !IsPageDigit(frame.payload[0])) {
    return "page digit out of range";
  }
  return {};
}

Verdict Encoder::Judge(const Frame& frame) const {
  Verdict verdict;
  Answer ack;
  ack.bytes = {kAck};
  // An enquiry is acknowledged whether or not a connection is open; Apply then ends the
  // connection.
  if (frame.kind == FrameKind::kEnquiry) {
    verdict.answer = ack;
    return verdict;
  }
  if (frame.code == kCodeConnect) {
    // A connect is judged before the connected check, so it is the only way out of the refused
    // state.
    if (frame.index != 0) {
      verdict.refusal = "index out of range";
    } else if (frame.payload != connect_code_) {
      verdict.refusal = "wrong connect code";
    } else {
      verdict.answer = ack;
    }
    return verdict;
  }
  // Every read and write before a successful connect is refused, and the encoder stays silent.
  if (!connected_) {
    verdict.refusal = "not connected";
    return verdict;
  }
  if (frame.kind == FrameKind::kWrite) {
    verdict.refusal = CheckWrite(frame);
    if (verdict.refusal.empty()) verdict.answer = ack;
    return verdict;
  }
  const std::optional<std::string> payload = ReadPayload(frame);
  if (!payload) {
    verdict.refusal = "index out of range";
    return verdict;
  }
  Answer reply;
  reply.is_read_reply = true;
  // The reply is ACK, then STX, code, index, payload, ETX and checksum. subspan(1) leaves the ACK
  // out of the XOR, so the checksum covers STX through ETX. An n-character payload gives n + 6
  // bytes.
  reply.bytes = {kAck, kStx, frame.code, frame.index};
  reply.bytes.insert(reply.bytes.end(), payload->begin(), payload->end());
  reply.bytes.push_back(kEtx);
  reply.bytes.push_back(XorChecksum(std::span(reply.bytes).subspan(1)));
  verdict.answer = std::move(reply);
  return verdict;
}

void Encoder::Apply(const Frame& frame) {
  // Because a link check disconnects, a sender must connect again after each check before it reads
  // or writes.
  if (frame.kind == FrameKind::kEnquiry) {
    connected_ = false;
    return;
  }
  if (frame.code == kCodeConnect) {
    connected_ = true;
    return;
  }
  // Reads change nothing.
  if (frame.kind != FrameKind::kWrite) return;
  switch (frame.code) {
    case kCodeRadioText:
      state_.radiotext[frame.index] = frame.payload;
      return;
    case kCodeFlag:
      state_.flags[frame.index] = frame.payload;
      return;
    case kCodeSchedule:
      state_.schedule[frame.index] = frame.payload;
      return;
    case kCodePsSegment:
      // The page digit picks the page; the remaining characters (delay digits and text) are
      // stored.
      state_.ps[frame.payload[0] - '0'][frame.index] = frame.payload.substr(1);
      return;
    case kCodeActivePage:
      state_.active_page = frame.payload[0];
      return;
    default:
      if (std::string* value = SingleValue(state_, frame.code)) *value = frame.payload;
      return;
  }
}

}  // namespace corvex::sim
