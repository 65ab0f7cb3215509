/*
 * Compares two EncoderConfigs as the encoder would hold them: each setting is put into the frame
 * that writes it and decoded back as a read reply would give it, so spellings the encoder does not
 * keep apart do not count as differences. CompareConfigs runs the Basic, PS, Schedule and
 * RadioText comparers in that order, each appending Differences through one Collector.
 * DiffWithEncoder reads the encoder into a copy of the session and compares that copy with the
 * file. WriteDifferences turns a write frame into Differences by applying it to a blank config.
 * TakeEncoderValue copies the encoder's side of one Difference back into the operator's config.
 */
#include "core/operations/compare.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/basic/basic_codec.h"
#include "core/basic/basic_settings.h"
#include "core/charset/charset.h"
#include "core/clock/clock.h"
#include "core/flags/enable_flags.h"
#include "core/operations/transactions.h"
#include "core/ps/ps_codec.h"
#include "core/ps/ps_pages.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {

// Column indices used for grid access; the grid rows are addressed as the entry or hour plus one.
constexpr int kRtTimeCol = Col(RadioTextColumn::kTime);
constexpr int kRtTextCol = Col(RadioTextColumn::kText);
constexpr int kTimeCol = Col(ScheduleColumn::kTime);
constexpr int kPageCol = Col(ScheduleColumn::kPage);
constexpr int kEnabledCol = Col(ScheduleColumn::kEnabled);
// Shown for a PS segment whose decoded delay is 0 and for a RadioText entry whose Time digits mean
// not in use.
constexpr char kNotInUse[] = "(not in use)";

// The payload of a frame: after STX, code and index, before ETX and checksum.
std::string PayloadOf(const MessageBuffer& frame) {
  // A frame needs at least STX, code, index, ETX and checksum, so anything shorter yields an empty
  // payload; a 13-byte frame gives bytes 3..10, eight payload bytes.
  if (frame.length < 5) return {};
  return std::string(frame.bytes.begin() + 3,
                     frame.bytes.begin() + static_cast<std::ptrdiff_t>(frame.length - 2));
}

// Windows-1252 bytes as UTF-8, control characters as \xNN.
std::string Shown(std::string_view bytes) {
  std::string visible;
  for (const char ch : bytes) {
    const auto code = static_cast<unsigned char>(ch);
    // Control bytes and DEL are escaped first, so a carriage return reads as the four ASCII
    // characters \x0D; these pass through the Windows-1252 conversion unchanged.
    if (code < 0x20 || code == 0x7F) {
      // Eight bytes hold the four escape characters and the terminating null.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
      visible += escaped;
    } else {
      visible += ch;
    }
  }
  return Windows1252ToUtf8(visible);
}

std::string Quoted(std::string_view bytes) { return "\"" + Shown(bytes) + "\""; }
const char* OnOff(bool on) { return on ? "on" : "off"; }

// --- Basic -------------------------------------------------------------

// The PI as the encoder keeps it after SendPI: upper case. A text that has
// no frame stays as typed (Send All refuses it), so it differs.
std::string PiForm(const BasicSettings& basic) {
  // A PI that encodes is compared in its decoded form, so typed case does not show as a difference
  // when the decoded form is the same.
  const auto frame = EncodePI(basic.pi);
  return frame ? DecodePI(PayloadOf(*frame)) : basic.pi;
}

std::string PtyForm(int code) {
  // A code is named from kProgramTypeNames only when it both encodes and decodes; otherwise it is
  // labelled by number, for example "(index 32)", so two different invalid codes still differ.
  const auto frame = EncodePTY(code);
  if (frame) {
    if (const auto read = DecodePTY(PayloadOf(*frame))) return kProgramTypeNames[*read];
  }
  return "(index " + std::to_string(code) + ")";
}

bool FlagForm(const MessageBuffer& frame) { return DecodeFlag(PayloadOf(frame)); }

DiFlags DiForm(const BasicSettings& basic) {
  const DiFlags sent{IsChecked(basic.stereo), IsChecked(basic.artificial),
                     IsChecked(basic.compressed), IsChecked(basic.dynamic)};
  // If the DI payload does not decode, the flags as sent are compared instead.
  return DecodeDI(PayloadOf(EncodeDI(sent))).value_or(sent);
}

// SendAF: the frequencies first in field order, filler after them.
std::array<std::string, kAfFields> AfForm(const BasicSettings& basic) {
  // Fields AfCode rejects are skipped and the valid ones are packed to the front: with field 1
  // empty and field 2 holding a frequency, count is 1 and the frequency decodes into field 1. A
  // file and an encoder that place the same frequencies in different fields therefore compare
  // equal.
  std::array<int, kAfFields> codes{};
  std::size_t count = 0;
  for (const std::string& field : basic.af) {
    if (const std::optional<int> code = AfCode(field)) codes[count++] = *code;
  }
  // The typed fields are used when the packed frame does not decode.
  return DecodeAF(PayloadOf(EncodeAF(codes, count))).value_or(basic.af);
}

// --- PS ------------------------------------------------------------------

PsSegmentReply SegmentForm(const EncoderConfig& config, int page, int segment,
                           WireCharset charset) {
  const std::string_view cell = config.ps.Segment(page, segment);
  // The cell is cut to the segment width before conversion, and the delay is the one the page
  // shows, so the reply carries what the encoder would store.
  const auto frame = EncodePsSegment(page, segment, ShownLoopDelay(config, page),
                                     ToWire(cell.substr(0, kPsSegmentWidth), charset));
  // A segment without a frame is compared as a default reply.
  if (!frame) return {};
  PsSegmentReply reply = DecodePsSegment(PayloadOf(*frame)).value_or(PsSegmentReply{});
  // Text is converted back from the wire charset, so characters the charset cannot carry compare
  // as they would read back.
  reply.text = FromWire(reply.text, charset).text;
  return reply;
}

std::string SegmentShown(const PsSegmentReply& reply) {
  return reply.delay == 0 ? std::string(kNotInUse) : Quoted(reply.text);
}

// Only segment 1 carries the page's delay back; a page whose segment 1 is
// not in use reads as delay 1 (ReadPsSegment).
int LoopDelayForm(const PsSegmentReply& first) {
  // A page whose segment 1 is not in use replies with delay 0, which reads as kMinLoopDelay, so
  // such pages compare as having the minimum delay.
  return first.delay >= kMinLoopDelay ? first.delay : kMinLoopDelay;
}

// --- Schedule -------------------------------------------------------------

struct SlotForm {
  std::string page;  // the number, or the cell as typed when it is none
  bool enabled = false;
  bool page_number = false;
};

// Hour h of a day sits in grid row h+1; Enabled counts only when the cell is exactly "Yes".
SlotForm SlotFormOf(const ScheduleGrid& grid, int day, int hour) {
  const std::string& time = grid.At(hour + 1, kTimeCol);
  const std::string& page = grid.At(hour + 1, kPageCol);
  const bool enabled = grid.At(hour + 1, kEnabledCol) == "Yes";
  if (const auto frame = EncodeScheduleEntry(day, hour, time, page, enabled)) {
    if (const auto read = DecodeScheduleEntry(PayloadOf(*frame), day)) {
      // After the round trip the page is kept as its decoded number, so spellings of the same
      // number compare equal.
      return {std::to_string(read->page), read->enabled, true};
    }
  }
  // A row without a frame (Send All refuses the day): the typed cells.
  return {page, enabled, SchedulePageNumber(page).has_value()};
}

// --- RadioText -------------------------------------------------------------

RadioTextReply EntryForm(const RadioTextGrid& grid, int index, WireCharset charset) {
  const std::string_view text = grid.At(index + 1, kRtTextCol);
  const auto frame = EncodeRadioTextEntry(index, grid.At(index + 1, kRtTimeCol),
                                          ToWire(text.substr(0, kRadioTextWidth), charset));
  // Entries without a frame, or whose reply fails to decode, compare as not in use with empty
  // text.
  const RadioTextReply not_in_use{std::string(kNotInUseTime), {}};
  if (!frame) return not_in_use;
  RadioTextReply reply = DecodeRadioTextEntry(PayloadOf(*frame)).value_or(not_in_use);
  reply.text = FromWire(reply.text, charset).text;
  return reply;
}

std::string EntryShown(const RadioTextReply& reply) {
  // An entry whose Time digits mean not in use shows only the marker, whatever its text.
  if (DigitsNotInUse(reply.time)) return kNotInUse;
  std::string_view text = reply.text;
  // Trailing blanks are trimmed; an all-blank text gives npos from find_last_not_of, and npos + 1
  // wraps to 0, leaving an empty string.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  return "time " + reply.time + " " + Quoted(text);
}

// Appends Differences to a vector owned by the caller, which must outlive the Collector.
class Collector {
 public:
  explicit Collector(std::vector<Difference>& out) : out_(out) {}

  // Returns the element just pushed so callers can set page, segment, day, hour, field or entry on
  // it; the reference is only valid until the next Add, as push_back may reallocate.
  Difference& Add(CompareItem what, MainTab tab, std::string section, std::string item,
                  std::string file_value, std::string encoder_value) {
    Difference diff;
    diff.what = what;
    diff.tab = tab;
    diff.section = std::move(section);
    diff.item = std::move(item);
    diff.file_value = std::move(file_value);
    diff.encoder_value = std::move(encoder_value);
    out_.push_back(std::move(diff));
    return out_.back();
  }
  // Adds a Basic-tab difference only when the two shown values differ.
  void Basic(CompareItem what, std::string item, std::string mine, std::string theirs) {
    if (mine != theirs) Add(what, MainTab::kBasic, "Basic", std::move(item), mine, theirs);
  }
  // Adds an on/off difference only when the two switches differ.
  void Switch(CompareItem what, MainTab tab, std::string section, std::string item, bool mine,
              bool theirs) {
    if (mine != theirs)
      Add(what, tab, std::move(section), std::move(item), OnOff(mine), OnOff(theirs));
  }

 private:
  std::vector<Difference>& out_;
};

void CompareBasic(const EncoderConfig& file, const EncoderConfig& encoder, Collector& add) {
  const BasicSettings& f = file.basic;
  const BasicSettings& e = encoder.basic;
  const std::string pi_f = PiForm(f), pi_e = PiForm(e);
  // The PI is quoted so that differences in blanks stay visible.
  if (pi_f != pi_e) add.Basic(CompareItem::kPi, "PI", Quoted(pi_f), Quoted(pi_e));
  add.Basic(CompareItem::kProgramType, "Programme type", PtyForm(f.program_type),
            PtyForm(e.program_type));
  // M/S: "1" is Music, list position 0.
  add.Basic(CompareItem::kMusicSpeech, "Music/Speech",
            kMusicSpeechNames[FlagForm(EncodeMS(f.music_speech == 0)) ? 0 : 1],
            kMusicSpeechNames[FlagForm(EncodeMS(e.music_speech == 0)) ? 0 : 1]);
  // TP, TA and the DI flags are compared after a frame round trip, so only the state a read would
  // return counts.
  add.Switch(CompareItem::kTrafficProgram, MainTab::kBasic, "Basic", "Traffic programme",
             FlagForm(EncodeTP(IsChecked(f.traffic_program))),
             FlagForm(EncodeTP(IsChecked(e.traffic_program))));
  add.Switch(CompareItem::kTrafficAnnounce, MainTab::kBasic, "Basic", "Traffic announcement",
             FlagForm(EncodeTA(f.traffic_announce)), FlagForm(EncodeTA(e.traffic_announce)));
  const DiFlags di_f = DiForm(f), di_e = DiForm(e);
  add.Switch(CompareItem::kStereo, MainTab::kBasic, "Basic", "Stereo", di_f.stereo, di_e.stereo);
  add.Switch(CompareItem::kArtificial, MainTab::kBasic, "Basic", "Artificial head", di_f.artificial,
             di_e.artificial);
  add.Switch(CompareItem::kCompressed, MainTab::kBasic, "Basic", "Compressed", di_f.compressed,
             di_e.compressed);
  add.Switch(CompareItem::kDynamic, MainTab::kBasic, "Basic", "Dynamic PTY", di_f.dynamic,
             di_e.dynamic);
  // AF fields are compared position by position after packing, and each difference records its
  // 0-based field.
  const auto af_f = AfForm(f), af_e = AfForm(e);
  for (int k = 0; k < kAfFields; ++k) {
    if (af_f[k] == af_e[k]) continue;
    add.Add(CompareItem::kAf, MainTab::kBasic, "Basic", "AF " + std::to_string(k + 1), af_f[k],
            af_e[k])
        .field = k;
  }
  // Send All carries the offset only with the clock; the running date and
  // time have moved on by the time they are read.
  if (IsChecked(file.clock.send_ct) &&
      file.clock.ct_offset_index != encoder.clock.ct_offset_index) {
    // The offset label comes from CtOffsetEntries; an index outside that list is shown as "(index
    // N)" instead of being looked up.
    const std::vector<std::string> offsets = CtOffsetEntries();
    const auto offset = [&](int index) {
      return index >= 0 && index < static_cast<int>(offsets.size())
                 ? offsets[index] + " h"
                 : "(index " + std::to_string(index) + ")";
    };
    add.Basic(CompareItem::kCtOffset, "CT offset", offset(file.clock.ct_offset_index),
              offset(encoder.clock.ct_offset_index));
  }
  add.Switch(CompareItem::kClockEnable, MainTab::kBasic, "Basic", "Clock enable", file.clock_enable,
             encoder.clock_enable);
}

void ComparePs(const EncoderConfig& file, const EncoderConfig& encoder, WireCharset charset,
               Collector& add) {
  // Every page and segment is checked; the section name comes from StepName for that page.
  for (int page = 0; page < kPsPages; ++page) {
    const std::string section = StepName(MainTab::kPsn, page, 0);
    // The replies for segment 1 are kept because only they carry the page's loop delay.
    PsSegmentReply first_f, first_e;
    for (int segment = 0; segment < kPsSegments; ++segment) {
      const PsSegmentReply f = SegmentForm(file, page, segment, charset);
      const PsSegmentReply e = SegmentForm(encoder, page, segment, charset);
      if (segment == 0) {
        first_f = f;
        first_e = e;
      }
      // The delay of a segment in use is the page's; only whether it is in
      // use and its text matter here.
      if ((f.delay == 0) == (e.delay == 0) && f.text == e.text) continue;
      Difference& diff =
          add.Add(CompareItem::kPsSegment, MainTab::kPsn, section,
                  "Segment " + std::to_string(segment + 1), SegmentShown(f), SegmentShown(e));
      diff.page = page;
      diff.segment = segment;
    }
    // The delay is compared once per page, after its segments, from the two segment 1 replies.
    const int delay_f = LoopDelayForm(first_f), delay_e = LoopDelayForm(first_e);
    if (delay_f != delay_e) {
      add.Add(CompareItem::kLoopDelay, MainTab::kPsn, section, "Loop delay",
              std::to_string(delay_f) + " s", std::to_string(delay_e) + " s")
          .page = page;
    }
  }
}

void CompareSchedule(const EncoderConfig& file, const EncoderConfig& encoder, Collector& add) {
  for (int day = 0; day < kScheduleDays; ++day) {
    const std::string section = StepName(MainTab::kSchedule, 0, day);
    for (int hour = 0; hour < kScheduleHours; ++hour) {
      const SlotForm f = SlotFormOf(file.schedule.days[day], day, hour);
      const SlotForm e = SlotFormOf(encoder.schedule.days[day], day, hour);
      // The slot label is the hour's start, 60 minutes per hour, through MinToTime.
      const std::string when = MinToTime(60 * hour);
      // A page that is not a number is shown quoted, so a typed text and a number with the same
      // characters still read apart.
      if (f.page != e.page || f.page_number != e.page_number) {
        Difference& diff = add.Add(CompareItem::kSchedulePage, MainTab::kSchedule, section,
                                   when + " Page", f.page_number ? f.page : Quoted(f.page),
                                   e.page_number ? e.page : Quoted(e.page));
        diff.day = day;
        diff.hour = hour;
      }
      if (f.enabled != e.enabled) {
        Difference& diff =
            add.Add(CompareItem::kScheduleEnabled, MainTab::kSchedule, section, when + " Enabled",
                    f.enabled ? "Yes" : "No", e.enabled ? "Yes" : "No");
        diff.day = day;
        diff.hour = hour;
      }
    }
  }
}

void CompareRadioText(const EncoderConfig& file, const EncoderConfig& encoder, WireCharset charset,
                      Collector& add) {
  const std::string section = StepName(MainTab::kRadioText, 0, 0);
  add.Switch(CompareItem::kRadioTextEnable, MainTab::kRadioText, section, "Radiotext enable",
             file.radiotext_enable, encoder.radiotext_enable);
  for (int index = 0; index < kRadioTextEntries; ++index) {
    const RadioTextReply f = EntryForm(file.radiotext.grid, index, charset);
    const RadioTextReply e = EntryForm(encoder.radiotext.grid, index, charset);
    // The whole reply is compared, so a change in Time alone also counts.
    if (f == e) continue;
    add.Add(CompareItem::kRadioTextEntry, MainTab::kRadioText, section,
            "Entry " + std::to_string(index + 1), EntryShown(f), EntryShown(e))
        .entry = index;
  }
}

// Passes on the busy state, the steps, messages and failures of the scratch
// read; its values stay out of sight (no Changed, no read notes).
class ScratchUi : public ForwardingUi {
 public:
  using ForwardingUi::ForwardingUi;
  // The scratch read's values are kept out of the window: no change notices and no text notes
  // reach the real UI.
  void Changed(Section, int) override {}
  void ReportTextNote(const std::string&) override {}
};

// Puts the value a write frame sets into `config`, as a read of that value
// would give it back; false for a frame of no item the comparison covers.
bool PutWrite(EncoderConfig& config, std::span<const std::uint8_t> frame, WireCharset charset) {
  // The frame layout matches PayloadOf: byte 1 is the command, byte 2 the index, and the payload
  // runs up to the last two bytes.
  if (frame.size() < 5) return false;
  const auto code = static_cast<Command>(frame[1]);
  const std::uint8_t index = frame[2];
  const std::string payload(frame.begin() + 3, frame.end() - 2);
  BasicSettings& basic = config.basic;
  switch (code) {
    case Command::kPi:
      basic.pi = DecodePI(payload);
      return true;
    case Command::kTp:
      basic.traffic_program = Check(DecodeFlag(payload));
      return true;
    case Command::kTa:
      basic.traffic_announce = DecodeFlag(payload);
      return true;
    case Command::kMs:
      // A set flag means Music, stored as list position 0; a clear flag becomes 1, Speech.
      basic.music_speech = DecodeFlag(payload) ? 0 : 1;
      return true;
    case Command::kPty: {
      const std::optional<int> pty = DecodePTY(payload);
      if (pty) basic.program_type = *pty;
      return pty.has_value();
    }
    case Command::kDi: {
      const std::optional<DiFlags> flags = DecodeDI(payload);
      if (!flags) return false;
      basic.stereo = Check(flags->stereo);
      basic.artificial = Check(flags->artificial);
      basic.compressed = Check(flags->compressed);
      basic.dynamic = Check(flags->dynamic);
      return true;
    }
    case Command::kAf: {
      const auto fields = DecodeAF(payload);
      if (!fields) return false;
      for (int k = 0; k < kAfFields; ++k) basic.af[k] = (*fields)[k];
      return true;
    }
    case Command::kEnableFlag:
      // Only the clock and RadioText enable flags are covered; any other flag index returns false.
      if (payload.size() < 2) return false;
      if (index == kClockFlag) {
        config.clock_enable = DecodeFlagValue(payload);
      } else if (index == kRadioTextFlag) {
        config.radiotext_enable = DecodeFlagValue(payload);
      } else {
        return false;
      }
      return true;
    case Command::kPsSegment: {
      if (payload.size() < 3 || index >= kPsSegments) return false;
      // The page number is the first payload character read as a digit, and validity is checked
      // before the grid is touched.
      const int page = payload[0] - '0';
      const std::optional<PsSegmentReply> reply = DecodePsSegment(payload);
      if (!IsValidPage(page) || !reply) return false;
      PsPageGrid& grid = config.ps.pages[page];
      grid.At(PsPageSet::Row(index), PsPageSet::Col(index)) = FromWire(reply->text, charset).text;
      // Only segment index 0 carries the page delay, and a delay below kMinLoopDelay leaves the
      // stored delay unchanged.
      if (index == 0 && reply->delay >= kMinLoopDelay) {
        config.ps.loop_delay[page] = static_cast<std::int16_t>(reply->delay);
      }
      return true;
    }
    case Command::kRadioTextEntry: {
      if (index >= kRadioTextEntries) return false;
      const std::optional<RadioTextReply> reply = DecodeRadioTextEntry(payload);
      if (!reply) return false;
      RadioTextGrid& grid = config.radiotext.grid;
      // The Time is stored as it came in the reply, not renumbered.
      grid.At(index + 1, kRtTimeCol) = reply->time;
      grid.At(index + 1, kRtTextCol) = FromWire(reply->text, charset).text;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// Both configs start as defaults, so the only differences come from the items the frames set.
std::vector<Difference> WriteDifferences(std::span<const std::uint8_t> after, const Bytes* before,
                                         WireCharset charset) {
  EncoderConfig was, is;
  // A frame that sets no compared item gives no differences at all, even when `before` is given.
  if (!PutWrite(is, after, charset)) return {};
  // A `before` frame that is not covered is ignored, leaving `was` at its defaults.
  if (before != nullptr) (void)PutWrite(was, *before, charset);
  std::vector<Difference> differences = CompareConfigs(was, is, charset);
  // Without a previous frame there is no old value to show, so only the new value is kept.
  if (before == nullptr) {
    for (Difference& difference : differences) difference.file_value.clear();
  }
  return differences;
}

// Differences come out in section order Basic, PS, Schedule, RadioText, and in page, segment, day,
// hour or entry order within each section.
std::vector<Difference> CompareConfigs(const EncoderConfig& file, const EncoderConfig& encoder,
                                       WireCharset charset) {
  std::vector<Difference> differences;
  Collector add(differences);
  CompareBasic(file, encoder, add);
  ComparePs(file, encoder, charset, add);
  CompareSchedule(file, encoder, add);
  CompareRadioText(file, encoder, charset, add);
  return differences;
}

// Copies the encoder's raw values, not the round-tripped forms shown in the Difference; an item
// whose indices are out of range is left as it is.
void TakeEncoderValue(EncoderConfig& mine, const EncoderConfig& encoder, const Difference& diff) {
  BasicSettings& basic = mine.basic;
  const BasicSettings& theirs = encoder.basic;
  switch (diff.what) {
    case CompareItem::kPi:
      basic.pi = theirs.pi;
      return;
    case CompareItem::kProgramType:
      basic.program_type = theirs.program_type;
      return;
    case CompareItem::kMusicSpeech:
      basic.music_speech = theirs.music_speech;
      return;
    case CompareItem::kTrafficProgram:
      basic.traffic_program = theirs.traffic_program;
      return;
    case CompareItem::kTrafficAnnounce:
      basic.traffic_announce = theirs.traffic_announce;
      return;
    case CompareItem::kStereo:
      basic.stereo = theirs.stereo;
      return;
    case CompareItem::kArtificial:
      basic.artificial = theirs.artificial;
      return;
    case CompareItem::kCompressed:
      basic.compressed = theirs.compressed;
      return;
    case CompareItem::kDynamic:
      basic.dynamic = theirs.dynamic;
      return;
    case CompareItem::kAf:
      // The whole AF array is taken, since a difference in one field can come from packing the
      // other fields.
      basic.af = theirs.af;
      return;
    case CompareItem::kCtOffset:
      mine.clock.ct_offset_index = encoder.clock.ct_offset_index;
      return;
    case CompareItem::kClockEnable:
      mine.clock_enable = encoder.clock_enable;
      return;
    case CompareItem::kRadioTextEnable:
      mine.radiotext_enable = encoder.radiotext_enable;
      return;
    case CompareItem::kPsSegment:
      if (!IsValidPage(diff.page) || diff.segment < 0 || diff.segment >= kPsSegments) return;
      mine.ps.Segment(diff.page, diff.segment) = encoder.ps.Segment(diff.page, diff.segment);
      // The taken PS cell is shaded in the page grid.
      mine.ps.pages[diff.page].Shade(PsPageSet::Row(diff.segment), PsPageSet::Col(diff.segment));
      return;
    case CompareItem::kLoopDelay:
      if (!IsValidPage(diff.page)) return;
      mine.ps.loop_delay[diff.page] = encoder.ps.loop_delay[diff.page];
      return;
    case CompareItem::kSchedulePage:
    case CompareItem::kScheduleEnabled: {
      if (!IsValidDay(diff.day) || diff.hour < 0 || diff.hour >= kScheduleHours) return;
      // Only the column the difference names is copied; the other column of that hour keeps the
      // operator's value.
      const int col = diff.what == CompareItem::kSchedulePage ? kPageCol : kEnabledCol;
      mine.schedule.days[diff.day].At(diff.hour + 1, col) =
          encoder.schedule.days[diff.day].At(diff.hour + 1, col);
      return;
    }
    case CompareItem::kRadioTextEntry: {
      if (diff.entry < 0 || diff.entry >= kRadioTextEntries) return;
      const int row = diff.entry + 1;
      RadioTextGrid& grid = mine.radiotext.grid;
      // Time and Text are taken together and the text cell is shaded.
      grid.At(row, kRtTimeCol) = encoder.radiotext.grid.At(row, kRtTimeCol);
      grid.At(row, kRtTextCol) = encoder.radiotext.grid.At(row, kRtTextCol);
      grid.Shade(row, kRtTextCol);
      return;
    }
  }
}

CompareResult DiffWithEncoder(Ports& ports, const Session& file_session) {
  // The read goes into a copy, so the file session's config is not touched whatever the read does.
  Session scratch = file_session;
  ScratchUi quiet(ports.ui);
  // Same link and clock, but UI traffic goes through ScratchUi.
  Ports scratch_ports{ports.link, quiet, ports.clock};
  CompareResult out;
  out.result = ReadAll(scratch_ports, scratch);
  // Differences are computed only after a successful read, using the file session's charset.
  if (out.result) {
    out.differences =
        CompareConfigs(file_session.config, scratch.config, file_session.link.charset);
  }
  // The encoder's config is handed back even when the read failed, as ReadAll left it.
  out.encoder = std::move(scratch.config);
  return out;
}

}  // namespace corvex
