#pragma once
// The line monitor's core: each frame the link sends and each answer it takes
// turned into one line of text (time, direction, hex bytes, meaning, fault),
// and a log that keeps the newest lines. No Qt, so the command line and the
// window show the same lines.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/link/encoder_link.h"

namespace corvex {

struct TraceLine {
  long long ms = 0;       // since the first event the recorder saw
  bool sent = false;      // true: PC to encoder
  std::string hex;        // the bytes, two digits each, the connect code masked
  std::string meaning;    // ENQ, ACK, the command and index, the payload text
  std::string fault;      // empty when the exchange was good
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

// The newest `capacity` lines; older ones fall off the front.
class TraceLog {
 public:
  static constexpr std::size_t kDefaultCapacity = 10000;
  explicit TraceLog(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
  void Add(TraceLine line);
  void Clear() { lines_.clear(); }
  const std::deque<TraceLine>& lines() const { return lines_; }
  // One FormatTraceLine per line, each ending in '\n'.
  std::string Text() const;
  // A heading row, then ms,direction,hex,meaning,fault; fields holding a
  // comma, quote or line break are quoted with quotes doubled.
  std::string Csv() const;

 private:
  std::size_t capacity_;
  std::deque<TraceLine> lines_;
};

}  // namespace corvex
