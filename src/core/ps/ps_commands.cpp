#include "core/ps/ps_commands.h"

#include <string>
#include <utility>

#include "core/ps/ps_pages.h"

namespace corvex {

// Only segment 0 brings the page's loop delay, and only 1..99, the values the
// list can show: a segment 0 reported as not in use leaves the page's delay
// as it was (1 after the clear that starts a page read). Delay digits that
// are not decimal are no answer of a working encoder: the read fails and the
// cell is left alone.
bool ReadPsSegment(Ports& ports, EncoderConfig& config, int segment, int page,
                   const TextWire& wire) {
  const auto request = EncodePsSegmentRequest(page, segment);
  if (!request) return false;
  const auto payload = ports.link.ReadCommand(*request, kSegmentPayload);
  if (!payload) return false;
  const std::optional<PsSegmentReply> reply = DecodePsSegment(*payload);
  if (!reply) return ports.link.RefuseValue();

  DecodedRds kept = FromWire(reply->text, wire.charset);
  if (!kept.unmapped.empty() && wire.notes) {
    wire.notes->push_back(ReadNoteLine(
        "PSN page " + std::to_string(page + 1) + " segment " + std::to_string(segment + 1),
        reply->text, kept));
  }
  PsPageGrid& grid = config.ps.pages[page];
  const int row = PsPageSet::Row(segment), col = PsPageSet::Col(segment);
  grid.At(row, col) = std::move(kept.text);
  grid.Shade(row, col);
  ports.ui.Changed(Section::kPsPage, page);

  if (segment == 0 && reply->delay >= kMinLoopDelay) {
    config.ps.loop_delay[page] = static_cast<std::int16_t>(reply->delay);
    ports.ui.Changed(Section::kLoopDelay, page);
  }
  return true;
}

// The delay that goes out is what the list shows for the page (a stored value
// it cannot show shows "1"), and is stored as the page's delay.
bool SendPsSegment(Ports& ports, EncoderConfig& config, int segment, int page,
                   const TextWire& wire) {
  if (!IsValidPage(page) || segment < 0 || segment >= kPsSegments) return false;
  const int delay = ShownLoopDelay(config, page);
  std::int16_t& stored = config.ps.loop_delay[page];
  if (stored != delay) {
    stored = static_cast<std::int16_t>(delay);
    ports.ui.Changed(Section::kLoopDelay, page);
  }
  // Only the first eight characters ever go out; a look-alike longer than
  // its character (… as ...) can push the last ones off the display.
  const std::string_view cell = config.ps.Segment(page, segment);
  const auto frame =
      EncodePsSegment(page, segment, delay, ToWire(cell.substr(0, kPsSegmentWidth), wire.charset));
  return frame && ports.link.SendCommand(*frame);
}

bool SendActivePage(Ports& ports, int page) {
  const auto frame = EncodeActivePage(page);
  return frame && ports.link.SendCommand(*frame);
}

}  // namespace corvex
