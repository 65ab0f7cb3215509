/*
 * SettingsSummary builds one text by having five section writers (Basic, Clock, PS pages,
 * Schedule, Radiotext) append to the same string in that order. Every text taken from the settings
 * goes through Shown, which escapes control bytes as \xNN and then decodes the rest as
 * Windows-1252 to UTF-8. List positions go through Named, which prints "(index N)" instead of
 * failing when a stored index has no entry.
 */
#include "cli/summary.h"

#include <QStringDecoder>
#include <cstdio>
#include <vector>

#include "core/basic/basic_settings.h"
#include "core/clock/clock.h"
#include "core/radiotext/radiotext.h"

namespace corvex::cli {

namespace {

// Windows-1252 bytes as UTF-8, with control characters made visible.
std::string Shown(const std::string& bytes) {
  std::string visible;
  // Escaping comes before decoding, so the escapes are plain ASCII and pass the decoder unchanged:
  // a byte 0x0D becomes the four characters \x0D, while bytes from 0x80 up reach the decoder as
  // they are.
  for (unsigned char c : bytes) {
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      visible += escaped;
    } else {
      visible += static_cast<char>(c);
    }
  }
  // When no Windows-1252 codec is available, Latin-1 is used instead; the two differ only in
  // 0x80-0x9F.
  QStringDecoder decode("windows-1252");
  if (!decode.isValid()) decode = QStringDecoder(QStringDecoder::Latin1);
  const QString text = decode(QByteArrayView(visible.data(), qsizetype(visible.size())));
  return text.toStdString();
}

std::string Quoted(const std::string& bytes) { return "\"" + Shown(bytes) + "\""; }

const char* OnOff(bool on) { return on ? "on" : "off"; }

// A check box counts as set only when checked; a grayed one shows its number.
std::string Check(CheckState value) {
  if (value == CheckState::kChecked) return "on";
  if (value == CheckState::kUnchecked) return "off";
  return "state " + std::to_string(static_cast<int>(value));
}

// Works with both the fixed name arrays and the vector of CT offsets; a negative index or one past
// the end prints as "(index -1)" or similar, so a damaged settings file still gives a summary.
template <typename Names>
std::string Named(const Names& names, int index) {
  if (index >= 0 && index < static_cast<int>(names.size())) return names[index];
  return "(index " + std::to_string(index) + ")";
}

void Basic(const EncoderConfig& config, std::string& out) {
  const BasicSettings& b = config.basic;
  out += "Basic\n";
  out += "  PI                  " + Quoted(b.pi) + "\n";
  // The list entries carry their code ("10 Pop Music").
  out += "  Programme type      " + Named(kProgramTypeNames, b.program_type) + "\n";
  out += "  Music/Speech        " + Named(kMusicSpeechNames, b.music_speech) + "\n";
  out += "  Traffic programme   " + Check(b.traffic_program) + "\n";
  out += std::string("  Traffic announce    ") + OnOff(b.traffic_announce) + "\n";
  out += "  DI                  stereo " + Check(b.stereo) + ", artificial head " +
         Check(b.artificial) + ", compressed " + Check(b.compressed) + ", dynamic PTY " +
         Check(b.dynamic) + "\n";
  // The label is one blank shorter than the others because each AF entry brings its own leading
  // blank, so the first value starts in the same column as every other value.
  out += "  AF                 ";
  for (const std::string& af : b.af) out += " " + Quoted(af);
  out += "\n";
}

void Clock(const EncoderConfig& config, std::string& out) {
  const ClockSettings& c = config.clock;
  // The offset list is built once per call and looked up by ct_offset_index like the fixed lists.
  const std::vector<std::string> offsets = CtOffsetEntries();
  out += "Clock\n";
  out += "  RDS time            " + Quoted(c.rds_time) + "\n";
  out += "  RDS date            " + Quoted(c.rds_date) + "\n";
  out += "  RDS clock text      " + Quoted(c.rds_text) + "\n";
  out += "  CT offset           " + Named(offsets, c.ct_offset_index) + " h\n";
  out += "  Send CT             " + Check(c.send_ct) + "\n";
  out += std::string("  Clock enable        ") + OnOff(config.clock_enable) + "\n";
}

void PsPages(const EncoderConfig& config, std::string& out) {
  // Pages and segments are counted from 0 in the model but printed from 1; empty segments are
  // skipped, and a page with none prints ": empty" on its header line.
  for (int p = 0; p < kPsPages; ++p) {
    out += "PS page " + std::to_string(p + 1) + " (loop delay " +
           std::to_string(config.ps.loop_delay[p]) + " s)";
    std::string segments;
    for (int s = 0; s < kPsSegments; ++s) {
      const std::string& text = config.ps.Segment(p, s);
      if (text.empty()) continue;
      char number[8];
      // "%4d " right-aligns the segment number in four columns; the buffer of 8 holds that, the
      // blank and the terminator.
      std::snprintf(number, sizeof number, "%4d ", s + 1);
      segments += std::string("  ") + number + Quoted(text) + "\n";
    }
    out += segments.empty() ? ": empty\n" : "\n" + segments;
  }
}

void Schedule(const EncoderConfig& config, std::string& out) {
  out += "Schedule (page of each hour, * = enabled)\n";
  for (int d = 0; d < kScheduleDays; ++d) {
    const ScheduleGrid& day = config.schedule.days[d];
    // Each day takes two lines, hours 00-11 and 12-23; the day name is printed only on the first,
    // and the second gets blanks in its place.
    for (int half = 0; half < 2; ++half) {
      char label[32];
      std::snprintf(label, sizeof label, "  %-10s %02d-%02d:", half == 0 ? kDayNames[d] : "",
                    half * 12, half * 12 + 11);
      out += label;
      for (int h = half * 12; h < half * 12 + 12; ++h) {
        const std::string page = Shown(day.At(h + 1, 1));
        // Column 1 of the grid row h+1 holds the page, right-aligned to three columns ("5" gives "
        // 5"; longer text is not cut). A "Yes" in column 2 adds "*". Trailing blanks are then
        // trimmed, and the trim always stops at the label's ':'.
        out += std::string(page.size() < 3 ? 3 - page.size() : 0, ' ') + page;
        out += day.At(h + 1, 2) == "Yes" ? "*" : " ";
      }
      while (out.back() == ' ') out.pop_back();
      out += "\n";
    }
  }
}

void RadioText(const EncoderConfig& config, std::string& out) {
  const RadioTextGrid& grid = config.radiotext.grid;
  out += std::string("Radiotext (enable ") + OnOff(config.radiotext_enable) + ")";
  std::string entries;
  for (int r = 1; r <= kRadioTextEntries; ++r) {
    // Rows are 1-based; a row whose time and text EntryIsCleared accepts is left out, and when
    // every row is left out the header ends with ": no entries in use".
    if (EntryIsCleared(grid.At(r, 1), grid.At(r, 2))) continue;
    char number[8];
    std::snprintf(number, sizeof number, "%4d ", r);
    entries += std::string("  ") + number + "time " + Quoted(grid.At(r, 1)) + " " +
               Quoted(grid.At(r, 2)) + "\n";
  }
  out += entries.empty() ? ": no entries in use\n" : "\n" + entries;
}

}  // namespace

std::string SettingsSummary(const EncoderConfig& config) {
  std::string out;
  Basic(config, out);
  Clock(config, out);
  PsPages(config, out);
  Schedule(config, out);
  RadioText(config, out);
  return out;
}

}  // namespace corvex::cli
