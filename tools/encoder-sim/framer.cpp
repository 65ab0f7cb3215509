#include "framer.h"

#include <algorithm>
#include <optional>

#include "command_table.h"

namespace corvex::sim {

std::uint8_t XorChecksum(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes) sum ^= b;
  return sum;
}

void Framer::Feed(std::span<const std::uint8_t> bytes, std::vector<FramerEvent>& events) {
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  Scan(events);
}

void Framer::DropPartial(std::vector<FramerEvent>& events) {
  if (pending_.empty()) return;
  events.emplace_back(Discard{std::move(pending_), "incomplete frame, line idle"});
  pending_.clear();
}

bool Framer::ValidAt(std::size_t pos, std::size_t length) const {
  if (pending_.size() - pos < length || length < 2) return false;
  const std::uint8_t* frame = pending_.data() + pos;
  return frame[length - 2] == kEtx &&
         frame[length - 1] == XorChecksum(std::span(frame, length - 1));
}

void Framer::Scan(std::vector<FramerEvent>& events) {
  std::size_t pos = 0;
  std::vector<std::uint8_t> garbage;
  auto flush_garbage = [&] {
    if (garbage.empty()) return;
    events.emplace_back(Discard{std::move(garbage), "not a frame start"});
    garbage.clear();
  };
  auto discard = [&](std::size_t length, const char* reason) {
    flush_garbage();
    events.emplace_back(Discard{
        std::vector<std::uint8_t>(pending_.begin() + static_cast<std::ptrdiff_t>(pos),
                                  pending_.begin() + static_cast<std::ptrdiff_t>(pos + length)),
        reason});
    pos += length;
  };
  auto emit = [&](FrameKind kind, std::size_t length) {
    flush_garbage();
    Frame frame;
    frame.kind = kind;
    frame.raw.assign(pending_.begin() + static_cast<std::ptrdiff_t>(pos),
                     pending_.begin() + static_cast<std::ptrdiff_t>(pos + length));
    frame.code = frame.raw[1];
    frame.index = frame.raw[2];
    frame.payload.assign(frame.raw.begin() + 3, frame.raw.end() - 2);
    events.emplace_back(std::move(frame));
    pos += length;
  };
  // Length of the first ETX + matching checksum after the frame start at pos,
  // the end of a frame of unexpected length.
  auto find_frame_end = [&]() -> std::optional<std::size_t> {
    const std::size_t limit = std::min(pending_.size() - pos, std::size_t{kLongestFrame});
    for (std::size_t length = kFrameOverhead; length <= limit; ++length) {
      if (ValidAt(pos, length)) return length;
    }
    return std::nullopt;
  };

  while (pos < pending_.size()) {
    const std::uint8_t first = pending_[pos];
    if (first == kEnq) {
      flush_garbage();
      Frame enquiry;
      enquiry.kind = FrameKind::kEnquiry;
      enquiry.raw = {kEnq};
      events.emplace_back(std::move(enquiry));
      ++pos;
      continue;
    }
    if (first != kStx) {
      garbage.push_back(first);
      ++pos;
      continue;
    }
    const std::size_t available = pending_.size() - pos;
    if (available < 2) break;
    const CommandSpec* entry = FindCommand(pending_[pos + 1]);
    if (entry == nullptr) {
      // Unknown command: skip the whole frame if its end can be seen, so that
      // none of its bytes is taken for a link check.
      if (auto length = find_frame_end()) {
        discard(*length, "unknown command code");
      } else if (available < std::size_t{kLongestFrame}) {
        break;
      } else {
        discard(1, "unknown command code");
      }
      continue;
    }
    std::optional<std::size_t> read_length;
    std::optional<std::size_t> write_length;
    if (entry->read_request_payload) {
      read_length = static_cast<std::size_t>(*entry->read_request_payload + kFrameOverhead);
    }
    if (entry->write_payload) {
      write_length = static_cast<std::size_t>(*entry->write_payload + kFrameOverhead);
    }
    // A read request is the shorter frame; it is taken when its ETX and
    // checksum sit where a read request has them, otherwise the bytes must
    // make up a write frame.
    if (read_length && ValidAt(pos, *read_length)) {
      emit(FrameKind::kRead, *read_length);
      continue;
    }
    if (write_length && ValidAt(pos, *write_length)) {
      emit(FrameKind::kWrite, *write_length);
      continue;
    }
    const std::size_t longest = std::max(read_length.value_or(0), write_length.value_or(0));
    if (available < longest) break;  // may still become a valid frame
    // Malformed. Where a frame of the expected length ends in ETX, only its
    // checksum is wrong; otherwise look for the end of a frame of another
    // length; failing that the start byte was noise.
    bool dropped = false;
    for (std::optional<std::size_t> length : {read_length, write_length}) {
      if (length && pending_[pos + *length - 2] == kEtx) {
        discard(*length, "bad checksum");
        dropped = true;
        break;
      }
    }
    if (dropped) continue;
    if (auto length = find_frame_end()) {
      discard(*length, "wrong frame length");
    } else if (available < std::size_t{kLongestFrame}) {
      break;  // the end of a longer frame may still come
    } else {
      discard(1, "no frame end");
    }
  }
  flush_garbage();
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
}

}  // namespace corvex::sim
