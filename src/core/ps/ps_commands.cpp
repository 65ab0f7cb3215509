#include "core/ps/ps_commands.h"

#include <string>

#include "core/link/frame.h"
#include "core/ps/ps_pages.h"

namespace corvex {

namespace {

constexpr int kSegmentChars = 8;
// The page digit, two delay digits and the segment's eight characters, in
// the read reply and in the write frame alike.
constexpr std::size_t kSegmentPayload = 1 + 2 + kSegmentChars;
constexpr int kMinLoopDelay = 1;
constexpr int kMaxLoopDelay = 99;

bool ValidPage(int page) { return page >= 0 && page < kPsPages; }
bool ValidSegment(int segment) { return segment >= 0 && segment < kPsSegments; }

// The page travels as one ASCII digit.
std::string PageDigit(int page) { return std::string(1, static_cast<char>('0' + page)); }

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The loop delay that goes out with the page's segments: what cboLoopDelay
// shows for the page, a whole number 1..99 (a stored value the list cannot
// show shows "1").
int SendingLoopDelay(const Session& session, int page) {
  if (page == session.view.ps_page) return ShownLoopDelay(session);
  const int stored = session.config.ps.loop_delay[page];
  return stored >= kMinLoopDelay && stored <= kMaxLoopDelay ? stored : kMinLoopDelay;
}

}  // namespace

// The reply carries the page's loop delay and the segment's eight characters.
// Delay "00" marks the segment not in use: the cell is emptied, whatever the
// characters. Only segment 0 brings the page's loop delay, and only 1..99,
// the values the list can show: a segment 0 reported as not in use leaves the
// page's delay as it was (1 after the clear that starts a page read). Delay
// digits that are not decimal are no answer of a working encoder: the read
// fails and the cell is left alone.
bool ReadPsSegment(EncoderLink& link, Session& session, int segment, int page) {
  if (!ValidSegment(segment) || !ValidPage(page)) return false;
  const auto payload = link.ReadCommand(
      BuildFrame(Command::kPsSegment, static_cast<std::uint8_t>(segment), PageDigit(page)),
      kSegmentPayload);
  if (!payload) return false;
  // The page digit of the reply is not compared with the request.
  const char tens = (*payload)[1], units = (*payload)[2];
  if (!IsDigit(tens) || !IsDigit(units)) return false;
  const int delay = (tens - '0') * 10 + (units - '0');

  PsPageGrid& grid = session.config.ps.pages[page];
  const int row = PsPageSet::Row(segment), col = PsPageSet::Col(segment);
  grid.At(row, col) = delay == 0 ? std::string() : payload->substr(3, kSegmentChars);
  grid.Shade(row, col);
  link.ui().Changed(Section::kPsPage, page);

  if (segment == 0 && delay >= kMinLoopDelay) {
    session.config.ps.loop_delay[page] = static_cast<std::int16_t>(delay);
    link.ui().Changed(Section::kLoopDelay, page);
  }
  return true;
}

// The page's loop delay as two digits ("07", "42") and the cell's first eight
// characters padded with blanks; an empty cell goes out as "00" and eight
// blanks (not in use). The delay sent is stored as the page's delay.
bool SendPsSegment(EncoderLink& link, Session& session, int segment, int page) {
  if (!ValidSegment(segment) || !ValidPage(page)) return false;
  const int delay = SendingLoopDelay(session, page);
  std::int16_t& stored = session.config.ps.loop_delay[page];
  if (stored != delay) {
    stored = static_cast<std::int16_t>(delay);
    link.ui().Changed(Section::kLoopDelay, page);
  }

  const std::string& cell = session.config.ps.Segment(page, segment);
  std::string payload = PageDigit(page);
  if (cell.empty()) {
    payload += "00" + std::string(kSegmentChars, ' ');
  } else {
    payload += TwoDigits(delay) + cell.substr(0, kSegmentChars);
    payload.resize(kSegmentPayload, ' ');
  }
  return link.SendCommand(
      BuildFrame(Command::kPsSegment, static_cast<std::uint8_t>(segment), payload));
}

bool SendActivePage(EncoderLink& link, int page) {
  if (!ValidPage(page)) return false;
  return link.SendCommand(BuildFrame(Command::kActivePage, 0x00, PageDigit(page)));
}

}  // namespace corvex
