#pragma once
// Compare with the encoder: what a Send All of the settings would put into
// the encoder against what a Read All gives back.
//
// Each value is compared in the form a read of its own frame would give after
// Send All wrote it: the write frame is built as the send builds it and its
// payload decoded as the read decodes a reply. So what the encoder stores
// differently from how it was typed compares equal once sent: the PI's case,
// AF texts ("100.0", "100", blanks, a field that is no frequency), PS and
// RadioText texts cut to their width and padded, an entry or segment not in
// use whatever its text, a loop delay that segment 1 does not carry, a
// schedule page "03", a grayed box, texts under the rds wire setting. What a
// read never gives back (the schedule's times and spare slots, Send CT) and
// what has no meaning to compare (the clock's running date and time) are
// left out; the CT offset counts only when the settings send the clock.

#include <span>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/link/encoder_link.h"
#include "core/results.h"
#include "core/session.h"

namespace corvex {

// Which value a difference is about; with the indices of Difference it names
// the place in EncoderConfig.
enum class CompareItem : std::uint8_t {
  kPi,
  kProgramType,
  kMusicSpeech,
  kTrafficProgram,
  kTrafficAnnounce,
  kStereo,
  kArtificial,
  kCompressed,
  kDynamic,
  kAf,  // `field` names the field; the list travels in one frame and is taken whole
  kCtOffset,
  kClockEnable,
  kPsSegment,
  kLoopDelay,
  kSchedulePage,
  kScheduleEnabled,
  kRadioTextEnable,
  kRadioTextEntry,
};

// One value that differs. Texts are UTF-8 as a terminal or window shows
// them (the settings' Windows-1252 converted, control characters as \xNN,
// PS and RadioText texts in quotes, RadioText without its trailing blanks).
struct Difference {
  CompareItem what = CompareItem::kPi;
  MainTab tab = MainTab::kBasic;
  std::string section;  // "Basic", "PSN page 3", "Schedule Monday", "Radiotext"
  std::string item;     // "PI", "AF 2", "Segment 12", "Loop delay", "08:00 Page", "Entry 5"
  std::string file_value;
  std::string encoder_value;
  int page = -1;     // PS page 0..9
  int segment = -1;  // PS segment 0..49
  int day = -1;      // schedule day 0..6
  int hour = -1;     // schedule hour 0..23
  int entry = -1;    // RadioText entry 0..49
  int field = -1;    // AF field 0..6
  friend bool operator==(const Difference&, const Difference&) = default;
};

// Every value in which `file` and `encoder` differ once both are in the form
// a read gives, in the order of Read All: Basic, PS pages, schedule days,
// RadioText. `charset` is the wire setting the texts travel under.
std::vector<Difference> CompareConfigs(const EncoderConfig& file, const EncoderConfig& encoder,
                                       WireCharset charset);

// Puts the encoder's value of one difference into `mine`, as a read of that
// value would (cells shaded; the AF list as a whole, because it is one
// frame). After every difference is taken, CompareConfigs finds none.
void TakeEncoderValue(EncoderConfig& mine, const EncoderConfig& encoder, const Difference& diff);

// What one write frame the encoder acknowledged changed, named as a
// difference is named (section, item, place) so that a name from `diff
// --json` finds it: `before` is the write frame the encoder held for the
// item (null when nothing was known), `after` the one it took. The values
// come in the same shown form, the earlier one in file_value (empty when
// nothing was known), the new one in encoder_value. A write that set what
// was held already gives nothing; one of an item no comparison covers (a
// flag other than clock and RadioText, the schedule, the clock time) gives
// nothing either, and the caller names it by its frame.
std::vector<Difference> WriteDifferences(std::span<const std::uint8_t> after, const Bytes* before,
                                         WireCharset charset);

struct CompareResult {
  TransactionResult result;
  std::vector<Difference> differences;  // empty unless the read succeeded
  EncoderConfig encoder;                // what the read gave (partial after a failure)
};

// Read All into a scratch copy of `file_session` and CompareConfigs against
// its settings. The caller's session is not touched, and the Ui hears only
// the busy state, the steps, messages and failures: no Changed, so that a
// window never shows the scratch copy's values as its own.
CompareResult DiffWithEncoder(Ports& ports, const Session& file_session);

}  // namespace corvex
