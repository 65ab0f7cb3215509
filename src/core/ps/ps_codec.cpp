/*
 * Builds and reads the frames of the PS segment command and the active page command. Each encoder
 * checks the page and the segment, puts the page in front as one digit and passes the payload to
 * BuildFrame with the segment as its index. The decoder turns the reply's two delay digits back
 * into a number and keeps the text only when that number is not zero.
 */
#include "core/ps/ps_codec.h"

namespace corvex {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool ValidSegment(int segment) { return segment >= 0 && segment < kPsSegments; }
// The page travels as one ASCII digit.
std::string PageDigit(int page) { return std::string(1, static_cast<char>('0' + page)); }

}  // namespace

std::optional<MessageBuffer> EncodePsSegmentRequest(int page, int segment) {
  if (!ValidSegment(segment) || !IsValidPage(page)) return std::nullopt;
  return BuildFrame(Command::kPsSegment, static_cast<std::uint8_t>(segment), PageDigit(page));
}

std::optional<MessageBuffer> EncodePsSegment(int page, int segment, int delay,
                                             std::string_view cell) {
  if (!ValidSegment(segment) || !IsValidPage(page)) return std::nullopt;
  // For page 3, delay 7 and cell "HELLO", the payload becomes "3", then "07", then "HELLO" padded
  // with blanks up to kSegmentPayload.
  std::string payload = PageDigit(page);
  if (cell.empty()) {
    // An empty cell ignores `delay`, so "00" goes out even when the page's delay is set.
    payload += "00" + std::string(kPsSegmentWidth, ' ');
  } else {
    payload += TwoDigits(delay);
    payload += cell.substr(0, kPsSegmentWidth);
    payload.resize(kSegmentPayload, ' ');
  }
  return BuildFrame(Command::kPsSegment, static_cast<std::uint8_t>(segment), payload);
}

std::optional<PsSegmentReply> DecodePsSegment(std::string_view payload) {
  // Byte 0 is the page digit and is skipped. Bytes 1 and 2 are the delay, so "42" gives 42, and
  // text starts at byte 3.
  const char tens = payload[1], units = payload[2];
  if (!IsDigit(tens) || !IsDigit(units)) return std::nullopt;
  const int delay = (tens - '0') * 10 + (units - '0');
  return PsSegmentReply{delay,
                        delay == 0 ? std::string() : std::string(payload.substr(3, kPsSegmentWidth))};
}

std::optional<MessageBuffer> EncodeActivePage(int page) {
  if (!IsValidPage(page)) return std::nullopt;
  return BuildFrame(Command::kActivePage, 0x00, PageDigit(page));
}

}  // namespace corvex
