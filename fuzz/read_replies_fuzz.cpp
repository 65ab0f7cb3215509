// Feeds arbitrary bytes, as they could come from the port, to the reply check
// and to the decoder of every read command. Besides the sanitizers it checks
// that a value a decoder accepts goes back out as the same characters where
// the command carries the whole value both ways (PTY, DI, AF codes of the
// band, a RadioText or PS segment in use), so decoders and encoders cannot
// drift apart.
//
// Input: the bytes are an encoder's payload; each decoder takes the first
// bytes up to its command's payload length (shorter inputs skip it). The
// whole input also goes through the read-reply check at every length.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/basic/basic_codec.h"
#include "core/clock/clock_codec.h"
#include "core/flags/enable_flags.h"
#include "core/link/frame.h"
#include "core/ps/ps_codec.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"

using namespace corvex;

namespace {

// The payload characters of a frame BuildFrame made (between index and ETX).
std::string_view PayloadOf(const MessageBuffer& frame) {
  return {reinterpret_cast<const char*>(frame.bytes.data()) + 3, frame.length - 5};
}

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto take = [&](std::size_t length) { return input.substr(0, length); };

  if (size >= kPiPayload) Require(DecodePI(take(kPiPayload)).size() == kPiPayload);
  if (size >= kFlagPayload) {
    (void)DecodeFlag(take(kFlagPayload));
    if (const auto flags = DecodeDI(take(kFlagPayload))) {
      Require(PayloadOf(EncodeDI(*flags)) == take(kFlagPayload));
    }
  }
  if (size >= kPtyPayload) {
    if (const auto code = DecodePTY(take(kPtyPayload))) {
      Require(*code >= 0 && *code < kProgramTypes);
      Require(PayloadOf(*EncodePTY(*code)) == take(kPtyPayload));
    }
  }
  if (size >= kAfPayload) {
    if (const auto texts = DecodeAF(take(kAfPayload))) {
      // A code of the band (1 = 87.6 MHz .. 204 = 107.9 MHz) shows as a text
      // that a send turns back into the same code.
      for (std::size_t k = 0; k < texts->size(); ++k) {
        const int code = HexDigitValue(input[2 + 2 * k]) * 16 + HexDigitValue(input[3 + 2 * k]);
        if (code >= 1 && code <= 204) Require(AfCode((*texts)[k]) == code);
      }
    }
  }
  if (size >= kCtPayload) {
    if (const auto clock = DecodeCT(take(kCtPayload))) {
      ClockSettings settings;
      settings.rds_date = clock->rds_date;
      settings.rds_time = clock->rds_time;
      settings.ct_offset_index = clock->ct_offset_index;
      Require(ClockFitsFrame(settings, 1));
    }
  }
  if (size >= kEnableFlagPayload) (void)DecodeFlagValue(take(kEnableFlagPayload));
  if (size >= kSegmentPayload) {
    if (const auto segment = DecodePsSegment(take(kSegmentPayload))) {
      if (segment->delay != 0) {
        const auto frame = EncodePsSegment(0, 0, segment->delay, segment->text);
        Require(PayloadOf(*frame).substr(1) == take(kSegmentPayload).substr(1));
      } else {
        Require(segment->text.empty());
      }
    }
  }
  if (size >= kEntryPayload) {
    if (const auto entry = DecodeRadioTextEntry(take(kEntryPayload))) {
      if (entry->time != "00" && entry->text.find_first_not_of(' ') != std::string::npos) {
        const auto frame = EncodeRadioTextEntry(0, entry->time, entry->text);
        Require(PayloadOf(*frame) == take(kEntryPayload));
      }
    }
  }
  if (size >= kSlotPayload) {
    for (int day = 0; day < kScheduleDays; ++day) {
      if (const auto slot = DecodeScheduleEntry(take(kSlotPayload), day)) {
        Require(slot->page >= 1 && slot->page <= kPsPages);
      }
    }
  }
  // The reply check at every payload length the input allows.
  const std::span<const std::uint8_t> reply(data, size);
  for (std::size_t length = 0; length + 6 <= size && length <= 66; ++length) {
    if (const auto payload = CheckReadReply(reply, length)) Require(payload->size() == length);
  }
  return 0;
}
