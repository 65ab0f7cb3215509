/*
 * Turns each run of bytes the link sends or takes into a TraceLine of elapsed time, direction,
 * hex, meaning and fault, and formats such lines as text or CSV. TraceRecorder describes each
 * event at once and hands the line to its sink. TraceLog instead copies up to kKeptBytes of each
 * event into a ring of TraceEvents, and only describes them through DescribeEvent when Line, Text
 * or Csv is called; DescribeEvent reaches the same DescribeSent and DescribeAnswerOf paths. For a
 * connect frame, the bytes from index 3 up to the checksum are masked in the hex and the meaning,
 * and TraceLog zeroes them before storing. Both observers count milliseconds from the first event
 * they see.
 */
#include "core/link/trace.h"

#include <algorithm>
#include <cstdio>

#include "core/link/command_table.h"

namespace corvex {
namespace {

constexpr std::uint8_t kNak = 0x15;

// Null for a code the command table does not know, so FrameMeaning falls back to "command XX".
const char* CommandName(std::uint8_t code) {
  const CommandInfo* info = CommandInfoOf(code);
  return info != nullptr ? info->trace_name : nullptr;
}

// Bytes at indices in [mask_from, mask_to) print as "**"; passing 0, 0 masks nothing. Example:
// {0x02, 0x41, 0x00} with mask 1..2 gives "02 ** 00". Three characters per byte are reserved for
// two digits and a space.
std::string Hex(std::span<const std::uint8_t> bytes, std::size_t mask_from, std::size_t mask_to) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ' ';
    if (i >= mask_from && i < mask_to) {
      out += "**";
    } else {
      // High nibble first, then low nibble: 0xA5 gives "A5".
      out += kDigits[bytes[i] >> 4];
      out += kDigits[bytes[i] & 0x0F];
    }
  }
  return out;
}

// Printable payload characters as they are, others as \xNN.
std::string PayloadText(std::span<const std::uint8_t> bytes) {
  std::string out = "\"";
  for (const std::uint8_t b : bytes) {
    // A quote and a backslash are escaped as well, so a quote inside the payload cannot be read as
    // the closing quote.
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
      out += static_cast<char>(b);
    } else {
      out += "\\x" + HexByte(b);
    }
  }
  return out + "\"";
}

// Five bytes is the smallest frame (STX, code, index, ETX, checksum), so a shorter run is never
// treated as a connect frame.
bool IsConnectFrame(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 5 && bytes[0] == kStx &&
         bytes[1] == static_cast<std::uint8_t>(Command::kConnect);
}

// STX code index payload ETX checksum.
std::string FrameMeaning(std::span<const std::uint8_t> frame, bool masked) {
  // Anything shorter than a frame, or not starting with STX, gets no decoding at all.
  if (frame.size() < 5 || frame[0] != kStx) return "unframed bytes";
  const char* name = CommandName(frame[1]);
  std::string out = name != nullptr ? name : "command " + HexByte(frame[1]);
  out += " #" + HexByte(frame[2]);
  // The payload is everything between the index byte and the last two bytes (ETX and checksum), so
  // a 5-byte frame has an empty payload. The ETX byte itself is not checked.
  const auto payload = frame.subspan(3, frame.size() - 5);
  if (masked) {
    // When masked, there is one '*' per payload byte, so the length stays visible but the content
    // does not. An empty masked payload still prints as "".
    out += " \"" + std::string(payload.size(), '*') + "\"";
  } else if (!payload.empty()) {
    out += " " + PayloadText(payload);
  }
  return out;
}

}  // namespace

std::string FormatTraceLine(const TraceLine& line) {
  char head[32];
  std::snprintf(head, sizeof head, "+%6lld ms  %s  ", line.ms, line.sent ? "tx" : "rx");
  std::string out = head;
  // With no hex, its two-space separator is left out as well.
  if (!line.hex.empty()) out += line.hex + "  ";
  out += line.meaning;
  if (!line.fault.empty()) out += "  !! " + line.fault;
  return out;
}

// A single ENQ byte is decoded by name before the frame check, which would otherwise call it
// "unframed bytes".
TraceLine DescribeSent(long long ms, std::span<const std::uint8_t> bytes) {
  TraceLine line{ms, true, {}, {}, {}};
  const bool connect = IsConnectFrame(bytes);
  // Example with an 8-byte connect frame: the first 6 bytes are printed with indices 3 to 5
  // masked, then the ETX byte (index 6) in clear, then "**" for the checksum. The result looks
  // like "02 XX XX ** ** ** YY **".
  if (connect) {
    // Code characters and the checksum, which is their XOR with the rest.
    line.hex = Hex(bytes.first(bytes.size() - 2), 3, bytes.size()) + ' ' +
               HexByte(bytes[bytes.size() - 2]) + " **";
  } else {
    line.hex = Hex(bytes, 0, 0);
  }
  if (bytes.size() == 1 && bytes[0] == kEnq) {
    line.meaning = "ENQ";
  } else {
    // The connect flag also masks the payload in the meaning.
    line.meaning = FrameMeaning(bytes, connect);
  }
  return line;
}

namespace {

// `bytes` are the first of `total` bytes that came; the rest were not kept.
TraceLine DescribeAnswerOf(long long ms, std::span<const std::uint8_t> bytes, std::size_t total,
                           std::size_t expected, ReplyFault fault) {
  // The hex shows only the kept bytes; `total` also counts the ones that were dropped.
  TraceLine line{ms, false, Hex(bytes, 0, 0), {}, {}};
  // Example: 130 bytes came and 96 were kept, so the hex ends in " +34 more".
  if (total > bytes.size()) line.hex += " +" + std::to_string(total - bytes.size()) + " more";
  if (bytes.empty()) {
    line.meaning = "(nothing)";
  } else if (bytes[0] == kAck) {
    line.meaning = "ACK";
    // A frame that came only in part is not read for a meaning.
    if (expected > 1 && bytes.size() >= expected) {
      line.meaning += ", " + FrameMeaning(bytes.subspan(1, expected - 1), false);
    }
  } else if (bytes[0] == kNak) {
    line.meaning = "NAK";
  } else {
    line.meaning = "not ACK";
  }
  std::string fault_text;
  switch (fault) {
    case ReplyFault::kNone:
      break;
    case ReplyFault::kNoReply:
      // Example: expected 8 and 3 bytes came, giving "time-out, missing 5 of 8 bytes". Nothing at
      // all gives plain "time-out".
      fault_text = total == 0 ? "time-out"
                              : "time-out, missing " + std::to_string(expected - total) + " of " +
                                    std::to_string(expected) + " bytes";
      break;
    case ReplyFault::kNotAcknowledged:
      fault_text = !bytes.empty() && bytes[0] == kNak ? "NAK" : "not ACK";
      break;
    case ReplyFault::kBadChecksum:
      fault_text = "bad checksum";
      break;
    default:
      // Any other fault uses ReplyFaultText's wording.
      fault_text = ReplyFaultText(fault);
      break;
  }
  // Bytes beyond the expected count are appended to any fault. Example: expected 8, total 10, no
  // fault gives "stray bytes: 2".
  if (total > expected && fault != ReplyFault::kNoReply) {
    const std::string stray = "stray bytes: " + std::to_string(total - expected);
    fault_text = fault_text.empty() ? stray : fault_text + ", " + stray;
  }
  line.fault = fault_text;
  return line;
}

}  // namespace

TraceLine DescribeAnswer(long long ms, std::span<const std::uint8_t> bytes, std::size_t expected,
                         ReplyFault fault) {
  // Total equals the bytes given, so no "+N more" appears.
  return DescribeAnswerOf(ms, bytes, bytes.size(), expected, fault);
}

// A stored connect frame already has zeroed bytes, and DescribeSent masks the same positions, so
// the line matches the live one. The "+N more" comes from event.size, because only kept() reaches
// DescribeSent.
TraceLine DescribeEvent(const TraceEvent& event) {
  if (event.sent) {
    TraceLine line = DescribeSent(event.ms, event.kept());
    if (event.size > event.kept().size()) {
      line.hex += " +" + std::to_string(event.size - event.kept().size()) + " more";
    }
    return line;
  }
  return DescribeAnswerOf(event.ms, event.kept(), event.size, event.expected, event.fault);
}

// The first call fixes the start, so the first event is at 0 ms.
long long TraceRecorder::Elapsed(MonoTime at) {
  if (!start_) start_ = at;
  return std::chrono::duration_cast<std::chrono::milliseconds>(at - *start_).count();
}

void TraceRecorder::FrameSent(MonoTime at, std::span<const std::uint8_t> bytes) {
  sink_(DescribeSent(Elapsed(at), bytes));
}

void TraceRecorder::AnswerTaken(MonoTime at, std::span<const std::uint8_t> bytes,
                                std::size_t expected, ReplyFault fault) {
  sink_(DescribeAnswer(Elapsed(at), bytes, expected, fault));
}

long long TraceLog::Elapsed(MonoTime at) {
  if (!start_) start_ = at;
  return std::chrono::duration_cast<std::chrono::milliseconds>(at - *start_).count();
}

// Returns a slot for the caller to overwrite, and counts it in added_.
TraceEvent& TraceLog::Next() {
  ++added_;
  if (size_ < capacity_) {
    // head_ is 0 until the ring is full, so the free places are in order.
    if (size_ == ring_.size()) ring_.emplace_back();
    return ring_[size_++];
  }
  TraceEvent& oldest = ring_[head_];
  head_ = (head_ + 1) % capacity_;
  return oldest;
}

void TraceLog::FrameSent(MonoTime at, std::span<const std::uint8_t> bytes) {
  // With capacity 0, Next and Event would take a modulo by zero.
  if (capacity_ == 0) return;
  const long long ms = Elapsed(at);
  TraceEvent& event = Next();
  event.ms = ms;
  // The full length is recorded even beyond kKeptBytes, so the line can report "+N more".
  event.size = static_cast<std::uint32_t>(bytes.size());
  // Every field is set because Next may return a slot still holding an older event.
  event.expected = 0;
  event.fault = ReplyFault::kNone;
  event.sent = true;
  const auto kept = bytes.first(std::min(bytes.size(), TraceEvent::kKeptBytes));
  std::copy(kept.begin(), kept.end(), event.bytes.begin());
  if (IsConnectFrame(bytes)) {
    // The code characters and the checksum (their XOR with the rest) are
    // blanked here, so that the log never holds them; the line masks them.
    std::fill(event.bytes.begin() + 3,
              event.bytes.begin() + static_cast<std::ptrdiff_t>(kept.size()), std::uint8_t{0});
    // The ETX is restored only when the whole frame was kept. The checksum stays zero, and a
    // cut-off frame keeps only its first three bytes.
    if (kept.size() == bytes.size()) event.bytes[kept.size() - 2] = bytes[bytes.size() - 2];  // ETX
  }
}

void TraceLog::AnswerTaken(MonoTime at, std::span<const std::uint8_t> bytes, std::size_t expected,
                           ReplyFault fault) {
  if (capacity_ == 0) return;
  const long long ms = Elapsed(at);
  TraceEvent& event = Next();
  event.ms = ms;
  event.size = static_cast<std::uint32_t>(bytes.size());
  event.expected = static_cast<std::uint32_t>(expected);
  event.fault = fault;
  event.sent = false;
  const auto kept = bytes.first(std::min(bytes.size(), TraceEvent::kKeptBytes));
  std::copy(kept.begin(), kept.end(), event.bytes.begin());
}

void TraceLog::Add(const TraceEvent& event) {
  if (capacity_ == 0) return;
  // The event's own ms is kept, and start_ is untouched.
  Next() = event;
}

void TraceLog::Clear() {
  // ring_ keeps its storage and added_ is not reset, so added() - size() still numbers the kept
  // events.
  head_ = 0;
  size_ = 0;
  start_.reset();
}

std::string TraceLog::Text() const {
  std::string out;
  // Each event is described here, so the formatting cost is paid only when the text is asked for.
  for (std::size_t i = 0; i < size_; ++i) out += FormatTraceLine(Line(i)) + '\n';
  return out;
}

namespace {
std::string CsvField(const std::string& field) {
  // A field is quoted only when it holds a comma, quote, CR or LF, with quotes doubled: say "a"
  // becomes "say ""a""".
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string out = "\"";
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}
}  // namespace

std::string TraceLog::Csv() const {
  std::string out = "ms,direction,hex,meaning,fault\n";
  for (std::size_t i = 0; i < size_; ++i) {
    // ms and direction never need quoting, so only the three text fields pass through CsvField.
    const TraceLine line = Line(i);
    out += std::to_string(line.ms) + ',' + (line.sent ? "tx" : "rx") + ',' + CsvField(line.hex) +
           ',' + CsvField(line.meaning) + ',' + CsvField(line.fault) + '\n';
  }
  return out;
}

}  // namespace corvex
