#pragma once
// The line monitor's core: each frame the link sends and each answer it takes
// turned into one line of text (time, direction, hex bytes, meaning, fault),
// and a log that keeps the newest events and makes their lines when asked.
// No Qt, so the command line and the window show the same lines.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/link/encoder_link.h"

namespace corvex {

struct TraceLine {
  long long ms = 0;     // since the first event the recorder saw
  bool sent = false;    // true: PC to encoder
  std::string hex;      // the bytes, two digits each, the connect code masked
  std::string meaning;  // ENQ, ACK, the command and index, the payload text
  std::string fault;    // empty when the exchange was good
};

// One line of text: "+   12 ms  tx  02 01 00 03 00  PI #00".
std::string FormatTraceLine(const TraceLine& line);

// The line for bytes sent / an answer taken. The connect frame's code
// characters and its checksum (which would give the code away) become '*'.
TraceLine DescribeSent(long long ms, std::span<const std::uint8_t> bytes);
TraceLine DescribeAnswer(long long ms, std::span<const std::uint8_t> bytes, std::size_t expected,
                         ReplyFault fault);

// Listens on the link and hands each line to `sink` as it happens.
class TraceRecorder : public LinkObserver {
 public:
  explicit TraceRecorder(std::function<void(const TraceLine&)> sink) : sink_(std::move(sink)) {}
  void FrameSent(MonoTime at, std::span<const std::uint8_t> bytes) override;
  void AnswerTaken(MonoTime at, std::span<const std::uint8_t> bytes, std::size_t expected,
                   ReplyFault fault) override;

 private:
  long long Elapsed(MonoTime at);
  std::function<void(const TraceLine&)> sink_;
  std::optional<MonoTime> start_;
};

// What the log keeps of one frame or answer: the raw event, formatted into
// a TraceLine only when a line is shown or saved, so that listening costs a
// copy of a few bytes per exchange. The connect frame's code characters and
// checksum are blanked before the event is kept: the code is never held.
struct TraceEvent {
  // Room for the longest frame and answer of any command with some to spare;
  // bytes beyond it (a flood of stray bytes) are counted, not kept.
  static constexpr std::size_t kKeptBytes = 96;
  long long ms = 0;            // since the first event of the log (or its last Clear)
  std::uint32_t size = 0;      // bytes on the line, kept or not
  std::uint32_t expected = 0;  // an answer: how many bytes the exchange waited for
  ReplyFault fault = ReplyFault::kNone;
  bool sent = false;
  std::array<std::uint8_t, kKeptBytes> bytes{};
  std::span<const std::uint8_t> kept() const {
    return {bytes.data(), std::min<std::size_t>(size, kKeptBytes)};
  }
};

// The line an event becomes: the same as DescribeSent / DescribeAnswer made
// of the bytes as they happened.
TraceLine DescribeEvent(const TraceEvent& event);

// Listens on the link and keeps the newest `capacity` events; older ones
// fall off the front. Lines are numbered 0 (the oldest kept) to size() - 1.
class TraceLog : public LinkObserver {
 public:
  static constexpr std::size_t kDefaultCapacity = 10000;
  explicit TraceLog(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  void FrameSent(MonoTime at, std::span<const std::uint8_t> bytes) override;
  void AnswerTaken(MonoTime at, std::span<const std::uint8_t> bytes, std::size_t expected,
                   ReplyFault fault) override;
  // Keeps `event` as it is (its ms included).
  void Add(const TraceEvent& event);
  // Forgets every event; the next one is at 0 ms again.
  void Clear();

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  // Events ever added; the oldest one kept is number added() - size().
  std::uint64_t added() const { return added_; }
  const TraceEvent& Event(std::size_t i) const { return ring_[(head_ + i) % capacity_]; }
  TraceLine Line(std::size_t i) const { return DescribeEvent(Event(i)); }

  // One FormatTraceLine per line, each ending in '\n'.
  std::string Text() const;
  // A heading row, then ms,direction,hex,meaning,fault; fields holding a
  // comma, quote or line break are quoted with quotes doubled.
  std::string Csv() const;

 private:
  long long Elapsed(MonoTime at);
  TraceEvent& Next();

  std::size_t capacity_;
  std::vector<TraceEvent> ring_;  // grows to capacity_, then wraps
  std::size_t head_ = 0;          // the oldest event; 0 until the ring is full
  std::size_t size_ = 0;
  std::uint64_t added_ = 0;
  std::optional<MonoTime> start_;
};

}  // namespace corvex
