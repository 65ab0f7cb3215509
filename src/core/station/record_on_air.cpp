/*
 * Rebuilds settings from the service's record of encoder writes, then runs the on-air model over
 * them. RecordSettingsOf gives each recorded frame to a line that answers the next read with ACK
 * plus that frame. The core's ordinary reads then parse the frame into a Session, and each read
 * that succeeds sets a known flag. RecordOnAirAt takes the receiver frame for the given time and
 * copies each part only where those flags show the record knows its inputs. It also keeps the
 * soonest positive time until the display changes.
 */
#include "core/station/record_on_air.h"

#include <utility>

#include "core/basic/basic_commands.h"
#include "core/flags/enable_flags.h"
#include "core/link/encoder_link.h"
#include "core/link/frame.h"
#include "core/ps/ps_commands.h"
#include "core/radiotext/radiotext.h"
#include "core/schedule/schedule.h"

namespace corvex {

namespace {

// A line that answers each read with the frame of the item being read, as
// the encoder answers it (ACK, then the write's form): the core's reads put
// the record's values where a read of the encoder would.
class RecordLine final : public SerialPort, public Clock, public Pump {
 public:
  bool Open(const PortAddress&, int, std::string&) override { return true; }
  bool Close() override { return true; }
  bool IsOpen() const override { return true; }
  // Every write, whatever its bytes, primes the reply as ACK followed by the frame set by Answer,
  // so the read that follows each request gets the recorded frame.
  bool Write(std::span<const std::uint8_t>) override {
    waiting_ = Bytes{kAck};
    waiting_.insert(waiting_.end(), answer_.begin(), answer_.end());
    return true;
  }
  std::size_t BytesWaiting() override { return waiting_.size(); }
  // Hands the reply over and empties it, so each write is answered at most once.
  Bytes ReadAll() override { return std::exchange(waiting_, {}); }
  MonoTime Now() const override { return {}; }
  LocalDateTime LocalNow() const override { return {}; }
  void Run(MonoTime) override {}

  void Answer(const Bytes& frame) { answer_ = frame; }

 private:
  Bytes answer_;
  Bytes waiting_;
};

}  // namespace

RecordSettings RecordSettingsOf(const EncoderLedger& ledger) {
  RecordSettings record;
  RecordLine line;
  SilentUi ui;
  EncoderLink link(line, line, line);
  Ports ports{link, ui, line};
  Session session;
  session.link.charset = ledger.charset();
  const TextWire wire{ledger.charset(), nullptr};
  std::array<int, kPsPages> segments_known{};
  for (const auto& [key, frame] : ledger.items()) {
    // Set before the read so the request issued for this key is answered with this key's own
    // frame.
    line.Answer(frame);
    const std::string payload = PayloadOf(frame);
    switch (static_cast<Command>(key.command)) {
      case Command::kPsSegment: {
        const int page = key.page - '0';
        if (IsValidPage(page) && ReadPsSegment(ports, session.config, key.index, page, wire)) {
          ++segments_known[page];
        }
        break;
      }
      case Command::kScheduleEntry: {
        // Slots are indexed day-major: with 24 hours a day, index 50 is day 2, hour 2.
        const int day = key.index / kScheduleHours;
        const int hour = key.index % kScheduleHours;
        if (IsValidDay(day) && ReadScheduleEntry(ports, session.config.schedule, hour, day)) {
          record.slot_known[key.index] = true;
        }
        break;
      }
      case Command::kRadioTextEntry:
        if (key.index < kRadioTextEntries &&
            ReadRadioTextEntry(ports, session.config, key.index, wire)) {
          record.entry_known[key.index] = true;
        }
        break;
      case Command::kPty:
        record.program_type_known = ReadPTY(ports, session);
        break;
      case Command::kTp:
        record.traffic_program_known = ReadTP(ports, session);
        break;
      case Command::kTa:
        record.traffic_announcement_known = ReadTA(ports, session);
        break;
      case Command::kMs:
        record.music_speech_known = ReadMS(ports, session);
        break;
      case Command::kEnableFlag:
        if (key.index == kRadioTextFlag) {
          record.radiotext_switch_known = ReadRadioTextEnable(ports, session);
        }
        break;
      case Command::kActivePage:
        // Never read from the encoder: the page of the frame it acknowledged.
        if (payload.size() == 1 && IsValidPage(payload[0] - '0')) {
          record.active_page = payload[0] - '0';
        }
        break;
      default:
        break;
    }
  }
  for (int page = 0; page < kPsPages; ++page) {
    // A page is known only when all of its segments were read; one failed read leaves the count
    // short.
    record.page_known[page] = segments_known[page] == kPsSegments;
  }
  record.config = std::move(session.config);
  return record;
}

RecordOnAir RecordOnAirAt(const RecordSettings& record, const LocalDateTime& now,
                          std::int64_t elapsed_ms, const PreviewSettings& settings) {
  const EncoderConfig& config = record.config;
  RecordOnAir on_air;
  on_air.active_page = record.active_page;
  on_air.slot = SlotOf(now);
  const int slot = on_air.slot.day * kScheduleHours + on_air.slot.hour;
  on_air.schedule_known = true;
  // The schedule counts as known only when every slot of the week is known.
  for (const bool known : record.slot_known) on_air.schedule_known = on_air.schedule_known && known;
  if (record.slot_known[slot]) {
    const PageOnAir page = PageOnAirAt(config, record.active_page, on_air.slot);
    // Page 1 stands for "no page made active": the record cannot tell that.
    if (page.source != OnAirSource::kFirstPage) on_air.page = page;
  }
  // Now and next needs the whole week as well as the page, because the next change can fall in any
  // slot.
  if (on_air.page && on_air.schedule_known) {
    const NowNext now_next = NowAndNext(config, record.active_page, now);
    on_air.next = now_next.next;
    on_air.now_next = NowNextText(now_next);
  }

  const ReceiverFrame frame =
      ReceiverFrameAt(config, record.active_page, now, elapsed_ms, settings);
  std::int64_t until = 0;
  // Keeps the smallest positive delay and ignores 0 or negative ones, so until stays 0 when
  // nothing changes by itself; for example, PS 3000 and RadioText 1500 give 1500.
  const auto sooner = [&until](std::int64_t next) {
    if (next > 0 && (until == 0 || next < until)) until = next;
  };
  if (on_air.page && record.page_known[on_air.page->page]) {
    on_air.ps = frame.ps;
    on_air.segment = frame.segment;
    sooner(PsStepAt(config, on_air.page->page, elapsed_ms).until_next_ms);
  }
  bool entries_whole = true;
  for (int entry = 0; entry < kRadioTextEntries; ++entry) {
    if (!record.entry_known[entry]) {
      entries_whole = false;
      continue;
    }
    ++on_air.entries_known;
  }
  // An entry in use but not known is left out of the list rather than guessed.
  for (const int entry : EntriesInUse(config)) {
    if (!record.entry_known[entry]) continue;
    std::string_view text = config.radiotext.grid.At(entry + 1, Col(RadioTextColumn::kText));
    text = text.substr(0, kRadioTextWidth);
    std::string shown = RenderRds(ToWire(text, settings.charset));
    // An all-blank text becomes empty, because npos + 1 wraps to 0.
    shown.erase(shown.find_last_not_of(' ') + 1);
    on_air.entries.push_back({entry, EntrySeconds(config, entry), std::move(shown)});
  }
  // With the switch on, which entry plays depends on all of them, so every entry must be known;
  // with it off, the entries do not matter.
  if (record.radiotext_switch_known && (entries_whole || !config.radiotext_enable)) {
    on_air.entry = frame.entry;
    on_air.radiotext = frame.entry ? frame.radiotext : std::string();
    on_air.radiotext->erase(on_air.radiotext->find_last_not_of(' ') + 1);
    // Only RadioText that is switched on rotates, so only then does it bound the next change.
    if (config.radiotext_enable) sooner(RadioTextStepAt(config, elapsed_ms).until_next_ms);
  }
  if (record.program_type_known) on_air.program_type = frame.program_type;
  if (record.traffic_program_known) on_air.traffic_program = frame.traffic_program;
  if (record.traffic_announcement_known) on_air.traffic_announcement = frame.traffic_announcement;
  if (record.music_speech_known) on_air.music = frame.music;
  on_air.until_next_ms = until;
  return on_air;
}

}  // namespace corvex
