#pragma once
// Cuts the byte stream that arrives from the program into link checks and
// frames. The encoder has no way to ask for a repeat, so anything that is not a
// well-formed frame is dropped without an answer and the framer looks for the
// next frame start.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace corvex::sim {

enum class FrameKind : std::uint8_t { kEnquiry, kRead, kWrite };

struct Frame {
  FrameKind kind = FrameKind::kEnquiry;
  std::uint8_t code = 0;
  std::uint8_t index = 0;
  std::string payload;            // payload characters, byte for byte
  std::vector<std::uint8_t> raw;  // the frame as received, checksum included

  bool operator==(const Frame&) const = default;
};

// Bytes the framer threw away, with the reason (for the log).
struct Discard {
  std::vector<std::uint8_t> bytes;
  std::string reason;

  bool operator==(const Discard&) const = default;
};

using FramerEvent = std::variant<Frame, Discard>;

[[nodiscard]] std::uint8_t XorChecksum(std::span<const std::uint8_t> bytes);

class Framer {
 public:
  // Appends received bytes and reports every frame and discard they complete,
  // in stream order.
  void Feed(std::span<const std::uint8_t> bytes, std::vector<FramerEvent>& events);

  // True while the start of a frame waits for the rest of it.
  [[nodiscard]] bool HasPartial() const { return !pending_.empty(); }

  // Drops an incomplete frame (the line went idle in the middle of it).
  void DropPartial(std::vector<FramerEvent>& events);

 private:
  void Scan(std::vector<FramerEvent>& events);
  // True when the bytes from `pos` hold a complete frame of `length` bytes:
  // ETX in its place and a matching checksum.
  [[nodiscard]] bool ValidAt(std::size_t pos, std::size_t length) const;

  std::vector<std::uint8_t> pending_;
};

}  // namespace corvex::sim
