#pragma once
// The PS segment command 0x1C and the active page command 0x1D as pure
// functions. A segment travels with its page digit and the page's loop delay:
// page digit, two delay digits, eight characters, in the read reply and the
// write frame alike.

#include <optional>
#include <string>
#include <string_view>

#include "core/limits.h"
#include "core/link/frame.h"

namespace corvex {

inline constexpr std::size_t kSegmentPayload = 1 + 2 + kPsSegmentWidth;

// The read request for a segment of a page: index = segment, payload the
// page digit. Nothing for a page or segment out of range.
std::optional<MessageBuffer> EncodePsSegmentRequest(int page, int segment);
// The cell's first eight characters padded with blanks after the delay as
// two digits ("07", "42"); an empty cell goes out as "00" and eight blanks
// (not in use).
std::optional<MessageBuffer> EncodePsSegment(int page, int segment, int delay,
                                             std::string_view cell);

// What a read reply carries; delay 0 marks the segment not in use (its text
// is then empty, whatever the characters). Nothing when the delay digits are
// not decimal. The page digit of the reply is not compared with the request.
struct PsSegmentReply {
  int delay = 0;
  std::string text;
  friend bool operator==(const PsSegmentReply&, const PsSegmentReply&) = default;
};
std::optional<PsSegmentReply> DecodePsSegment(std::string_view payload);

std::optional<MessageBuffer> EncodeActivePage(int page);

}  // namespace corvex
