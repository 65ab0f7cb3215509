#pragma once
// An encoder in memory, as the real one keeps its parameters: ACK to the
// link check and to every write, a write's payload kept under its item
// (command, index, and for a PS segment the page digit), a read answered
// with what the item holds. For the core tests, where the simulator cannot
// run: no Qt, nothing of POSIX.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/link/frame.h"
#include "core/operations/encoder_ledger.h"
#include "fakes.h"
#include "frames.h"

namespace corvex::testing {

struct MemoryEncoder {
  std::map<ItemKey, std::string> held;
  // The answer to a read of an item nobody wrote; without one, or when it
  // gives nothing, the read goes unanswered.
  std::function<std::optional<std::string>(const Bytes& request)> unwritten;
  // The frames the encoder does not answer at all.
  std::function<bool(const Bytes& frame)> silent;

  static bool IsSegment(const Bytes& f) {
    return f.size() > 1 && f[1] == static_cast<std::uint8_t>(Command::kPsSegment);
  }
  // A request: STX, code, index, (page digit), ETX, sum.
  static bool IsRead(const Bytes& f) { return f.size() == (IsSegment(f) ? 6u : 5u); }
  static ItemKey KeyOf(const Bytes& f) {
    return {f[1], f[2], IsSegment(f) ? f[3] : std::uint8_t{0}};
  }
  // The key of a PS segment of `page` (0..9).
  static ItemKey Segment(int segment, int page) {
    return {static_cast<std::uint8_t>(Command::kPsSegment), static_cast<std::uint8_t>(segment),
            static_cast<std::uint8_t>('0' + page)};
  }
  static ItemKey Item(Command command, int index = 0) {
    return {static_cast<std::uint8_t>(command), static_cast<std::uint8_t>(index), 0};
  }

  FakeSerialPort::Reply Answer(const Bytes& f) {
    if (silent && silent(f)) return {{}};
    if (f.size() < 5) return {B({0x06})};  // the link check
    const ItemKey key = KeyOf(f);
    if (!IsRead(f)) {
      held[key] = std::string(f.begin() + 3, f.end() - 2);
      return {B({0x06})};
    }
    std::optional<std::string> payload;
    if (const auto found = held.find(key); found != held.end()) {
      payload = found->second;
    } else if (unwritten) {
      payload = unwritten(f);
    }
    if (!payload) return {{}};
    return {AckAndFrame(static_cast<Command>(f[1]), f[2], *payload)};
  }
  // The rig's port answers through this encoder, which must outlive it.
  void AnswerOn(FakeRig& rig) {
    rig.port.responder = [this](const Bytes& f) { return Answer(f); };
  }
};

}  // namespace corvex::testing
